// The endings as a game reaches them: a game begun from the start dialog in the program's shell
// on the generated data, its season played by a player who ends each phase at once, the tables
// edited just before the game-end step so that it meets one ending, and the step run on the
// virtual clock. Each ending plays out with its scenes, fades and tunes, and the game then goes
// on (the regent who plays on) or returns to the start dialog with nothing left over, where a
// new game begins.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "battle/GundanOps.h"
#include "core/NameFormat.h"
#include "core/RuleHelpers.h"
#include "core/World.h"
#include "ending/GameEndChecks.h"
#include "ending/TEndingWin.h"
#include "gfx/MainDib.h"
#include "gfx/MsgClient.h"
#include "gfx/MsgPalette.h"
#include "gfx/TR5Window.h"
#include "platform/MessageBox.h"
#include "platform/MessageBoxWindow.h"
#include "platform/WindowManager.h"
#include "platform/headless/Headless.h"
#include "platform/headless/RecordingAudio.h"
#include "platform/text/Cp932.h"
#include "res/DialogIds.h"
#include "tests/ending/EndingFixture.h"
#include "tests/ending/HistoryFixture.h"
#include "tests/support/FixtureFiles.h"
#include "tests/support/GameShell.h"

namespace {

constexpr int kIdleTicks = 150;  // the destruction ending stands this long before the click
const auto& kAskPlayOn = u8"全国統一の野望を達成するために、さらに続けますか？"_sj;

bool HasFamily(int corps) {
    for (int16_t b : world.gundan[corps].busyo)
        if (b >= 0 && world.busyo[b].status == 1) return true;
    return false;
}

// A corps of a computer house or of the independents next to a castle of the player is sent
// against it, one side led by a member of its house's family: a battle the player fights,
// which the history keeps. Answers the castle.
int ArrangeAttackOnPlayer(int player) {
    const auto target = [player](int corps, bool house) {
        for (uint16_t link : world.siro[world.gundan[corps].siro].link) {
            const int to = SiroLinkTarget(link);
            if (to >= kSiroCount || world.siro[to].owner != player || (house && world.siro[to].relMark != 1)) continue;
            const int16_t* garrison = world.siro[to].gundan;
            if (garrison[0] >= 0 && (HasFamily(corps) || std::any_of(garrison, garrison + 3, [](int16_t g) { return g >= 0 && HasFamily(g); })))
                return to;
        }
        return -1;
    };
    const auto send = [](int corps, int to) {
        world.gundan[corps].target = static_cast<int16_t>(to);
        world.gundan[corps].fatigue = 0;
        return to;
    };
    for (int h = 0; h < kDaimyoCount; ++h) {
        if (h == player || world.daimyo[h].head < 0) continue;
        MarkSiroRelations(h);  // as its march reads them
        for (int16_t c : world.daimyo[h].gundan)
            if (c >= 0 && world.gundan[c].siro >= 0)
                if (const int to = target(c, true); to >= 0) return send(c, to);
    }
    for (uint16_t c : world.game.indepOrder) {
        if (c >= kGundanCount || world.gundan[c].siro < 0 || world.gundan[c].busyo[0] < 0) continue;
        if (const int to = target(c, false); to >= 0) {
            world.gundan[c].flags |= 1;  // an order of the independents
            return send(c, to);
        }
    }
    return -1;
}

bool Visible(const TWindow* w) { return w && w->IsWindow() && w->IsWindowVisible(); }

// What one ending was when it ran.
struct Played {
    int type = -1;
    std::vector<EndingTick> ticks;
    std::vector<headless::AudioPlay> tunes;  // started while it ran
    bool overTheClient = false;              // a child of the main client
    bool frameShown = true, palettesShown = true;
    bool gameMusic = true;  // the game's tune still playing when it opened
    bool stays = false;     // the destruction ending's picture unchanged until the click
    bool record = false;    // the replay told a battle
};

// Each fade of an ending: its step and the ticks it took to full colour or to black.
std::vector<std::pair<int, int>> Fades(const std::vector<EndingTick>& ticks) {
    std::vector<std::pair<int, int>> fades;
    int step = 0, count = 0;
    bool done = false;
    for (const EndingTick& t : ticks) {
        if (t.fadeStep != step) {
            step = t.fadeStep;
            count = 0;
            done = false;
        }
        if (step == 0 || done) continue;
        ++count;
        if (t.brightness == (step > 0 ? 1000 : 0)) {
            fades.push_back({step, count});
            done = true;
        }
    }
    return fades;
}

class GameEndShellTest : public GameShellTest {
protected:
    void SetUp() override {
        GameShellTest::SetUp();
        audio_ = &headless::InstallRecordingAudio();
        headless::AnswerWindow([](TWindow& w) { return dynamic_cast<TEndingWin*>(&w) != nullptr; },
                               [this](TWindow& w) { Watch(static_cast<TEndingWin&>(w)); });
        headless::AnswerWindow(
            [](TWindow& w) {
                auto* box = dynamic_cast<TMessageBoxWindow*>(&w);
                return box && box->Text() == kAskPlayOn;
            },
            [this](TWindow& w) {
                ++asked;
                shownAtQuestion = Visible(&Frame()) && PalettesShown();
                static_cast<TMessageBoxWindow&>(w).Answer(playOn ? IDYES : IDNO);
            });
    }

    // A new game of the house of the capital, played by a player who ends each phase at once;
    // answers the house.
    int Begin() {
        const int house = BeginNewGame(kScenario1560, CapitalHouse);
        headless::AnswerDialogWith(kConfirmDialogId, 2, -1);  // every question of the season declined
        LetBattlesRun();
        if (!closer_) {
            closer_ = new TurnCloser;
            EXPECT_TRUE(closer_->Create());
        }
        return house;
    }

    // Plays on until the step of `code` is next.
    void RunTo(int32_t code) {
        const int entry = EntryOf(code);
        const R5Command& script = Client().mainCommand;
        EXPECT_TRUE(TicksUntil([&] { return script.index == entry && script.held == 0; }, 20000));
    }

    // A battle against the player before the battle phase; at least one record in the history
    // after it.
    void FightABattle(int house) {
        RunTo(StepCode(0x09));
        ASSERT_GE(ArrangeAttackOnPlayer(house), 0);
        RunTo(StepCode(0x0B));
        const auto file = fixture::ReadBytes("KANIME.BIN");
        ASSERT_GT(file.size(), 20u);
        EXPECT_EQ(std::string(file.data() + 20, 7), "HISTORY");
    }

    // Plays on to the game-end step; `edit` changes the tables just before it, and the step
    // runs. Answers the virtual milliseconds the step took.
    uint32_t RunGameEnd(const std::function<void()>& edit) {
        const int entry = EntryOf(StepCode(0x0B));
        const R5Command& script = Client().mainCommand;
        RunTo(StepCode(0x0B));
        edit();
        const auto file = fixture::ReadBytes("KANIME.BIN");
        replaySteps = CountReplaySteps(history::Bytes(file.begin(), file.end()));
        audio_->ClearCalls();
        const uint32_t start = headless::Now();
        EXPECT_TRUE(TicksUntil([&] { return script.index != entry; }, 2));
        return headless::Now() - start;
    }

    static int CountReplaySteps(const history::Bytes& file) {
        history::RecordingView view;
        ChronicleReplay replay(view);
        replay.Open(file);
        int steps = 0;
        while (steps < 100000 && replay.ReplayChronicle()) ++steps;
        return steps;
    }

    bool PalettesShown() const {
        const TR5MDIClient& c = Client();
        return Visible(c.daimPalette) && Visible(c.kuniPalette) && Visible(c.msgPalette);
    }

    // The scenes of an ending played out on the virtual clock, as the player watches them; a
    // click once the destruction ending has stood a while.
    void Watch(TEndingWin& w) {
        Played p;
        p.type = w.endingType;
        p.overTheClient = w.GetParent() == &Client();
        p.frameShown = Visible(&Frame());
        p.palettesShown = Visible(Client().daimPalette) || Visible(Client().kuniPalette) || Visible(Client().msgPalette);
        p.gameMusic = !audio_->Playing(platform::AudioKind::Music).empty();
        const size_t plays = audio_->Plays().size();
        int idle = 0;
        std::vector<uint32_t> first;
        p.stays = true;
        p.ticks = EndingTest::Drive(
            w,
            [&](TEndingWin& e, int) {
                p.record = p.record || e.replay.recordStage > 0;
                if (e.sceneState != 0 || e.endingType != kEndingDestroyed) return;
                std::vector<uint32_t> now;
                for (int y = 200; y < 600; y += 40) now.push_back(headless::ScreenPixel(512, y));
                if (first.empty()) first = now;
                p.stays = p.stays && now == first && std::any_of(now.begin(), now.end(), [](uint32_t v) { return v != 0; });
                if (++idle == kIdleTicks) headless::ClickWindow(e, {512, 384});
            },
            5000);
        p.tunes.assign(audio_->Plays().begin() + static_cast<long>(plays), audio_->Plays().end());
        played.push_back(p);
    }

    // Right after a game-over step: the ending gone, the palettes gone, the frame hidden, the
    // script at its first entry; then the start dialog, where a new game of the same house
    // begins as the first did, and runs to the player's first turn.
    void ExpectBackAtTheStart(int house, const std::vector<uint8_t>& owners, const std::vector<uint8_t>& map) {
        const TR5MDIClient& c = Client();
        for (TWindow* w : platform::WindowManager::Get().TopLevels()) EXPECT_EQ(dynamic_cast<TEndingWin*>(w), nullptr);
        EXPECT_FALSE(Visible(&Frame()));
        EXPECT_EQ(c.cmdPalette, nullptr);
        EXPECT_EQ(c.daimPalette, nullptr);
        EXPECT_EQ(c.kuniPalette, nullptr);
        EXPECT_EQ(c.msgPalette, nullptr);
        const UiFlags& ui = world.ui;
        EXPECT_EQ(ui.cmdOpen + ui.daimOpen + ui.kuniOpen + ui.msgOpen, 0);
        EXPECT_EQ(c.mainCommand.index, 0);
        EXPECT_EQ(c.mainCommand.suspended, 0);
        EXPECT_EQ(c.mainCommand.held, 0);
        EXPECT_EQ(world.game.gameRunning, 0);
        EXPECT_EQ(world.game.gameStarted, 0);
        EXPECT_TRUE(audio_->Playing(platform::AudioKind::Music).empty());

        EXPECT_EQ(BeginNewGame(kScenario1560, CapitalHouse), house);
        EXPECT_TRUE(Visible(&Frame()));
        EXPECT_TRUE(PalettesShown());
        std::vector<uint8_t> now;
        for (const SiroRecord& s : world.siro) now.push_back(s.owner);
        EXPECT_EQ(now, owners) << "the scenario's tables again";
        EXPECT_EQ(MapPixels(), map) << "the national map as the first game began";
        EXPECT_EQ(fixture::ReadBytes("KANIME.BIN").size(), 3u) << "a history of its own";
        EXPECT_TRUE(TicksUntil([&] { return Visible(Client().cmdPalette) && world.game.phase == 2; }, 3000))
            << "the new game's first turn";
    }

    std::vector<uint8_t> MapPixels() const {
        const MainDib& dib = Client().mapWindow->Dib();
        std::vector<uint8_t> pixels;
        for (int y = 0; y < MainDib::kHeight; ++y) pixels.insert(pixels.end(), dib.PixelRow(y), dib.PixelRow(y) + MainDib::kWidth);
        return pixels;
    }

    void TearDown() override {
        if (closer_) closer_->ShutDownWindow();
        GameShellTest::TearDown();
    }

    headless::RecordingAudio* audio_ = nullptr;
    TurnCloser* closer_ = nullptr;
    std::vector<Played> played;
    int replaySteps = 0;
    bool playOn = true;
    int asked = 0;
    bool shownAtQuestion = false;
};

struct EndCase {
    const char* name;
    std::function<void(int house)> atStart;  // once the game runs, before its first season
    std::function<void(int house)> edit;     // just before the game-end step
    bool battle;                             // a battle against the player first
    bool playOn;                             // the answer to the regent's question
    std::vector<int> endings;
    int mapHold;  // after the step, -1 as the checks leave it unsaid
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class GameEndCaseTest : public GameEndShellTest, public ::testing::WithParamInterface<EndCase> {};

// The scene table's fades: in from 0 by 25 over the doors, out by 50 after the epilogue, in by
// 50 for each other picture, out by 100 at the close.
std::vector<std::pair<int, int>> ExpectedFades(int type) {
    switch (type) {
        case kEndingRegent: return {{25, 40}, {-50, 20}};
        case kEndingUnified: return {{25, 40}, {-50, 20}, {50, 20}, {-100, 10}};
        default: return {{50, 20}, {-100, 10}};
    }
}

// The ending's tunes: the regent's once, the chronicle's once and then its replay looping, the
// fallen castle's looping, none for the time limit.
std::vector<std::pair<std::string, bool>> ExpectedTunes(int type) {
    const std::pair<std::string, bool> regent{"./SOUND/CHOUTEI.MID", false}, chronicle{"./SOUND/GOOD.MID", false},
        replay{"./SOUND/END.MID", true}, fallen{"./SOUND/MAKE.MID", true};
    switch (type) {
        case kEndingRegent: return {regent};
        case kEndingUnified: return {regent, chronicle, replay};
        case kEndingDestroyed: return {fallen};
        case kEndingTimeLimit: return {};
        default: return {chronicle, replay};
    }
}

TEST_P(GameEndCaseTest, TheGameReachesItsEndingAndThenTheStart) {
    const EndCase& c = GetParam();
    playOn = c.playOn;
    StartShell();
    const int house = Begin();
    ASSERT_GE(house, 0);
    std::vector<uint8_t> owners;
    for (const SiroRecord& s : world.siro) owners.push_back(s.owner);
    const std::vector<uint8_t> map = MapPixels();
    if (c.atStart) c.atStart(house);
    if (c.battle) FightABattle(house);
    RunGameEnd([&] {
        world.game.mapHold = 2;
        c.edit(house);
    });

    std::vector<int> types;
    for (const Played& p : played) types.push_back(p.type);
    ASSERT_EQ(types, c.endings);
    for (const Played& p : played) {
        SCOPED_TRACE(p.type);
        EXPECT_TRUE(p.overTheClient);
        EXPECT_FALSE(p.frameShown);
        EXPECT_FALSE(p.palettesShown);
        EXPECT_FALSE(p.gameMusic) << "the game's tune stops before the ending";
        EXPECT_EQ(EndingTest::Runs(p.ticks), SceneRuns(p.type, replaySteps, kIdleTicks - 1));
        EXPECT_EQ(Fades(p.ticks), ExpectedFades(p.type));
        std::vector<std::pair<std::string, bool>> tunes;
        for (const auto& t : p.tunes) tunes.push_back({t.file, t.repeat});
        EXPECT_EQ(tunes, ExpectedTunes(p.type));
        if (p.type == kEndingDestroyed) EXPECT_TRUE(p.stays) << "the fallen castle stays until the click";
        EXPECT_EQ(p.record, c.battle && (p.type == kEndingUnified || p.type == kEndingChronicle)) << "the battle told";
    }
    EXPECT_EQ(asked, c.endings.front() == kEndingRegent ? 1 : 0);
    if (c.mapHold >= 0) EXPECT_EQ(world.game.mapHold, c.mapHold);
    ExpectBackAtTheStart(house, owners, map);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, GameEndCaseTest,
    ::testing::Values(
        EndCase{"Destroyed", {}, DestroyHouse, false, true, {kEndingDestroyed}, 0},
        EndCase{"Unified", {}, [](int house) { for (SiroRecord& s : world.siro) s.owner = static_cast<uint8_t>(house); }, true, true,
                {kEndingUnified}, -1},
        // A scenario that begins in autumn and ends next year: its first winter is the last.
        EndCase{"TimeLimit",
                [](int) {
                    world.game.season = 2;
                    world.game.endYear = static_cast<int16_t>(world.game.year + 1);
                },
                [](int) {}, false, true, {kEndingTimeLimit}, 0},
        EndCase{"RegentDeclines", {}, MakeRegentWorthy, true, false, {kEndingRegent, kEndingChronicle}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// The regent who plays on: the frame and the palettes again before the question, the game on
// into the next season, no second offer; there the regent, strong enough, retires as 太閤.
TEST_F(GameEndShellTest, TheRegentPlaysOnAndLaterRetires) {
    StartShell();
    const int house = Begin();
    ASSERT_GE(house, 0);
    const uint32_t took = RunGameEnd([&] { MakeRegentWorthy(house); });
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].type, kEndingRegent);
    EXPECT_FALSE(played[0].frameShown);
    EXPECT_FALSE(played[0].palettesShown);
    EXPECT_EQ(EndingTest::Runs(played[0].ticks), SceneRuns(kEndingRegent));
    // The envoy's blinks and the ending, then the question.
    EXPECT_EQ(took, 100 + 2500 + 10 * played[0].ticks.size());
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(shownAtQuestion) << "the frame and the palettes are shown again before the question";
    ASSERT_FALSE(headless::MessageBoxLog().empty());
    EXPECT_EQ(headless::MessageBoxLog().back().caption, Frame().GetApplication()->GetName());
    const GameBlock& g = world.game;
    EXPECT_EQ(world.daimyo[house].title, 39);
    EXPECT_EQ(g.kanpakuOfferDone, 1);
    EXPECT_EQ(g.gameRunning, 1);
    EXPECT_TRUE(Visible(&Frame()));
    EXPECT_TRUE(PalettesShown());
    for (TWindow* w : platform::WindowManager::Get().TopLevels()) EXPECT_EQ(dynamic_cast<TEndingWin*>(w), nullptr);
    EXPECT_EQ(Client().mainCommand.suspended, 0);

    const int season = g.season;
    ASSERT_TRUE(TicksUntil([&] { return g.season != season && g.phase == 2 && Visible(Client().cmdPalette); }, 5000))
        << "the next season's first turn";

    // The next game-end step: no ending, no question; the regent becomes 太閤 once no sect
    // follower holds a castle and his strength with his prestige passes 25000.
    played.clear();
    const uint32_t retired = RunGameEnd([&] { MakeRetirementWorthy(house); });
    EXPECT_TRUE(played.empty());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(world.daimyo[house].title, 40);
    const std::string message = BusyoName(world.daimyo[house].head) + u8"は太閤となりました"_sj;
    EXPECT_EQ(static_cast<MsgPalette*>(Client().msgPalette)->Client().Text(), message);
    EXPECT_EQ(retired, 100 + 2500 + 5000) << "the envoy's blinks, then five seconds on the message";
    std::vector<std::string> effects;
    for (const auto& call : audio_->Calls())
        if (call.op == headless::AudioCall::Play) effects.push_back(std::filesystem::path(call.file).filename().string());
    EXPECT_EQ(effects, (std::vector<std::string>{"ERROR.WAV"})) << "the envoy's sound alone";
    EXPECT_EQ(g.gameRunning, 1);
    EXPECT_TRUE(Visible(&Frame()));
    EXPECT_TRUE(PalettesShown());
    EXPECT_TRUE(TicksUntil([&] { return g.phase == 2 && Visible(Client().cmdPalette); }, 5000)) << "the game goes on";
}

}  // namespace
