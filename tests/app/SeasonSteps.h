// Helpers of the tests that watch the season's steps through the shell: where the main
// script stands, and a random state chosen right before a step so that the step shows what a
// test wants to look at, whatever the draws that led there.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/R5Command.h"
#include "tests/support/RecordingPort.h"

// The code the sequencer hands out at its next step; -1 while it is held or suspended.
int32_t NextCode(const R5Command& command);

// The first random state from 1 to `limit` from which `step`, run window-free on the world as
// it stands with its questions answered from `answers` and the steps it queued played out,
// satisfies `wanted`, called with the port before the world is put back; 0 when none does.
// The world is left as it was.
uint32_t StateWhere(const std::function<void()>& step, const std::function<bool(RecordingPort&)>& wanted,
                    std::vector<int> answers = {}, uint32_t limit = 2000);

// The event pictures of good news, which play GOOD.MID; every other plays BAD.MID.
bool GoodNews(int picture);

// The non-empty texts shown on the message line between an event picture's opening and its
// closing in the calls of a recording port, one list per picture block.
struct ShownBlock {
    int picture = -1;
    std::vector<std::string> messages;
};
std::vector<ShownBlock> ShownBlocks(const std::vector<std::string>& calls);
