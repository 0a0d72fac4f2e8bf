// The game loop: the main script as DispatchPhase walks it, one code per timer tick.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/StartDlg.h"
#include "core/EventAccess.h"
#include "core/World.h"
#include "platform/Font.h"
#include "platform/MessageBox.h"
#include "platform/headless/Headless.h"
#include "res/DialogIds.h"
#include "sound/Music.h"
#include "tests/support/FixtureFiles.h"
#include "tests/support/FixtureWorld.h"
#include "tests/support/ShellFixture.h"

namespace {

constexpr int32_t kPlay = StepCode(0xF0);

// Makes the sequencer hand out `code` at the next tick.
void StandBefore(MainCommand& m, int32_t code) {
    m.Reset();
    m.Seek(code);
}

class DispatchPhaseTest : public ShellTest {
protected:
    // The entries handed out in `n` steps of the script: a display entry held while its
    // steps play counts once.
    std::vector<int32_t> WalkEntries(int n) {
        std::vector<int32_t> codes;
        while (static_cast<int>(codes.size()) < n) {
            const bool repeat = Client().mainCommand.held;
            const std::vector<int32_t> tick = Walk(1);
            if (tick.empty()) break;
            if (!repeat) codes.push_back(tick.front());
        }
        return codes;
    }
};

TEST_F(DispatchPhaseTest, TheFirstTicksResetTheScreenAndGoBetweenStartAndScenarioChoice) {
    StartShell();
    EXPECT_FALSE(Frame().IsWindowVisible());
    // "新規ゲームの開始", then the scenario choice cancelled: back to the start dialog.
    headless::AnswerDialogWith(kStartDialogId, StartDlg::kNewGame, 2);
    headless::AnswerDialogWith(kNewDataDialogId, IDCANCEL, 2);
    EXPECT_EQ(Walk(8), (std::vector<int32_t>{StepCode(0x0D), StepCode(0x0F), StepCode(0x12), StepCode(0x01),
                                             StepCode(0x02), StepCode(0x12), StepCode(0x01), StepCode(0x02)}));
    EXPECT_EQ(world.game.startShown, 1);
    EXPECT_EQ(world.game.gameStarted, 0);
    EXPECT_TRUE(headless::MessageBoxLog().empty());
    EXPECT_FALSE(Ended());
}

TEST_F(DispatchPhaseTest, ASeasonRunsFromTheTopOfTheSeasonToTheNextSeek) {
    fixture::WriteEventPictures();  // the season's events may show any of them
    StartShell();
    GameBlock& g = world.game;
    g.startShown = g.gameStarted = g.gameRunning = 1;
    g.phase = 6;
    StandBefore(Client().mainCommand, StepCode(0x16));
    ASSERT_EQ(Client().mainCommand.index, 9);
    // Entries 9 to 85; every house of the fixture world is extinct, so each of the armaments,
    // policy and operations phases ends at its first house with a seek to the next check.
    std::vector<int32_t> expected;
    for (int i = 9; i <= 85; ++i)
        if (!(i >= 53 && i <= 56) && !(i >= 60 && i <= 64) && !(i >= 68 && i <= 72)) expected.push_back(kMainScript[i]);
    expected.push_back(kMainScript[9]);
    EXPECT_EQ(WalkEntries(static_cast<int>(expected.size())), expected);
    // Twice round, the same: the battles left the phase at 6.
    EXPECT_EQ(g.phase, 6);
    expected.erase(expected.begin());
    expected.push_back(kMainScript[10]);
    EXPECT_EQ(WalkEntries(static_cast<int>(expected.size())), expected);
    EXPECT_TRUE(headless::MessageBoxLog().empty());  // the data check found the tables sound
}

TEST_F(DispatchPhaseTest, TheFlagChainsSendTheScriptBackToStartOrQuit) {
    struct Case {
        const char* name;
        int32_t from;
        uint8_t shown, started, running;
        int32_t absentSeek;  // 0: none
        std::vector<int32_t> codes;
    };
    const std::vector<Case> cases = {
        {"a season without a running game starts it again", StepCode(0x16), 1, 1, 0, 0,
         {StepCode(0x16), StepCode(0x14), StepCode(0x15), StepCode(0x16), StepCode(0x03), StepCode(0x04)}},
        {"no game started: back to the start dialog", StepCode(0x16), 1, 0, 0, 0,
         {StepCode(0x16), StepCode(0x14), StepCode(0x0F), StepCode(0x12), StepCode(0x01), StepCode(0x02),
          StepCode(0x12)}},
        {"the screen never reset: quit, refused outside a game, then entry 0", StepCode(0x0F), 0, 0, 0, 0,
         {StepCode(0x0F), StepCode(0x0E), StepCode(0x0D), StepCode(0x0F), StepCode(0x12)}},
        {"a seek to an absent code leaves the walk as it was", StepCode(0x13), 1, 0, 0, StepCode(0x77),
         {StepCode(0x13), StepCode(0x14), StepCode(0x15), StepCode(0x16)}},
    };
    StartShell();
    headless::AnswerDialogWith(kStartDialogId, StartDlg::kNewGame, -1);
    headless::AnswerDialogWith(kNewDataDialogId, IDCANCEL, -1);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        GameBlock& g = world.game;
        g.startShown = k.shown;
        g.gameStarted = k.started;
        g.gameRunning = k.running;
        StandBefore(Client().mainCommand, k.from);
        if (k.absentSeek) Client().mainCommand.Seek(k.absentSeek);
        EXPECT_EQ(Walk(static_cast<int>(k.codes.size())), k.codes);
        EXPECT_FALSE(Ended());
    }
    EXPECT_TRUE(headless::MessageBoxLog().empty());
}

TEST_F(DispatchPhaseTest, EveryCheckEntryOfTheScriptReportsABrokenTable) {
    StartShell();
    GameBlock& g = world.game;
    g.startShown = g.gameStarted = g.gameRunning = 1;
    // A general listed in corps 70 whose record names no corps.
    fixture::PlaceCorps(70, 30, {12});
    world.busyo[12].gundan = -1;
    headless::AnswerMessageBox("", IDOK);
    std::vector<int> checks;
    for (int i = 0; i < kMainScriptLength; ++i)
        if (kMainScript[i] == StepCode(0x03)) checks.push_back(i);
    ASSERT_EQ(checks.size(), 7u);
    for (int index : checks) {
        const size_t boxes = headless::MessageBoxLog().size();
        MainCommand& m = Client().mainCommand;
        m.Reset();
        m.index = index;
        EXPECT_EQ(Walk(1), std::vector<int32_t>{StepCode(0x03)});
        ASSERT_EQ(headless::MessageBoxLog().size(), boxes + 1) << "entry " << index;
        EXPECT_EQ(headless::MessageBoxLog().back().caption, "Data Check");
    }
}

// A display step that wants `ticks` runs and records them.
class CountingEvent : public Event {
public:
    CountingEvent(int ticks, std::vector<int>& seen, int& deleted) : ticks_(ticks), seen_(seen), deleted_(deleted) {}
    ~CountingEvent() override { ++deleted_; }
    bool Run(GamePort&, int tick) override {
        seen_.push_back(tick);
        return tick + 1 < ticks_;
    }

private:
    int ticks_;
    std::vector<int>& seen_;
    int& deleted_;
};

TEST_F(DispatchPhaseTest, ADisplayEntryHoldsTheScriptUntilTheQueueRunsEmpty) {
    StartShell();
    world.game.startShown = world.game.gameStarted = world.game.gameRunning = 1;
    MainCommand& m = Client().mainCommand;
    // Entry 14 is the first display entry, between 0x0402 and 0x0403.
    StandBefore(m, StepCode(0x04, 0x02));
    m.Step();
    ASSERT_EQ(m.script[m.index], kPlay);

    // An empty queue costs one tick and does not hold.
    EXPECT_EQ(Walk(2), (std::vector<int32_t>{kPlay, StepCode(0x04, 0x03)}));
    EXPECT_TRUE(m.IsState(R5Command::kNotHeld));

    StandBefore(m, StepCode(0x04, 0x02));
    m.Step();
    std::vector<int> seen;
    int deleted = 0;
    Client().events->Add(new CountingEvent(3, seen, deleted));
    Client().events->Add(new CountingEvent(1, seen, deleted));
    EXPECT_EQ(Walk(6), (std::vector<int32_t>{kPlay, kPlay, kPlay, kPlay, StepCode(0x04, 0x03), StepCode(0x04, 0x04)}));
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0}));  // the second step starts at tick 0
    EXPECT_EQ(deleted, 2);
    EXPECT_FALSE(Client().events->HasEvents());
    EXPECT_TRUE(m.IsState(R5Command::kRunning | R5Command::kNotHeld));
}

TEST_F(DispatchPhaseTest, WhileSuspendedTicksRunNothingAndNestedRoutinesLeaveItSuspended) {
    StartShell();
    MainCommand& m = Client().mainCommand;
    world.game.startShown = 1;
    StandBefore(m, StepCode(0x13));
    m.Suspend();  // as a step does around its modal dialog
    EXPECT_EQ(Walk(3), (std::vector<int32_t>{-1, -1, -1}));
    EXPECT_EQ(world.game.gameStarted, 0);

    // A routine that suspends around its own work, called meanwhile, must not resume it.
    world.game.bgmOn = 1;
    Client().PlayMidi(1);
    EXPECT_TRUE(m.IsState(R5Command::kSuspended));
    EXPECT_EQ(Walk(1), (std::vector<int32_t>{-1}));

    m.Resume();
    EXPECT_EQ(Walk(2), (std::vector<int32_t>{StepCode(0x13), StepCode(0x14)}));
    EXPECT_EQ(world.game.gameStarted, 1);
}

}  // namespace
