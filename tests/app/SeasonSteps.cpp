/*
 * Finds random states that make a season step show what a test needs, and turns a port's recorded
 * calls into the picture blocks expected on the screen. The search tries each state on the live
 * world and restores it from a snapshot before the next try.
 */
#include "tests/app/SeasonSteps.h"

#include "core/WorldSnapshot.h"

// At the end marker the script wraps, so the answer is then its first entry.
int32_t NextCode(const R5Command& command) {
    if (command.held || command.suspended) return -1;
    const int32_t code = command.script[command.index];
    return code == kScriptEnd ? command.script[0] : code;
}

uint32_t StateWhere(const std::function<void()>& step, const std::function<bool(RecordingPort&)>& wanted,
                    std::vector<int> answers, uint32_t limit) {
    // Taken once before the loop, so each try starts from the same world.
    const WorldSnapshot before;
    for (uint32_t state = 1; state <= limit; ++state) {
        world.random.state = state;
        bool found = false;
        {
            RecordingPort port;
            port.answers.assign(answers.begin(), answers.end());
            step();
            port.RunSteps();
            found = wanted(port);
        }
        // The port's scope has closed by now, so nothing it does reaches the restored world.
        before.Restore();
        if (found) return state;
    }
    return 0;
}

bool GoodNews(int picture) {
    switch (picture) {
        case 6: case 11: case 12: case 13: case 14: case 15: case 17: case 22: case 23: case 24: return true;
        default: return false;
    }
}

std::vector<ShownBlock> ShownBlocks(const std::vector<std::string>& calls) {
    const std::string picture = "picture:", message = "message:";
    std::vector<ShownBlock> blocks;
    bool open = false;
    for (const std::string& c : calls) {
        if (c == "picture:close") {
            open = false;
        } else if (c.rfind(picture, 0) == 0) {
            // A second picture inside an open block keeps the first one's number, and its messages
            // join that block.
            if (!open) blocks.push_back({std::stoi(c.substr(picture.size())), {}});
            open = true;
        } else if (open && c.rfind(message, 0) == 0 && c.size() > message.size()) {
            std::vector<std::string>& shown = blocks.back().messages;
            const std::string text = c.substr(message.size());
            // Only direct repeats are dropped: a, a, b, a gives a, b, a.
            if (shown.empty() || shown.back() != text) shown.push_back(text);
        }
    }
    return blocks;
}
