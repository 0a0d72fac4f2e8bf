// What the tests of the player's policy, diplomacy and operations commands share: a port that
// also records the windows these commands ask for, and a small world around the player's
// province.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/World.h"
#include "tests/rules/RulesFixture.h"

namespace policy_test {

// Also records "ownlist", "hide", "grid:hide", "grid:results", "click:<mode>", "record:<k>",
// "provincemap", "icons" and "highlight:<0|1>".
class PolicyPort : public rules_test::CommandPort {
public:
    void BuildOwnList() override { calls.emplace_back("ownlist"); }
    void HideCommandList() override { calls.emplace_back("hide"); }
    void HideDaimyoGrid() override { calls.emplace_back("grid:hide"); }
    void RunEnvoyResultGrid() override { calls.emplace_back("grid:results"); }
    void SetKuniClickMode(int mode) override { calls.push_back("click:" + std::to_string(mode)); }
    void LoadKuniRecord(int province) override { calls.push_back("record:" + std::to_string(province)); }
    void RedrawProvinceMap() override { calls.emplace_back("provincemap"); }
    void RedrawProvinceIcons() override { calls.emplace_back("icons"); }
    void SetListMapHighlight(bool on) override { calls.push_back(std::string("highlight:") + (on ? "1" : "0")); }
};

constexpr int kPlayer = 1;
constexpr int kKuni = 1;    // castles 6..11
constexpr int kHead = 10;   // leads corps 0 in castle 6
constexpr int kOther = 2;   // a house in province 2 (castles 12..17)
constexpr int kOtherHead = 30;

// The player's house 1 (rank 2, 20 CP, 1000 in money, prestige 5) holds castles 6 and 7 of
// province 1: the head's corps 0 in castle 6; corps 1 (generals 11, 12, 13) and corps 2
// (general 14) in castle 7. House 2 holds castle 12 of province 2 with its head's corps 64.
// Every general's loyalty is 80, his stipend 20.
class PolicyWorld : public ::testing::Test {
protected:
    void SetUp() override;

    static DaimyoRecord& Player() { return world.daimyo[kPlayer]; }
    static DaimyoRecord& House(int h) { return world.daimyo[h]; }
    static KuniRecord& Kuni(int k = kKuni) { return world.kuni[k]; }
    static SiroRecord& Siro(int c) { return world.siro[c]; }
    static GundanRecord& Corps(int c) { return world.gundan[c]; }
    static BusyoRecord& General(int b) { return world.busyo[b]; }
    static ListEntry& Entry(int i) { return world.game.listEntries[i]; }
    static void SetRelation(int a, int b, int value);

    // The list buffer as the corps list of the current province fills it for `command`.
    static void FillCorps(int command);
    // The entry of record `id` in the list buffer, -1 none.
    static int EntryOf(int id);

    PolicyPort port;
};

}  // namespace policy_test
