// The timers of the window thread: window timers (a window and an id) and the layer's own
// callbacks, each with its period, on a millisecond clock that is handed in. A late timer
// fires once and is then due one period later, never in a burst. The clock may wrap.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace platform {

class TimerQueue {
public:
    using Clock = std::function<uint32_t()>;
    explicit TimerQueue(Clock now) : now_(std::move(now)) {}

    // Starts timer `id` of `window`, or restarts it with the new period (0 counts as 1).
    void Set(uint64_t window, unsigned id, unsigned periodMs);
    bool Kill(uint64_t window, unsigned id);
    void KillAll(uint64_t window);
    // A repeating callback; the handle removes it.
    uint64_t AddCallback(unsigned periodMs, std::function<void()> callback);
    void RemoveCallback(uint64_t handle);

    // When the earliest timer is due, or nothing when no timer is set.
    std::optional<uint32_t> NextDue() const;
    // Milliseconds until then (0 when overdue), -1 when no timer is set.
    int MsUntilNext() const;

    // The earliest timer due now, already rescheduled; nothing when none is due.
    struct Fired {
        uint64_t window = 0;  // 0: a callback
        unsigned id = 0;
        std::function<void()> callback;
    };
    std::optional<Fired> TakeDue();

private:
    struct Timer {
        uint64_t window;
        unsigned id;
        unsigned period;
        uint32_t due;
        uint64_t handle;
        std::function<void()> callback;
    };

    Clock now_;
    std::vector<Timer> timers_;
    uint64_t nextHandle_ = 1;
};

}  // namespace platform
