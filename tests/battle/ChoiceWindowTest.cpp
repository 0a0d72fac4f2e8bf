// The choice windows of the field battle: the formation and the deployment, the general
// choice, the reserve's place, the all-army orders and the unit orders.
#include <gtest/gtest.h>

#include <cstring>

#include "battle/AllGunCmdWindow.h"
#include "battle/BattleDialog.h"
#include "battle/BattlePalette.h"
#include "battle/ForcePalette.h"
#include "battle/MarkPalette.h"
#include "battle/PostBPalette.h"
#include "battle/SelBPalette.h"
#include "battle/SelZinPalette.h"
#include "battle/SelectUnitWindow.h"
#include "core/World.h"
#include "platform/ConfirmWindow.h"
#include "platform/headless/Headless.h"
#include "platform/text/Cp932.h"
#include "tests/support/BattleWindowSupport.h"

namespace {

using namespace battletest;

// Drives the battle's choice windows with scripted clicks, keys and button presses on a headless
// platform, then checks the answer and the shared battle state. Most tests follow one order: fill
// the KassenState, register a handler for the expected window, then make the call that opens it,
// with the handler acting while the window is up. A handler therefore has to be registered before
// that call. Card points are computed from a grid four cards wide. Several tests loop over cases
// within one fixture, so state left by one case must be overwritten before the next.
TPoint PostBCard(int card) { return {16 + 136 * (card % 4) + 60, 132 + 44 * (card / 4) + 20}; }
// Cards run left to right, four to a row, 136 pixels apart across and 44 down. Card 4 therefore
// starts the second row and gives the point (84, 112).
TPoint SelBCard(int card) { return {24 + 136 * (card % 4) + 60, 48 + 44 * (card / 4) + 20}; }

// A missing child counts as disabled, so an expectation of false also holds when the window has no
// control with that id.
bool Enabled(TWindow& w, int id) {
    TWindow* b = w.ChildWithId(id);
    return b && b->IsWindowEnabled();
}

class ChoiceWindows : public ::testing::Test, public ClientFixture {
protected:
    // Runs once per test, not once per case. A test that calls headless::Reset in its loop has to
    // call LetPopupsRun again itself.
    void SetUp() override { LetPopupsRun(); }
};

TEST_F(ChoiceWindows, TheDeploymentFillsExactlyTheFormationsPlacesFromTheLeft) {
    // The second case has more units than the five columns, so it also covers the units that find
    // no place.
    const struct {
        int units, formation;
        int columns[5];  // the column of each unit taken, in the order placed; -1 stays in reserve
    } cases[] = {
        {3, 1, {1, 2, 3, -1, -1}},  // formation 1 with three: the places of columns 1, 2 and 3
        {7, 2, {0, 1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.units);
        // State() gives a reference to the one battle state, which both cases share. The lines
        // below empty side 0's units, the grid and the positions, so that nothing placed by the
        // first case counts in the second.
        KassenState& k = State();
        for (int u = 0; u < kUnitsPerSide; ++u) k.units[0][u].general = -1;
        k.sides[0].unitCount = 0;
        for (int u = 0; u < c.units; ++u) Unit(0, u);
        std::memset(k.grid, kEmpty, sizeof k.grid);
        for (auto& p : k.positions[0]) p = KassenSlot{kEmpty, kEmpty, kEmpty, 0};
        // The state's preview is the engine's: the windows leave it alone and do not read it.
        std::memset(k.preview, 9, sizeof k.preview);
        // The formation buttons have the ids 100 + formation, so formation 2 is button 102.
        headless::AnswerWindow([](TWindow& w) { return dynamic_cast<SelZinPalette*>(&w) != nullptr; },
                               [&](TWindow& w) { headless::PressButton(static_cast<SelZinPalette&>(w).Client(), 100 + c.formation); }, 1);
        // Starts false, so the test also fails if the deployment window never opens and its
        // handler never runs.
        bool closed = false;
        headless::AnswerWindow([](TWindow& w) { return dynamic_cast<PostBPalette*>(&w) != nullptr; },
                               [&](TWindow& w) {
                                   // The first case queues 6 clicks and the second 10, since only
                                   // five units can be placed however many there are.
                                   PostBClient& client = static_cast<PostBPalette&>(w).Client();
                                   // Every click at once, with no paint between them: the reserve
                                   // units in turn, each picked and then placed.
                                   for (int u = 0; u < std::min(c.units, 5); ++u)
                                       for (int twice = 0; twice < 2; ++twice)
                                           headless::QueueClick(headless::ScreenPoint(client, PostBCard(u)));
                                   // QueueClick only queues; the clicks take effect here.
                                   // Visibility has to be read after this, because placing the
                                   // last unit is what closes the window.
                                   headless::RunPending();
                                   closed = !w.IsWindowVisible();
                               },
                               1);
        EXPECT_TRUE(Client().ChooseFormation(Client().Engine(), 0));
        EXPECT_TRUE(closed);
        EXPECT_EQ(k.sides[0].formation, c.formation);
        // A local copy of the formation's places, used only to work out the expected rows. It is
        // kept apart from k.preview, which must still hold its filler of 9.
        uint8_t preview[5][3];
        BattleEngine::ComputeZinPreview(c.formation, c.units, preview);
        for (int u = 0; u < c.units; ++u) {
            // columns has five entries, so units 5 and 6 of the second case take -1 here instead
            // of reading past the array.
            const int column = u < 5 ? c.columns[u] : -1;
            const KassenUnit& unit = k.units[0][u];
            if (column < 0) {
                EXPECT_EQ(unit.position, kReserve) << u;
                continue;
            }
            // Looks for the row in this column that the preview marks with 1. The three preview
            // rows correspond to field rows 5 to 7, hence r + 5 below.
            int r = 0;
            while (preview[column][r] != 1) ++r;
            EXPECT_EQ(unit.position, column) << u;
            EXPECT_EQ(unit.acted, 1);
            // The grid holds the position number, not the unit index, and position p stands in
            // grid column p + 1. In the first case unit 0 goes to position 1, so grid column 2
            // must hold 1.
            EXPECT_EQ(k.CellAt(column + 1, r + 5), column);
        }
        // All 15 bytes must still be 9, so a single write into the state's preview shows up.
        uint8_t untouched[5][3];
        std::memset(untouched, 9, sizeof untouched);
        EXPECT_EQ(std::memcmp(k.preview, untouched, sizeof untouched), 0);
        // An empty string means the checker found no contradiction between units, positions and
        // grid.
        EXPECT_EQ(CheckKassenState(k, true), "");
    }
}

TEST_F(ChoiceWindows, TheComputerCountersTheFormationThePlayerChose) {
    KassenState& k = State();
    // Side 0 stays the player's but now defends, so the side entries are swapped along with the
    // roles. Side 1 is then the one for which the engine chooses.
    k.attacker = 1;
    k.defender = 0;
    std::swap(k.sides[0], k.sides[1]);
    k.mode = kModePlayerDefends;
    // The sides are made very unequal, five units of 200 against one of 10, to get the
    // CompareSides result of 2 that is asserted below.
    for (int u = 0; u < 5; ++u) Unit(0, u, 200, 100);
    Unit(1, 0, 10, 10);
    headless::AnswerWindow([](TWindow& w) { return dynamic_cast<SelZinPalette*>(&w) != nullptr; },
                           [](TWindow& w) { headless::PressButton(static_cast<SelZinPalette&>(w).Client(), 100 + 3); }, 1);
    headless::AnswerWindow([](TWindow& w) { return dynamic_cast<PostBPalette*>(&w) != nullptr; },
                           [](TWindow& w) {
                               PostBClient& client = static_cast<PostBPalette&>(w).Client();
                               for (int u = 0; u < 5; ++u) {
                                   // The first click on a card picks the unit and the second
                                   // places it, as in the deployment test.
                                   headless::ClickWindow(client, PostBCard(u));
                                   headless::ClickWindow(client, PostBCard(u));
                               }
                           },
                           1);
    Client().ChooseFormation(Client().Engine(), 0);
    // These two are assertions because the expected counter holds only for formation 3 and this
    // balance of strength. Without them the last check would prove nothing.
    ASSERT_EQ(k.sides[0].formation, 3);
    ASSERT_EQ(Client().Engine().CompareSides(1, 0), 2);
    Client().Engine().ChooseZin(1);
    EXPECT_EQ(k.sides[1].formation, 4);  // the counter of 右斜陣
}

TEST_F(ChoiceWindows, TheGeneralChoiceTakesOnlyAFreshReserveAndAClosedWindowChoosesNone) {
    // One unit for each reason to refuse: 0 is put in the field below, 1 has acted, 2 has no
    // spirit. Only 3 can be chosen, and cards from 4 on are empty.
    Unit(0, 0);
    Unit(0, 1).acted = 1;
    Unit(0, 2, 100, 0);
    Unit(0, 3);
    // The arguments are side, position, unit, column and row: unit 0 takes position 0 at column 1,
    // row 6.
    Put(0, 0, 0, 1, 6);
    const struct {
        const char* what;
        std::vector<int> cards;  // clicked in turn
        // Set where every click is refused. Nothing has been picked then, so the window would stay
        // open without the close message.
        bool closeBox;
        int answer;
    } cases[] = {
        {"a fresh reserve, clicked twice", {3, 3}, false, 3},
        {"picked, then confirmed with a click on another card", {3, 1}, false, 3},
        {"one that has acted is refused, then a fresh one", {1, 1, 3, 3}, false, 3},
        {"one without spirit is refused", {2, 2}, true, -1},
        {"one in the field is refused", {0, 0}, true, -1},
        {"an empty card is not picked", {7, 3, 3}, false, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        headless::AnswerWindow([](TWindow& w) { return dynamic_cast<SelBPalette*>(&w) != nullptr; },
                               [&](TWindow& w) {
                                   SelBClient& client = static_cast<SelBPalette&>(w).Client();
                                   // The first accepted click picks and the next click on a card
                                   // confirms, whichever card it hits. With {3, 1} the answer is
                                   // therefore 3, not 1; with {7, 3, 3} the click on 7 must not
                                   // count as the pick.
                                   for (int card : c.cards) headless::ClickWindow(client, SelBCard(card));
                                   // The message is only posted, and RunPending below delivers it.
                                   if (c.closeBox) w.PostMessage(WM_CLOSE);
                                   headless::RunPending();
                               },
                               1);
        // A leftover value that no case expects, so an answer merely read from an old selection
        // would show as 5.
        world.selection = 5;
        const std::optional<int> got = Client().ChooseReserve();
        // A closed window still gives a value, -1, so an empty optional is a failure in every case
        // here.
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(*got, c.answer);
    }
}

// Dialog 13's buttons and dialog 12's reserve button: a front position is closed when side 0
// holds it or an enemy stands in row 6 before it or a neighbour; the detachment when there is
// one or in fog.
TEST_F(ChoiceWindows, TheReservesPlacesOpenAsTheFieldAllows) {
    const struct {
        const char* what;
        bool fog, detachment;
        std::vector<int> held;       // own front positions
        std::vector<int> blockedBy;  // enemy front positions in row 6
        // Entries 0 to 4 are the front positions and entry 5 the detachment, matching buttons 101
        // to 106 of the place dialog.
        bool open[6];
        // The reserve button is open as long as at least one of the six places is. In the fog case
        // with {0, 1, 2} held, the enemy at 4 closes 3 and 4 and the fog closes the detachment, so
        // nothing is left.
        bool reserveButton;
    } cases[] = {
        {"an empty field", false, false, {}, {}, {1, 1, 1, 1, 1, 1}, true},
        {"fog closes the detachment", true, false, {}, {}, {1, 1, 1, 1, 1, 0}, true},
        {"held positions", false, true, {0, 2}, {}, {0, 1, 0, 1, 1, 0}, true},
        {"an enemy in row 6 closes its column and the neighbours", false, false, {}, {2}, {1, 0, 0, 0, 1, 1}, true},
        {"every place closed, fog", true, false, {0, 1, 2}, {4}, {0, 0, 0, 0, 0, 0}, false},
        {"every front closed, a detachment", false, true, {0, 1, 2, 3, 4}, {}, {0, 0, 0, 0, 0, 0}, false},
        {"every front closed, the detachment open", false, false, {0, 1, 2, 3, 4}, {}, {0, 0, 0, 0, 0, 1}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        KassenState& k = State();
        // Both sides are emptied, unlike in the deployment test, because the cases also place
        // enemies.
        for (auto& side : k.units)
            for (KassenUnit& u : side) u.general = -1;
        for (auto& side : k.positions)
            for (KassenSlot& p : side) p = KassenSlot{kEmpty, kEmpty, kEmpty, 0};
        std::memset(k.grid, kEmpty, sizeof k.grid);
        k.weatherClass = c.fog ? kFog : kClear;
        k.ordersPending = 1;
        k.orderingSide = 0;
        // Runs on through the held positions and the detachment, so each place gets its own unit.
        // Held {0, 2} with a detachment uses units 0, 1 and 2; at most six are used, which keeps
        // unit 11 free for the reserve.
        int unit = 0;
        for (int p : c.held) Unit(0, unit), Put(0, p, unit, p + 1, 6), ++unit;
        if (c.detachment) Unit(0, unit), Put(0, kDetachment, unit, 0, 5), ++unit;
        Unit(0, 11);  // the reserve
        // An enemy at front position p stands in column p + 1, the same numbering as side 0.
        // Position 2 therefore blocks column 3 and closes places 1, 2 and 3.
        for (size_t i = 0; i < c.blockedBy.size(); ++i) Unit(1, static_cast<int>(i)), Put(1, c.blockedBy[i], static_cast<int>(i), c.blockedBy[i] + 1, 6);
        headless::AnswerDialog(kAllArmyDialog, [&](TDialog& d) {
            EXPECT_EQ(Enabled(d, 103), c.reserveButton);
            // With the button disabled no place dialog can open, so the handler only closes the
            // orders and lets Execute return.
            if (!c.reserveButton) {
                headless::PressKey(VK_ESCAPE);
                return;
            }
            // Registered from within the outer handler, before the press on 103 that opens the
            // place dialog.
            headless::AnswerDialog(kReserveDialog, [&](TDialog& places) {
                for (int p = 0; p < 6; ++p) EXPECT_EQ(Enabled(places, 101 + p), c.open[p]) << "place " << p;
                headless::PressKey(VK_ESCAPE);
            }, 1);
            headless::PressButton(d, 103);
            EXPECT_TRUE(d.IsWindowVisible()) << "no unit chosen: the orders stay open";
            // Leaving the place dialog without a choice does not end the orders, so they need an
            // escape of their own.
            headless::PressKey(VK_ESCAPE);
        }, 1);
        AllGunCmdWindow orders(&Client(), Client().Engine());
        orders.Execute();
    }
}

TEST_F(ChoiceWindows, AReserveSentToAPlaceStandsOnItsBackRowWithoutAPanelForTheDetachment) {
    KassenState& k = State();
    Unit(0, 0);
    Unit(0, 4);
    Put(0, 0, 0, 1, 6);
    k.ordersPending = 1;
    k.orderingSide = 0;
    Client().Engine().Command().Suspend();
    // Copies one row of the field picture before the order. The same row is compared afterwards,
    // so a panel drawn across it for the detachment would be noticed.
    const std::vector<uint8_t> panels(Client().Field().PixelRow(380), Client().Field().PixelRow(380) + 640);
    // Button 106 is the sixth place, the detachment. The place is chosen first and the unit
    // second, so both windows need a handler before Execute.
    headless::AnswerDialog(kReserveDialog, [](TDialog& d) { headless::PressButton(d, 106); }, 1);
    headless::AnswerWindow([](TWindow& w) { return dynamic_cast<SelBPalette*>(&w) != nullptr; },
                           [](TWindow& w) {
                               SelBClient& client = static_cast<SelBPalette&>(w).Client();
                               headless::ClickWindow(client, SelBCard(4));
                               headless::ClickWindow(client, SelBCard(4));
                           },
                           1);
    SelectUnitWindow places(&Client(), Client().Engine());
    places.Execute();
    // The chosen unit is also left in world.selection.
    EXPECT_EQ(world.selection, 4);
    EXPECT_EQ(k.units[0][4].position, kDetachment);
    EXPECT_EQ(k.units[0][4].acted, 1);
    // Side 0's detachment belongs to column 0, and a unit sent there enters at row 7, the back
    // row.
    EXPECT_EQ(k.CellAt(0, 7), kDetachment);
    EXPECT_EQ(std::vector<uint8_t>(Client().Field().PixelRow(380), Client().Field().PixelRow(380) + 640), panels);
    EXPECT_EQ(CheckKassenState(k, true), "");
}

TEST_F(ChoiceWindows, TheRetreatOfTheWholeArmyAsksFirstAndCancelledChangesNothing) {
    for (const bool defends : {false, true}) {
        SCOPED_TRACE(defends ? "the player defends" : "the player attacks");
        KassenState& k = State();
        Unit(0, 0);
        Put(0, 0, 0, 1, 6);
        // Side 0 gives the order in both passes; only its role changes, and the expected result
        // with it.
        k.defender = defends ? 0 : 1;
        k.attacker = 1 - k.defender;
        k.result = kResultField;
        k.ordersPending = 1;
        k.orderingSide = 0;
        // Counts the questions and also steers the answer: the first is cancelled, the second
        // confirmed.
        int asked = 0;
        headless::AnswerWindow([](TWindow& w) { return dynamic_cast<TConfirmWindow*>(&w) != nullptr; },
                               [&](TWindow& w) {
                                   ++asked;
                                   EXPECT_EQ(w.Caption(), std::string(u8"退却確認"_sj));
                                   EXPECT_TRUE(headless::ShowsText(w, u8"全軍退却します"_sj));
                                   headless::PressButton(w, asked == 1 ? 2 : 1);  // 中止, then 決定
                               });
        bool openAfterCancel = false;
        headless::AnswerDialog(kAllArmyDialog, [&](TDialog& d) {
            headless::PressButton(d, 102);
            // Checked between the two presses, while the orders are still open. After the second
            // press a wrongly accepted cancel could no longer be told apart.
            openAfterCancel = d.IsWindowVisible() && k.result == kResultField && k.ordersPending;
            headless::PressButton(d, 102);
        }, 1);
        AllGunCmdWindow orders(&Client(), Client().Engine());
        orders.Execute();
        EXPECT_TRUE(openAfterCancel);
        EXPECT_EQ(asked, 2);
        EXPECT_EQ(k.ordersPending, 0);
        // The same button ends the battle differently by role: a defender gives way, an attacker
        // withdraws.
        EXPECT_EQ(k.result, defends ? kResultGiveWay : kResultWithdrawn);
        // The confirm handler was registered without the final 1 that the others get, and it
        // refers to this pass's asked. It must not live on into the next pass, which has its own
        // counter.
        headless::Reset();
        LetPopupsRun();
    }
}

TEST_F(ChoiceWindows, TheOrderDialogEnablesWhatTheStateAllowsAndAnswersTheButton) {
    UnitQuestion q;
    const uint8_t disabled[6] = {0, 1, 1, 0, 1, 0};  // the state's flags: 1 not possible
    std::memcpy(q.disabled, disabled, sizeof disabled);
    q.lines[1] = "line 1";
    // The value -1 stands for leaving by the cancel key. Order o has button 101 + o, and the
    // answer is the order itself, without the 101.
    for (const int press : {101 + kAdvance, -1}) {
        headless::AnswerDialog(kUnitOrderDialog, [&](TDialog& d) {
            for (int o = 0; o < 6; ++o) EXPECT_EQ(Enabled(d, 101 + o), disabled[o] == 0) << o;
            EXPECT_EQ(d.ChildWithId(1001)->Caption(), "line 1");
            if (press < 0) headless::PressKey(VK_ESCAPE);
            else headless::PressButton(d, press);
        }, 1);
        world.selection = 4;
        EXPECT_EQ(Client().ChooseUnitOrder(q), press < 0 ? -1 : kAdvance);
    }
}

TEST_F(ChoiceWindows, TheInformationAndTheForcesListCloseByTheCancelKeyAClickOrTheirCloseBox) {
    UnitQuestion q;
    const struct {
        const char* what;
        // Receives the dialog itself for the information, but the inner client for the forces
        // list.
        std::function<void(TWindow&)> close;
    } ways[] = {
        {"the cancel key", [](TWindow&) { headless::PressKey(VK_ESCAPE); }},
        {"a click", [](TWindow& w) { headless::ClickWindow(w, {5, 5}); }},
        {"the close box", [](TWindow& w) { w.TopLevel()->PostMessage(WM_CLOSE); headless::RunPending(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        bool info = false, forces = false;
        headless::AnswerDialog(kUnitInfoDialog, [&](TDialog& d) {
            way.close(d);
            info = !d.IsWindowVisible();
        }, 1);
        Client().ShowUnitInfo(q);
        headless::AnswerWindow([](TWindow& w) { return dynamic_cast<ForcePalette*>(&w) != nullptr; },
                               [&](TWindow& w) {
                                   way.close(static_cast<ForcePalette&>(w).Client());
                                   // Asks the palette, not the client that got the input, because
                                   // the whole window has to go.
                                   forces = !w.IsWindowVisible();
                               },
                               1);
        ForcePalette list(&Client(), Client().Engine());
        list.Execute();
        EXPECT_TRUE(info);
        EXPECT_TRUE(forces);
    }
}

}  // namespace

namespace {

// The target map lives in the target window alone: the grid as drawn stays as it was.
TEST_F(ChoiceWindows, TheTargetChoiceLeavesTheShadowGridAlone) {
    KassenState& k = State();
    Unit(0, 0);
    Unit(1, 0);
    // The two units face each other in column 2, side 0 in row 5 and side 1 in row 4, so a charge
    // has a target straight ahead.
    Put(0, 1, 0, 2, 5);
    Put(1, 1, 0, 2, 4);
    // Brings the shadow grid up to date before it is copied. Otherwise a later refresh could
    // change it and look like the target window's doing.
    Client().Engine().RefreshGridIfChanged(true);
    k.orderingSide = 0;
    k.ordersPending = 1;
    Client().Engine().Command().Suspend();
    uint8_t drawn[sizeof k.shadow];
    std::memcpy(drawn, k.shadow, sizeof drawn);
    bool untouched = false;
    headless::AnswerDialog(kUnitOrderDialog, [](TDialog& d) { headless::PressButton(d, 101 + kCharge); }, 1);
    headless::AnswerWindow([](TWindow& w) { return dynamic_cast<MarkPalette*>(&w) != nullptr; },
                           [&](TWindow& w) {
                               // Compared while the target window is open, since the order carried
                               // out afterwards may change the grid.
                               untouched = std::memcmp(drawn, k.shadow, sizeof drawn) == 0;
                               MarkClient& c = static_cast<MarkPalette&>(w).Client();
                               EXPECT_EQ(c.Target(2, 4), 4);
                               // Cells are 32 pixels wide and high, and 16 more reaches the
                               // middle: column 2, row 4 lies 80 right of kLeft and 144 below
                               // kTop.
                               headless::ClickWindow(c, {MarkClient::kLeft + 32 * 2 + 16, MarkClient::kTop + 32 * 4 + 16});
                           },
                           1);
    // The order dialog and the target window both open inside this call, so both handlers are
    // already in place.
    Client().Engine().OnUnitClick(1);
    EXPECT_TRUE(untouched);
    EXPECT_EQ(k.units[0][0].acted, 1);
}

}  // namespace
