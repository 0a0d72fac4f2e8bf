/*
 * Keeps window timers and callbacks in one list and hands them out one at a time through TakeDue.
 * Times are compared by signed distance, so due times must stay within half the clock's range of
 * now.
 */
#include "platform/TimerQueue.h"

#include <algorithm>

namespace platform {
namespace {
// Signed distance on the wrapping clock.
int32_t Before(uint32_t a, uint32_t b) { return static_cast<int32_t>(a - b); }
}  // namespace

void TimerQueue::Set(uint64_t window, unsigned id, unsigned periodMs) {
    periodMs = std::max(periodMs, 1u);
    const uint32_t now = now_();
    // Callbacks are stored as window 0, id 0; the callback test keeps window timers from matching
    // them.
    for (Timer& t : timers_)
        if (t.window == window && t.id == id && !t.callback) {
            t.period = periodMs;
            t.due = now + periodMs;
            return;
        }
    timers_.push_back({window, id, periodMs, now + periodMs, nextHandle_++, {}});
}

bool TimerQueue::Kill(uint64_t window, unsigned id) {
    auto it = std::find_if(timers_.begin(), timers_.end(),
                           [&](const Timer& t) { return t.window == window && t.id == id && !t.callback; });
    if (it == timers_.end()) return false;
    timers_.erase(it);
    return true;
}

void TimerQueue::KillAll(uint64_t window) {
    std::erase_if(timers_, [&](const Timer& t) { return t.window == window && !t.callback; });
}

uint64_t TimerQueue::AddCallback(unsigned periodMs, std::function<void()> callback) {
    periodMs = std::max(periodMs, 1u);
    const uint64_t handle = nextHandle_++;
    timers_.push_back({0, 0, periodMs, now_() + periodMs, handle, std::move(callback)});
    return handle;
}

void TimerQueue::RemoveCallback(uint64_t handle) {
    std::erase_if(timers_, [&](const Timer& t) { return t.handle == handle; });
}

std::optional<uint32_t> TimerQueue::NextDue() const {
    if (timers_.empty()) return std::nullopt;
    const uint32_t now = now_();
    int32_t soonest = INT32_MAX;
    for (const Timer& t : timers_) soonest = std::min(soonest, Before(t.due, now));
    // With now at 0xFFFFFFF0, a timer due at 0x10 is 32 ahead, although its number is smaller.
    return now + static_cast<uint32_t>(soonest);
}

int TimerQueue::MsUntilNext() const {
    const auto due = NextDue();
    if (!due) return -1;
    return std::max(0, static_cast<int>(Before(*due, now_())));
}

std::optional<TimerQueue::Fired> TimerQueue::TakeDue() {
    const uint32_t now = now_();
    Timer* best = nullptr;
    for (Timer& t : timers_)
        if (Before(t.due, now) <= 0 && (!best || Before(t.due, best->due) < 0)) best = &t;
    if (!best) return std::nullopt;
    // Counted from now, not from the missed time: a 100 ms timer due at 1000 but taken at 1350 is
    // next due at 1450.
    best->due = now + best->period;
    // The callback is copied out, so it may remove its own timer while it runs.
    return Fired{best->window, best->id, best->callback};
}

}  // namespace platform
