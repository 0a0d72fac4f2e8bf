// The battle's dialogs: the sortie question, the siege order with its costs, the retreat
// toggles, and the surrender.
#include <gtest/gtest.h>

#include <functional>

#include "battle/BattleDialog.h"
#include "battle/BattlePalette.h"
#include "battle/KojoComWin.h"
#include "battle/Phase8aWindow.h"
#include "battle/RetreatWin.h"
#include "core/NameFormat.h"
#include "core/World.h"
#include "platform/headless/Headless.h"
#include "platform/text/Cp932.h"
#include "tests/support/BattleWindowSupport.h"

namespace {

using namespace battletest;

// A control that does not exist counts as not shown, so a false answer does not prove that the
// dialog has it.
bool Shown(TWindow& d, int id) {
    TWindow* w = d.ChildWithId(id);
    return w && w->IsWindowVisible();
}
bool Enabled(TWindow& d, int id) {
    TWindow* w = d.ChildWithId(id);
    return w && w->IsWindowEnabled();
}
// Unlike the two helpers above, this one needs the control to exist, as its pointer is used
// unchecked.
std::string Text(TWindow& d, int id) { return d.ChildWithId(id)->Caption(); }

class BattleDialogs : public ::testing::Test, public ClientFixture {};

// Each case sets up the sides, registers an answer and lets the engine ask. The dialog has two
// faces that exclude each other: the question with buttons 1 and 2, or the notice with button 101.
TEST_F(BattleDialogs, TheSortieIsOfferedOnlyWithMenAndOnlyYesComesOut) {
    const struct {
        const char* what;
        bool offered;
        std::function<void(TDialog&)> answer;
        int result;
    } cases[] = {
        {"yes", true, [](TDialog& d) { headless::PressButton(d, 1); }, kResultField},
        {"no", true, [](TDialog& d) { headless::PressButton(d, 2); }, kResultSiege},
        {"the cancel key", true, [](TDialog&) { headless::PressKey(VK_ESCAPE); }, kResultSiege},
        {"only the notice", false, [](TDialog& d) { headless::PressButton(d, 101); }, kResultSiege},
        {"the notice by Enter: no hidden yes behind it", false, [](TDialog&) { headless::PressKey(VK_RETURN); }, kResultSiege},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        KassenState& k = State();
        k.defender = 0;
        k.attacker = 1;
        k.sides[0].house = 1;
        // The two values sit on either side of the limit: 2 soldiers bring the question, 1 brings
        // only the notice.
        k.sides[0].soldiers = c.offered ? 2 : 1;
        // Registered before the engine is called, because the dialog opens and closes inside
        // DecideSortie.
        headless::AnswerDialog(kSortieDialog, [&](TDialog& d) {
            EXPECT_EQ(d.Caption(), std::string(u8"野戦"_sj));
            for (int id : {1, 2, 1004}) EXPECT_EQ(Shown(d, id), c.offered) << id;
            for (int id : {101, 1005}) EXPECT_EQ(Shown(d, id), !c.offered) << id;
            EXPECT_NE(Text(d, 1000).find(u8"に攻め込まれました"_sj), std::string::npos);
            c.answer(d);
        }, 1);
        // Clears the result of the case before, which could otherwise pass for this one's.
        k.result = -1;
        Client().Engine().DecideSortie();
        EXPECT_EQ(k.result, c.result);
    }
}

// Each amount of money is tried with all four buttons and with the cancel key alone, so a disabled
// button is pressed as well as an enabled one.
TEST_F(BattleDialogs, TheSiegeOrdersOpenAsTheMoneyAllowsAndTheCancelKeyGivesNoOrder) {
    const struct {
        const char* what;
        bool fights;
        int money;
        bool assault, encircle, betrayal;
        const char* withdraw;
    } cases[] = {
        {"money for both", true, 100, true, true, true, u8"退却"_sj},
        {"exactly the costs", true, 40, true, true, false, u8"退却"_sj},
        {"one short of the encirclement", true, 39, true, false, false, u8"退却"_sj},
        {"no group with spirit: only the fourth button, 確認", false, 100, false, false, false, u8"確認"_sj},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SiegeOrderQuestion q;
        q.encircleCost = 40;
        q.betrayalCost = 70;
        q.money = c.money;
        q.enabled[kAssault] = c.fights;
        // The cost itself is enough: with 40 the encirclement opens, with 39 it does not. The
        // betrayal at 70 stays shut for both.
        q.enabled[kEncircle] = c.fights && q.money >= q.encircleCost;
        q.enabled[kBetrayal] = c.fights && q.money >= q.betrayalCost;
        // 0 stands for no button and goes straight to the cancel key.
        for (const int press : {101, 102, 103, 104, 0}) {
            headless::AnswerDialog(kSiegeOrderDialog, [&](TDialog& d) {
                EXPECT_EQ(Enabled(d, 101), c.assault);
                EXPECT_EQ(Enabled(d, 102), c.encircle);
                EXPECT_EQ(Enabled(d, 103), c.betrayal);
                EXPECT_TRUE(Enabled(d, 104));
                EXPECT_EQ(Text(d, 102), std::string(u8"包囲     40"_sj));
                EXPECT_EQ(Text(d, 103), std::string(u8"内応     70"_sj));
                EXPECT_EQ(Text(d, 104), c.withdraw);
                // A disabled button does nothing: the cancel key closes the dialog then.
                if (!press || !headless::PressButton(d, press)) headless::PressKey(VK_ESCAPE);
            }, 1);
            world.selection = 0;  // whatever an earlier choice left there
            const std::optional<int> order = Client().ChooseSiegeOrder(q);
            // Whether the press itself gives an order. Button 104 does in each case, even where no
            // group can fight and it reads 確認.
            const bool open = press == 104 || (press == 101 && c.assault) || (press == 102 && c.encircle) || (press == 103 && c.betrayal);
            // Orders count from the first button, so 103 gives 2. A disabled button or the cancel
            // key gives -1.
            const int expected = press && open ? press - 101 : -1;
            // An empty optional would not equal -1, so a cancelled dialog must still return a
            // value.
            EXPECT_EQ(order, expected) << "button " << press;
            headless::Reset();
        }
    }
    // With no order the round passes: the engine starts no assault pairing on a stale 0.
    KassenState& k = State();
    k.attacker = 0;
    k.defender = 1;
    k.sides[0].house = 1;
    Unit(0, 0).spirit = 0;
    headless::AnswerDialog(kSiegeOrderDialog, [](TDialog&) { headless::PressKey(VK_ESCAPE); }, 1);
    // 0 is also the order of button 101, so the -1 expected below shows that the leftover was not
    // taken for a choice.
    world.selection = 0;
    EXPECT_EQ(Client().Engine().ChooseKojoOrder(), -1);
}

// A choice of 0 stays in the castle, 1 retreats, and 2 is fixed. With one retreat allowed, 101
// sends the first group, 103 is refused, 101 calls the first back and 103 then sends the third,
// which ends at 0, 2, 1.
TEST_F(BattleDialogs, TheRetreatTogglesLetNoMoreGoThanAllowed) {
    const struct {
        const char* what;
        int allowed;
        int16_t start[3];
        std::vector<int> presses;
        int16_t end[3];
        int chosen;
    } cases[] = {
        {"allowed 0: nothing goes", 0, {0, 2, 0}, {101, 103}, {0, 2, 0}, 0},
        {"allowed 1: the second is refused until the first comes back", 1, {0, 2, 0}, {101, 103, 101, 103}, {0, 2, 1}, 1},
        {"allowed 2: both go", 2, {0, 2, 0}, {101, 103}, {1, 2, 1}, 2},
        {"a group with choice 2 never changes", 2, {2, 2, 0}, {101, 103}, {2, 2, 1}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        KassenState& k = State();
        k.defender = 0;
        // A group's first unit stands at every fourth place, here 0, 4 and 8. The -1 leaves the
        // middle group without a general, which is why button 102 is disabled below.
        for (int g = 0; g < 3; ++g) k.units[0][g * 4].general = g == 1 ? -1 : static_cast<int16_t>(100 + g);
        // A fresh copy for each case, because the dialog writes the choices back into the array.
        int16_t choices[3] = {c.start[0], c.start[1], c.start[2]};
        headless::AnswerDialog(kRetreatDialog, [&](TDialog& d) {
            const bool may = c.allowed != 0;
            EXPECT_EQ(Shown(d, 1000), may);
            EXPECT_EQ(Shown(d, 104), may);
            EXPECT_EQ(Shown(d, 1001), !may);
            EXPECT_EQ(Shown(d, 105), !may);
            if (may) {
                EXPECT_EQ(Text(d, 1000), ToFullWidthDigits(std::to_string(c.allowed)) + u8"軍団退却できます"_sj);
            }
            EXPECT_FALSE(Enabled(d, 102)) << "a group without a corps";
            EXPECT_EQ(Text(d, 102), std::string(u8"－－－－－－－－  －－"_sj));
            for (int id : c.presses) headless::PressButton(d, id);
            auto& retreat = static_cast<RetreatWin&>(d);
            // Only choices of 1 count towards the allowed number: 2, 2, 1 gives 1.
            EXPECT_EQ(retreat.Chosen(), c.chosen);
            for (int g : {0, 2}) {
                // The array is read while the dialog is still open, so a press has to change the
                // caller's choices and the button's word together.
                const char* word = choices[g] == 1 ? u8"退却"_sj : choices[g] == 0 ? u8"篭城"_sj : u8"－－"_sj;
                EXPECT_NE(Text(d, 101 + g).find(word), std::string::npos) << g;
            }
            // The closing button differs between the two faces, and the other one is hidden.
            headless::PressButton(d, may ? 104 : 105);
        }, 1);
        EXPECT_TRUE(Client().ChooseRetreats(choices, c.allowed));
        for (int g = 0; g < 3; ++g) EXPECT_EQ(choices[g], c.end[g]) << g;
    }
}

// The pairs hold the button and the answer expected, with 0 for the cancel key, which counts as
// the refusal of button 2.
TEST_F(BattleDialogs, TheSurrenderTakesTheCorpsOnlyByItsFirstButton) {
    for (const auto& [button, answer] : {std::pair{1, 1}, {2, 2}, {0, 2}}) {
        headless::AnswerDialog(kSurrenderDialog, [&](TDialog& d) {
            EXPECT_EQ(Text(d, 1000), "x");
            if (button) headless::PressButton(d, button);
            else headless::PressKey(VK_ESCAPE);
        }, 1);
        EXPECT_EQ(Client().SettleSurrender("x"), answer);
    }
    // A text of 160 bytes is not shown.
    Phase8aWindow d(nullptr);
    // The text has to be dropped whole: one cut to fit would fail the check below.
    d.SetText(std::string(160, 'a').c_str());
    EXPECT_EQ(d.Text(), "");
}

}  // namespace
