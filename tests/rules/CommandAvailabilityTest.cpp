// The availability of the player's commands: the first condition that fails names the reason,
// and the reasons of every command of a phase are worked out together.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>

#include "core/RuleHelpers.h"
#include "core/World.h"
#include "platform/text/Cp932.h"
#include "res/CommandNames.h"
#include "rules/CommandAvailability.h"
#include "rules/CommandTables.h"
#include "tests/support/FixtureWorld.h"

namespace {

// Generals are named by their index in world.busyo. The short cases below write house 0 and
// province 10 as plain numbers, so changing these constants means changing those too.
constexpr int kPlayer = 0, kHead = 10, kRetainer = 11;

// The player's house 0 holds every castle of province 10 (60..65); its head and a retainer of
// 50 lead corps 0 in castle 60; enough points and money for everything.
void BuildWorld() {
    // The world is a global that earlier tests have edited, so the reset must come before anything
    // is set up here.
    fixture::ResetAll();
    fixture::BuildEmptyMap();
    fixture::MakeHouse(kPlayer, kHead, 60, 0);
    // Membership is kept on both sides, the corps' list of generals and the general's own gundan,
    // and the two must agree.
    world.gundan[0].busyo[1] = kRetainer;
    world.busyo[kRetainer].gundan = 0;
    for (int s = 60; s <= 65; ++s) {
        world.siro[s].owner = kPlayer;
        // A town of 10 under a maximum of 20 leaves room for the markets command; the cases that
        // fill the towns raise it to 20.
        world.siro[s].town = 10;
        world.siro[s].townMax = 20;
    }
    BusyoRecord& r = world.busyo[kRetainer];
    // Status 0 makes him count as a retainer; the rows that leave the house without retainers set
    // 1 instead.
    r.status = 0;
    // Old enough to be retired, since the rows further down put the limit between 44 and 45.
    r.age = 50;
    r.stipend = 100;
    // Below the cap of 100, so he can take recruits, and above his 10 guns, so he can take guns as
    // well.
    r.soldiers = 50;
    r.guns = 10;
    DaimyoRecord& d = world.daimyo[kPlayer];
    d.cp = 20;
    d.money = 1000;
    d.rank = 3;
    // Halfway, so that raising and lowering the mobilisation are both open: the one is refused at
    // 100, the other at 0.
    d.mobilize = 50;
    d.mobilizeStep = 10;
    KuniRecord& k = world.kuni[10];
    k.recruitable = 100;
    // At this level guns cost 6 points, which the 20 points above cover; a level of 1 would mean a
    // province that makes none.
    k.gunLevel = 4;
    k.gunsForSale = 3;
    k.mine = 1;
    k.mineMax = 5;
    GameBlock& g = world.game;
    g.playerDaimyo = kPlayer;
    g.currentKuni = 10;
    g.soldierCap = 100;
    // Total mobilisation is accepted in seasons 0 and 1 and refused in 2 and 3, so the base world
    // must start in one of the first two.
    g.season = 0;
}

// A second corps in castle 61, led by the retainer: one that the head does not lead.
void HeadFreeCorps() {
    // The retainer leaves corps 0 first, or he would be listed in two corps at once. Corps 0 then
    // holds the head alone.
    world.gundan[0].busyo[1] = -1;
    fixture::PlaceCorps(1, 61, {kRetainer});
    fixture::ListCorps(kPlayer, 1);
}

// Works out the phase from the command number: 25 gives phase 2, 28 gives 3 and 44 gives 4. The
// update must run before the reason is read, because the stored reason is only as fresh as the
// last update.
uint8_t ReasonOf(int command) {
    const int phase = command < 28 ? 2 : command < 44 ? 3 : 4;
    UpdateAvailability(phase);
    return world.game.commandReason[command];
}

// One edit of the base world and the reason code expected for one command, where 0 means allowed.
// The edit is a std::function because some cases capture a helper lambda; a null one leaves the
// base world as it is.
struct Case {
    const char* name;
    std::function<void()> change;
    int command;
    int reason;
};

// Rebuilds the world for each case, so that no edit carries over into the next.
void Expect(const Case& k) {
    SCOPED_TRACE(k.name);
    BuildWorld();
    // Calling an empty std::function throws std::bad_function_call, so the cases given as nullptr
    // must be skipped here.
    if (k.change) k.change();
    EXPECT_EQ(ReasonOf(k.command), k.reason) << "command " << k.command;
}

// The starting point for the refusal cases: if a command were already refused in the base world, a
// case that breaks one condition could get its reason from something else.
TEST(CommandAvailability, EveryArmamentsCommandIsAllowedInASoundProvince) {
    BuildWorld();
    UpdateArmamentAvailability();
    for (int c : {12, 13, 16, 17, 18, 19, 20, 21, 24, 25}) {
        EXPECT_TRUE(CommandAllowed(c)) << c << ": " << RefusalText(c);
        // An allowed command has an empty refusal text, not a null one, since EXPECT_STREQ tells
        // the two apart.
        EXPECT_STREQ(RefusalText(c), "");
    }
}

TEST(CommandAvailability, WhereThePlayerHoldsNoCastleOfTheProvince) {
    // BuildWorld gives the player castles in province 10 only, so moving the current province to
    // 11 takes away every castle the commands could work from. Points and money stay ample, which
    // leaves the place as the cause of the refusal.
    const auto elsewhere = [] { world.game.currentKuni = 11; };
    const Case cases[] = {
        {"recruits", elsewhere, 12, 10}, {"corps", elsewhere, 16, 13},      {"stipends", elsewhere, 17, 14},
        {"banish", elsewhere, 18, 15},   {"retire", elsewhere, 19, 16},     {"works", elsewhere, 24, 56},
        {"provisions", elsewhere, 25, 56}, {"attack", elsewhere, 44, 37},   {"sabotage", elsewhere, 52, 36},
        {"provisions raid", elsewhere, 53, 36}, {"confusion", elsewhere, 54, 36},
    };
    for (const Case& k : cases) Expect(k);
}

// Several cases break two things, or leave a second one broken, to fix the order of the checks:
// with no points and no money the answer is 1, for the points, and not 2.
TEST(CommandAvailability, TheFirstFailingConditionNamesTheReason) {
    const Case cases[] = {
        {"no points before no money", [] { world.daimyo[0].cp = 0, world.daimyo[0].money = 0; }, 12, 1},
        {"no money", [] { world.daimyo[0].money = 0; }, 12, 2},
        {"no recruits", [] { world.kuni[10].recruitable = 0; }, 12, 10},
        {"every general at the cap", [] { world.busyo[kHead].soldiers = world.busyo[kRetainer].soldiers = 100; }, 12, 3},
        {"guns: a province without them", [] { world.kuni[10].gunLevel = 1; }, 13, 11},
        {"guns: none left for sale", [] { world.kuni[10].gunsForSale = 0; }, 13, 12},
        {"guns: bought, no points or money needed",
         [] {
             // Guns already bought this turn let the command through before points and money are
             // looked at, so it stays allowed with both at 0.
             world.kuni[10].gunsBought = 1;
             world.daimyo[0].cp = 0;
             world.daimyo[0].money = 0;
         },
         13, 0},
        {"guns: not bought, points short", [] { world.daimyo[0].cp = 5; }, 13, 1},
        {"corps of one general", [] { world.gundan[0].busyo[1] = -1; }, 16, 13},
        {"retire: the corps is a vassal's", [] { world.gundan[0].flags = 0x80; }, 19, 16},
        {"mobilise: at 100", [] { world.daimyo[0].mobilize = 100; }, 20, 18},
        {"mobilise: no step", [] { world.daimyo[0].mobilizeStep = 0; }, 20, 40},
        {"mobilise: done", [] { world.daimyo[0].mobilizeDone = 1; }, 21, 4},
        {"works: no corps in a first slot", [] { world.siro[60].gundan[0] = -1; }, 24, 56},
        {"works: every castle at its maximum", [] { for (int s = 60; s <= 65; ++s) world.siro[s].level = 5; }, 24, 20},
        {"provisions: every castle full", [] { for (int s = 60; s <= 65; ++s) world.siro[s].food = 100; }, 25, 22},
        // The cheapest castle decides: castle 61 costs (1 + 0) x (3 + 1) = 4, castle 60 36.
        {"provisions: money for the cheapest",
         [] {
             // Castles 62 to 65 are full and drop out, which leaves 60 and 61 to be priced. The
             // level of 9 makes castle 60 dear, and money of 5 lies between 4 and 36, so the case
             // passes only if the cheaper one decides.
             for (int s = 62; s <= 65; ++s) world.siro[s].food = 100;
             world.siro[60].level = 9;
             world.daimyo[0].money = 5;
         },
         25, 0},
        {"provisions: not even the cheapest",
         [] {
             for (int s = 62; s <= 65; ++s) world.siro[s].food = 100;
             // Castle 60 keeps its level here, so both open castles cost 4 and money of 3 pays for
             // neither.
             world.daimyo[0].money = 3;
         },
         25, 23},
    };
    for (const Case& k : cases) Expect(k);
}

// These cases start from the base world, where the head leads the only corps and no road or
// partner exists. A case that needs one adds it in its edit.
TEST(CommandAvailability, PolicyCommandsByControlCorpsRoadsAndPartners) {
    const Case cases[] = {
        {"flood works allowed", nullptr, 28, 0},
        {"flood works: control below 80", [] { for (int s = 62; s <= 65; ++s) world.siro[s].owner = kNone8; }, 28, 32},
        {"flood works: every corps has acted", [] { world.gundan[0].flags = 1; }, 28, 5},
        {"markets: towns full", [] { for (int s = 60; s <= 65; ++s) world.siro[s].town = 20; }, 29, 38},
        {"markets: no money for the price", [] { world.daimyo[0].money = 0; }, 29, 25},
        {"mines: none", [] { world.kuni[10].mineMax = 0; }, 30, 26},
        {"move: no road to an own castle", nullptr, 32, 28},
        {"move: a road to an own castle elsewhere",
         [] {
             // Castle 100 lies outside the province and belongs to the player, and the road starts
             // at castle 60, where corps 0 stands; move needs both the owner and the road.
             world.siro[100].owner = kPlayer;
             fixture::Link(60, 100, 3);
         },
         32, 0},
        {"reinforcements: no subordinate", nullptr, 33, 29},
        {"reinforcements: the head serves in no corps",
         [] {
             // A partner of kind 1 is a subordinate. Without one the command would stop at reason
             // 29 and never reach the check on the head's corps.
             world.daimyo[0].partner[0] = 5;
             world.daimyo[0].partnerKind[0] = 1;
             world.busyo[kHead].gundan = -1;
         },
         33, 45},
        {"reinforcements: only the head's corps",
         [] {
             // With a subordinate present and the head in a corps, what remains missing is a corps
             // other than the head's, hence reason 5.
             world.daimyo[0].partner[0] = 5;
             world.daimyo[0].partnerKind[0] = 1;
         },
         33, 5},
        {"reinforcements allowed",
         [] {
             world.daimyo[0].partner[0] = 5;
             world.daimyo[0].partnerKind[0] = 1;
             // Gives the player a corps without the head, the last thing the command asks for, so
             // this case turns reason 5 into 0.
             HeadFreeCorps();
         },
         33, 0},
        {"envoy: every other house has been seen", [] { for (auto& d : world.daimyo) d.diplomacyDone = 1; }, 36, 46},
        // 50 for the player's rank and 10 for the lowest open rank, extinct houses included.
        {"envoy: money short of both prices",
         [] {
             // A living house to send the envoy to. The price still counts the lowest rank among
             // the unseen houses, 0 for an extinct one, so 50 + 10 = 60 is asked and 59 falls
             // short.
             fixture::MakeHouse(5, 20, 200, 64);
             HeadFreeCorps();
             world.daimyo[0].money = 59;
         },
         36, 2},
        {"vassal: the player serves a master", [] { world.daimyo[0].master = 5; }, 38, 44},
        {"court: the highest prestige without a title", [] { world.daimyo[0].prestige = 25; }, 42, 53},
    };
    for (const Case& k : cases) Expect(k);
}

TEST(CommandAvailability, OperationsCommandsAndTheirTargets) {
    // Makes castle 200 a target: a foreign owner, a relMark of 1 and a road from castle 60, where
    // the player's corps stands. With held set it also gets a corps, which confusion asks for and
    // sabotage does not. The cases capture this lambda by reference, so it must stay alive until
    // they have run.
    const auto enemyNextDoor = [](bool held) {
        world.siro[200].owner = 7;
        world.siro[200].relMark = 1;
        fixture::Link(60, 200, 3);
        if (held) fixture::PlaceCorps(300, 200, {40});
    };
    const Case cases[] = {
        {"attack allowed", nullptr, 44, 0},
        {"attack: every corps has acted", [] { world.gundan[0].flags = 1; }, 44, 37},
        {"mobilisation in autumn", [] { world.game.season = 2; }, 48, 34},
        {"mobilisation: points short of (117 - 50) / 18 = 3", [] { world.daimyo[0].cp = 2; }, 48, 1},
        {"mobilisation: done", [] { world.daimyo[0].totalMobilize = 1; }, 48, 4},
        {"sabotage: no enemy castle on a road", nullptr, 52, 35},
        {"sabotage allowed", [&] { enemyNextDoor(false); }, 52, 0},
        {"provisions raid as sabotage", [&] { enemyNextDoor(false); }, 53, 0},
        {"confusion: the castle holds no corps", [&] { enemyNextDoor(false); }, 54, 35},
        {"confusion allowed", [&] { enemyNextDoor(true); }, 54, 0},
        {"sabotage: the castle was plotted against",
         [&] {
             enemyNextDoor(false);
             // The mark alone closes the castle as a target. No other enemy castle is on a road,
             // so nothing is left and the answer is 35.
             world.siro[200].phaseMarkB = 1;
         },
         52, 35},
    };
    for (const Case& k : cases) Expect(k);
}

// The mobilisation digit is (117 - mobilize) / 18 in whole numbers: 50 gives 67 / 18 = 3, 0 gives
// 6 and 99 gives 1. At 100 a dash stands in its place, as it does for guns at levels 0 and 1.
TEST(CommandAvailability, TheCostDigitsAndTheMasterCaptionFollowTheTables) {
    BuildWorld();
    // Hides the outer Case inside this test; here a row holds two inputs and the two digits
    // expected from them.
    struct Case {
        int gunLevel, mobilize;
        char guns, mobilisation;
    };
    for (const Case k : {Case{4, 50, '6', '3'}, Case{1, 100, '-', '-'}, Case{0, 0, '-', '6'}, Case{12, 99, '3', '1'}}) {
        world.kuni[10].gunLevel = static_cast<uint8_t>(k.gunLevel);
        world.daimyo[0].mobilize = static_cast<uint8_t>(k.mobilize);
        // Commands 13 and 48 belong to different phases, so both updates run before the two
        // captions are read.
        UpdateArmamentAvailability();
        UpdateOperationAvailability();
        EXPECT_EQ(CommandName(13)[kCostDigit], k.guns) << k.gunLevel;
        EXPECT_EQ(CommandName(48)[kCostDigit], k.mobilisation) << k.mobilize;
    }
    // The caption of command 58 depends on whether the player has a master, so it is worked out
    // once without one and again after the master is set.
    UpdateMasterCaption();
    EXPECT_STREQ(CommandName(58), u8" 従属国  0"_sj);
    world.daimyo[0].master = 5;
    UpdateMasterCaption();
    EXPECT_STREQ(CommandName(58), u8"  主家   0"_sj);
    // The refusal shown is the text of the stored reason.
    world.daimyo[0].mobilize = 100;
    // The mobilisation was changed after the last update, so the stored reasons must be worked out
    // again before they are read.
    UpdateArmamentAvailability();
    EXPECT_FALSE(CommandAllowed(20));
    EXPECT_STREQ(RefusalText(20), kReasonTexts[18]);
    // Puts the command names back at the end, so that the captions changed here do not carry over
    // to a test that runs later.
    ResetCommandNames();
}

// --- every condition of every command, in order ----------------------------------------------

constexpr int kGeneral = 12, kAlly = 5, kEnemy = 7, kEnemyCastle = 210, kAcross = 66;

// Returns a reference into the table, so the edits below write to the player's record itself and
// not to a copy.
DaimyoRecord& Me() { return world.daimyo[kPlayer]; }

// The fixture opened up until every command of every phase is allowed. Corps 0 (the head and
// the retainer) stands in castle 60 with a road to the enemy castle 210, which house 7 holds
// with a corps; corps 1 of a retainer alone stands in castle 61 with a road to castle 66 of
// the next province, also the player's. House 5 is a subordinate of rank 2, house 7 an enemy
// of rank 1; every other house is extinct (rank 0). Generals' politics 40 rate a corps 4.
void OpenWorld() {
    // Must come first, as it resets the tables and would wipe out what follows.
    BuildWorld();
    BusyoRecord& head = world.busyo[kHead];
    // Older than the age for retirement on purpose: the rows for command 19 show that the head is
    // not counted even so.
    head.age = 60;
    head.soldiers = 40;
    BusyoRecord& g = world.busyo[kGeneral];
    g.status = 0;
    g.age = 50;
    g.stipend = 100;
    g.soldiers = 30;
    // As many guns as soldiers, so this general can take no more. The gun command stays open
    // through the others, such as the retainer with 10 guns for 50 soldiers.
    g.guns = 30;
    fixture::PlaceCorps(1, 61, {kGeneral});
    fixture::ListCorps(kPlayer, 1);
    world.siro[kAcross].owner = kPlayer;
    // Corps 1 stands at this road and corps 0 at the one to the enemy castle. That is why marking
    // corps 1 as acted closes the move, and marking corps 0 closes sabotage.
    fixture::Link(61, kAcross, 2);
    fixture::MakeHouse(kAlly, 20, 100, 64);
    world.daimyo[kAlly].rank = 2;
    Me().partner[0] = kAlly;
    Me().partnerKind[0] = 1;
    fixture::MakeHouse(kEnemy, 40, kEnemyCastle, 300);
    // The enemy's rank differs from the subordinate's, so a price taken from the wrong house would
    // show: the vassal command must ask 60 for rank 2.
    world.daimyo[kEnemy].rank = 1;
    world.siro[kEnemyCastle].relMark = 1;
    fixture::Link(60, kEnemyCastle, 3);
    // Well above the 1000 that the vassal command asks. The armaments phase works the yield out
    // anew, so this value counts for the later phases only when the world is freshly built.
    Me().koku = 5000;
}

// Sets bit 0 and keeps the other flag bits, such as the 0x80 of a vassal's corps.
void Acted(std::initializer_list<int> corps) {
    for (int c : corps) world.gundan[c].flags |= 1;
}
// Corps 0 and 1 are the only ones OpenWorld gives the player, so no idle corps is left.
void EveryCorpsActed() { Acted({0, 1}); }
// Fills the free places of the list with the same number and leaves the entries 0 and 1 alone. The
// check concerns how many corps are listed, so corps 400 is never set up.
void FullCorpsList() {
    for (auto& c : Me().gundan)
        if (c == -1) c = 400;
}
// Leaves the player castles 60 and 61. By the weights given for the next helper that is 6 of 18,
// or 33 percent, far below the 80 needed.
void LowControl() {
    for (int s = 62; s <= 65; ++s) world.siro[s].owner = kNone8;
}
// 16 of 20 castle weights: castles 60 and 65 of level 2 weigh 4, the rest 3; 65 is lost.
void ControlOfEighty() {
    // The levels are raised to hit the limit exactly. With every castle weighing 3, the loss of
    // one would leave 15 of 18, or 83 percent, and the boundary would go untested.
    world.siro[60].level = 2;
    world.siro[65].level = 2;
    world.siro[65].owner = kEnemy;
}
// Moves the corps of castles 60 and 61 from the first slot to the second and leaves the first
// empty. The castles are still garrisoned, yet works and provisions refuse, because they look at
// the first slot.
void CorpsInSecondSlots() {
    for (int s : {60, 61}) {
        world.siro[s].gundan[1] = world.siro[s].gundan[0];
        world.siro[s].gundan[0] = -1;
    }
}
// Takes both corps out of their castles' slots but does not change the castle stored in the corps.
// The plots answer 36 for this, which differs from the 35 given when a corps is there but finds no
// target.
void EmptyGarrisons() {
    world.siro[60].gundan[0] = -1;
    world.siro[61].gundan[0] = -1;
}
// Corps 2 and 3 of single retainers fill castle c's second and third slots.
void ThirdSlotTaken(int c) {
    // Corps 2 and 3 get generals 13 and 14, who hold no other place in this world. Together with
    // the corps already there they make three, which fills the castle.
    for (int k : {2, 3}) {
        world.busyo[11 + k].status = 0;
        fixture::PlaceCorps(k, c, {11 + k});
    }
}
// Prestige 25 with the money and the yield that it asks: 25 x 25 x 10 and 26 x 26 x 10.
void CourtCase(int title) {
    // Money and yield are set to just what the next step costs, 6250 and 6760, so neither can be
    // the cause of a refusal and the title alone decides the row.
    Me().prestige = 25;
    Me().title = static_cast<uint8_t>(title);
    Me().money = 6250;
    Me().koku = 6760;
}

// One row of the table: the edit, then the code and the text that must come out. A code of 0 with
// an empty text is a row that must still be allowed, mostly a value right on its limit. The edit
// is a plain function pointer, so its lambda cannot capture anything.
struct Condition {
    int command;
    int phase;
    const char* name;
    void (*edit)();
    int code;
    const char* text;
    // False where a later condition's edit moves this one's threshold (a lower rank lowers a
    // price, full mobilisation the points), so that the two cannot be broken together.
    bool stacks = true;
};

// The rows of a command follow its conditions in order; each edit breaks one condition alone.
const Condition kConditions[] = {
    // armaments
    {12, 2, "points", [] { Me().cp = 0; }, 1, u8"ＣＰが、足りません"_sj},
    {12, 2, "money", [] { Me().money = 0; }, 2, u8"残金が、足りません"_sj},
    {12, 2, "recruits", [] { world.kuni[10].recruitable = 0; }, 10, u8"募集兵が、いません  "_sj},
    // The yield is worked out anew, 100 + 16 for castle 66, over the stale 5000: a ceiling of
    // 116 x (99 x 50 / 100 + 240) / 100 = 335 soldiers against 40 + 50 + 30.
    {12, 2, "soldiers at the ceiling", [] { world.busyo[kRetainer].soldiers = 265; }, 39,
     u8"現在の石高では、これ以上兵士を雇えません"_sj},
    {12, 2, "soldiers one below the ceiling", [] { world.busyo[kRetainer].soldiers = 264; }, 0, ""},
    {12, 2, "every general at the soldier cap", [] { world.game.soldierCap = 30; }, 3, u8"配分可能な武将がいません"_sj},
    {13, 2, "a province that makes no guns", [] { world.kuni[10].gunLevel = 1; }, 11,
     u8"この国では、鉄炮を生産していません"_sj},
    {13, 2, "points short of the gun price", [] { Me().cp = 5; }, 1, u8"ＣＰが、足りません"_sj},
    {13, 2, "money short of the gun price", [] { Me().money = 29; }, 2, u8"残金が、足りません"_sj},
    {13, 2, "money for the gun price", [] { Me().money = 30; }, 0, ""},
    {13, 2, "no guns for sale", [] { world.kuni[10].gunsForSale = 0; }, 12, u8"購入可能な鉄炮が、ありません"_sj},
    {13, 2, "a gun for every soldier",
     [] {
         // All three generals of the player have to be filled, since a single one with fewer guns
         // than soldiers would keep the command open.
         for (int b : {kHead, kRetainer, kGeneral}) world.busyo[b].guns = world.busyo[b].soldiers;
     },
     3, u8"配分可能な武将がいません"_sj},
    {16, 2, "points", [] { Me().cp = 0; }, 1, u8"ＣＰが、足りません"_sj},
    {16, 2, "one general in each castle", [] { world.gundan[0].busyo[1] = -1; }, 13,
     u8"軍団編成のできる城が、ありません"_sj},
    {16, 2, "two generals in two corps of one castle",
     [] {
         // Splits the pair: corps 0 keeps the head alone, and the lines below bring corps 1 into
         // the same castle. Two generals in one castle are enough, even in separate corps.
         world.gundan[0].busyo[1] = -1;
         world.siro[61].gundan[0] = -1;
         world.siro[60].gundan[1] = 1;
         // The corps' own castle must follow the slots changed above, so that both sides name
         // castle 60.
         world.gundan[1].siro = 60;
     },
     0, ""},
    {17, 2, "points", [] { Me().cp = 0; }, 1, u8"ＣＰが、足りません"_sj},
    {17, 2, "every retainer at 250; the head is no retainer",
     [] { world.busyo[kRetainer].stipend = world.busyo[kGeneral].stipend = 250; }, 14,
     u8"加増可能な武将が、いません"_sj},
    {18, 2, "points", [] { Me().cp = 0; }, 1, u8"ＣＰが、足りません"_sj},
    {18, 2, "no retainer", [] { world.busyo[kRetainer].status = world.busyo[kGeneral].status = 1; }, 15,
     u8"追放可能な武将が、いません"_sj},
    {19, 2, "points", [] { Me().cp = 0; }, 1, u8"ＣＰが、足りません"_sj},
    {19, 2, "retainers of 44; the head of 60 is no retainer",
     [] { world.busyo[kRetainer].age = world.busyo[kGeneral].age = 44; }, 16, u8"隠居可能な武将が、いません"_sj},
    {19, 2, "retainers of 45", [] { world.busyo[kRetainer].age = world.busyo[kGeneral].age = 45; }, 0, ""},
    {19, 2, "the old retainers serve in a vassal's corps",
     [] {
         // Both corps must be marked, because each holds a retainer of 50 who could otherwise be
         // retired.
         world.gundan[0].flags = 0x80;
         world.gundan[1].flags = 0x80;
     },
     16, u8"隠居可能な武将が、いません"_sj},
    {20, 2, "points", [] { Me().cp = 4; }, 1, u8"ＣＰが、足りません"_sj},
    {20, 2, "mobilisation at 100", [] { Me().mobilize = 100; }, 18, u8"動員率は、すでに100%です"_sj},
    {20, 2, "no step", [] { Me().mobilizeStep = 0; }, 40, u8"当家では、兵農分離できません"_sj},
    {20, 2, "done this turn", [] { Me().mobilizeDone = 1; }, 4, u8"実行済みです"_sj},
    {21, 2, "points", [] { Me().cp = 1; }, 1, u8"ＣＰが、足りません"_sj},
    {21, 2, "mobilisation at 0", [] { Me().mobilize = 0; }, 19, u8"動員率が、すでに 0%です"_sj},
    {21, 2, "done this turn", [] { Me().mobilizeDone = 1; }, 4, u8"実行済みです"_sj},
    {24, 2, "points", [] { Me().cp = 0; }, 1, u8"ＣＰが、足りません"_sj},
    {24, 2, "corps only in second slots", CorpsInSecondSlots, 56, u8"国内に武将がいません"_sj},
    {24, 2, "every castle at its maximum level",
     [] {
         for (int s = 60; s <= 65; ++s) world.siro[s].level = 5;
     },
     20, u8"普請可能な城がありません"_sj},
    {24, 2, "every castle worked on",
     [] {
         // The works mark closes a castle just as the highest level does, and with the same reason
         // 20.
         for (int s = 60; s <= 65; ++s) world.siro[s].phaseMarkA = 1;
     },
     20, u8"普請可能な城がありません"_sj},
    {24, 2, "money short of 1 + 0 + 10", [] { Me().money = 10; }, 21, u8"普請費用が、足りません"_sj},
    // Only castle 60 is open, at 2 + 2 + 10; the marked castles' 11 does not count.
    {24, 2, "money short of the open castle",
     [] {
         // Closes five castles, so that castle 60 alone is left to set the price. Money of 13
         // would pay the 11 of a closed castle but not the 14 of this one.
         for (int s = 61; s <= 65; ++s) world.siro[s].phaseMarkA = 1;
         world.siro[60].level = 2;
         world.siro[60].terrain = 2;
         Me().money = 13;
     },
     21, u8"普請費用が、足りません"_sj},
    {25, 2, "points", [] { Me().cp = 0; }, 1, u8"ＣＰが、足りません"_sj},
    {25, 2, "corps only in second slots", CorpsInSecondSlots, 56, u8"国内に武将がいません"_sj},
    {25, 2, "every castle full",
     [] {
         for (int s = 60; s <= 65; ++s) world.siro[s].food = 100;
     },
     22, u8"兵糧増加可能な城がありません"_sj},
    {25, 2, "every castle supplied",
     [] {
         // Provisions go by phaseMarkB, whereas works go by phaseMarkA, so a castle can be closed
         // to one and open to the other.
         for (int s = 60; s <= 65; ++s) world.siro[s].phaseMarkB = 1;
     },
     22, u8"兵糧増加可能な城がありません"_sj},
    {25, 2, "money short of (1 + 0) x (3 + 1)", [] { Me().money = 3; }, 23, u8"兵糧増加費用が、足りません"_sj},

    // policy
    {28, 3, "points", [] { Me().cp = 1; }, 1, u8"ＣＰが、足りません"_sj},
    {28, 3, "money", [] { Me().money = 49; }, 2, u8"残金が、足りません"_sj},
    {28, 3, "money of 50", [] { Me().money = 50; }, 0, ""},
    {28, 3, "done this turn", [] { world.kuni[10].floodWorkDone = 1; }, 4, u8"実行済みです"_sj},
    {28, 3, "the yield at its maximum", [] { world.kuni[10].koku = world.kuni[10].kokuMax; }, 24,
     u8"この国の石高は、すでに最大です"_sj},
    {28, 3, "control below 80", LowControl, 32, u8"支配国からでないと実行できません"_sj},
    {28, 3, "control of 80", ControlOfEighty, 0, ""},
    {28, 3, "every corps has acted", EveryCorpsActed, 5, u8"実行可能な軍団がいません"_sj},
    {29, 3, "points", [] { Me().cp = 0; }, 1, u8"ＣＰが、足りません"_sj},
    {29, 3, "towns full",
     [] {
         for (int s = 60; s <= 65; ++s) world.siro[s].town = 20;
     },
     38, u8"楽市楽座可能な城がありません"_sj},
    {29, 3, "the corps' castles worked on",
     [] {
         // Marking the two castles that hold corps is enough; the towns of 62 to 65 still have
         // room but no corps to do the work.
         world.siro[60].phaseMarkA = 1;
         world.siro[61].phaseMarkA = 1;
     },
     38, u8"楽市楽座可能な城がありません"_sj},
    {29, 3, "every corps has acted", EveryCorpsActed, 38, u8"楽市楽座可能な城がありません"_sj},
    {29, 3, "no money for the least price of 1", [] { Me().money = 0; }, 25, u8"楽市楽座の費用が、足りません"_sj},
    // Town 170 less 5 x 4 costs 50 at either corps.
    {29, 3, "money short of every corps' price",
     [] {
         world.siro[60].town = world.siro[61].town = 170;
         // The maximum has to rise with the town, or 170 over 20 would count as full and give
         // reason 38 before the price was looked at.
         world.siro[60].townMax = world.siro[61].townMax = 200;
         Me().money = 49;
     },
     25, u8"楽市楽座の費用が、足りません"_sj},
    {29, 3, "a later corps within the money",
     [] {
         // Only castle 60 becomes dear, at 50. Castle 61 keeps its town of 10 and the least price
         // of 1, so the search must go on past the first corps that costs too much.
         world.siro[60].town = 170;
         world.siro[60].townMax = 200;
         Me().money = 49;
     },
     0, ""},
    {30, 3, "points", [] { Me().cp = 0; }, 1, u8"ＣＰが、足りません"_sj},
    {30, 3, "money", [] { Me().money = 19; }, 2, u8"残金が、足りません"_sj},
    {30, 3, "done this turn", [] { world.kuni[10].mineWorkDone = 1; }, 4, u8"実行済みです"_sj},
    {30, 3, "no mine", [] { world.kuni[10].mineMax = 0; }, 26, u8"この国には、鉱山がありません"_sj},
    {30, 3, "the mine at its maximum", [] { world.kuni[10].mine = 5; }, 27, u8"この国の鉱山は、すでに最大です"_sj},
    {30, 3, "control below 80", LowControl, 32, u8"支配国からでないと実行できません"_sj},
    {30, 3, "control of 80", ControlOfEighty, 0, ""},
    {30, 3, "every corps has acted", EveryCorpsActed, 5, u8"実行可能な軍団がいません"_sj},
    {32, 3, "points", [] { Me().cp = 0; }, 1, u8"ＣＰが、足りません"_sj},
    {32, 3, "money short of 5 at rank 3", [] { Me().money = 4; }, 2, u8"残金が、足りません"_sj},
    {32, 3, "every corps has acted", EveryCorpsActed, 5, u8"実行可能な軍団がいません"_sj},
    {32, 3, "the road leads to a castle not ours", [] { world.siro[kAcross].owner = kNone8; }, 28,
     u8"移動可能な軍団が、いません"_sj},
    {32, 3, "the corps at the road has acted", [] { Acted({1}); }, 28, u8"移動可能な軍団が、いません"_sj},
    {33, 3, "the subordinate seen", [] { world.daimyo[kAlly].diplomacyDone = 1; }, 29,
     u8"交渉可能な従属大名がいません"_sj},
    {33, 3, "an ally is no subordinate", [] { Me().partnerKind[0] = 0; }, 29, u8"交渉可能な従属大名がいません"_sj},
    {33, 3, "rank 1", [] { Me().rank = 1; }, 6, u8"大名レベルが足りません"_sj},
    {33, 3, "points", [] { Me().cp = 0; }, 1, u8"ＣＰが、足りません"_sj},
    {33, 3, "64 corps", FullCorpsList, 31, u8"当家の軍団は、すでに最大です"_sj},
    {33, 3, "the head serves in no corps", [] { world.busyo[kHead].gundan = -1; }, 45,
     u8"当主のいる城に空きがありません"_sj},
    {33, 3, "the head's corps stands nowhere", [] { world.gundan[0].siro = -1; }, 45,
     u8"当主のいる城に空きがありません"_sj},
    {33, 3, "the head's castle full", [] { ThirdSlotTaken(60); }, 45, u8"当主のいる城に空きがありません"_sj},
    {33, 3, "only the head's corps is idle", [] { Acted({1}); }, 5, u8"実行可能な軍団がいません"_sj},
    // The player's own house, still unseen, does not count.
    {36, 3, "every other house seen",
     [] {
         for (auto& d : world.daimyo) d.diplomacyDone = 1;
         // Undoes the loop's mark on the player's own house, so that the row fails if that house
         // were taken for a possible partner.
         Me().diplomacyDone = 0;
     },
     46, u8"交渉可能な大名家がありません"_sj},
    {36, 3, "only extinct houses unseen",
     [] { world.daimyo[kAlly].diplomacyDone = world.daimyo[kEnemy].diplomacyDone = 1; }, 46,
     u8"交渉可能な大名家がありません"_sj},
    {36, 3, "points", [] { Me().cp = 0; }, 1, u8"ＣＰが、足りません"_sj},
    // 50 at rank 3 and 10 at rank 0, an extinct house's.
    {36, 3, "money short of both prices", [] { Me().money = 59; }, 2, u8"残金が、足りません"_sj},
    {36, 3, "the cheapest unseen house may be extinct", [] { Me().money = 60; }, 0, ""},
    {36, 3, "only the head's corps is idle", [] { Acted({1}); }, 5, u8"実行可能な軍団がいません"_sj},
    {37, 3, "the player serves a master", [] { Me().master = kAlly; }, 44, u8"従属大名は、できません"_sj},
    {37, 3, "every other house seen",
     [] {
         for (auto& d : world.daimyo) d.diplomacyDone = 1;
         Me().diplomacyDone = 0;
     },
     46, u8"交渉可能な大名家がありません"_sj},
    {37, 3, "rank 1", [] { Me().rank = 1; }, 6, u8"大名レベルが足りません"_sj},
    {37, 3, "points", [] { Me().cp = 0; }, 1, u8"ＣＰが、足りません"_sj},
    {37, 3, "money short of 100 + 20", [] { Me().money = 119; }, 2, u8"残金が、足りません"_sj},
    {37, 3, "money of 100 + 20", [] { Me().money = 120; }, 0, ""},
    {37, 3, "only the head's corps is idle", [] { Acted({1}); }, 5, u8"実行可能な軍団がいません"_sj},
    {38, 3, "the player serves a master", [] { Me().master = kAlly; }, 44, u8"従属大名は、できません"_sj},
    {38, 3, "points", [] { Me().cp = 0; }, 1, u8"ＣＰが、足りません"_sj},
    {38, 3, "rank 2", [] { Me().rank = 2; }, 6, u8"大名レベルが足りません"_sj},
    {38, 3, "a yield of 999", [] { Me().koku = 999; }, 33, u8"現在の石高では、実行できません"_sj},
    {38, 3, "a yield of 1000", [] { Me().koku = 1000; }, 0, ""},
    {38, 3, "the subordinate seen", [] { world.daimyo[kAlly].diplomacyDone = 1; }, 29,
     u8"交渉可能な従属大名がいません"_sj},
    // 100 at rank 3 and 60 at the subordinate's rank 2; the enemy's rank 1 does not count.
    {38, 3, "money short of both prices", [] { Me().money = 159; }, 2, u8"残金が、足りません"_sj},
    {38, 3, "money for both prices", [] { Me().money = 160; }, 0, ""},
    {38, 3, "only the head's corps is idle", [] { Acted({1}); }, 5, u8"実行可能な軍団がいません"_sj},
    {39, 3, "every partner seen", [] { world.daimyo[kAlly].diplomacyDone = 1; }, 46,
     u8"交渉可能な大名家がありません"_sj},
    {39, 3, "a master unseen",
     [] {
         world.daimyo[kAlly].diplomacyDone = 1;
         // The enemy house is not in the partner list, so it can be found only through the master
         // field.
         Me().master = kEnemy;
     },
     0, ""},
    {39, 3, "the master seen too",
     [] {
         // Both must be marked: the subordinate is found through the partner list and the master
         // through its own field.
         world.daimyo[kAlly].diplomacyDone = world.daimyo[kEnemy].diplomacyDone = 1;
         Me().master = kEnemy;
     },
     46, u8"交渉可能な大名家がありません"_sj},
    {39, 3, "points", [] { Me().cp = 1; }, 1, u8"ＣＰが、足りません"_sj},
    {39, 3, "money short of 50 at rank 3", [] { Me().money = 49; }, 2, u8"残金が、足りません"_sj},
    {39, 3, "only the head's corps is idle", [] { Acted({1}); }, 5, u8"実行可能な軍団がいません"_sj},
    {40, 3, "points", [] { Me().cp = 2; }, 1, u8"ＣＰが、足りません"_sj},
    {40, 3, "rank 1", [] { Me().rank = 1; }, 6, u8"大名レベルが足りません"_sj},
    {40, 3, "the castle across the road empty", [] { world.siro[kEnemyCastle].gundan[0] = -1; }, 30,
     u8"引抜き可能な敵武将がいません"_sj},
    {40, 3, "a foreign castle of the province held",
     [] {
         // Empties the castle across the road first, so that the corps placed in castle 62 is the
         // only one that can open the command.
         world.siro[kEnemyCastle].gundan[0] = -1;
         world.siro[62].owner = kEnemy;
         fixture::PlaceCorps(301, 62, {41});
     },
     0, ""},
    {40, 3, "64 corps", FullCorpsList, 31, u8"当家の軍団は、すでに最大です"_sj},
    {40, 3, "the idle corps' castle full", [] { ThirdSlotTaken(61); }, 5, u8"実行可能な軍団がいません"_sj},
    {40, 3, "only the head's corps is idle", [] { Acted({1}); }, 5, u8"実行可能な軍団がいません"_sj},
    {41, 3, "points", [] { Me().cp = 1; }, 1, u8"ＣＰが、足りません"_sj},
    {41, 3, "money short of 4 x 4 x 10", [] { Me().money = 159; }, 2, u8"残金が、足りません"_sj, false},
    {41, 3, "money of 4 x 4 x 10", [] { Me().money = 160; }, 0, ""},
    {41, 3, "rank 1", [] { Me().rank = 1; }, 6, u8"大名レベルが足りません"_sj},
    {41, 3, "control below 80", LowControl, 32, u8"支配国からでないと実行できません"_sj},
    {41, 3, "control of 80", ControlOfEighty, 0, ""},
    {41, 3, "only the head's corps is idle", [] { Acted({1}); }, 5, u8"実行可能な軍団がいません"_sj},
    {42, 3, "points", [] { Me().cp = 0; }, 1, u8"ＣＰが、足りません"_sj},
    {42, 3, "rank 1", [] { Me().rank = 1; }, 6, u8"大名レベルが足りません"_sj},
    {42, 3, "prestige 25 and the highest title", [] { CourtCase(38); }, 53, u8"威信・官位が最大です"_sj},
    {42, 3, "prestige 25 and no title", [] { CourtCase(kNone8); }, 53, u8"威信・官位が最大です"_sj},
    {42, 3, "money short of 10 x 10 x 10",
     [] {
         // At prestige 10 the price is 1000 and the yield asked is 1210. Money is one short while
         // the yield of 5000 passes, so the money is the cause.
         Me().prestige = 10;
         Me().money = 999;
     },
     2, u8"残金が、足りません"_sj},
    {42, 3, "a yield short of 11 x 11 x 10",
     [] {
         Me().prestige = 10;
         // One below the 1210 asked. The 1000 of money from BuildWorld pays the price exactly, so
         // only the yield fails.
         Me().koku = 1209;
     },
     33, u8"現在の石高では、実行できません"_sj},
    {42, 3, "money and a yield of 10 x 10 x 10 and 11 x 11 x 10",
     [] {
         Me().prestige = 10;
         Me().money = 1000;
         Me().koku = 1210;
     },
     0, ""},
    {42, 3, "prestige 25 below 36 without the capital", [] { CourtCase(35); }, 55,
     u8"右大臣以上の官位を授るには、山城国の支配が必要です"_sj},
    {42, 3, "prestige 25 with title 36", [] { CourtCase(36); }, 0, ""},
    {42, 3, "prestige 25 below 36 with the capital",
     [] {
         CourtCase(35);
         // The single difference from the refused row above with title 35 is this ruler, which
         // shows that holding province 33 lifts reason 55.
         world.kuni[33].ruler = kPlayer;
     },
     0, ""},
    {42, 3, "only the head's corps is idle", [] { Acted({1}); }, 5, u8"実行可能な軍団がいません"_sj},

    // operations
    {44, 4, "every corps has acted", EveryCorpsActed, 37, u8"作戦可能な軍団が、いません"_sj},
    {48, 4, "autumn", [] { world.game.season = 2; }, 34, u8"春・夏以外の季節では、実行できません"_sj},
    {48, 4, "winter", [] { world.game.season = 3; }, 34, u8"春・夏以外の季節では、実行できません"_sj},
    {48, 4, "summer", [] { world.game.season = 1; }, 0, ""},
    {48, 4, "points short of (117 - 50) / 18", [] { Me().cp = 2; }, 1, u8"ＣＰが、足りません"_sj, false},
    {48, 4, "points of (117 - 50) / 18", [] { Me().cp = 3; }, 0, ""},
    {48, 4, "in force", [] { Me().totalMobilize = 1; }, 4, u8"実行済みです"_sj},
    {48, 4, "mobilisation at 100", [] { Me().mobilize = 100; }, 18, u8"動員率は、すでに100%です"_sj},
    {52, 4, "points", [] { Me().cp = 2; }, 1, u8"ＣＰが、足りません"_sj},
    {52, 4, "money short of 4 x 20", [] { Me().money = 79; }, 2, u8"残金が、足りません"_sj},
    {52, 4, "money of 4 x 20", [] { Me().money = 80; }, 0, ""},
    {52, 4, "no corps in an own castle", EmptyGarrisons, 36, u8"謀略可能な軍団が、いません"_sj},
    {52, 4, "the corps on the road has acted", [] { Acted({0}); }, 35, u8"謀略可能な城がありません"_sj},
    {52, 4, "the castle plotted against", [] { world.siro[kEnemyCastle].phaseMarkB = 1; }, 35,
     u8"謀略可能な城がありません"_sj},
    {52, 4, "a friend's castle", [] { world.siro[kEnemyCastle].relMark = 2; }, 35, u8"謀略可能な城がありません"_sj},
    {53, 4, "points", [] { Me().cp = 2; }, 1, u8"ＣＰが、足りません"_sj},
    {53, 4, "money short of 4 x 20", [] { Me().money = 79; }, 2, u8"残金が、足りません"_sj},
    {53, 4, "no corps in an own castle", EmptyGarrisons, 36, u8"謀略可能な軍団が、いません"_sj},
    {53, 4, "the castle plotted against", [] { world.siro[kEnemyCastle].phaseMarkB = 1; }, 35,
     u8"謀略可能な城がありません"_sj},
    {54, 4, "points", [] { Me().cp = 2; }, 1, u8"ＣＰが、足りません"_sj},
    {54, 4, "money short of 4 x 20", [] { Me().money = 79; }, 2, u8"残金が、足りません"_sj},
    {54, 4, "no corps in an own castle", EmptyGarrisons, 36, u8"謀略可能な軍団が、いません"_sj},
    {54, 4, "the castle plotted against", [] { world.siro[kEnemyCastle].phaseMarkB = 1; }, 35,
     u8"謀略可能な城がありません"_sj},
    {54, 4, "the castle holds no corps", [] { world.siro[kEnemyCastle].gundan[0] = -1; }, 35,
     u8"謀略可能な城がありません"_sj},
};

// Checks the stored code and the text shown for it, so a right code with a wrong text fails too.
// Rows with code 0 go through the same path and must give the empty text.
void ExpectReason(const Condition& c) {
    UpdateAvailability(c.phase);
    EXPECT_EQ(world.game.commandReason[c.command], c.code) << "command " << c.command;
    EXPECT_STREQ(RefusalText(c.command), c.text) << "command " << c.command;
}

// Guards the two tests below: they rely on every command being open before an edit, so that a
// refusal can be laid to the edit.
TEST(CommandAvailability, EveryCommandOfEveryPhaseIsAllowedInTheOpenWorld) {
    const struct {
        int phase;
        std::initializer_list<int> commands;
    } phases[] = {
        {2, {12, 13, 16, 17, 18, 19, 20, 21, 24, 25}},
        {3, {28, 29, 30, 32, 33, 36, 37, 38, 39, 40, 41, 42}},
        {4, {44, 48, 52, 53, 54}},
    };
    for (const auto& p : phases) {
        // Built anew for each phase, because the armaments phase works the yield out again, to
        // about 116, and the policy phase needs the 5000 set by OpenWorld.
        OpenWorld();
        UpdateAvailability(p.phase);
        for (int c : p.commands) EXPECT_TRUE(CommandAllowed(c)) << c << ": " << RefusalText(c);
    }
}

TEST(CommandAvailability, EachConditionBrokenAloneNamesItsReason) {
    for (const Condition& c : kConditions) {
        SCOPED_TRACE(std::to_string(c.command) + ": " + c.name);
        OpenWorld();
        // The edit goes onto a fresh world, and ExpectReason runs the update afterwards, so the
        // reason is worked out from the edited values.
        c.edit();
        ExpectReason(c);
    }
}

// With every later condition of the command broken as well, the earlier one still names the
// reason: the conditions are checked in their order.
TEST(CommandAvailability, AConditionOutranksEveryLaterOne) {
    // Chooses the rows put to the test. A row with code 0 has no reason to name, and one with
    // stacks false would be undone by a later edit: at mobilisation 100 the points asked are (117
    // - 100) / 18 = 0, so 2 would suffice. Such a row is still broken when an earlier one is
    // tested.
    const auto stacks = [](const Condition& c) { return c.code != 0 && c.stacks; };
    const int n = static_cast<int>(std::size(kConditions));
    for (int i = 0; i < n; ++i) {
        const Condition& c = kConditions[i];
        if (!stacks(c)) continue;
        SCOPED_TRACE(std::to_string(c.command) + ": " + c.name);
        OpenWorld();
        // Finds the end of the command's block of rows. The rows of one command must stand next to
        // each other in the table, or the later ones would be missed.
        int last = i;
        while (last + 1 < n && kConditions[last + 1].command == c.command) ++last;
        // Goes from the last row back to the nearest, passing over the rows with code 0, since
        // those edits may set a value that satisfies a condition.
        for (int j = last; j > i; --j)
            if (kConditions[j].code != 0) kConditions[j].edit();
        // Comes after the others, so that its value stands where two edits write the same field:
        // for autumn, the winter row has already set the season to 3 and this puts it back to 2.
        c.edit();
        ExpectReason(c);
    }
}

}  // namespace
