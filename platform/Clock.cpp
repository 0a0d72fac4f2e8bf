/*
 * Reads time from the backend and pumps messages up to a deadline. Without a backend the tick
 * count is 0, calendar time comes from std::time, and the pump returns at once.
 */
#include "platform/Clock.h"

#include <ctime>

#include "platform/Backend.h"
#include "platform/WindowManager.h"

namespace platform {

uint32_t GetTickCount() { return HasBackend() ? GetBackend().Now() : 0; }

int64_t CalendarTime() { return HasBackend() ? GetBackend().CalendarTime() : static_cast<int64_t>(std::time(nullptr)); }

void PumpMessagesUntil(uint32_t deadline) {
    if (!HasBackend()) return;
    Backend& b = GetBackend();
    WindowManager& wm = WindowManager::Get();
    // The destructor puts the previous allowance back however the loop is left.
    struct Allowance {
        Backend& b;
        uint32_t previous;
        ~Allowance() { b.RestoreAllowance(previous); }
    } allowance{b, b.AllowUntil(deadline)};
    while (!wm.QuitRequested()) {
        // The signed difference survives the counter's wrap: deadline 5 and now 0xFFFFFFFB leave
        // 10.
        const int32_t left = static_cast<int32_t>(deadline - b.Now());
        if (left <= 0) break;
        wm.PumpOne(true, left);
    }
}

}  // namespace platform
