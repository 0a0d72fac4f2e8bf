// The headless backend's state shared by its files.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/Surface.h"
#include "platform/headless/Headless.h"

namespace headless {

struct BoxResponder {
    std::string match;
    int answer;
    int times;
};
struct WindowResponder {
    std::function<bool(TWindow&)> match;
    std::function<void(TWindow&)> respond;
    int times;
};

struct HeadlessState {
    uint32_t now = 0;
    int64_t calendar = 1600000000;
    std::deque<platform::InputEvent> input;
    std::vector<BoxResponder> boxResponders;
    std::vector<MessageBoxCall> boxLog;
    std::vector<WindowResponder> windowResponders;
    // The time the test lets pass, and the loop depth at which it runs.
    bool running = false;
    uint32_t deadline = 0;
    int runDepth = 0;
    bool jumping = false;
    struct Allowance {
        bool running;
        uint32_t deadline;
        int runDepth;
    };
    std::vector<Allowance> allowances;
    // The host's picture, as the presented parts of the screen left it.
    platform::Surface32 host{platform::kDesktopWidth, platform::kDesktopHeight, 0};
    unsigned reads = 0;  // reads of the host's input
};

HeadlessState& State();

}  // namespace headless
