// The battle script as the battle window's timer walks it: the codes handed out, the
// player's orders and assault pairing, and the same battle fought with and without a human
// side.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>

#include "battle/BattleEngine.h"
#include "core/HistoryRecord.h"
#include "core/World.h"
#include "tests/support/BattleSupport.h"
#include "tests/support/FixtureFiles.h"
#include "tests/support/FixtureWorld.h"
#include "tests/support/RecordingPort.h"

namespace {

using namespace battletest;

// House 1 (head 100 and two more corps) attacks castle 12 of house 2 (head 200 and a second
// corps) from castle 6.
class BattleScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        TwoHouses();
        fixture::WriteSenzyutu();
        fixture::PlaceCorps(65, 6, {101, 102});
        fixture::ListCorps(1, 65);
        fixture::PlaceCorps(71, 12, {201, 202});
        fixture::ListCorps(2, 71);
        world.game.difficulty = 1;
        world.kuni[2].troopQuality = 5;
        world.siro[12].level = 4;
        world.siro[12].levelMax = 10;
        world.siro[12].food = 60;
        world.daimyo[1].money = world.daimyo[2].money = 300;
        world.daimyo[1].rank = world.daimyo[2].rank = 2;
        const int soldiers[] = {100, 80, 60, 90, 70, 50};
        const int generals[] = {100, 101, 102, 200, 201, 202};
        for (int i = 0; i < 6; ++i) {
            BusyoRecord& b = world.busyo[generals[i]];
            b.soldiers = static_cast<uint16_t>(soldiers[i]);
            b.guns = static_cast<uint16_t>(soldiers[i] / 5);
            b.military = static_cast<uint8_t>(60 + 10 * i);
            b.intellect = static_cast<uint8_t>(90 - 10 * i);
        }
        world.random.Reseed(7);
    }
    // The codes handed out, one per step, until the battle closes.
    static std::vector<int32_t> Walk(Battle& b) {
        std::vector<int32_t> codes;
        b.Run([&] { codes.push_back(b.engine.Command().current); });
        return codes;
    }
    static std::string Hex(const std::vector<int32_t>& codes) {
        std::ostringstream out;
        for (int32_t c : codes) out << std::hex << static_cast<uint32_t>(c) << ' ';
        return out.str();
    }
    TempFolder temp;
};

TEST_F(BattleScriptTest, ADefenderWhoStaysInGoesStraightToTheSiege) {
    world.game.playerDaimyo = 2;
    March(6, 12, 2);
    Battle b(12);
    b.choices.sortie = [](const SortieQuestion& q) {
        EXPECT_TRUE(q.offered);
        return std::optional<int>(2);
    };
    const std::vector<int32_t> codes = Walk(b);
    ASSERT_GE(codes.size(), 12u);
    const std::vector<int32_t> head(codes.begin(), codes.begin() + 8);
    EXPECT_EQ(Hex(head), "0 2000000 4000000 5000000 6000000 8000000 8010000 8010001 ");
    EXPECT_EQ(Hex(std::vector<int32_t>(codes.end() - 4, codes.end())), "8020000 9000000 a000000 f000000 ");
    EXPECT_EQ(b.engine.State().weather, kEmpty);  // no field battle
}

TEST_F(BattleScriptTest, ThePlayersOrdersSuspendTheScriptUntilHeEndsThem) {
    world.game.playerDaimyo = 1;
    world.busyo[200].soldiers = 300;  // strong enough to come out
    March(6, 12, 2);
    Battle b(12);
    int halves = 0;
    std::vector<int32_t> during;
    b.choices.orders = [&](BattleEngine& e) {
        ++halves;
        during.push_back(e.Command().current);
        EXPECT_TRUE(e.Command().IsState(R5Command::kSuspended));
        e.StepKassen();  // a tick while suspended does nothing
        EXPECT_EQ(e.Command().current, -1);
        e.OnEndOrders();
    };
    std::vector<int32_t> codes;
    bool afterOrders = false;
    b.Run([&] {
        const int32_t code = b.engine.Command().current;
        if (afterOrders) {
            EXPECT_TRUE(code == StepCode(0x06, 0x01, 0x1100) || code == StepCode(0x06, 0x01, 0x2100)) << std::hex << code;
            afterOrders = false;
        }
        if (code == StepCode(0x71)) afterOrders = true;
        codes.push_back(code);
    });
    ASSERT_TRUE(b.engine.Closed());
    ASSERT_NE(b.engine.State().weather, kEmpty);  // a field battle was fought
    EXPECT_GT(halves, 0);
    for (int32_t c : during) EXPECT_EQ(c, StepCode(0x70));
    EXPECT_EQ(std::count(codes.begin(), codes.end(), StepCode(0x70)), halves);
}

TEST_F(BattleScriptTest, AssaultPairingHoldsTheScriptUntilEveryPlaceIsChosen) {
    world.game.playerDaimyo = 1;
    world.siro[12].food = 255;
    for (int b : {200, 201, 202}) world.busyo[b].soldiers = 10;  // too weak to come out
    March(6, 12, 2);
    Battle b(12);
    b.choices.siegeOrder = [](const SiegeOrderQuestion& q) {
        EXPECT_TRUE(q.enabled[kAssault]);
        return std::optional<int>(kAssault);
    };
    int polls = 0;
    b.choices.pick = [&](int place) {
        ++polls;
        if (polls % 2) return -1;           // not yet clicked
        return place == 0 ? 1 : 0;          // the second corps first
    };
    std::vector<int32_t> codes;
    b.Run([&] { codes.push_back(b.engine.Command().current); });
    ASSERT_TRUE(b.engine.Closed());
    auto pairing = std::find(codes.begin(), codes.end(), StepCode(0x80));
    ASSERT_NE(pairing, codes.end()) << Hex(codes);
    // The held code repeats until both places are chosen, each on its second poll.
    EXPECT_EQ(Hex({pairing, pairing + 6}), "80000000 80010000 80010000 80010000 80010000 8010002 ");
    EXPECT_FALSE(b.engine.Command().IsState(R5Command::kHeld));
    EXPECT_EQ(b.engine.State().assaultOrder[0], 1);
    EXPECT_EQ(b.engine.State().assaultOrder[1], 0);
}

// The tables as bytes, but for the player's soldier cache and the castles' relation marks,
// which only the player's view of a battle refreshes.
std::vector<unsigned char> Tables() {
    std::vector<unsigned char> bytes;
    auto add = [&](const void* at, size_t n) {
        const auto* p = static_cast<const unsigned char*>(at);
        bytes.insert(bytes.end(), p, p + n);
    };
    add(world.busyo, sizeof world.busyo);
    add(world.gundan, sizeof world.gundan);
    for (SiroRecord s : world.siro) {
        s.relMark = 0;
        add(&s, sizeof s);
    }
    for (DaimyoRecord d : world.daimyo) {
        d.soldiers = 0;
        add(&d, sizeof d);
    }
    return bytes;
}

// The battle state as an observer sees it, but for the mode and the grid as last drawn,
// which only a displayed battle keeps.
std::vector<unsigned char> SeenState(const BattleEngine& e) {
    KassenState k;
    std::memcpy(&k, &e.State(), sizeof k);
    k.mode = kModeComputer;
    std::memset(k.shadow, 0, sizeof k.shadow);
    const auto* p = reinterpret_cast<const unsigned char*>(&k);
    return {p, p + sizeof k};
}

// The same battle, from the same start, with and without the player as a side answered by
// the computer: the same draws and the same tables. The battle without a human side, which
// runs in one step, is seen by the observer at states the displayed one passes through step
// by step, each half-round and siege round among them.
TEST_F(BattleScriptTest, AHumanSideAnsweredByTheComputerFightsTheSameBattle) {
    for (int defenderSoldiers : {90, 400}) {
        SCOPED_TRACE(defenderSoldiers);
        SetUp();
        world.busyo[200].soldiers = static_cast<uint16_t>(defenderSoldiers);
        March(6, 12, 2);
        const Snapshot start;
        std::vector<std::pair<int, int>> computer, shown;
        std::vector<unsigned char> computerTables;
        std::vector<std::vector<unsigned char>> computerSeen, shownSeen;
        int halfRounds = 0, siegeRounds = 0;
        {
            DrawTrace trace;
            const StepWatch watch([&](const BattleEngine& e) { computerSeen.push_back(SeenState(e)); });
            Battle b(12);
            b.engine.StepKassen();
            EXPECT_TRUE(b.engine.Closed());
            computer = trace.draws;
            computerTables = Tables();
        }
        start.Restore();
        world.game.playerDaimyo = 1;
        world.random.Reseed(7);
        {
            DrawTrace trace;
            const StepWatch watch([&](const BattleEngine& e) {
                shownSeen.push_back(SeenState(e));
                const int32_t code = e.Command().current;
                halfRounds += code == StepCode(0x06, 0x01, 0x1000) || code == StepCode(0x06, 0x01, 0x2000);
                siegeRounds += code == StepCode(0x08, 0x01, 2);
            });
            Battle b(12);
            b.Run();
            EXPECT_TRUE(b.engine.Closed());
            shown = trace.draws;
        }
        EXPECT_EQ(computer, shown);
        // The nine codes, the two set-ups, the rounds.
        EXPECT_EQ(computerSeen.size(), 9u + (halfRounds > 0) + (siegeRounds > 0) + halfRounds + siegeRounds);
        auto at = shownSeen.begin();
        for (size_t i = 0; i < computerSeen.size(); ++i) {
            at = std::find(at, shownSeen.end(), computerSeen[i]);
            ASSERT_NE(at, shownSeen.end()) << "step " << i << " of " << computerSeen.size();
        }
        EXPECT_GT(computer.size(), 20u);
        EXPECT_TRUE(Tables() == computerTables);
    }
}

// The draws of a whole battle as text, "n:result" each.
std::string TraceText(const std::vector<std::pair<int, int>>& draws, size_t from, size_t count) {
    std::string text;
    for (size_t i = from; i < draws.size() && i < from + count; ++i)
        text += std::to_string(draws[i].first) + ":" + std::to_string(draws[i].second) + " ";
    return text;
}

uint64_t TraceHash(const std::vector<std::pair<int, int>>& draws) {
    uint64_t h = 1469598103934665603ull;
    for (auto [n, r] : draws) h = (h ^ static_cast<uint64_t>(n * 65536 + r)) * 1099511628211ull;
    return h;
}

// A field battle followed by a siege, and a siege alone, draw by draw. Any change in the
// order of the draws of a battle shows here.
TEST_F(BattleScriptTest, GoldenDrawTraces) {
    struct Case {
        const char* name;
        int defenderSoldiers;
        size_t draws;
        const char* head;
        uint64_t hash;
    } cases[] = {
        {"field and siege", 40, 236, "75:5 99:96 2:0 2:0 99:29 100:38 100:46 100:15 100:73 100:45 100:22 99:46 100:9 100:23 100:76 100:91 100:91 100:72 99:90 100:23 100:20 100:75 100:78 119:80 ", 17713229189858057937ull},
        {"siege", 10, 30, "75:5 100:97 100:32 100:22 100:29 100:38 100:46 100:15 100:73 100:45 100:22 100:46 100:9 100:23 100:76 100:91 100:91 100:72 100:91 100:23 100:20 100:75 100:78 100:67 ", 11228401386642867235ull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        for (int b : {200, 201, 202}) world.busyo[b].soldiers = static_cast<uint16_t>(c.defenderSoldiers);
        March(6, 12, 2);
        DrawTrace trace;
        Battle b(12);
        b.engine.StepKassen();
        ASSERT_TRUE(b.engine.Closed());
        EXPECT_EQ(b.engine.State().result, kResultDefenderBeaten);
        EXPECT_EQ(trace.draws.size(), c.draws);
        EXPECT_EQ(TraceText(trace.draws, 0, 24), c.head);
        EXPECT_EQ(TraceHash(trace.draws), c.hash);
    }
}

}  // namespace
