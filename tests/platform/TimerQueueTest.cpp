// The timer queue on a clock the test moves: no windows, no loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/TimerQueue.h"

namespace {

// Runs the timer queue on a clock that is a plain member, so the tests decide the exact
// millisecond at which anything is due. The queue reads that clock through a lambda; RunTo
// advances it step by step, takes out whatever is due, runs callbacks and returns window timers as
// "window.id@time". Other tests jump the clock forward instead, to imitate a thread that was held
// up.
class TimerQueueTest : public ::testing::Test {
protected:
    uint32_t now = 1000;
    platform::TimerQueue queue{[this] { return now; }};

    // Moves the clock to `to` one millisecond at a time and names every timer that fires.
    std::vector<std::string> RunTo(uint32_t to) {
        std::vector<std::string> fired;
        // The signed difference keeps the loop right across the wrap: from 0xFFFFFFF0 to 0x60 it
        // is 112, though the target is the smaller number.
        while (static_cast<int32_t>(to - now) > 0) {
            ++now;
            // Several timers may be due in the same millisecond, as at 1300 in the first test, so
            // the queue is emptied before the clock moves.
            while (auto f = queue.TakeDue()) {
                if (f->callback) f->callback();
                else fired.push_back(std::to_string(f->window) + "." + std::to_string(f->id) + "@" + std::to_string(now));
            }
        }
        return fired;
    }
};

TEST_F(TimerQueueTest, EachTimerFiresAtItsOwnPeriodEarliestFirst) {
    queue.Set(1, 1, 100);
    queue.Set(2, 7, 150);
    EXPECT_EQ(queue.MsUntilNext(), 100);
    EXPECT_EQ(RunTo(1310), (std::vector<std::string>{"1.1@1100", "2.7@1150", "1.1@1200", "1.1@1300", "2.7@1300"}));
}

TEST_F(TimerQueueTest, ALateTimerFiresOnceAndThenAPeriodLater) {
    queue.Set(1, 1, 100);
    now += 450;  // a handler held the thread
    EXPECT_EQ(queue.MsUntilNext(), 0);
    // The timer was due at 1100 and the clock reads 1450. The missed periods are not made up: it
    // fires once and is next due at 1550.
    ASSERT_TRUE(queue.TakeDue());
    EXPECT_FALSE(queue.TakeDue());
    EXPECT_EQ(queue.MsUntilNext(), 100);
}

TEST_F(TimerQueueTest, SettingAgainRestartsWithTheNewPeriodAndKillStopsOnlyThatTimer) {
    queue.Set(1, 1, 100);
    queue.Set(1, 2, 100);
    queue.Set(3, 1, 100);
    now += 60;
    // The new period counts from the moment of setting: 1060 + 500 = 1560.
    queue.Set(1, 1, 500);
    EXPECT_TRUE(queue.Kill(1, 2));
    EXPECT_FALSE(queue.Kill(1, 2));
    EXPECT_EQ(RunTo(1600), (std::vector<std::string>{"3.1@1100", "3.1@1200", "3.1@1300", "3.1@1400", "3.1@1500",
                                                     "1.1@1560", "3.1@1600"}));
    queue.KillAll(3);
    // Timer 1.1 last fired at 1560, so it is due again at 2060.
    EXPECT_EQ(queue.NextDue(), std::optional<uint32_t>(2060));
    queue.KillAll(1);
    EXPECT_EQ(queue.MsUntilNext(), -1);
    EXPECT_FALSE(queue.NextDue());
}

TEST_F(TimerQueueTest, ACallbackRepeatsUntilRemovedEvenFromInsideItself) {
    int calls = 0;
    uint64_t handle = 0;
    // The handle is captured by reference because AddCallback returns it only after the lambda has
    // been made.
    handle = queue.AddCallback(50, [&] {
        if (++calls == 3) queue.RemoveCallback(handle);
    });
    queue.Set(1, 1, 0);  // a zero period counts as one millisecond
    const auto fired = RunTo(1400);
    EXPECT_EQ(calls, 3);
    // One firing for each millisecond from 1001 to 1400; the callback's three calls are not in the
    // list.
    EXPECT_EQ(fired.size(), 400u);
    queue.Kill(1, 1);
    EXPECT_EQ(queue.MsUntilNext(), -1);
}

TEST_F(TimerQueueTest, TheClockMayWrap) {
    now = 0xFFFFFFF0u;
    queue.Set(1, 1, 100);
    queue.Set(2, 1, 40);
    // 16 ms remain before the wrap, so 40 ms on is 24 (0x18), 80 ms is 0x40 and 100 ms is 0x54.
    EXPECT_EQ(queue.MsUntilNext(), 40);
    EXPECT_EQ(RunTo(0x60), (std::vector<std::string>{"2.1@" + std::to_string(0x18), "2.1@" + std::to_string(0x40),
                                                      "1.1@" + std::to_string(0x54)}));
}

}  // namespace
