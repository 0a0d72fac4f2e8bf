/*
 * Exercises a script sequencer: a list of step codes closed by kScriptEnd, an index that Step
 * moves on, and a current code for callers to read. Seek, Jump, Hold and Suspend change what the
 * next Step hands out. A three-entry script covers the edge cases; after that the main script is
 * walked to show that its season loop closes and that a phase can be skipped.
 */
#include "core/R5Command.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

const int32_t kTiny[] = {StepCode(0x0A), StepCode(0x0B), StepCode(0x0C), kScriptEnd};

struct SequencerCase {
    std::string name;
    std::function<void(R5Command&)> act;  // runs on a fresh sequencer over kTiny
    std::vector<int32_t> next;            // codes handed out by the following steps
};

TEST(R5Command, EdgeCases) {
    const int32_t A = StepCode(0x0A), B = StepCode(0x0B), Cc = StepCode(0x0C);
    const std::vector<SequencerCase> cases = {
        {"wraps past the end marker to entry 0, then entry 1",
         [](R5Command& s) { s.Step(); s.Step(); s.Step(); }, {A, B}},
        {"seek to an absent code leaves the next entry",
         [](R5Command& s) { s.Step(); s.Seek(StepCode(0x77)); }, {B, Cc}},
        {"seek to the entry about to run keeps it",
         [B](R5Command& s) { s.Step(); s.Seek(B); }, {B, Cc}},
        {"seek wraps to the start of the script",
         [A](R5Command& s) { s.Step(); s.Step(); s.Seek(A); }, {A, B}},
        {"hold repeats the held code",
         [](R5Command& s) { s.Step(); s.Hold(); }, {A, A, A}},
        {"release after hold goes on after the held entry",
         [](R5Command& s) { s.Step(); s.Hold(); s.Step(); s.Release(); }, {B, Cc}},
        {"suspended hands out nothing",
         [](R5Command& s) { s.Step(); s.Suspend(); }, {-1, -1}},
        {"resume continues where it stood",
         [](R5Command& s) { s.Step(); s.Suspend(); s.Step(); s.Resume(); }, {B}},
        {"held and suspended: nothing, then the held code",
         [](R5Command& s) { s.Step(); s.Hold(); s.Suspend(); s.Step(); s.Resume(); }, {A, A}},
        {"jump seeks the stored code once",
         [Cc](R5Command& s) { s.SetJump(Cc); s.Jump(); }, {Cc, A}},
        {"reset starts from entry 0",
         [](R5Command& s) { s.Step(); s.Step(); s.Hold(); s.Reset(); }, {A, B}},
    };
    for (const auto& c : cases) {
        // A new sequencer for each case keeps a hold, a suspension or a stored jump from leaking
        // into the next one.
        R5Command s(kTiny);
        c.act(s);
        std::vector<int32_t> got;
        for (size_t i = 0; i < c.next.size(); ++i) {
            s.Step();
            // The full code is read from current, because the return value of Step carries only
            // the major part.
            got.push_back(s.current);
        }
        EXPECT_EQ(got, c.next) << c.name;
    }
}

TEST(R5Command, StepReturnsTheMajorCode) {
    const int32_t script[] = {StepCode(0xF0), StepCode(0x04, 0x08, 3), kScriptEnd};
    R5Command s(script);
    EXPECT_EQ(s.Step(), StepCode(0xF0));
    // Step drops the second and third parts of the code, GetCode keeps the second, and
    // TestCode(-1) gives back all three.
    EXPECT_EQ(s.Step(), StepCode(0x04));
    EXPECT_EQ(s.GetCode(), StepCode(0x04, 0x08));
    EXPECT_EQ(s.TestCode(-1), StepCode(0x04, 0x08, 3));
}

TEST(R5Command, IsStateGroups) {
    R5Command s(kTiny);
    EXPECT_TRUE(s.IsState(R5Command::kRunning));
    EXPECT_TRUE(s.IsState(R5Command::kRunning | R5Command::kNotHeld));
    s.Hold();
    EXPECT_TRUE(s.IsState(R5Command::kHeld));
    // Held and running are independent: a held sequencer still runs and repeats its code.
    // Suspending ends the running state but leaves the hold in place, as the last two checks show.
    EXPECT_TRUE(s.IsState(R5Command::kRunning));
    s.Suspend();
    EXPECT_TRUE(s.IsState(R5Command::kSuspended | R5Command::kHeld));
    EXPECT_FALSE(s.IsState(R5Command::kRunning));
}

TEST(R5Command, NestedSuspendLeavesTheOuterOneAlone) {
    R5Command s(kTiny);
    s.Step();
    {
        SuspendGuard outer(&s);
        EXPECT_TRUE(s.IsState(R5Command::kSuspended));
        {
            SuspendGuard inner(&s);  // already suspended: must not resume on leaving
        }
        EXPECT_TRUE(s.IsState(R5Command::kSuspended));
    }
    EXPECT_TRUE(s.IsState(R5Command::kRunning));
    s.Step();
    // Suspending and resuming uses up no entry: 0x0A was handed out before the guards, so 0x0B
    // comes next.
    EXPECT_EQ(s.current, StepCode(0x0B));
}

// The season loop: index 9 to 85 and back to 9, with the handlers' seeks.
TEST(MainScript, SeasonLoopReturnsToTheTopOfTheSeason) {
    MainCommand s;
    ASSERT_EQ(kMainScriptLength, 87);
    EXPECT_EQ(kMainScript[9], StepCode(0x16));
    EXPECT_EQ(kMainScript[11], StepCode(0x04, 0x00));
    EXPECT_EQ(kMainScript[49], StepCode(0x04, 0x17));
    EXPECT_EQ(kMainScript[51], StepCode(0x05, 0x00));
    EXPECT_EQ(kMainScript[81], StepCode(0x09, 0x00));
    EXPECT_EQ(kMainScript[85], StepCode(0x0C));
    EXPECT_EQ(kMainScript[86], StepCode(0x0E));

    s.Seek(StepCode(0x16));
    std::vector<int> visited;
    // The guard bounds the walk at 200 steps, so a script that misses the top of the season fails
    // the checks below instead of looping forever.
    for (int guard = 0; guard < 200; ++guard) {
        // Has to be read before Step, which moves index on to the entry after the one it hands
        // out.
        const int at = s.index;
        s.Step();
        visited.push_back(at);
        // Index already stands at 86 here, so without this seek the walk would run out of the
        // loop. The search wraps round the end of the script and finds entry 9.
        if (s.current == StepCode(0x0C)) s.Seek(StepCode(0x16));  // the next season
        if (visited.size() > 1 && s.index == 9 + 1 && s.current == StepCode(0x16)) break;
    }
    ASSERT_GE(visited.size(), 78u);
    EXPECT_EQ(visited.front(), 9);
    // Entries 9 to 85 are 77 steps, held at positions 0 to 76, so the 78th step is the first one
    // back at entry 9.
    EXPECT_EQ(visited[76], 85);
    EXPECT_EQ(visited[77], 9);
}

TEST(MainScript, PhaseHeadSkipsToTheNextCheck) {
    MainCommand s;
    s.Seek(StepCode(0x04, 0x00));
    s.Step();  // the head of the update phase
    s.Seek(StepCode(0x03));  // the phase does not run
    s.Step();
    // Entry 50 has just been handed out and index names the one after it: the seek passed over the
    // rest of the update phase, up to entry 49.
    EXPECT_EQ(s.index, 51);
    s.Step();
    EXPECT_EQ(s.current, StepCode(0x05, 0x00));
}

}  // namespace
