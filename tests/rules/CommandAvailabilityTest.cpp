// The availability of the player's commands: the first condition that fails names the reason,
// and the reasons of every command of a phase are worked out together.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/RuleHelpers.h"
#include "core/World.h"
#include "platform/text/Cp932.h"
#include "res/CommandNames.h"
#include "rules/CommandAvailability.h"
#include "rules/CommandTables.h"
#include "tests/support/FixtureWorld.h"

namespace {

constexpr int kPlayer = 0, kHead = 10, kRetainer = 11;

// The player's house 0 holds every castle of province 10 (60..65); its head and a retainer of
// 50 lead corps 0 in castle 60; enough points and money for everything.
void BuildWorld() {
    fixture::ResetAll();
    fixture::BuildEmptyMap();
    fixture::MakeHouse(kPlayer, kHead, 60, 0);
    world.gundan[0].busyo[1] = kRetainer;
    world.busyo[kRetainer].gundan = 0;
    for (int s = 60; s <= 65; ++s) {
        world.siro[s].owner = kPlayer;
        world.siro[s].town = 10;
        world.siro[s].townMax = 20;
    }
    BusyoRecord& r = world.busyo[kRetainer];
    r.status = 0;
    r.age = 50;
    r.stipend = 100;
    r.soldiers = 50;
    r.guns = 10;
    DaimyoRecord& d = world.daimyo[kPlayer];
    d.cp = 20;
    d.money = 1000;
    d.rank = 3;
    d.mobilize = 50;
    d.mobilizeStep = 10;
    KuniRecord& k = world.kuni[10];
    k.recruitable = 100;
    k.gunLevel = 4;
    k.gunsForSale = 3;
    k.mine = 1;
    k.mineMax = 5;
    GameBlock& g = world.game;
    g.playerDaimyo = kPlayer;
    g.currentKuni = 10;
    g.soldierCap = 100;
    g.season = 0;
}

// A second corps in castle 61, led by the retainer: one that the head does not lead.
void HeadFreeCorps() {
    world.gundan[0].busyo[1] = -1;
    fixture::PlaceCorps(1, 61, {kRetainer});
    fixture::ListCorps(kPlayer, 1);
}

uint8_t ReasonOf(int command) {
    const int phase = command < 28 ? 2 : command < 44 ? 3 : 4;
    UpdateAvailability(phase);
    return world.game.commandReason[command];
}

struct Case {
    const char* name;
    std::function<void()> change;
    int command;
    int reason;
};

void Expect(const Case& k) {
    SCOPED_TRACE(k.name);
    BuildWorld();
    if (k.change) k.change();
    EXPECT_EQ(ReasonOf(k.command), k.reason) << "command " << k.command;
}

TEST(CommandAvailability, EveryArmamentsCommandIsAllowedInASoundProvince) {
    BuildWorld();
    UpdateArmamentAvailability();
    for (int c : {12, 13, 16, 17, 18, 19, 20, 21, 24, 25}) {
        EXPECT_TRUE(CommandAllowed(c)) << c << ": " << RefusalText(c);
        EXPECT_STREQ(RefusalText(c), "");
    }
}

TEST(CommandAvailability, WhereThePlayerHoldsNoCastleOfTheProvince) {
    const auto elsewhere = [] { world.game.currentKuni = 11; };
    const Case cases[] = {
        {"recruits", elsewhere, 12, 10}, {"corps", elsewhere, 16, 13},      {"stipends", elsewhere, 17, 14},
        {"banish", elsewhere, 18, 15},   {"retire", elsewhere, 19, 16},     {"works", elsewhere, 24, 56},
        {"provisions", elsewhere, 25, 56}, {"attack", elsewhere, 44, 37},   {"sabotage", elsewhere, 52, 36},
        {"provisions raid", elsewhere, 53, 36}, {"confusion", elsewhere, 54, 36},
    };
    for (const Case& k : cases) Expect(k);
}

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
             for (int s = 62; s <= 65; ++s) world.siro[s].food = 100;
             world.siro[60].level = 9;
             world.daimyo[0].money = 5;
         },
         25, 0},
        {"provisions: not even the cheapest",
         [] {
             for (int s = 62; s <= 65; ++s) world.siro[s].food = 100;
             world.daimyo[0].money = 3;
         },
         25, 23},
    };
    for (const Case& k : cases) Expect(k);
}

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
             world.siro[100].owner = kPlayer;
             fixture::Link(60, 100, 3);
         },
         32, 0},
        {"reinforcements: no subordinate", nullptr, 33, 29},
        {"reinforcements: the head serves in no corps",
         [] {
             world.daimyo[0].partner[0] = 5;
             world.daimyo[0].partnerKind[0] = 1;
             world.busyo[kHead].gundan = -1;
         },
         33, 45},
        {"reinforcements: only the head's corps",
         [] {
             world.daimyo[0].partner[0] = 5;
             world.daimyo[0].partnerKind[0] = 1;
         },
         33, 5},
        {"reinforcements allowed",
         [] {
             world.daimyo[0].partner[0] = 5;
             world.daimyo[0].partnerKind[0] = 1;
             HeadFreeCorps();
         },
         33, 0},
        {"envoy: every other house has been seen", [] { for (auto& d : world.daimyo) d.diplomacyDone = 1; }, 36, 46},
        // 50 for the player's rank and 10 for the lowest open rank, extinct houses included.
        {"envoy: money short of both prices",
         [] {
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
             world.siro[200].phaseMarkB = 1;
         },
         52, 35},
    };
    for (const Case& k : cases) Expect(k);
}

TEST(CommandAvailability, TheCostDigitsAndTheMasterCaptionFollowTheTables) {
    BuildWorld();
    struct Case {
        int gunLevel, mobilize;
        char guns, mobilisation;
    };
    for (const Case k : {Case{4, 50, '6', '3'}, Case{1, 100, '-', '-'}, Case{0, 0, '-', '6'}, Case{12, 99, '3', '1'}}) {
        world.kuni[10].gunLevel = static_cast<uint8_t>(k.gunLevel);
        world.daimyo[0].mobilize = static_cast<uint8_t>(k.mobilize);
        UpdateArmamentAvailability();
        UpdateOperationAvailability();
        EXPECT_EQ(CommandName(13)[kCostDigit], k.guns) << k.gunLevel;
        EXPECT_EQ(CommandName(48)[kCostDigit], k.mobilisation) << k.mobilize;
    }
    UpdateMasterCaption();
    EXPECT_STREQ(CommandName(58), u8" 従属国  0"_sj);
    world.daimyo[0].master = 5;
    UpdateMasterCaption();
    EXPECT_STREQ(CommandName(58), u8"  主家   0"_sj);
    // The refusal shown is the text of the stored reason.
    world.daimyo[0].mobilize = 100;
    UpdateArmamentAvailability();
    EXPECT_FALSE(CommandAllowed(20));
    EXPECT_STREQ(RefusalText(20), kReasonTexts[18]);
    ResetCommandNames();
}

}  // namespace
