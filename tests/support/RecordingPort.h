// A port that records what the rules show and answers their questions from a script, for
// tests of rules without windows. Display steps are kept in order (and owned) until a test
// runs them or drops them.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/EventAccess.h"
#include "core/GamePort.h"

class RecordingPort : public GamePort {
public:
    RecordingPort() : guard_(*this) {}

    void AddEvent(Event* step) override;
    void ShowMessage(const char* text) override;
    void ShowPrefixedMessage(const char* prefix, const char* text) override;
    void ShowError(const char* text) override;
    void PlayWave(int index) override;
    void PlayMidi(int index) override;
    void ColourKuni(int province, int state) override;
    void ColourKuniMap(int house, int mode) override;
    void RefreshDaimPalette() override;
    void RefreshKuniPalette() override;
    void OpenEventPicture(int picture) override;
    void CloseEventPicture() override;
    // Answers from `answers` in order (0 the first button); when none is left, 1. Each question
    // is recorded as "confirm:<question>".
    int Confirm(const char* question, const char* button1, const char* button2) override;

    // Runs every queued step to its end, as the 0xF0 entries would, recording what they show.
    // Answers the number of ticks spent.
    int RunSteps();
    // Deletes the queued steps unrun.
    void DropSteps() { steps.clear(); }

    std::vector<std::unique_ptr<Event>> steps;  // queued and not yet run
    std::vector<std::string> calls;             // "message:<text>", "wave:12", "kuni:5:2", ...
    std::deque<int> answers;

private:
    PortGuard guard_;
};
