// The game-end and court-title checks: which ending ends the game, when, and who becomes
// regent or retired regent.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/World.h"
#include "ending/GameEndChecks.h"
#include "ending/GameEndHost.h"
#include "platform/text/Cp932.h"
#include "tests/support/FixtureWorld.h"
#include "tests/support/RecordingPort.h"

namespace {

// Logs the hooks of the checks as short strings in one list, so a test can compare both which
// hooks ran and their order. The types of the endings are also kept apart in `endings`, for tests
// that care only about which ending was chosen.
class RecordingHost : public GameEndHost {
public:
    void BeginChecks() override { calls.emplace_back("begin"); }
    void EndChecks() override { calls.emplace_back("end"); }
    // Only notes the length and returns at once, so the tests run without the delays.
    void Pause(int ms) override { calls.push_back("pause:" + std::to_string(ms)); }
    void PlayEnding(int type, bool gameOver) override {
        calls.push_back("ending:" + std::to_string(type) + (gameOver ? ":over" : ":regent"));
        endings.push_back(type);
    }
    // The answer comes from `playOn`, which a test sets before the checks run.
    bool AskPlayOn() override {
        calls.emplace_back("ask");
        return playOn;
    }
    void LeaveGame() override { calls.emplace_back("leave"); }
    // Empties the two lists but leaves `playOn` as the test set it.
    void Clear() {
        calls.clear();
        endings.clear();
    }
    std::vector<std::string> calls;
    std::vector<int> endings;
    bool playOn = true;
};

// The player's house 0 (head 10) holds castle 0 with corps 0; house 1 (head 20) holds the
// castles of province 33 (198..203); house 2 (head 30) castle 20. Province 33 yields 12000.
class GameEndTest : public ::testing::Test {
protected:
    // Some tests call this again to start a further case from fresh tables. It touches only the
    // tables: `host` and `port` keep what they recorded, so such a test clears them itself where
    // it compares their lists.
    void SetUp() override {
        fixture::ResetAll();
        fixture::BuildEmptyMap();
        fixture::MakeHouse(0, 10, 0, 0);
        fixture::MakeHouse(1, 20, 198, 64);
        fixture::MakeHouse(2, 30, 20, 70);
        for (int s = 199; s <= 203; ++s) world.siro[s].owner = 1;
        world.kuni[33].koku = 12000;
        GameBlock& g = world.game;
        g.playerDaimyo = 0;
        g.gameRunning = g.gameStarted = 1;
        // Season 1 of 1580 is far from the end year 1600, so the time limit stays out of every
        // test that does not move the date.
        g.season = 1;
        g.year = 1580;
        g.endYear = 1600;
        // With these two values house 1 just meets the regent conditions: its province gives 12000
        // and its prestige 500 x 18 = 9000, together 21000 against the 20000 it must pass. A small
        // change to one value is then enough to make a condition fail.
        world.daimyo[1].rank = 5;
        world.daimyo[1].prestige = 18;
    }
    // House 1 becomes the player's.
    void PlayerIsHouse1() {
        // House 2 keeps castle 20, so taking over castle 0 does not unify the country and the
        // checks go on to the court titles.
        world.game.playerDaimyo = 1;
        world.daimyo[0].head = -1;
        world.siro[0].owner = 1;
    }
    bool Run() { return RunGameEndChecks(host); }
    bool Running() const { return world.game.gameRunning == 1; }
    RecordingPort port;
    RecordingHost host;
};

TEST_F(GameEndTest, NothingWhileNoGameRuns) {
    world.game.gameRunning = 0;
    EXPECT_FALSE(Run());
    // Not even "begin" is recorded: the checks turn back before they touch the host.
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(GameEndTest, AHouseWithoutCorpsIsDestroyedOnce) {
    // No corps left, and every castle is the player's: the destruction ends the game alone.
    world.daimyo[0].gundan[0] = -1;
    for (SiroRecord& s : world.siro) s.owner = 0;
    world.game.mapHold = 2;
    EXPECT_TRUE(Run());
    EXPECT_EQ(host.endings, (std::vector<int>{kEndingDestroyed}));
    EXPECT_FALSE(Running());
    EXPECT_EQ(world.game.gameStarted, 0);
    EXPECT_EQ(world.game.mapHold, 0);
    EXPECT_EQ(host.calls.back(), "leave");
    // A search from position 0 backwards can match only at the very start, so a result of 0 means
    // that the message begins with this text, whatever follows it.
    EXPECT_EQ(std::string(world.game.message).rfind("Fam   ", 0), 0u);
}

TEST_F(GameEndTest, AGameOfComputerHousesAloneIsNeverLost) {
    world.game.playerDaimyo = kNone8;
    EXPECT_FALSE(Run());
    EXPECT_TRUE(Running());
    EXPECT_TRUE(host.endings.empty());
}

TEST_F(GameEndTest, AHouseWithCorpsButNoCastleLivesOn) {
    world.siro[0].owner = kNone8;
    EXPECT_FALSE(Run());
    EXPECT_TRUE(Running());
    EXPECT_TRUE(host.endings.empty());
    // Both hooks and nothing between them: the checks ran through to their end without a pause or
    // an ending.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"begin", "end"}));
}

TEST_F(GameEndTest, UnificationCountsSubordinatesButNotAllies) {
    struct Case {
        const char* name;
        int kind;
        bool independentCastle;
        bool unified;
    } cases[] = {
        {"every other castle a subordinate's", 1, false, true},
        {"an ally's castle", 0, false, false},
        {"an independent castle", 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A unified case leaves the game stopped, and the next one would then return before any
        // check; this sets it running again.
        SetUp();
        // House 1 loses its province here as well, so no court title can add calls of its own.
        // Castle 0 goes back to the player below, and the partner entry alone decides whether
        // house 2's castles count as his.
        for (SiroRecord& s : world.siro) s.owner = 2;
        world.siro[0].owner = 0;
        if (c.independentCastle) world.siro[300].owner = kNone8;
        world.daimyo[0].partner[3] = 2;
        world.daimyo[0].partnerKind[3] = static_cast<uint8_t>(c.kind);
        host.Clear();
        EXPECT_EQ(Run(), c.unified);
        EXPECT_EQ(host.endings, c.unified ? std::vector<int>{kEndingUnified} : std::vector<int>{});
    }
}

// The limit is season 3 of the year before `endYear` or later: with 1600 as the end year, 3/1599
// ends the game and so does 3/1600, while 2/1599 is a season early and 3/1598 a year early.
TEST_F(GameEndTest, TheTimeLimitIsTheWinterBeforeTheEndYear) {
    struct Case {
        int season, year;
        bool ends;
    } cases[] = {{3, 1599, true}, {2, 1599, false}, {3, 1598, false}, {3, 1600, true}};
    for (const Case& c : cases) {
        SetUp();
        host.Clear();
        world.game.season = static_cast<uint8_t>(c.season);
        world.game.year = static_cast<int16_t>(c.year);
        EXPECT_EQ(Run(), c.ends) << c.season << "/" << c.year;
        EXPECT_EQ(host.endings, c.ends ? std::vector<int>{kEndingTimeLimit} : std::vector<int>{});
    }
}

// Each case starts from a house 1 that meets all six and changes what one condition reads. For the
// rival, house 2 gets the whole of province 3: 4001 x 3 = 12003 is more than house 1's 12000 and
// fails, while 4000 x 3 = 12000 is exactly a third and still passes.
TEST_F(GameEndTest, TheSixRegentConditions) {
    struct Case {
        const char* name;
        std::function<void()> change;
        bool meets;
    } cases[] = {
        {"all six", [] {}, true},
        {"less than 80 percent of the capital's province", [] { world.siro[199].owner = 2; }, false},
        {"a great castle never built up", [] { world.siro[200].levelMax = 30; world.siro[200].level = 29; }, false},
        {"a great castle built up", [] { world.siro[200].levelMax = 30; world.siro[200].level = 30; }, true},
        {"prestige 17", [] { world.daimyo[1].prestige = 17; }, false},
        {"rank 4", [] { world.daimyo[1].rank = 4; }, false},
        {"strength and prestige at 20000", [] { world.kuni[33].koku = 11000; }, false},
        {"a rival of more than a third", [] { world.kuni[3].koku = 4001; for (int s = 18; s <= 23; ++s) world.siro[s].owner = 2; }, false},
        {"a rival of a third", [] { world.kuni[3].koku = 4000; for (int s = 18; s <= 23; ++s) world.siro[s].owner = 2; }, true},
        {"a subordinate's strength counts", [] {
             // House 1 alone would reach 10000 + 9000 = 19000 and fail; the 1001 of its
             // subordinate lifts it to 20001, one above the limit.
             world.kuni[33].koku = 10000;
             world.kuni[4].koku = 1001;
             for (int s = 24; s <= 29; ++s) world.siro[s].owner = 2;
             world.siro[20].owner = 2;
             world.daimyo[1].partner[0] = 2;
             world.daimyo[1].partnerKind[0] = 1;
         }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.change();
        EXPECT_EQ(MeetsRegentConditions(1), c.meets);
    }
}

TEST_F(GameEndTest, TheCourtEnvoyBlinksThePlayersProvincesThreeTimes) {
    PlayerIsHouse1();
    Run();
    const std::vector<std::string> expected = {
        "map:1:1", "message:" + std::string(u8"朝廷から特別な使者が来ました"_sj), "wave:0",
    };
    // The ranges below read the first eleven calls, so a shorter list must stop the test here.
    // Calls after them belong to what follows the envoy and are not compared.
    ASSERT_GE(port.calls.size(), 11u);
    EXPECT_EQ(std::vector<std::string>(port.calls.begin(), port.calls.begin() + 3), expected);
    EXPECT_EQ(std::vector<std::string>(port.calls.begin() + 3, port.calls.begin() + 11),
              (std::vector<std::string>{"map:1:3", "map:1:1", "map:1:3", "map:1:1", "map:1:3", "map:1:1", "message:", "map:1:3"}));
    const std::vector<std::string> pauses = {"pause:400", "pause:100", "pause:400", "pause:100", "pause:400", "pause:100", "pause:1000"};
    // Entry 0 is "begin", so the seven pauses start at 1: three times 400 and 100, then 1000, in
    // all 2500 ms.
    EXPECT_EQ(std::vector<std::string>(host.calls.begin() + 1, host.calls.begin() + 8), pauses);
}

TEST_F(GameEndTest, ThePlayerIsOfferedTheRegencyOnce) {
    PlayerIsHouse1();
    // False although an ending was played: the regent's ending does not end the game when the
    // player chooses to go on.
    EXPECT_FALSE(Run());
    EXPECT_EQ(world.daimyo[1].title, 39);
    EXPECT_EQ(world.game.kanpakuOfferDone, 1);
    EXPECT_EQ(host.endings, (std::vector<int>{kEndingRegent}));
    EXPECT_NE(std::find(host.calls.begin(), host.calls.end(), "ending:0:regent"), host.calls.end());
    EXPECT_TRUE(Running());
    host.Clear();
    // Takes the title away so that holding it cannot be what prevents a second offer;
    // `kanpakuOfferDone` is still 1 from the first run.
    world.daimyo[1].title = kNone8;
    Run();
    EXPECT_TRUE(host.endings.empty());
    EXPECT_EQ(world.daimyo[1].title, kNone8);
}

TEST_F(GameEndTest, DecliningToPlayOnEndsWithTheChronicle) {
    PlayerIsHouse1();
    host.playOn = false;
    world.game.mapHold = 2;
    EXPECT_TRUE(Run());
    EXPECT_EQ(host.endings, (std::vector<int>{kEndingRegent, kEndingChronicle}));
    EXPECT_FALSE(Running());
    // Unlike the destruction of the house, this way out leaves `mapHold` as it was.
    EXPECT_EQ(world.game.mapHold, 2);
    EXPECT_EQ(world.game.kanpakuOfferDone, 1);
    EXPECT_EQ(host.calls.back(), "leave");
}

TEST_F(GameEndTest, RivalsBecomeRegentOnlyWithATitle) {
    world.daimyo[1].title = kNone8;
    Run();
    EXPECT_EQ(world.daimyo[1].title, kNone8);
    // Nothing else differs from the run above, so the title held beforehand is what lets the rival
    // rise to 39.
    world.daimyo[1].title = 38;
    port.calls.clear();
    host.Clear();
    Run();
    EXPECT_EQ(world.daimyo[1].title, 39);
    ASSERT_EQ(port.calls.size(), 5u);
    EXPECT_EQ(port.calls[0], "map:1:1");
    EXPECT_EQ(port.calls[2], "wave:0");
    EXPECT_EQ(port.calls[3], "message:");
    EXPECT_EQ(port.calls[4], "map:0:3");
    // A rival's rise is only announced: one pause of five seconds, with no blinking, no ending and
    // no question.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"begin", "pause:5000", "end"}));
}

TEST_F(GameEndTest, TheRetiredRegent) {
    world.daimyo[1].title = 39;
    world.kuni[33].koku = 16001;  // 16001 + 500 x 18 > 25000
    Run();
    EXPECT_EQ(world.daimyo[1].title, 40);
    EXPECT_NE(std::find(port.calls.begin(), port.calls.end(), "daim"), port.calls.end());
    // A sect follower in any garrison stops it.
    SetUp();
    world.daimyo[1].title = 39;
    world.kuni[33].koku = 16001;
    // Castle 300 is not one of house 1's, so the follower counts wherever he stands, even though
    // the strength is enough as above.
    fixture::PlaceCorps(320, 300, {400});
    world.busyo[400].status = 9;
    Run();
    EXPECT_EQ(world.daimyo[1].title, 39);
    // Not strong enough.
    SetUp();
    world.daimyo[1].title = 39;
    // 16000 + 9000 is exactly 25000, and the sum has to be more than that.
    world.kuni[33].koku = 16000;
    Run();
    EXPECT_EQ(world.daimyo[1].title, 39);
}

}  // namespace
