// Battles on the generated scenarios: computer houses fighting with nothing shown, the
// player attacking and defending through his answers, and the battle window's frame.
#include <gtest/gtest.h>

#include <cstring>
#include <tuple>

#include "battle/BattleHost.h"
#include "battle/BattlePalette.h"
#include "battle/BattlePhase.h"
#include "battle/BattleRules.h"
#include "core/DataCheck.h"
#include "core/DisplaySteps.h"
#include "core/RuleHelpers.h"
#include "core/World.h"
#include "platform/headless/Headless.h"
#include "platform/text/Cp932.h"
#include "tests/support/BattleSupport.h"
#include "tests/support/BattleWindowSupport.h"
#include "tests/support/RecordingPort.h"

namespace {

using namespace battletest;

// The castles with a led garrison of `attacker` next to a castle whose owner satisfies
// `defender`, as (from, target).
std::vector<std::pair<int, int>> Attacks(int attacker, const std::function<bool(int)>& defender) {
    std::vector<std::pair<int, int>> found;
    for (int s = 0; s < kSiroCount; ++s) {
        const SiroRecord& c = world.siro[s];
        // The corps lists are filled from the front, so an empty first entry means an empty
        // garrison.
        if (c.owner != attacker || c.gundan[0] == -1) continue;
        for (uint16_t link : c.link) {
            // A link may lead nowhere, so the result is checked against the range of castles
            // before it is used as an index.
            const int t = SiroLinkTarget(link);
            if (t >= 0 && t < kSiroCount && world.siro[t].owner != attacker && defender(world.siro[t].owner)) found.emplace_back(s, t);
        }
    }
    return found;
}

// Picks one of the possible attacks by number and wraps round: with 5 attacks found, a skip of 7
// gives number 2. When there is none it returns false and leaves from and target unset, so the
// result must be tested first.
bool FindAttack(int attacker, const std::function<bool(int)>& defender, int skip, int& from, int& target) {
    const auto found = Attacks(attacker, defender);
    if (found.empty()) return false;
    std::tie(from, target) = found[static_cast<size_t>(skip) % found.size()];
    return true;
}

// Gives the same order to every corps of the castle by setting bit 0 of the flags together with
// the target; empty entries are negative and are passed over.
void OrderAll(int from, int target) {
    for (int16_t c : world.siro[from].gundan) {
        if (c < 0) continue;
        world.gundan[c].flags |= 1;
        world.gundan[c].target = static_cast<int16_t>(target);
    }
}

// Any call fails the test, because a battle without the player must be settled without asking the
// host. The base class is not called, so no window opens either.
class NoWindowHost : public BattleHost {
public:
    void RunBattle(int castle) override { ADD_FAILURE() << "a window for the battle at " << castle; }
};

TEST(BattleScenario, ComputerHousesFightWithNothingShown) {
    Scenario scenario;
    const int player = world.game.playerDaimyo;
    world.game.gameRunning = 1;
    int battles = 0;
    for (int h = 0; h < kDaimyoCount && battles < 8; ++h) {
        if (h == player || world.daimyo[h].head == -1) continue;
        int from, target;
        if (!FindAttack(h, [&](int owner) { return owner != player; }, 0, from, target)) continue;
        // The mark is kept once per castle and is seen from one house, so it has to be worked out
        // again for this house right before it is read.
        MarkSiroRelations(h);
        if (world.siro[target].relMark != 1) continue;
        OrderAll(from, target);
        ++battles;
    }
    // At least four orders are needed here so that the later count of three fought battles still
    // leaves room for two houses aiming at the same castle.
    ASSERT_GT(battles, 3);
    RecordingPort port;
    NoWindowHost host;
    RunKassenPhase(host);
    EXPECT_EQ(port.calls, (std::vector<std::string>{"midi:8"}));
    ASSERT_EQ(port.steps.size(), 1u);
    EXPECT_NE(dynamic_cast<DispMsgEvent*>(port.steps[0].get()), nullptr);
    int fought = 0;
    for (const SiroRecord& s : world.siro) fought += s.moveCost == 1;
    EXPECT_GE(fought, 3);  // a castle two houses aimed at counts once
    EXPECT_EQ(RunDataCheck(nullptr), 0);
    EXPECT_EQ(ListsProblem(), "");
}

// The player answers everything himself: his formation, his units' orders (each front unit
// attacks what it can, else advances), his siege orders and assault pairing, and the talks.
class PlayerHost : public BattleHost {
public:
    // Replaces the window altogether: the battle is run by its script with the answers installed
    // first, and the function given to Run checks the state as the battle goes on. The counters
    // add up over all battles of the test, so that the test can tell whether each part was reached
    // at all.
    void RunBattle(int castle) override {
        Battle b(castle);
        Answer(b);
        b.Run([&] {
            const std::string problem = CheckKassenState(b.engine.State(), b.engine.FieldOn());
            if (!problem.empty()) ADD_FAILURE() << problem;
        });
        EXPECT_TRUE(b.engine.Closed());
        fields += b.engine.State().weather != kEmpty;
        sieges += b.engine.State().retreat[0] != 0 || b.choices.asked.size() > 0 || answeredRetreat;
        ordered += orders;
        popups += b.notify.popups.size();
    }
    int fields = 0, sieges = 0, ordered = 0;
    size_t popups = 0;
    bool answeredRetreat = false;

private:
    void Answer(Battle& b) {
        BattleEngine& e = b.engine;
        ScriptedChoices& c = b.choices;
        // Answers 1 when the sortie is offered and 2 when it is not.
        c.sortie = [](const SortieQuestion& q) { return std::optional<int>(q.offered ? 1 : 2); };
        // Walks the preview column by column and puts the next unit that has a general on each
        // cell marked 1. The unit's position, the slot and the grid cell have to agree, so all
        // three are written together.
        c.formation = [](BattleEngine& engine, int side) {
            KassenState& k = engine.State();
            k.sides[side].formation = 1;
            engine.UpdateZinPreview(1, k.sides[side].unitCount);
            int next = 0;
            for (int col = 0; col < 5; ++col)
                for (int r = 0; r < 3; ++r) {
                    if (k.preview[col][r] != 1) continue;
                    while (next < kUnitsPerSide && !HasGeneral(k.units[side][next])) ++next;
                    // When the units run out before the marked cells do, the formation is still
                    // accepted with the remaining positions left as they are.
                    if (next == kUnitsPerSide) return true;
                    k.units[side][next].position = static_cast<uint8_t>(col);
                    // The preview covers only part of the field, so its cells are shifted: preview
                    // column 0, row 0 becomes field column 1, row 5, and column 4, row 2 becomes
                    // column 5, row 7.
                    k.positions[side][col] = KassenSlot{static_cast<uint8_t>(next), static_cast<uint8_t>(col + 1), static_cast<uint8_t>(r + 5), 0};
                    k.Cell(col + 1, r + 5) = static_cast<uint8_t>(col);
                    ++next;
                }
            return true;
        };
        c.orders = [this](BattleEngine& engine) {
            KassenState& k = engine.State();
            // A click can end the ordering, so the pending flag is tested again before each
            // position.
            for (int p = 0; p < 5 && k.ordersPending; ++p)
                if (k.positions[0][p].unit != kEmpty) engine.OnUnitClick(p);
            // If units are still waiting after all five positions were clicked, the round is
            // closed by hand; otherwise the script would go on waiting for orders.
            if (k.ordersPending) engine.OnEndOrders();
            ++orders;
        };
        c.unitOrder = [](const UnitQuestion& q) {
            for (int o : {kAttack, kGuns, kAdvance})
                if (!q.disabled[o]) return o;
            return -1;
        };
        // The cell number runs along the rows, with 6 cells to a row: cell 13 is column 1, row 2.
        // The first cell with the value 4 or 10 is taken, and -1 means that there is no target.
        c.target = [](const uint8_t (&map)[6][8]) {
            for (int cell = 0; cell < 48; ++cell)
                if (map[cell % 6][cell / 6] == 4 || map[cell % 6][cell / 6] == 10) return cell;
            return -1;
        };
        // Takes the first order that is enabled, and withdraws when none is, so the siege gets an
        // answer in every case.
        c.siegeOrder = [](const SiegeOrderQuestion& q) {
            for (int o : {kAssault, kEncircle, kBetrayal})
                if (q.enabled[o]) return std::optional<int>(o);
            return std::optional<int>(kWithdraw);
        };
        // The units stand in groups of four, so g * 4 is the first unit of group g: units 0, 4 and
        // 8. The answer is the first group whose leading unit has not acted yet, or -1.
        c.pick = [&e](int) {
            for (int g = 0; g < 3; ++g)
                if (e.State().units[e.State().attacker][g * 4].acted == 0) return g;
            return -1;
        };
        // Changes the choices in place. Only entries that are 0 use up the allowance: {0, 2, 0}
        // with one allowed becomes {1, 2, 0}.
        c.retreats = [this](int16_t (&choices)[3], int allowed) {
            answeredRetreat = true;
            for (int16_t& x : choices)
                if (x == 0 && allowed-- > 0) x = 1;
            return true;
        };
        c.talks = 0;
        c.offer = true;
        c.settle = 1;
    }
    int orders = 0;
};

TEST(BattleScenario, ThePlayerAttacksAndDefendsThroughHisAnswers) {
    Scenario scenario;
    // Every attack of one house on a defended castle of another; the player takes the
    // attacker's part in one battle and the defender's in the next.
    std::vector<std::pair<int, int>> all;
    for (int h = 0; h < kDaimyoCount; ++h) {
        if (world.daimyo[h].head == -1) continue;
        for (const auto& a : Attacks(h, [](int owner) { return owner != kNone8; }))
            if (world.siro[a.second].gundan[0] != -1) all.push_back(a);
    }
    ASSERT_GE(all.size(), 8u);
    // Every battle starts from this copy of the world, so castles lost or corps broken up in one
    // battle do not change the list of attacks for the next.
    const Snapshot start;
    PlayerHost host;
    for (int n = 0; n < 16; ++n) {
        start.Restore();
        // A seed of its own for each battle lets a failing one be repeated without depending on
        // the random numbers used by those before it.
        world.random.Reseed(static_cast<uint16_t>(1000 + n));
        // Steps of 7 spread the sixteen battles over the list, wrapping at its end: with 20
        // attacks, battle 3 takes number 21 % 20 = 1.
        const auto [from, target] = all[static_cast<size_t>(n) * 7 % all.size()];
        // The owner is read after the restore. An even n makes the player the attacker, an odd n
        // the defender.
        world.game.playerDaimyo = world.siro[n % 2 ? target : from].owner;
        // The ledger has to be taken after the restore and before the march, so that FirstGain
        // compares with the state this battle began from.
        const Ledger ledger;
        ASSERT_GT(March(from, target, 3), 0);
        StartKassen(target, host);
        EXPECT_EQ(RunDataCheck(nullptr), 0) << "battle " << n;
        EXPECT_EQ(ListsProblem(), "") << "battle " << n;
        EXPECT_EQ(ledger.FirstGain(), -1) << "battle " << n;
    }
    EXPECT_GT(host.fields, 0);
    EXPECT_GT(host.sieges, 0);
    EXPECT_GT(host.ordered, 0);
    EXPECT_GT(host.popups, 0u);
}

TEST(BattleScenario, TheBattleWindowStepsTheScriptUntilTheBattleCloses) {
    Scenario scenario;
    WriteFieldPictures();
    const SharedPaletteGuard palette;
    const int player = world.game.playerDaimyo;
    int from, target;
    ASSERT_TRUE(FindAttack(player, [](int) { return true; }, 0, from, target));
    March(from, target, 3);
    BattlePlan plan;
    WindowPlayer player1(plan);
    BattlePalette frame(nullptr, target);
    bool closed = false;
    // The handler must be in place before Execute, which does not return until the window closes.
    // It answers only for the battle window and notes on each call whether the engine has closed,
    // so the last call leaves the final value.
    headless::AnswerWindow([&](TWindow& w) { return &w == &frame; },
                           [&](TWindow&) {
                               player1.Drive(frame);
                               closed = frame.Client().Engine().Closed();
                           });
    EXPECT_EQ(frame.Execute(), 0);
    // The handlers hold references to local variables of this test, so they are taken out before
    // those go away.
    headless::Reset();
    EXPECT_TRUE(closed);
    EXPECT_EQ(frame.GetCaption(), std::string(u8"合戦"_sj));
    EXPECT_EQ(RunDataCheck(nullptr), 0);
    EXPECT_EQ(ListsProblem(), "");
}

}  // namespace
