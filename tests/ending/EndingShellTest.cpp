// Each ending through the entry of the game-end checks, in the program's shell on a scenario of
// the generated data set: the window over the whole desktop above everything with its cursor,
// over the main client's national map, playing its tunes, and the shell alive after it.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/TR5App.h"
#include "app/TR5MDIClient.h"
#include "core/GameFiles.h"
#include "core/GameHooks.h"
#include "core/NameFormat.h"
#include "core/World.h"
#include "ending/TEndingWin.h"
#include "gfx/NationalMap.h"
#include "platform/FrameWindow.h"
#include "platform/WindowManager.h"
#include "platform/Clock.h"
#include "platform/PostTask.h"
#include "platform/headless/Headless.h"
#include "platform/headless/RecordingAudio.h"
#include "platform/text/Cp932.h"
#include "tests/ending/EndingFixture.h"
#include "tests/ending/HistoryFixture.h"
#include "tests/support/FixtureFiles.h"
#include "tests/support/FixtureWorld.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/SdlScreenTest.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int kScenario1560 = 6;  // DB

// One ending and the tunes it must start. An empty list is a claim too: the time limit ending has
// to stay silent.
struct ShellCase {
    int type;
    std::vector<std::string> tunes;  // played, in order
};

// The running program that both suites build on: the fixture owns the folder and the application,
// while audio_ and client_ only point at objects owned elsewhere. They hold for the length of one
// test, between SetUp and TearDown.
class EndingShell : public ::testing::Test {
protected:
    // The order matters: the folder, the program's files and the ending's pictures are in place
    // before the application starts. A failed ASSERT leaves SetUp at once, and googletest then
    // skips the test body but still runs TearDown.
    void SetUp() override {
        fixture::ResetAll();
        folder_ = std::make_unique<TempFolder>();
        audio_ = &fixture::PrepareProgramFolder();
        EndingTest::WriteEndingPictures();
        app_ = std::make_unique<TR5App>();
        ASSERT_TRUE(app_->Start());
        client_ = MainClient();
        ASSERT_NE(client_, nullptr);
        // As the game-end step does: the game loop stands still while the ending runs.
        client_->KillTimer(1);
        client_->mainCommand.Suspend();
        // Stands in for the player's choice of a house: the first daimyo whose head is not -1, or
        // 0 if there is none, so the same scenario gives the same player on each run. Both hooks
        // are set before the load, so a question asked through them gets a fixed answer.
        gameHooks.pickPlayerDaimyo = [] {
            for (int h = 0; h < kDaimyoCount; ++h)
                if (world.daimyo[h].head != -1) return h;
            return 0;
        };
        gameHooks.chooseLevel = [] { return 1; };
        LoadGameFolder(&client_->mainCommand, kScenario1560);
        client_->ColourKuniMap(world.game.playerDaimyo, 1);
    }
    // Takes things down in the reverse order of SetUp. The application goes first, while the
    // headless platform and the program's folder are still there for its destructors to use.
    void TearDown() override {
        app_.reset();
        headless::Reset();
        folder_.reset();
    }

    std::unique_ptr<TempFolder> folder_;
    std::unique_ptr<TR5App> app_;
    TR5MDIClient* client_ = nullptr;
    headless::RecordingAudio* audio_ = nullptr;
};

// Joins the running shell with a type parameter, so each ending gets its own freshly started
// application rather than one that an earlier ending has used.
class EndingShellTest : public EndingShell, public ::testing::WithParamInterface<ShellCase> {};

TEST_P(EndingShellTest, TheEndingPlaysOverTheShellAndLeavesItStanding) {
    const ShellCase& c = GetParam();
    // The line is composed as CP932 bytes, and snprintf cuts it to the size of the message field,
    // terminator included.
    std::snprintf(world.game.message, sizeof world.game.message, "%s", (DaimyoName(world.game.playerDaimyo) + u8"家は、滅亡しました"_sj).c_str());
    audio_->ClearCalls();
    bool seen = false;
    int ticks = 0;
    // The handler has to be registered before RunEnding, which returns only when the ending is
    // over. The predicate picks the ending by its dynamic type, which is what makes the
    // static_cast in the handler valid.
    headless::AnswerWindow([](TWindow& w) { return dynamic_cast<TEndingWin*>(&w) != nullptr; },
                           [&](TWindow& x) {
                               auto& w = static_cast<TEndingWin&>(x);
                               EXPECT_EQ(w.GetWindowRect(), (TRect{0, 0, 1024, 768}));
                               EXPECT_NE(w.Attr.ExStyle & WS_EX_TOPMOST, 0u);
                               EXPECT_EQ(w.GetCursorId(), TEndingWin::kCursorId);
                               EXPECT_EQ(platform::WindowManager::Get().TopLevels().back(), &w) << "above every window";
                               EXPECT_EQ(w.GetParent(), client_);
                               seen = true;
                               // Drives the window tick by tick until it closes. Should it never
                               // close, the count reaches 5000 and the check after RunEnding
                               // fails; once it is closed, the short circuit leaves the count as
                               // it was.
                               while (!w.Closed() && ++ticks < 5000) {
                                   headless::RunFor(TEndingWin::kTickMs);
                                   // The destruction ending rests in state 0 until it is clicked,
                                   // so it gets a plain click there. The other states go through
                                   // Hurry, unless the tick just run has already closed the
                                   // window.
                                   if (w.sceneState == 0 && c.type == kEndingDestroyed) EndingTest::PostClick(w);
                                   else if (!w.Closed()) EndingTest::Hurry(w, ticks);
                               }
                           },
                           1);
    RunEnding(client_, c.type);
    // Without this the test could pass with no ending window at all, since the checks in the
    // handler would never have run.
    EXPECT_TRUE(seen);
    EXPECT_LT(ticks, 5000);
    std::vector<std::string> played;
    for (const auto& p : audio_->Plays()) played.push_back(p.file);
    // The whole list is compared, so an extra tune, a missing one or a changed order fails alike.
    EXPECT_EQ(played, c.tunes);
    EXPECT_EQ(audio_->OpenCount(), 0) << "the ending's tune goes with its window";
    // The ending is a child of the main client, so these two lines check that closing it took down
    // neither its parent nor the map picture behind it.
    EXPECT_TRUE(client_->IsWindow());
    EXPECT_NE(client_->nationalMap->Canvas(), nullptr);
}

// The suffix comes from the type alone, and googletest wants unique names within a suite, so a
// second case for the same type would need another naming rule.
INSTANTIATE_TEST_SUITE_P(Types, EndingShellTest,
                         ::testing::Values(ShellCase{kEndingRegent, {"./SOUND/CHOUTEI.MID"}},
                                           ShellCase{kEndingUnified, {"./SOUND/CHOUTEI.MID", "./SOUND/GOOD.MID", "./SOUND/END.MID"}},
                                           ShellCase{kEndingDestroyed, {"./SOUND/MAKE.MID"}}, ShellCase{kEndingTimeLimit, {}},
                                           ShellCase{kEndingChronicle, {"./SOUND/GOOD.MID", "./SOUND/END.MID"}}),
                         [](const auto& info) { return "Type" + std::to_string(info.param.type); });

// Through the SDL backend on a real X server (tests/support/SdlScreenTest.h): each type played
// in real time, its scenes dumped with xwd where they show.
class EndingSdlTest : public SdlScreenTest<EndingShell> {
protected:
    // One screen dump: the condition on the window's state that triggers it, the file name without
    // its extension, and whether it has been made. The flag keeps a condition that stays true for
    // many ticks from dumping again.
    struct Shot {
        std::function<bool(const TEndingWin&)> when;
        std::string file;
        bool taken = false;
    };
    // Plays `type` in real time, Ctrl+clicking through the waits that `hurry` allows, and dumps
    // the screen at each shot.
    void PlayAndShoot(int type, std::vector<Shot> shots, const std::function<bool(const TEndingWin&)>& hurry) {
        // Posted before RunEnding because that call blocks; the task runs inside it, once the
        // window exists. The locals captured by reference stay alive, since this function is still
        // waiting in RunEnding.
        platform::PostTask([&] {
            TEndingWin* w = nullptr;
            for (TWindow* t : platform::WindowManager::Get().TopLevels())
                if (auto* e = dynamic_cast<TEndingWin*>(t)) w = e;
            ASSERT_NE(w, nullptr);
            // A limit of 120000 ms in real time, so a condition that never comes true cannot hold
            // this loop for ever; its shot is then reported as missing at the end.
            const uint32_t end = platform::GetTickCount() + 120000;
            while (!w->Closed() && platform::GetTickCount() < end) {
                // The ending's timer and painting advance only while messages are pumped. Short
                // slices of 10 ms let the conditions be tested often enough to catch brief states.
                platform::PumpMessagesUntil(platform::GetTickCount() + 10);
                bool allDone = true;
                for (Shot& shot : shots) {
                    // Shots are tested before any hurrying click of the same pass. A wait that is
                    // both a shot and open to hurrying, such as the chronicle's closing line, is
                    // therefore dumped before it is cut short.
                    if (!shot.taken && shot.when(*w)) {
                        // The scene stands still while it is painted, presented and dumped.
                        w->KillTimer(1);
                        // With the scene's timer stopped, these 300 ms serve only to get pending
                        // painting onto the real screen before xwd reads it.
                        platform::PumpMessagesUntil(platform::GetTickCount() + 300);
                        const std::string path = dir_ + "/" + shot.file;
                        const std::string command = "xwd -root -silent -out '" + path + ".xwd'";
                        EXPECT_EQ(std::system(command.c_str()), 0) << command;
                        shot.taken = true;
                        // Restarts the same timer id at the ending's own rate; without it the
                        // scene would stay frozen after the first dump.
                        w->SetTimer(1, TEndingWin::kTickMs);
                    }
                    allDone = allDone && shot.taken;
                }
                // Once the last shot is taken the rest of the ending is of no interest, so the
                // window is closed instead of played out.
                if (allDone) w->EvSysCommand(SC_CLOSE, {});
                else if (hurry(*w)) EndingTest::PostClick(*w, true);
            }
        });
        RunEnding(client_, type);
        for (const Shot& shot : shots) EXPECT_TRUE(shot.taken) << shot.file;
    }

};

TEST_F(EndingSdlTest, EachTypeAsThePlayerSeesIt) {
    // State 1 is a wait, and nextState says what follows it. The waits that lead to 14 lie between
    // replay items and run their full length, so the chronicle's replay stays at its own pace.
    const auto waiting = [](const TEndingWin& w) { return w.sceneState == 1 && w.nextState != 14; };
    // The wait before state 5 is not hurried, because the picture fades in during it. The
    // conditions use >= since polling can miss an exact value: the zoom grows by 2 a tick up to
    // 256.
    PlayAndShoot(kEndingRegent,
                 {{[](const TEndingWin& w) { return w.sceneState == 5 && w.zoom >= 220; }, "regent-zoom"},
                  {[](const TEndingWin& w) { return w.sceneState == 6 && w.reveal >= 160; }, "regent-doors"}},
                 [](const TEndingWin& w) { return w.sceneState == 1 && w.nextState != 5; });
    PlayAndShoot(kEndingUnified,
                 {{[](const TEndingWin& w) { return w.sceneState == 6 && w.reveal >= 150; }, "unified-doors"},
                  {[](const TEndingWin& w) { return w.sceneState == 10 && w.reveal >= 420; }, "unified-epilogue"}},
                 waiting);

    // The chronicle over a history with a battle: the player's provinces of the scenario, then
    // a record whose castle lies in one of them.
    history::Bytes file = history::Header(1560, 0);
    std::array<uint8_t, 68> values{};
    // Translates the map's states into the history's values: 2 stays 2 (drawn full), 3 becomes 1
    // (drawn partial), anything else 0 (plain). The array holds 68 values, so kKuniCount must not
    // exceed that.
    for (int p = 0; p < kKuniCount; ++p) values[p] = static_cast<uint8_t>(world.kuni[p].mapState == 2 ? 2 : world.kuni[p].mapState == 3 ? 1 : 0);
    history::Append(file, history::Frame(values));
    history::Record r;
    r.year = 1560;
    r.era = 7;
    r.eraYear = 3;
    r.season = 0;
    r.attacker = {u8"甲斐田"_sj, 1450, {u8"山辺  利光"_sj}};
    r.defender = {u8"西原"_sj, 820, {u8"西原  忠直"_sj, u8"岡部  正胤"_sj, u8"沢井  景義"_sj}};
    // The castle is taken from province 33, the same one that the next frame changes, so the
    // battle and the change on the map belong together.
    r.castle = world.kuni[33].firstSiro;
    r.castleName = std::string(FieldText(world.siro[r.castle].name));
    r.fieldWon = true;
    r.fell = true;
    history::Append(file, history::RecordBytes(r));
    // The second frame differs from the first at most in this province, which becomes the player's
    // in full after the castle's fall.
    values[33] = 2;
    history::Append(file, history::Frame(values));
    EndingTest::WriteHistory(file);
    PlayAndShoot(kEndingChronicle,
                 {{[](const TEndingWin& w) { return w.replay.recordStage == 3 && w.replay.recordStep == 5; }, "chronicle-record"},
                  {[](const TEndingWin& w) { return w.sceneState == 1 && w.nextState == 16; }, "chronicle-closing"}},
                 waiting);

    // Set only now because the chronicle writes its dates into this same message field; set
    // earlier, the house's line would be overwritten.
    std::snprintf(world.game.message, sizeof world.game.message, "%s", (DaimyoName(world.game.playerDaimyo) + u8"家は、滅亡しました"_sj).c_str());
    // These two fade in while they wait: they are hurried once their colours are full.
    const auto bright = [](const TEndingWin& w) { return w.sceneState == 1 && w.brightness == 1000 && !w.mayEnd; };
    // The condition for hurrying leaves out mayEnd, because a click from then on starts the
    // fade-out.
    PlayAndShoot(kEndingDestroyed, {{[](const TEndingWin& w) { return w.sceneState == 0; }, "destroyed"}}, bright);
    PlayAndShoot(kEndingTimeLimit, {{[](const TEndingWin& w) { return w.nextState == 22 && w.brightness == 1000; }, "time-limit"}}, bright);
}

}  // namespace
