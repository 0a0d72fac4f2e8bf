// The exchanges of a field battle: the damage of attack, charge and guns, wounds, routs and
// the end tests.
#include <gtest/gtest.h>

#include <cstring>

#include "battle/BattleEngine.h"
#include "core/World.h"
#include "tests/support/BattleSupport.h"
#include "tests/support/FixtureWorld.h"

namespace {

using namespace battletest;

// Runs single exchanges of the battle engine against a scripted list of random draws, so that
// damage, wounds and routs come out as exact numbers. SetUp builds a fresh battle with house 1
// attacking as side 0 and an empty field; Put then places units, keeping unit, position slot and
// grid cell in agreement. A DrawScript made just before the engine call supplies the draws, and
// the tests check that it was used up with none extra. Tests with a case table call SetUp again
// for each case, which replaces the battle and ends every reference into the old one.
class FieldRoundsTest : public ::testing::Test {
protected:
    void SetUp() override {
        TwoHouses();
        battle = std::make_unique<Battle>(12);
        KassenState& k = State();
        k.attacker = 0;
        k.defender = 1;
        k.sides[0].house = 1;
        k.sides[1].house = 2;
        std::memset(k.grid, kEmpty, sizeof k.grid);
        for (auto& side : k.positions)
            for (KassenSlot& s : side) s = KassenSlot{kEmpty, kEmpty, kEmpty, 0};
        for (auto& side : k.units)
            for (KassenUnit& u : side) u = KassenUnit{-1, 0, 0, 0, 0, kEmpty, 0, 0, 0, 0, 0};
    }
    KassenState& State() { return battle->engine.State(); }
    BattleEngine& Engine() { return battle->engine; }

    // A unit of general `general` in a position at a cell (position 6: the reserve).
    KassenUnit& Put(int side, int unit, int general, int soldiers, int guns, int spirit, int position = kReserve,
                    int column = 0, int row = 0) {
        KassenState& k = State();
        KassenUnit& u = k.units[side][unit];
        u = KassenUnit{static_cast<int16_t>(general), static_cast<uint16_t>(soldiers), static_cast<uint16_t>(guns),
                       static_cast<uint16_t>(spirit), static_cast<uint16_t>(spirit), static_cast<uint8_t>(position),
                       0, 20, 0, 0, 0};
        // A unit in reserve has neither a slot nor a cell, so column and row are ignored for it.
        if (position != kReserve) {
            k.positions[side][position] = KassenSlot{static_cast<uint8_t>(unit), static_cast<uint8_t>(column), static_cast<uint8_t>(row), 0};
            // The grid code is the position plus 128 for side 1: side 1's position 2 is stored as
            // 130.
            k.Cell(column, row) = static_cast<uint8_t>(side * 128 + position);
        }
        return u;
    }

    // Replaced by each SetUp, so references from State() or Put must be taken afterwards.
    std::unique_ptr<Battle> battle;
};

struct DamageCase {
    const char* name;
    int order, military, soldiers, guns, spirit;
    int targetSoldiers, targetSpirit;
    int actorColumn, actorRow, targetColumn, targetRow;
    int year, weatherClass;
    // Each pair is the bound the engine must ask for and the number it then gets. The bound itself
    // can be drawn, as in {100, 100}.
    std::vector<std::pair<int, int>> draws;
    // The four numbers are the target's loss of soldiers and spirit, then the actor's loss of
    // soldiers and spirit.
    Damage expected;
};

TEST_F(FieldRoundsTest, DamageOfEachOrderDrawsInItsOrder) {
    const DamageCase cases[] = {
        // K = (12 * 3 + 6) * 100 / 2 = 2100 on (300 - 50) soldiers; both draws always made.
        {"attack", kAttack, 120, 300, 50, 100, 200, 80, 1, 5, 1, 4, 1560, kClear, {{100, 50}, {100, 30}}, {18, 26, 0, 0}},
        {"charge ahead", kCharge, 120, 300, 50, 100, 200, 80, 1, 5, 1, 4, 1560, kClear,
         {{100, 100}, {100, 0}, {100, 100}, {100, 50}}, {40, 24, 2, 3}},
        // Against the diagonal cell it kills soldiers but costs neither side spirit.
        {"charge diagonal", kCharge, 120, 300, 50, 100, 200, 80, 1, 5, 2, 4, 1560, kClear,
         {{100, 100}, {100, 0}, {100, 100}, {100, 50}}, {40, 0, 0, 0}},
        // A target that loses every man loses all its spirit: that draw is not made.
        {"charge wipes out", kCharge, 120, 300, 50, 100, 10, 80, 1, 5, 1, 4, 1560, kClear,
         {{100, 100}, {100, 100}, {100, 50}}, {10, 80, 1, 1}},
        {"charge spirit 30", kCharge, 120, 300, 50, 30, 200, 80, 1, 5, 1, 4, 1560, kClear,
         {{100, 100}, {100, 0}, {100, 100}, {100, 50}}, {12, 0, 0, 0}},
        // A unit without soldiers pays nothing out of nothing.
        {"charge of nobody", kCharge, 120, 0, 0, 100, 200, 80, 1, 5, 1, 4, 1560, kClear,
         {{100, 0}, {100, 0}, {100, 100}, {100, 100}}, {1, 1, 0, 5}},
        // G = 5 * 250 + 800, P = 2050 * 25 * 240: the products pass 32 bits.
        {"guns", kGuns, 200, 300, 250, 240, 500, 200, 1, 5, 1, 2, 1560, kClear, {{100, 100}, {100, 100}}, {121, 57, 0, 0}},
        {"guns 1500", kGuns, 200, 300, 250, 240, 500, 200, 1, 5, 1, 2, 1500, kClear, {{100, 100}, {100, 100}}, {161, 76, 0, 0}},
        {"guns 1716", kGuns, 200, 300, 250, 240, 500, 200, 1, 5, 1, 2, 1716, kClear, {{100, 100}, {100, 100}}, {19, 9, 0, 0}},
        {"guns 1800", kGuns, 200, 300, 250, 240, 500, 200, 1, 5, 1, 2, 1800, kClear, {{100, 100}, {100, 100}}, {19, 9, 0, 0}},
        {"guns in fog", kGuns, 200, 300, 250, 240, 500, 200, 1, 5, 1, 2, 1560, kFog, {{100, 100}, {100, 100}}, {60, 28, 0, 0}},
        // Rain spoils the powder, but the draws are made.
        {"guns in rain", kGuns, 200, 300, 250, 240, 500, 200, 1, 5, 1, 2, 1560, kRain, {{100, 100}, {100, 100}}, {0, 0, 0, 0}},
        {"guns across columns", kGuns, 200, 300, 250, 240, 500, 200, 1, 5, 2, 2, 1560, kClear, {{100, 100}, {100, 100}}, {146, 69, 0, 0}},
        {"few guns", kGuns, 50, 100, 10, 100, 100, 100, 1, 5, 1, 4, 1560, kClear, {{100, 0}, {100, 0}}, {1, 13, 0, 0}},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case on a new battle. It has to come before the year, weather and ability
        // below, which belong to the case.
        SetUp();
        world.game.year = static_cast<int16_t>(c.year);
        State().weatherClass = static_cast<uint8_t>(c.weatherClass);
        world.busyo[100].military = static_cast<uint8_t>(c.military);
        Put(0, 0, 100, c.soldiers, c.guns, c.spirit, 0, c.actorColumn, c.actorRow);
        // The target is always unit 0, but its position follows its column: in column 2 it holds
        // position 1. ComputeDamage is therefore given targetColumn - 1, the position, and not the
        // unit index.
        Put(1, 0, 200, c.targetSoldiers, 0, c.targetSpirit, c.targetColumn - 1, c.targetColumn, c.targetRow);
        DrawScript draws(c.draws);
        const Damage d = Engine().ComputeDamage(c.order, 0, 0, 1, c.targetColumn - 1);
        // The text after << is evaluated only when the check fails, so mismatches[0] is not read
        // from an empty list.
        EXPECT_TRUE(draws.mismatches.empty()) << draws.mismatches[0];
        // Together with the next check this fixes the number of draws exactly: none left over and
        // none beyond the script. The rain case relies on it, since its damage is 0 either way.
        EXPECT_TRUE(draws.Finished());
        EXPECT_EQ(draws.extra, 0);
        EXPECT_EQ(d.targetSoldiers, c.expected.targetSoldiers);
        EXPECT_EQ(d.targetSpirit, c.expected.targetSpirit);
        EXPECT_EQ(d.actorSoldiers, c.expected.actorSoldiers);
        EXPECT_EQ(d.actorSpirit, c.expected.actorSpirit);
    }
}

TEST_F(FieldRoundsTest, ALastManKeptRoutsAndShakesHisSide) {
    Put(0, 0, 100, 100, 0, 100, 0, 1, 5);
    // Status 1 makes the general family, which adds 5 to the spirit his side loses when he routs.
    world.busyo[200].status = 1;
    Put(1, 0, 200, 1, 0, 50, 0, 1, 4);
    // Three comrades cover the rule for the shock: one in reserve at 60, one at 19, just below the
    // limit of 20, and one at 25 in the front.
    Put(1, 1, 201, 50, 0, 60);
    Put(1, 2, 202, 50, 0, 19);
    Put(1, 3, 203, 50, 0, 25, 1, 2, 4);
    // Loss, spirit roll, wound, no death; then U = 1 + 5 (family) + 3 (wounded) + Random(9)
    // for each unit still at 20 or more, in unit order.
    DrawScript draws({{100, 0}, {100, 0}, {119, 0}, {999, 500}, {9, 2}, {9, 9}});
    ASSERT_TRUE(Engine().ExecuteUnitOrder(0, 0, 1, 0, kAttack));
    EXPECT_TRUE(draws.mismatches.empty()) << draws.mismatches[0];
    EXPECT_TRUE(draws.Finished());
    EXPECT_EQ(draws.extra, 0);
    const KassenState& k = State();
    const KassenUnit& hit = k.units[1][0];
    // He had one man and keeps him, yet his spirit falls to 0, and he leaves the field for the
    // reserve.
    EXPECT_EQ(hit.soldiers, 1);
    EXPECT_EQ(hit.spirit, 0);
    EXPECT_EQ(hit.state, 1);
    EXPECT_EQ(hit.position, kReserve);
    // A rout has to clear the slot and the cell as well as the unit's position, or the three
    // records would disagree.
    EXPECT_EQ(k.positions[1][0].unit, kEmpty);
    EXPECT_EQ(k.CellAt(1, 4), kEmpty);
    // With a draw of 2 the loss is 1 + 5 + 3 + 2 = 11.
    EXPECT_EQ(k.units[1][1].spirit, 60 - 11);
    EXPECT_EQ(k.units[1][2].spirit, 19);
    // With a draw of 9 the loss is 18, which leaves 7. Being in the front instead of the reserve
    // makes no difference to the sum.
    EXPECT_EQ(k.units[1][3].spirit, 25 - 18);
    EXPECT_EQ(k.units[0][0].acted, 1);
    EXPECT_EQ(CheckKassenState(k, true), "");
}

TEST_F(FieldRoundsTest, AUnitWithoutMenGetsNoneFromTheHit) {
    Put(0, 0, 100, 100, 0, 100, 0, 1, 5);
    Put(1, 0, 200, 0, 0, 50, 0, 1, 4);
    // Two draws only: a unit that had no men gets no wound roll, unlike the last man in the test
    // above.
    DrawScript draws({{100, 0}, {100, 0}});
    Engine().ExecuteUnitOrder(0, 0, 1, 0, kAttack);
    const KassenUnit& hit = State().units[1][0];
    // Keeping the last man must not turn 0 soldiers into 1.
    EXPECT_EQ(hit.soldiers, 0);
    EXPECT_EQ(hit.spirit, 0);
    EXPECT_EQ(hit.position, kReserve);
    EXPECT_TRUE(draws.Finished());
    EXPECT_EQ(draws.extra, 0);
}

TEST_F(FieldRoundsTest, WoundsAndDeathsOfGenerals) {
    // x = loss * 400 / (soldiers + loss), less military / 10 and intellect / 10 (4 each, or 20).
    struct Case {
        const char* name;
        // soldiers is the number left after the hit, which is why the formula adds the loss back.
        // With 10 left and 3 lost, 1200 / 13 gives 92, and 92 - 4 - 4 = 84.
        int status, ability, split, soldiers;
        uint32_t loss;
        // The first roll decides the wound and the second, made only for a wounded general,
        // decides death. In the small loss case 400 / 11 gives 36, less 40 for ability 200, so
        // there is not even a first roll.
        std::vector<std::pair<int, int>> draws;
        // 0 is unhurt, 1 wounded, 2 killed. For the same loss, the rolls that kill end at 233, but
        // at 133 for family.
        int state;
    } cases[] = {
        {"a split half is never hit", 0, 40, 1, 10, 30, {}, 0},
        {"a strong unit is never hit", 0, 40, 0, 50, 30, {}, 0},
        {"an able general shrugs off a small loss", 0, 200, 0, 10, 1, {}, 0},
        {"x = 84: the roll of 84 spares him", 0, 40, 0, 10, 3, {{119, 84}}, 0},
        {"x = 84: the roll of 83 wounds him", 0, 40, 0, 10, 3, {{119, 83}, {999, 900}}, 1},
        {"wounded, not killed", 0, 40, 0, 10, 30, {{119, 0}, {999, 234}}, 1},
        {"killed", 0, 40, 0, 10, 30, {{119, 0}, {999, 233}}, 2},
        {"family, wounded", 1, 40, 0, 10, 30, {{119, 0}, {999, 134}}, 1},
        {"family, killed", 1, 40, 0, 10, 30, {{119, 0}, {999, 133}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        world.busyo[200].status = static_cast<uint8_t>(c.status);
        world.busyo[200].military = world.busyo[200].intellect = static_cast<uint8_t>(c.ability);
        KassenUnit& u = Put(1, 0, 200, c.soldiers, 0, 50, 0, 1, 4);
        // Set after Put, which writes the whole unit anew and would clear it.
        u.split = static_cast<uint8_t>(c.split);
        DrawScript draws(c.draws);
        Engine().CheckBusyoWounded(1, 0, c.loss);
        EXPECT_TRUE(draws.mismatches.empty()) << draws.mismatches[0];
        EXPECT_TRUE(draws.Finished());
        EXPECT_EQ(draws.extra, 0);
        EXPECT_EQ(u.state, c.state);
        // A wound or a death takes all spirit; a general who is spared keeps his 50.
        EXPECT_EQ(u.spirit, c.state ? 0 : 50);
    }
}

TEST_F(FieldRoundsTest, TheLastEndTestDecides) {
    // The defender has no front unit left, but its detachment stands in the attacker's back row.
    Put(0, 0, 100, 100, 0, 100, 0, 1, 5);
    // Both sides have a claim here: the defender's front is empty, but its detachment has reached
    // row 7. The result must be the one from the detachment.
    Put(1, 0, 200, 100, 0, 100, kDetachment, 6, 7);
    // Set beforehand so that the check below shows the end of the battle clearing it.
    State().ordersPending = 1;
    Engine().CheckFieldEnd();
    EXPECT_EQ(State().result, kResultAttackerBeaten);
    EXPECT_EQ(State().ordersPending, 0);
}

TEST_F(FieldRoundsTest, UnitsFacingTheWeakestEnemiesActFirst) {
    State().mode = kModePlayerAttacks;  // shown, so that each attack is announced
    world.game.playerDaimyo = 1;
    // The two names differ only in their first half; the shared "Unit" marks the messages to be
    // collected below.
    fixture::SetGeneral(100, "First ", "Unit  ", 100, 100);
    fixture::SetGeneral(101, "Second", "Unit  ", 100, 100);
    Put(0, 0, 100, 100, 0, 100, 0, 1, 5);
    Put(0, 1, 101, 100, 0, 100, 2, 3, 5);
    // The two enemies differ only in spirit, 80 against 30, so the order of attack can come only
    // from that. Unit 1 faces the weaker one and must act before unit 0, against the order of
    // their indexes.
    Put(1, 0, 200, 100, 0, 80, 0, 1, 4);
    Put(1, 1, 201, 100, 0, 30, 2, 3, 4);
    Engine().AiUnitOrders(0);
    std::vector<std::string> attacks;
    // Keeps only messages that name one of the two generals and cuts them before "Unit", so the
    // wording after the name does not matter.
    for (const std::string& p : battle->notify.popups)
        if (p.find("Unit") != std::string::npos) attacks.push_back(p.substr(0, p.find("Unit")));
    // Asserted because the next lines read entries 0 and 1. More messages may follow, and only the
    // first two matter.
    ASSERT_GE(attacks.size(), 2u);
    EXPECT_EQ(attacks[0], "8:Second");
    EXPECT_EQ(attacks[1], "8:First ");
}

}  // namespace
