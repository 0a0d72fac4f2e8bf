/*
 * Records what the rules do and prepares the state they read. Port overrides append tagged strings
 * to one call log, in call order, which Saw and the text getters search afterwards. DrawLog
 * listens to the world's random generator, while SeedGiving replays the draw arithmetic on its own
 * state and leaves the world untouched.
 */
#include "tests/rules/RulesFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "core/Random.h"

namespace rules_test {

void CommandPort::ShowWaitWindow(int ticks) { calls.push_back("wait:" + std::to_string(ticks)); }
void CommandPort::EndCommand() { calls.emplace_back("end"); }
void CommandPort::OpenCommandList() { calls.emplace_back("list:open"); }
void CommandPort::DrawListRow(int entry) { calls.push_back("list:row:" + std::to_string(entry)); }
void CommandPort::DrawListFooter() { calls.emplace_back("list:footer"); }
void CommandPort::DrawList() { calls.emplace_back("list:all"); }
void CommandPort::RebuildList(bool keepTop) { calls.push_back("list:rebuild:" + std::to_string(keepTop ? 1 : 0)); }
void CommandPort::RunGundanOrganisation(int castle) { calls.push_back("organise:" + std::to_string(castle)); }

bool CommandPort::Saw(const std::string& call) const {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

namespace {
// Matches the tag only at the start of a call and keeps call order; "error:" alone yields nothing.
std::vector<std::string> Tagged(const std::vector<std::string>& calls, const std::string& tag) {
    std::vector<std::string> texts;
    for (const std::string& c : calls)
        if (c.rfind(tag, 0) == 0 && c.size() > tag.size()) texts.push_back(c.substr(tag.size()));
    return texts;
}
}  // namespace

std::vector<std::string> CommandPort::Messages() const { return Tagged(calls, "message:"); }
std::vector<std::string> CommandPort::Errors() const { return Tagged(calls, "error:"); }

DrawLog::DrawLog() {
    // The observer holds this object's address, so the log must stay in place while it lives; a
    // second log would replace the first.
    world.random.observer = [this](int n, int result) { draws.emplace_back(n, result); };
}
DrawLog::~DrawLog() { world.random.observer = nullptr; }

std::vector<int> DrawLog::Bounds() const {
    std::vector<int> bounds;
    for (const auto& d : draws) bounds.push_back(d.first);
    return bounds;
}

uint16_t SeedGiving(std::initializer_list<Draw> draws) {
    // The 32-bit counter lets the loop end after 65535, where a 16-bit one would wrap to 0.
    for (uint32_t seed = 0; seed <= 0xFFFF; ++seed) {
        uint32_t state = seed;
        bool all = true;
        for (const Draw& d : draws) {
            state = state * 22695477u + 1u;
            const uint32_t raw = (state >> 16) & 0x7FFF;
            // Scales 15 bits to 0..n inclusive: with n = 1, raw 16383 gives 0 and raw 16384 gives
            // 1.
            const int result = static_cast<int>((raw * static_cast<uint32_t>(d.n + 1)) >> 15);
            if (result < d.lo || result > d.hi) {
                all = false;
                break;
            }
        }
        if (all) return static_cast<uint16_t>(seed);
    }
    ADD_FAILURE() << "no seed gives these draws";
    return 0;
}

void FillList(std::initializer_list<int> ids) {
    // Clearing every entry first removes leftovers of a longer list, and leaves id -1 after the
    // last one written.
    for (ListEntry& e : world.game.listEntries) e = {-1, 0, 0, 0, 0, 0};
    int i = 0;
    for (int id : ids) world.game.listEntries[i++] = {static_cast<int16_t>(id), 0, 0, 0, 0, 0};
}

}  // namespace rules_test
