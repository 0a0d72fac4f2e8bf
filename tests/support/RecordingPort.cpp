/*
 * Turns the display calls of the rules into tagged strings at the end of `calls`, so a test can
 * compare what was shown and in what order. Events wait in `steps` and record nothing until
 * RunSteps plays them against this same port, which puts their output into the same list.
 */
#include "tests/support/RecordingPort.h"

void RecordingPort::AddEvent(Event* step) {
    // Takes ownership of the step; a null one is ignored.
    if (step) steps.emplace_back(step);
}

void RecordingPort::ShowMessage(const char* text) { calls.push_back(std::string("message:") + text); }

void RecordingPort::ShowPrefixedMessage(const char* prefix, const char* text) {
    calls.push_back(std::string("message:") + prefix + text);
}

void RecordingPort::ShowError(const char* text) { calls.push_back(std::string("error:") + text); }

void RecordingPort::PlayWave(int index) { calls.push_back("wave:" + std::to_string(index)); }

void RecordingPort::PlayMidi(int index) { calls.push_back("midi:" + std::to_string(index)); }

void RecordingPort::ColourKuni(int province, int state) {
    calls.push_back("kuni:" + std::to_string(province) + ":" + std::to_string(state));
}

void RecordingPort::ColourKuniMap(int house, int mode) {
    calls.push_back("map:" + std::to_string(house) + ":" + std::to_string(mode));
}

void RecordingPort::RefreshDaimPalette() { calls.emplace_back("daim"); }

void RecordingPort::RefreshKuniPalette() { calls.emplace_back("kunipal"); }

void RecordingPort::OpenEventPicture(int picture) { calls.push_back("picture:" + std::to_string(picture)); }

void RecordingPort::CloseEventPicture() { calls.emplace_back("picture:close"); }

int RecordingPort::Confirm(const char* question, const char*, const char*) {
    calls.push_back(std::string("confirm:") + question);
    // An exhausted script gives 1, the second button, so a test that wants the first must queue a
    // 0.
    if (answers.empty()) return 1;
    const int answer = answers.front();
    answers.pop_front();
    return answer;
}

int RecordingPort::RunSteps() {
    int ticks = 0;
    // Steps may queue further steps while they run; take them in order.
    for (size_t i = 0; i < steps.size(); ++i) {
        // Ticks restart at 0 for each step, and the call that returns false is counted too: steps
        // ending at tick 2 and tick 0 give 3 + 1 = 4.
        for (int tick = 0;; ++tick) {
            ++ticks;
            if (!steps[i]->Run(*this, tick)) break;
        }
    }
    steps.clear();
    return ticks;
}
