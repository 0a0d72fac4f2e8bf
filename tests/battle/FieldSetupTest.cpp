// From the announcement to the first round: the units, the sortie, the weather, the split
// of a lone unit, the formations and the deployment.
#include <gtest/gtest.h>

#include "battle/BattleEngine.h"
#include "battle/BattleRules.h"
#include "battle/BattleTexts.h"
#include "core/World.h"
#include "tests/support/BattleSupport.h"
#include "tests/support/FixtureWorld.h"

namespace {

using namespace battletest;

// House 1 (head 100) attacks from castle 6 the castle 12 of house 2 (head 200).
class FieldSetupTest : public ::testing::Test {
protected:
    // The case loops call this again by hand, so that what one case changes in the world does not
    // reach the next. Season 0 makes the attacker bring a share of his men; tests that need his
    // whole force set season 2 before the units are formed.
    void SetUp() override {
        TwoHouses();
        world.game.season = 0;
    }
    // The march has to be ordered before the sides are set, and the sides before a test reads
    // State().attacker or State().defender. Units are not formed here, so a test can still change
    // the generals' records afterwards. A second call destroys the earlier battle, and references
    // into its state or engine dangle from then on.
    Battle& Start() {
        March(6, 12, 3);
        battle = std::make_unique<Battle>(12);
        battle->engine.SetKassenSides();
        return *battle;
    }
    KassenState& State() { return battle->engine.State(); }
    std::unique_ptr<Battle> battle;
};

// In the spring case a fifth goes: 50 soldiers and 10 guns give 10 and 2. With 3 soldiers the
// fifth rounds down to 0 and is raised to 1, but a general with 0 sends 0. Guns are capped by the
// unit's soldiers, so 30 guns with 10 soldiers give 10.
TEST_F(FieldSetupTest, TheAttackerBringsHisShareAndNeverMoreThanHeHas) {
    struct Case {
        const char* name;
        int season, totalMobilize, soldiers, guns;
        int unitSoldiers, unitGuns;
    } cases[] = {
        {"spring: the mobilisation rate", 0, 0, 50, 10, 10, 2},
        {"autumn: everything", 2, 0, 50, 10, 50, 10},
        {"total mobilisation: everything", 1, 1, 50, 10, 50, 10},
        {"at least one", 0, 0, 3, 0, 1, 0},
        {"one only from what he has", 0, 0, 0, 0, 0, 0},
        {"never more guns than soldiers", 2, 0, 10, 30, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        world.game.season = static_cast<uint8_t>(c.season);
        world.daimyo[1].totalMobilize = static_cast<uint8_t>(c.totalMobilize);
        world.busyo[100].soldiers = static_cast<uint16_t>(c.soldiers);
        world.busyo[100].guns = static_cast<uint16_t>(c.guns);
        Start().engine.FormKassenUnits();
        const KassenUnit& u = State().units[State().attacker][0];
        EXPECT_EQ(u.soldiers, c.unitSoldiers);
        EXPECT_EQ(u.guns, c.unitGuns);
        // Forming a unit moves the men out of the general's record instead of copying them: after
        // 10 of 50 have gone, 40 stay behind. Counting both places must give the old total.
        EXPECT_EQ(world.busyo[100].soldiers, c.soldiers - c.unitSoldiers);
        EXPECT_EQ(world.busyo[100].guns, c.guns - c.unitGuns);
        // The attacker has a single unit here, so the side's total must equal that unit's
        // soldiers.
        EXPECT_EQ(State().sides[State().attacker].soldiers, c.unitSoldiers);
    }
}

// The defender is not held to the spring share: all 80 of his soldiers take part in season 0. His
// guns are still capped at 80, which leaves 10 of the 90 in the record.
TEST_F(FieldSetupTest, UnitsTakeTheirValuesFromGeneralAndCorps) {
    world.busyo[200].soldiers = 80;
    world.busyo[200].guns = 90;  // a record with more guns than soldiers keeps the rest
    world.gundan[70].fatigue = 50;
    world.gundan[64].morale = 250;  // out of range: the rating wraps in 8 bits
    world.game.difficulty = 2;
    Start().engine.FormKassenUnits();
    const KassenUnit& d = State().units[State().defender][0];
    // 4 + 4 + GundanMilitary 4 + GundanIntellect 4 + morale 100
    EXPECT_EQ(d.rating, 116);
    // The rating is scaled before the bonus is added: 116 * 50 / 100 = 58, then 10 more makes 68.
    EXPECT_EQ(d.spirit, 116 * 50 / 100 + 10);  // the computer's bonus at difficulty 2
    EXPECT_EQ(d.maxSpirit, d.spirit);
    EXPECT_EQ(d.recovery, 4 + 2 * 4);
    EXPECT_EQ(d.soldiers, 80);
    EXPECT_EQ(d.guns, 80);
    EXPECT_EQ(world.busyo[200].guns, 10);
    const KassenUnit& a = State().units[State().attacker][0];
    // 16 + 250 = 266 does not fit in 8 bits and leaves 10, so a morale that is too high gives a
    // very low rating, not a capped one.
    EXPECT_EQ(a.rating, (16 + 250) % 256);
    EXPECT_EQ(a.recovery, 4 + 4);
    // Forming units puts nobody on the field; they stay in reserve until PlaceUnits gives them a
    // place.
    EXPECT_EQ(d.position, kReserve);
}

// Each draw is a pair of the bound and the number rolled. The snow cases have an empty script, so
// they must be settled by season and province without a roll. The other cases take one roll of
// Random(99) and test both edges of the bands: up to 49, 79, 84, 89, 94 and 99 for weather 0 to 5.
TEST_F(FieldSetupTest, WeatherBySeasonProvinceAndRoll) {
    struct Case {
        int season, province;
        std::vector<std::pair<int, int>> draws;
        int weather, weatherClass;
    } cases[] = {
        {3, 0, {}, 6, kSnow},          {3, 61, {}, 6, kSnow},         {0, 21, {}, 6, kSnow},
        {0, 4, {{99, 49}}, 0, kClear}, {3, 5, {{99, 50}}, 1, kClear}, {1, 0, {{99, 79}}, 1, kClear},
        {1, 0, {{99, 80}}, 2, kRain},  {1, 0, {{99, 84}}, 2, kRain},  {1, 0, {{99, 85}}, 3, kRain},
        {1, 0, {{99, 89}}, 3, kRain},  {1, 0, {{99, 90}}, 4, kFog},   {1, 0, {{99, 94}}, 4, kFog},
        {1, 0, {{99, 95}}, 5, kFog},   {1, 0, {{99, 99}}, 5, kFog},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.season) + "/" + std::to_string(c.province) + "/" + std::to_string(c.weather));
        Start();
        // Season and province are overwritten after Start, because the province lives in the
        // battle's state, which does not exist earlier. This lets a case name a province without
        // moving the battle from castle 12.
        world.game.season = static_cast<uint8_t>(c.season);
        State().province = static_cast<uint16_t>(c.province);
        DrawScript draws(c.draws);
        battle->engine.SetWeather();
        EXPECT_TRUE(draws.mismatches.empty()) << draws.mismatches[0];
        EXPECT_EQ(draws.extra, 0);
        EXPECT_EQ(State().weather, c.weather);
        EXPECT_EQ(State().weatherClass, c.weatherClass);
        SetUp();
    }
}

// The odd man and the odd gun go to the first half: 5 soldiers split into 3 and 2, 3 guns into 2
// and 1. Season 2 is needed to bring all five; at season 0 the unit would be a single soldier.
TEST_F(FieldSetupTest, ALoneUnitFightsInTwoHalvesAndIsOneAgainAfter) {
    world.busyo[100].soldiers = 5;
    world.busyo[100].guns = 3;
    world.game.season = 2;
    BattleEngine& e = Start().engine;
    e.FormKassenUnits();
    e.SplitLoneUnits();
    // This points into the battle's own unit array, so the same pointer shows the units after the
    // split and again after the merge.
    const KassenUnit* u = State().units[State().attacker];
    EXPECT_EQ(State().sides[State().attacker].unitCount, 2);
    EXPECT_EQ(u[0].soldiers, 3);
    EXPECT_EQ(u[0].guns, 2);
    EXPECT_EQ(u[1].soldiers, 2);
    EXPECT_EQ(u[1].guns, 1);
    // Both halves name the same general, so the general's number alone does not identify a unit
    // while a split lasts; the split flag marks the second half.
    EXPECT_EQ(u[1].general, 100);
    EXPECT_EQ(u[1].split, 1);
    // The second half is labelled as the general's retainers; a sect follower keeps his name.
    EXPECT_EQ(e.UnitLabel(State().attacker, 0), "  Fam   Given ");
    EXPECT_EQ(e.UnitLabel(State().attacker, 1), std::string("  Fam   ") + kSplitRetainers);
    // The label follows the general's status at the moment of the call, so changing the record
    // after the split is enough to change it.
    world.busyo[100].status = 2;
    EXPECT_EQ(e.UnitLabel(State().attacker, 1), "  Fam   Given ");
    // Merging adds the halves back, 3 + 2 soldiers and 2 + 1 guns, and empties the second slot.
    // The general must become -1 there, or he would still appear in two units.
    e.MergeSplitUnits();
    EXPECT_EQ(State().sides[State().attacker].unitCount, 1);
    EXPECT_EQ(u[0].soldiers, 5);
    EXPECT_EQ(u[0].guns, 3);
    EXPECT_EQ(u[1].general, -1);
    EXPECT_EQ(u[1].split, 0);
}

// The ratio is 35 * 100 / 24 = 145 with the defender doubled. With room to withdraw it is 35 * 100
// / 12 = 291, and even the highest roll of 75 keeps him inside.
TEST_F(FieldSetupTest, TheDefenderComesOutWhenTheOddsAreNotTooLong) {
    // A = 1 + 300 * 116 / 1000 = 35; D = 1 + 100 * 116 / 1000 = 12, doubled with no place to
    // withdraw to: the ratio 145 asks for a roll of 20 or more.
    struct Case {
        const char* name;
        int defenderSoldiers;
        bool roomNextDoor;
        std::vector<std::pair<int, int>> draws;
        int result;
    } cases[] = {
        {"roll 20", 100, false, {{75, 20}}, kResultField},
        {"roll 19", 100, false, {{75, 19}}, kResultSiege},
        {"room to withdraw: not doubled", 100, true, {{75, 75}}, kResultSiege},
        {"too few to come out: no roll", 1, false, {}, kResultSiege},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Season 2 sends all 300 attackers. At season 0 a fifth would go, 60 men, and A would be 1
        // + 60 * 116 / 1000 = 7 instead of 35.
        world.game.season = 2;
        world.busyo[100].soldiers = 300;
        world.busyo[200].soldiers = static_cast<uint16_t>(c.defenderSoldiers);
        if (c.roomNextDoor) {
            // Castle 13 counts as a place to withdraw to once it belongs to the defender's house
            // and is linked to castle 12.
            world.siro[13].owner = 2;
            fixture::Link(12, 13, 1);
        }
        BattleEngine& e = Start().engine;
        e.FormKassenUnits();
        // The script starts after the units are formed, so the rolls it checks are those of
        // DecideSortie.
        DrawScript draws(c.draws);
        e.DecideSortie();
        EXPECT_TRUE(draws.mismatches.empty()) << draws.mismatches[0];
        EXPECT_TRUE(draws.Finished());
        EXPECT_EQ(draws.extra, 0);
        EXPECT_EQ(State().result, c.result);
    }
}

TEST_F(FieldSetupTest, AnAttackerOfTenMenCannotFightInTheField) {
    world.busyo[100].soldiers = 1;
    world.busyo[200].soldiers = 100;
    BattleEngine& e = Start().engine;
    e.FormKassenUnits();
    // The result is set by hand to the decision for a field battle, so the check can be tested
    // without the sortie roll.
    State().result = kResultField;
    e.CheckFieldPossible();
    EXPECT_EQ(State().result, kResultWithdrawn);
}

TEST_F(FieldSetupTest, FormationsAndDeployment) {
    // The defender (side 1) with three units of strength 300, 200, 100 (military 100, spirit
    // 100, soldiers 30, 20, 10); the attacker (side 0) with two.
    fixture::PlaceCorps(71, 12, {201, 202});
    // Placing a corps in a castle does not enter it in its house's list; the two calls belong
    // together.
    fixture::ListCorps(2, 71);
    fixture::PlaceCorps(65, 6, {101});
    fixture::ListCorps(1, 65);
    BattleEngine& e = Start().engine;
    e.FormKassenUnits();
    KassenState& k = State();
    ASSERT_EQ(k.defender, 1);
    // The strengths are set after forming, which would otherwise overwrite them. With military and
    // spirit at 100 the strength is ten times the soldiers. The second corps of a side starts at
    // unit 4, so generals 201 and 202 are units 4 and 5, and units 1 to 3 stay unused.
    auto set = [&](int side, int unit, int soldiers) {
        KassenUnit& u = k.units[side][unit];
        world.busyo[u.general].military = 100;
        u.soldiers = static_cast<uint16_t>(soldiers);
        u.guns = 0;
        u.spirit = 100;
    };
    set(1, 0, 10);
    set(1, 4, 30);
    set(1, 5, 20);
    set(0, 0, 25);
    set(0, 4, 5);
    // 300 < 2 * 100 fails: the defender takes 3 + Random(1); the attacker, with less than
    // two thirds of its strength, counters 右斜陣 with 左斜陣 without a roll.
    DrawScript draws({{1, 0}});
    e.PlaceUnits();
    EXPECT_TRUE(draws.mismatches.empty()) << draws.mismatches[0];
    EXPECT_TRUE(draws.Finished());
    EXPECT_EQ(draws.extra, 0);
    EXPECT_EQ(k.sides[1].formation, 3);
    // The attacker has 250 + 50 = 300 against 600, and two thirds of 600 is 400, so he counters.
    // The defender's formation has to be chosen first for this to work.
    EXPECT_EQ(k.sides[0].formation, 4);
    // 右斜陣 for three units, mirrored: places 1, 3 and 2 at (2, 0), (4, 2), (3, 1), filled
    // strongest first in the order 1, 3, 0, 2, 4.
    EXPECT_EQ(k.positions[1][1].unit, 4);
    // Place 0 is not used by three units, so the filling order becomes 1, 3, 2: strength 300 goes
    // to place 1, 200 to place 3 and 100 to place 2.
    EXPECT_EQ(k.positions[1][3].unit, 5);
    EXPECT_EQ(k.positions[1][2].unit, 0);
    // A cell holds the place number, not the unit number, with 128 added for side 1. The unit is
    // found through the side's positions.
    EXPECT_EQ(k.CellAt(2, 0), 128 + 1);
    EXPECT_EQ(k.CellAt(4, 2), 128 + 3);
    EXPECT_EQ(k.CellAt(3, 1), 128 + 2);
    // 左斜陣 for two: places 1 and 3; the much weaker side sends its best against the
    // weakest defender it can reach.
    EXPECT_EQ(k.positions[0][3].unit, 0);
    EXPECT_EQ(k.positions[0][1].unit, 4);
    EXPECT_EQ(k.CellAt(2, 5), 1);
    EXPECT_EQ(k.CellAt(4, 7), 3);
    EXPECT_EQ(CheckKassenState(k, true), "");
}

// The player's house takes side 0 whether it attacks or defends, so side 0 is the attacker only
// when the player does not defend. Code that needs the attacker must go through State().attacker.
TEST_F(FieldSetupTest, SidesAndModes) {
    struct Case {
        const char* name;
        int player;
        int attackerSide, mode;
    } cases[] = {
        {"two computer houses", 0, 0, 0},
        {"the player attacks", 1, 0, 1},
        {"the player defends", 2, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // The player is chosen before Start, because the sides are fixed there.
        world.game.playerDaimyo = c.player == 0 ? kNone8 : static_cast<uint8_t>(c.player);
        Start();
        EXPECT_EQ(State().attacker, c.attackerSide);
        EXPECT_EQ(State().defender, 1 - c.attackerSide);
        EXPECT_EQ(State().mode, c.mode);
        EXPECT_EQ(State().sides[State().attacker].house, 1);
        EXPECT_EQ(State().sides[State().defender].house, 2);
    }
    // Independents attacking a house: the name of the independents' side.
    SetUp();
    // This corps gets no ListCorps call, since independents have no house whose list could hold
    // it.
    fixture::PlaceCorps(320, 18, {300});
    fixture::Link(18, 12, 1);
    March(18, 12, 1);
    const KassenSides s = KassenSidesOf(12);
    EXPECT_EQ(s.attackerHouse, 255);
    EXPECT_EQ(FormatSideName(255), std::string(kIndependentSide));
}

}  // namespace
