// The display-step queue owns its steps: each is deleted exactly once.
#include <gtest/gtest.h>

#include <vector>

#include "core/EventAccess.h"
#include "core/R5Command.h"
#include "tests/support/RecordingPort.h"

namespace {

// Each step appends its id to a list owned by the test as it is destroyed, so that list shows both
// how often and in what order steps were deleted.
class Step : public Event {
public:
    Step(int id, std::vector<int>& deleted) : id_(id), deleted_(deleted) {}
    ~Step() override { deleted_.push_back(id_); }
    bool Run(GamePort&, int) override { return false; }

private:
    int id_;
    std::vector<int>& deleted_;
};

TEST(EventAccessTest, TheQueueDeletesEachStepOnceInOrder) {
    std::vector<int> deleted;
    {
        RecordingPort port;
        MainCommand command;
        EventAccess queue(port, command);
        EXPECT_FALSE(queue.HasEvents());
        EXPECT_FALSE(queue.Pop());
        for (int i = 1; i <= 3; ++i) queue.Add(new Step(i, deleted));
        EXPECT_TRUE(queue.Pop());  // the head goes, two remain
        EXPECT_EQ(deleted, std::vector<int>{1});
        // Steps 2, 3 and 4 are still queued when the block closes, so the queue's destructor must
        // delete them, oldest first.
        queue.Add(new Step(4, deleted));
    }
    EXPECT_EQ(deleted, (std::vector<int>{1, 2, 3, 4}));
}

TEST(EventAccessTest, DeletingAStepDeletesTheChainBehindIt) {
    std::vector<int> deleted;
    auto* first = new Step(1, deleted);
    first->next = new Step(2, deleted);
    first->next->next = new Step(3, deleted);
    // A step owns the one its next points to, so deleting 2 or 3 here too would free them twice.
    delete first;
    EXPECT_EQ(deleted, (std::vector<int>{1, 2, 3}));
}

}  // namespace
