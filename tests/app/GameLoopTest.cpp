// Whole seasons on the generated data as a player plays them: every phase's command panel
// opened at the player's turn and closed, every living computer house announced at its turn,
// one territory frame a season, and no consistency box; a save at the player's turn resumed
// there after the scenario was left and the slot continued.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

#include "core/World.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"
#include "platform/headless/Headless.h"
#include "platform/text/Cp932.h"
#include "res/DialogIds.h"
#include "res/MenuIds.h"
#include "rules/PhaseDrivers.h"
#include "tests/support/FixtureFiles.h"
#include "tests/support/GameShell.h"

namespace {

using GameLoopTest = GameShellTest;
using GameLoopSoakTest = GameShellTest;

// The living houses other than the player's, in turn order.
std::vector<int> ComputerHouses() {
    std::vector<int> houses;
    for (uint8_t h : world.game.turnOrder)
        if (h != world.game.playerDaimyo && HouseAlive(h)) houses.push_back(h);
    return houses;
}

// Two seasons in the quick run, forty with VESKA_SOAK=1.
TEST_F(GameLoopSoakTest, SeasonsPassWithThePlayerEndingEachPhase) {
    const char* soak = std::getenv("VESKA_SOAK");
    const int seasons = soak && *soak == '1' ? 40 : 2;
    StartShell();
    BeginNewGame(kScenario1560, [] { return HouseOfRank(3); });
    headless::AnswerDialogWith(kConfirmDialogId, 2, -1);  // generals who appear, every question declined
    LetBattlesRun();
    auto* closer = new TurnCloser;
    ASSERT_TRUE(closer->Create());
    const GameBlock& g = world.game;
    size_t history = fixture::ReadBytes("KANIME.BIN").size();
    for (int s = 0; s < seasons; ++s) {
        SCOPED_TRACE(s);
        // The update of the season, then its three phases with a player's turn each.
        ASSERT_TRUE(TicksUntil([&] { return g.phase == 2; }, 3000));
        const std::vector<int> houses = ComputerHouses();
        const size_t before = closer->panels.size(), heard = closer->announced.size();
        ASSERT_TRUE(TicksUntil([&] { return g.phase == 5; }, 5000));
        ASSERT_TRUE(TicksUntil([&] { return g.phase == 1; }, 3000));
        ASSERT_EQ(closer->panels.size(), before + 3);
        for (int p = 0; p < 3; ++p) {
            const TurnCloser::Panel& panel = closer->panels[before + static_cast<size_t>(p)];
            EXPECT_EQ(panel.phase, 2 + p);
            EXPECT_EQ(panel.tabs.size(), p == 2 ? 5u : 6u);
            EXPECT_EQ(panel.buttons.size(), p == 0 ? 2u : p == 1 ? 3u : 1u);
            EXPECT_TRUE(panel.agrees);
        }
        // Every living computer house was announced once in each phase, in turn order.
        for (int phase = 2; phase <= 4; ++phase) {
            std::vector<int> order;
            for (size_t i = heard; i < closer->announced.size(); ++i)
                if (closer->announced[i].phase == phase) order.push_back(closer->announced[i].house);
            EXPECT_EQ(order, houses) << "phase " << phase;
        }
        // One territory frame a season, and a record of each telling battle.
        const size_t now = fixture::ReadBytes("KANIME.BIN").size();
        EXPECT_GE(now, history + 17);
        EXPECT_EQ((now - history - 17) % 540, 0u);
        history = now;
    }
    EXPECT_TRUE(headless::MessageBoxLog().empty());  // the consistency check stayed silent
    EXPECT_FALSE(Ended());
    closer->ShutDownWindow();
}

TEST_F(GameLoopTest, ASaveAtThePolicyTurnResumesThereWithTheSameDraws) {
    ArrangePalettes();
    StartShell();
    BeginNewGame(kScenario1560, [] { return HouseOfRank(3); });
    headless::AnswerDialogWith(kConfirmDialogId, 2, -1);  // generals who appear, every question declined
    LetBattlesRun();
    auto* closer = new TurnCloser;
    closer->closing = false;
    ASSERT_TRUE(closer->Create());
    const GameBlock& g = world.game;
    // Through the armaments turn to the policy turn.
    ASSERT_TRUE(TicksUntil([&] { return world.ui.cmdOpen && g.phase == 2; }, 3000));
    headless::RunTicks(2);
    closer->closing = true;
    ASSERT_TRUE(TicksUntil([&] { return g.phase == 3; }, 3000));
    closer->closing = false;
    ASSERT_TRUE(TicksUntil([&] { return world.ui.cmdOpen && g.phase == 3; }, 3000));
    headless::RunTicks(2);

    ASSERT_EQ(world.ui.cmdOpen, 1);
    ASSERT_EQ(world.ui.busy, 0);
    // Saved into slot 2 from the menu.
    headless::AnswerDialog(kLoadDialogId, [](TDialog& d) { EXPECT_TRUE(headless::PressButton(d, kFirstLineButton + 1)); }, 1);
    headless::AnswerMessageBox(u8"スロット２にセーブしてもよろしいですか？"_sj, IDOK, 1);
    ASSERT_TRUE(headless::PickMenu(Frame(), kCmSaveScenario));
    ASSERT_TRUE(fixture::Exists("D1/SYSDAT.BIN"));
    EXPECT_EQ(fixture::ReadBytes("D1/SYSDAT.BIN")[7], 2);  // the phase before the policy phase
    const uint32_t state = world.random.state;
    const int player = g.playerDaimyo;
    const auto after = [&] {
        std::vector<int> houses;
        bool seen = false;
        for (uint8_t h : g.turnOrder) {
            if (h == player) seen = true;
            else if (seen && HouseAlive(h)) houses.push_back(h);
        }
        return houses;
    };
    const std::vector<int> housesAfter = after();

    // The turn played on: the draws from here on.
    std::vector<int> draws;
    world.random.observer = [&](int n, int r) {
        if (draws.size() < 5000) draws.push_back(n * 100000 + r);
    };
    const size_t heard = closer->announced.size();
    const int savedSeason = g.season;
    // On to the armaments turn of the next season, through its update and the computer's armaments.
    const auto nextArmaments = [&] { return world.ui.cmdOpen && g.phase == 2 && g.season != savedSeason; };
    closer->keepOpen = nextArmaments;
    closer->closing = true;
    ASSERT_TRUE(TicksUntil(nextArmaments, 6000));
    std::vector<int> next;
    for (size_t i = heard; i < closer->announced.size() && closer->announced[i].phase == 3; ++i)
        next.push_back(closer->announced[i].house);
    EXPECT_EQ(next, housesAfter);
    const std::vector<int> played = draws;
    EXPECT_GT(played.size(), 100u);

    // Left without saving, then continued from slot 2.
    closer->closing = false;
    closer->keepOpen = nullptr;
    headless::AnswerMessageBox(u8"シナリオを保存しますか？"_sj, IDNO, 1);
    ASSERT_TRUE(headless::PickMenu(Frame(), kCmLeaveScenario));
    EXPECT_FALSE(Frame().IsWindowVisible());
    draws.clear();
    headless::AnswerDialogWith(kStartDialogId, 1001);
    headless::AnswerDialog(kLoadDialogId, [](TDialog& d) { EXPECT_TRUE(headless::PressButton(d, kFirstLineButton + 1)); }, 1);
    const size_t heardBefore = closer->announced.size();
    ASSERT_TRUE(TicksUntil([&] { return world.ui.cmdOpen; }, 3000));
    // The policy turn again: no house before the player took its turn, the draws as saved.
    EXPECT_EQ(g.phase, 3);
    EXPECT_EQ(closer->announced.size(), heardBefore);
    EXPECT_EQ(world.random.state, state);
    closer->keepOpen = nextArmaments;
    closer->closing = true;
    ASSERT_TRUE(TicksUntil(nextArmaments, 6000));
    EXPECT_EQ(draws, played);
    world.random.observer = nullptr;
    EXPECT_TRUE(headless::MessageBoxLog().size() == 0 ||
                std::none_of(headless::MessageBoxLog().begin(), headless::MessageBoxLog().end(),
                             [](const headless::MessageBoxCall& c) { return c.caption == "Data Check"; }));
    closer->ShutDownWindow();
}

}  // namespace
