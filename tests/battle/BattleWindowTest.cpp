// Whole battles through the battle windows: every question answered by pressing buttons and
// clicking, the units ordered by clicks on the battle window. Each ends exactly as the same
// choices given straight to the engine.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "battle/BattlePalette.h"
#include "core/DataCheck.h"
#include "core/RuleHelpers.h"
#include "core/World.h"
#include "platform/headless/Headless.h"
#include "tests/support/BattleSupport.h"
#include "tests/support/BattleWindowSupport.h"

namespace {

using namespace battletest;

struct Attack {
    int from, target;
    uint16_t seed;
};

// Attacks of one house on a defended castle of another.
std::vector<std::pair<int, int>> DefendedAttacks() {
    std::vector<std::pair<int, int>> found;
    for (int s = 0; s < kSiroCount; ++s) {
        const SiroRecord& c = world.siro[s];
        if (c.owner >= kDaimyoCount || c.gundan[0] == -1) continue;
        for (uint16_t link : c.link) {
            const int t = SiroLinkTarget(link);
            if (t < 0 || t >= kSiroCount || world.siro[t].owner == c.owner || world.siro[t].owner >= kDaimyoCount) continue;
            if (world.siro[t].gundan[0] != -1) found.emplace_back(s, t);
        }
    }
    return found;
}

// The garrison corps of `from` and, to fill the attacker list, the corps of the same house
// with the most generals from its other castles march on `target`.
int MarchHouse(int from, int target) {
    int n = March(from, target, 3);
    const int house = world.siro[from].owner;
    while (n < 3) {
        int best = -1, most = 0;
        for (int s = 0; s < kSiroCount; ++s) {
            if (s == from || world.siro[s].owner != house) continue;
            for (const int16_t c : world.siro[s].gundan) {
                if (c < 0) continue;
                int generals = 0;
                for (const int16_t g : world.gundan[c].busyo) generals += g >= 0;
                if (generals > most) most = generals, best = s;
            }
        }
        if (best < 0 || March(best, target, 1) == 0) break;
        ++n;
    }
    return n;
}

class BattleWindows : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFieldPictures();
        start_ = std::make_unique<Snapshot>();
    }
    void TearDown() override { headless::Reset(); }

    // Sets the battle up from the start: the player is the attacker's or the defender's house.
    void Prepare(const Attack& a, bool playerDefends) {
        start_->Restore();
        world.game.playerDaimyo = world.siro[playerDefends ? a.target : a.from].owner;
        world.random.Reseed(a.seed);
        ASSERT_GT(MarchHouse(a.from, a.target), 0);
    }

    // The first attack whose scripted run shows what `wanted` asks for.
    bool Find(bool playerDefends, const BattlePlan& base, const std::function<bool(const BattlePlan&)>& wanted, Attack& found) {
        const auto all = DefendedAttacks();
        for (size_t i = 0; i < all.size(); ++i)
            for (uint16_t seed = 1; seed <= 40; ++seed) {
                const Attack a{all[i].first, all[i].second, static_cast<uint16_t>(seed * 977)};
                Prepare(a, playerDefends);
                BattlePlan plan = base;
                Battle b(a.target);
                RunScripted(b, plan);
                if (wanted(plan)) {
                    found = a;
                    return true;
                }
            }
        return false;
    }

    // The battle played through the windows and straight into the engine: both end alike.
    void PlayBothWays(const Attack& a, bool playerDefends, const BattlePlan& base) {
        Prepare(a, playerDefends);
        BattlePlan scripted = base;
        {
            Battle b(a.target);
            RunScripted(b, scripted);
            ASSERT_TRUE(b.engine.Closed());
            expected_ = EndState(b.engine.State());
        }
        Prepare(a, playerDefends);
        BattlePlan played = base;
        WindowPlayer player(played);
        BattlePalette frame(nullptr, a.target);
        headless::AnswerWindow([&](TWindow& w) { return &w == &frame; }, [&](TWindow&) { player.Drive(frame); });
        EXPECT_EQ(frame.Execute(), 0);
        ASSERT_TRUE(frame.Client().Engine().Closed());
        const std::vector<unsigned char> got = EndState(frame.Client().Engine().State());
        ASSERT_EQ(got.size(), expected_.size());
        size_t first = 0;
        while (first < got.size() && got[first] == expected_[first]) ++first;
        EXPECT_EQ(first, got.size()) << "the runs part at byte " << first;
        // The windows were asked what the engine asked.
        const auto& s = scripted.seen;
        const auto& p = played.seen;
        for (auto [a1, b1, what] : {std::tuple{s.formations, p.formations, "formations"}, {s.orders, p.orders, "orders"},
                                    {s.targets, p.targets, "targets"}, {s.exchanges, p.exchanges, "exchanges"},
                                    {s.reserves, p.reserves, "reserves"}, {s.infos, p.infos, "infos"},
                                    {s.sorties, p.sorties, "sorties"}, {s.retreatChoices, p.retreatChoices, "retreat choices"},
                                    {s.withdrawals, p.withdrawals, "withdrawals"}, {s.siegeOrders, p.siegeOrders, "siege orders"},
                                    {s.pairings, p.pairings, "pairings"}, {s.surrenders, p.surrenders, "surrenders"}})
            EXPECT_EQ(a1, b1) << what;
        EXPECT_GT(player.informs, 0);
        EXPECT_GT(player.waits, 0);
        EXPECT_EQ(RunDataCheck(nullptr), 0);
        EXPECT_EQ(ListsProblem(), "");
    }

    Scenario scenario_;
    SharedPaletteGuard palette_;
    std::unique_ptr<Snapshot> start_;
    std::vector<unsigned char> expected_;
};

// On the generated scenarios an attacker strong enough to keep a reserve seldom meets
// defenders who come out and then lose the castle to a surrender as well: the field and the
// surrender are shown by two attacks.
TEST_F(BattleWindows, AttacksPlayedThroughTheWindowsEndAsTheScriptedRuns) {
    const BattlePlan plan;
    const struct {
        const char* what;
        std::function<bool(const BattlePlan&)> wanted;
    } cases[] = {
        {"deployment, orders, targets, an exchange, a reserve, an enemy looked at, then the assault pairing",
         [](const BattlePlan& p) {
             const auto& s = p.seen;
             return s.formations && s.targets && s.exchanges && s.reserves && s.infos && s.pairings;
         }},
        {"the assault pairing and a surrendered corps", [](const BattlePlan& p) { return p.seen.pairings && p.seen.surrenders; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Attack a{};
        ASSERT_TRUE(Find(false, plan, c.wanted, a)) << "no attack of the scenario shows " << c.what;
        PlayBothWays(a, false, plan);
    }
}

TEST_F(BattleWindows, ADefencePlayedThroughTheWindowsEndsAsTheScriptedRun) {
    const BattlePlan plan;
    Attack a{};
    ASSERT_TRUE(Find(true, plan, [](const BattlePlan& p) { return p.seen.sorties && p.seen.formations && p.seen.withdrawals; }, a))
        << "no defence of the scenario comes out and withdraws";
    PlayBothWays(a, true, plan);
}

}  // namespace
