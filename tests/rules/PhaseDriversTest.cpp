// The drivers of the armaments, policy and operations phases walked through the main script:
// the houses in turn order, the computer houses announced, the player's turn with its resets,
// the houses that take no turn, and the resume after a load.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "core/NameFormat.h"
#include "core/R5Command.h"
#include "core/RuleHelpers.h"
#include "core/World.h"
#include "platform/text/Cp932.h"
#include "rules/CommandTables.h"
#include "rules/PhaseDrivers.h"
#include "tests/rules/RulesFixture.h"
#include "tests/support/FixtureFiles.h"
#include "tests/support/FixtureWorld.h"
#include "tests/support/TempFolder.h"

namespace {

// A port with a player: the player's turn records its three steps.
class PlayerPort : public rules_test::CommandPort {
public:
    bool HasPlayer() const override { return player; }
    void BeginPlayerInput() override { calls.emplace_back("input:begin"); }
    void WaitPlayerInput() override { calls.emplace_back("input:wait"); }
    void EndPlayerInput() override { calls.emplace_back("input:end"); }
    bool player = true;
};

struct PhaseOf {
    uint32_t major;
    int before;
    const char* thinking;
    void (*step)(R5Command&);
};
const PhaseOf kPhases[] = {
    {0x05, 1, u8"%8s家の軍備思考中"_sj, ArmamentPhaseStep},
    {0x06, 2, u8"%8s家の政略思考中"_sj, PolicyPhaseStep},
    {0x07, 3, u8"%8s家の作戦思考中"_sj, OperationPhaseStep},
};

std::string Thinking(const PhaseOf& phase, int house) {
    char line[64];
    std::snprintf(line, sizeof line, phase.thinking, DaimyoName(house).c_str());
    return line;
}

class PhaseDriversTest : public ::testing::Test {
protected:
    // Houses 0 (the player) to 4 alive, each head leading one corps in a castle of its own
    // province; the turn order 3, 1, 0, 2, 4, then the extinct houses 5..60.
    void SetUp() override {
        fixture::ResetAll();
        fixture::BuildEmptyMap();
        for (int h = 0; h < 5; ++h) {
            const std::string family = "Ie" + std::to_string(h) + "   ";
            fixture::SetGeneral(100 + h, family.c_str(), "Tono  ");
            fixture::MakeHouse(h, 100 + h, 6 * (h + 1), h == 0 ? 0 : 64 + h);
        }
        GameBlock& g = world.game;
        const int order[] = {3, 1, 0, 2, 4};
        for (int i = 0; i < 5; ++i) g.turnOrder[i] = static_cast<uint8_t>(order[i]);
        for (int i = 5; i < kDaimyoCount; ++i) g.turnOrder[i] = static_cast<uint8_t>(i);
        g.playerDaimyo = 0;
        g.gameRunning = 1;
        g.resumed = 1;
        fixture::WriteSenzyutu();
    }

    // Runs the script from the phase's head until `stop` holds after a step or the next
    // data check is reached; answers the codes run.
    std::vector<int32_t> Run(const PhaseOf& phase, const std::function<bool()>& stop = [] { return false; }) {
        std::vector<int32_t> codes;
        command.Reset();
        command.Seek(StepCode(phase.major));
        for (int n = 0; n < 2000; ++n) {
            command.Step();
            const int32_t code = command.current;
            codes.push_back(code);
            const uint32_t major = static_cast<uint32_t>(code) >> 24;
            if (major == 0x03) break;
            if (major == phase.major) phase.step(command);
            if (stop()) break;
        }
        return codes;
    }
    std::vector<std::string> Messages() const { return port.Messages(); }

    TempFolder folder_;
    PlayerPort port;
    MainCommand command;
};

TEST_F(PhaseDriversTest, EveryLivingHouseTakesItsTurnInOrderAndThePlayerHisOwn) {
    for (const PhaseOf& phase : kPhases) {
        SCOPED_TRACE(phase.major);
        world.game.phase = static_cast<uint8_t>(phase.before);
        port.calls.clear();
        const std::vector<int32_t> codes = Run(phase);
        EXPECT_EQ(world.game.phase, phase.before + 1);
        EXPECT_EQ(Messages(), (std::vector<std::string>{Thinking(phase, 3), Thinking(phase, 1), Thinking(phase, 2),
                                                        Thinking(phase, 4)}));
        // The player's turn ran its three steps once, between houses 1 and 2.
        EXPECT_EQ(std::count(port.calls.begin(), port.calls.end(), "input:begin"), 1);
        const auto at = [&](const std::string& c) { return std::find(port.calls.begin(), port.calls.end(), c) - port.calls.begin(); };
        EXPECT_LT(at("message:" + Thinking(phase, 1)), at("input:begin"));
        EXPECT_LT(at("input:begin"), at("input:wait"));
        EXPECT_LT(at("input:end"), at("message:" + Thinking(phase, 2)));
        EXPECT_TRUE(port.Saw("map:0:0"));  // the player's garrisons marked
        EXPECT_TRUE(port.Saw("map:3:1"));  // a computer house by its control
        EXPECT_EQ(world.game.currentKuni, 1);
        // The extinct tail ends the phase without the closing message.
        EXPECT_EQ(codes.back(), StepCode(0x03));
        EXPECT_NE(port.calls.back(), "message:");
    }
}

TEST_F(PhaseDriversTest, EachHeadRunsOnlyAfterItsPredecessorAndTheArmamentsTuneAlwaysPlays) {
    for (const PhaseOf& phase : kPhases) {
        SCOPED_TRACE(phase.major);
        world.game.phase = static_cast<uint8_t>(phase.before + 1);  // already past it
        port.calls.clear();
        const std::vector<int32_t> codes = Run(phase);
        EXPECT_EQ(codes, (std::vector<int32_t>{StepCode(phase.major), StepCode(0x03)}));
        EXPECT_EQ(world.game.phase, phase.before + 1);
        EXPECT_EQ(port.Saw("midi:" + std::to_string(2 + world.daimyo[0].rank)), phase.major == 0x05);
    }
    world.game.gameRunning = 0;
    world.game.phase = 1;
    port.calls.clear();
    EXPECT_EQ(Run(kPhases[0]), (std::vector<int32_t>{StepCode(0x05), StepCode(0x03)}));
    EXPECT_TRUE(port.calls.empty());
}

TEST_F(PhaseDriversTest, AComputerHousesTurnGoesOnAtItsEndOrAtItsDisplaySteps) {
    for (const PhaseOf& phase : kPhases) {
        SCOPED_TRACE(phase.major);
        world.game.phase = static_cast<uint8_t>(phase.before);
        const std::vector<int32_t> codes = Run(phase, [&] { return command.current == StepCode(phase.major, 3); });
        // Head, house 3, its turn, then straight to its end (or to the display entry before it).
        std::vector<int32_t> expected = {StepCode(phase.major), StepCode(phase.major, 1), StepCode(phase.major, 2)};
        if (phase.major != 0x05) expected.push_back(StepCode(0xF0));
        expected.push_back(StepCode(phase.major, 3));
        EXPECT_EQ(codes, expected);
    }
}

TEST_F(PhaseDriversTest, HousesWithoutAHeadInACorpsTakeNoTurnAndShowNothing) {
    world.busyo[101].gundan = -1;  // house 1's head serves nowhere
    world.daimyo[2].head = -1;     // house 2 is gone
    world.game.phase = 1;
    const std::vector<int32_t> codes = Run(kPhases[0]);
    EXPECT_EQ(Messages(), (std::vector<std::string>{Thinking(kPhases[0], 3), Thinking(kPhases[0], 4)}));
    EXPECT_TRUE(port.Saw("input:begin"));
    // A house that takes no turn is passed over within the tick of the next house: the next
    // house entry runs for 3, for 1 and the player, for 2 and 4, and for the extinct tail.
    EXPECT_EQ(std::count(codes.begin(), codes.end(), StepCode(0x05, 1)), 4);
}

TEST_F(PhaseDriversTest, APlayerWhoseHeadServesInNoCorpsHasNoTurnAndNothingIsReadForHim) {
    world.busyo[100].gundan = -1;
    world.game.phase = 2;
    world.game.resumed = 0;  // even on resuming
    Run(kPhases[1]);
    EXPECT_FALSE(port.Saw("input:begin"));
    EXPECT_EQ(Messages(), (std::vector<std::string>{Thinking(kPhases[1], 2), Thinking(kPhases[1], 4)}));
    EXPECT_EQ(world.game.resumed, 1);
}

TEST_F(PhaseDriversTest, ResumingAtThePlayersTurnSkipsTheHousesBeforeHimAndKeepsHisTurnAsSaved) {
    for (const PhaseOf& phase : kPhases) {
        SCOPED_TRACE(phase.major);
        SetUp();
        world.game.phase = static_cast<uint8_t>(phase.before);
        world.game.resumed = 0;
        // Marks of the saved turn.
        world.kuni[1].recruitable = 77;
        world.kuni[1].floodWorkDone = 1;
        world.siro[6].phaseMarkA = 2;
        world.gundan[0].flags = 1;
        const uint64_t draws = world.random.draws;
        port.calls.clear();
        Run(phase, [&] { return port.Saw("input:begin"); });
        EXPECT_TRUE(Messages().empty());  // houses 3 and 1 took no turn
        EXPECT_EQ(world.game.resumed, 1);
        EXPECT_EQ(world.kuni[1].recruitable, 77);
        EXPECT_EQ(world.kuni[1].floodWorkDone, 1);
        EXPECT_EQ(world.siro[6].phaseMarkA, 2);
        EXPECT_EQ(world.gundan[0].flags, 1);
        EXPECT_EQ(world.random.draws, draws);
        // The house after the player's takes its turn as usual.
        for (int n = 0; n < 10 && Messages().empty(); ++n) {
            command.Step();
            if ((static_cast<uint32_t>(command.current) >> 24) == phase.major) phase.step(command);
        }
        EXPECT_EQ(Messages(), std::vector<std::string>{Thinking(phase, 2)});
    }
}

TEST_F(PhaseDriversTest, ATurnOrderWithoutThePlayerOrOutOfRangeIsWalkedSafely) {
    GameBlock& g = world.game;
    g.turnOrder[2] = 200;  // out of range: no house
    g.phase = 2;
    g.resumed = 0;
    // The player is nowhere in the order: the resume gives up and the houses act.
    Run(kPhases[1]);
    EXPECT_EQ(g.resumed, 1);
    EXPECT_FALSE(port.Saw("input:begin"));
    EXPECT_EQ(Messages(), (std::vector<std::string>{Thinking(kPhases[1], 3), Thinking(kPhases[1], 1),
                                                    Thinking(kPhases[1], 2), Thinking(kPhases[1], 4)}));
}

TEST_F(PhaseDriversTest, WithoutAPlayerTheComputerPlaysThePlayersHouse) {
    port.player = false;
    world.game.phase = 1;
    Run(kPhases[0]);
    EXPECT_FALSE(port.Saw("input:begin"));
    EXPECT_EQ(Messages(), (std::vector<std::string>{Thinking(kPhases[0], 3), Thinking(kPhases[0], 1),
                                                    Thinking(kPhases[0], 0), Thinking(kPhases[0], 2),
                                                    Thinking(kPhases[0], 4)}));
}

TEST_F(PhaseDriversTest, TheArmamentsResetDrawsOncePerProvinceAndTouchesOnlyThePlayers) {
    world.kuni[1].koku = 4000;
    world.kuni[1].people = 90;
    world.kuni[1].recruited = 1;
    world.kuni[1].gunLevel = 4;
    world.kuni[2].recruitable = 55;  // house 1's province: the player holds nothing there
    world.siro[6].phaseMarkA = world.siro[6].phaseMarkB = 1;
    world.siro[12].phaseMarkA = 1;
    world.gundan[0].flags = 1 | 0x80;
    world.gundan[65].flags = 1;
    world.daimyo[0].mobilizeDone = 1;
    rules_test::DrawLog log;
    ResetArmamentTurn();
    EXPECT_EQ(log.Bounds(), std::vector<int>(kKuniCount, 50));
    // Province 1: c x koku x (50 + r) x people / 1000000 in 32 bits, r the second draw.
    const uint32_t c = static_cast<uint32_t>(KuniControl(1, 0));
    const uint32_t r = static_cast<uint32_t>(log.draws[1].second);
    EXPECT_EQ(world.kuni[1].recruitable, static_cast<uint16_t>(c * 4000u * (50 + r) * 90u / 1000000u));
    EXPECT_EQ(world.kuni[1].recruited, 0);
    EXPECT_EQ(world.kuni[1].gunsForSale, GunRow(4).guns);
    EXPECT_EQ(world.kuni[2].recruitable, 0);
    EXPECT_EQ(world.siro[6].phaseMarkA + world.siro[6].phaseMarkB, 0);
    EXPECT_EQ(world.siro[12].phaseMarkA, 1);  // another house's castle
    EXPECT_EQ(world.gundan[0].flags, 0x80);   // only the acted bit
    EXPECT_EQ(world.gundan[65].flags, 1);
    EXPECT_EQ(world.daimyo[0].mobilizeDone, 0);
    EXPECT_EQ(world.siro[6].relMark, 0);      // the relation marks drawn for the player
    EXPECT_EQ(world.siro[12].relMark, 1);
}

TEST_F(PhaseDriversTest, WhenThePlayerGoesFirstTheHousesAfterHimSeeHisReset) {
    GameBlock& g = world.game;
    std::rotate(g.turnOrder, g.turnOrder + 2, g.turnOrder + 3);  // 0, 3, 1, 2, 4
    g.phase = 2;
    for (DaimyoRecord& d : world.daimyo) d.diplomacyDone = 1;
    bool seenByHouse3 = false;
    Run(kPhases[1], [&] {
        if (g.currentDaimyo == 3 && command.current == StepCode(0x06, 2)) seenByHouse3 = world.daimyo[3].diplomacyDone == 0;
        return false;
    });
    EXPECT_EQ(g.turnOrder[0], 0);
    EXPECT_TRUE(seenByHouse3);
}

}  // namespace
