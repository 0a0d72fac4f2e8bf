// Random battles on the generated scenarios under the sanitizers: the battle state sound
// after every step, the tables consistent after every battle, and no general richer in
// soldiers or guns than he went in. VESKA_SOAK=1 runs the long variant.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "battle/BattlePhase.h"
#include "battle/BattleRules.h"
#include "core/DataCheck.h"
#include "core/RuleHelpers.h"
#include "core/World.h"
#include "tests/support/BattleSupport.h"

namespace {

using namespace battletest;

// Only the first character counts: unset, empty or anything beginning with 0 gives the short run,
// and any other value the long one.
bool LongSoak() {
    const char* v = std::getenv("VESKA_SOAK");
    return v && *v && *v != '0';
}

// A player who clicks his units at random, chooses random orders and targets, now and then
// sends a reserve out or ends his orders early.
void RandomPlayer(ScriptedChoices& c, std::mt19937& rng) {
    // The callbacks hold the generator by reference, so it must outlive the choices. The pending
    // flag is read again before each try, because a click or a reserve may already have closed the
    // orders.
    c.orders = [&rng](BattleEngine& e) {
        KassenState& k = e.State();
        for (int tries = 0; tries < 8 && k.ordersPending; ++tries) {
            const int p = static_cast<int>(rng() % 6);
            if (rng() % 6 == 0) {
                // Position and second argument are drawn without looking at the board, so requests
                // that make no sense reach the engine too.
                e.OnDeployReserve(p, static_cast<int>(rng() % 12));
                continue;
            }
            if (k.positions[0][p].unit != kEmpty) e.OnUnitClick(p);
            else if (k.positions[1][p].unit != kEmpty && p < 5) e.OnUnitClick(128 + p);
        }
        // Eight tries may leave orders open, and the script stays suspended until they are ended.
        if (k.ordersPending) e.OnEndOrders();
    };
    c.unitOrder = [&rng](const UnitQuestion& q) {
        // The draw runs from -1 to 5. A disabled order becomes -1 instead of being drawn again.
        const int o = static_cast<int>(rng() % 7) - 1;
        return o >= 0 && !q.disabled[o] ? o : -1;
    };
    c.target = [&rng](const uint8_t (&map)[6][8]) {
        // Cells count down the columns: cell 13 is row 1, column 2. Each cell marked 4 or 10 is
        // taken with an even chance, so early ones are favoured, and -1 comes back when all are
        // passed over.
        for (int cell = 0; cell < 48; ++cell)
            if ((map[cell % 6][cell / 6] == 4 || map[cell % 6][cell / 6] == 10) && rng() % 2) return cell;
        return -1;
    };
    c.sortie = [&rng](const SortieQuestion&) { return std::optional<int>(1 + static_cast<int>(rng() % 2)); };
    // The answer, -1 to 3, is not checked against the orders the question enables.
    c.siegeOrder = [&rng](const SiegeOrderQuestion&) { return std::optional<int>(static_cast<int>(rng() % 5) - 1); };
    c.pick = [&rng](int) { return static_cast<int>(rng() % 3); };
    c.retreats = [&rng](int16_t (&choices)[3], int) {
        for (int16_t& x : choices)
            if (x == 0 && rng() % 2) x = 1;
        return true;
    };
}

struct Candidate {
    int from, target;
};

// A castle with a led garrison next to a castle of another owner.
bool PickBattle(std::mt19937& rng, bool withPlayer, Candidate& out) {
    const int player = world.game.playerDaimyo;
    for (int tries = 0; tries < 2000; ++tries) {
        const int from = static_cast<int>(rng() % kSiroCount);
        const SiroRecord& s = world.siro[from];
        if (s.gundan[0] == -1) continue;
        const int link = SiroLinkTarget(s.link[rng() % 5]);
        if (link < 0 || link >= kSiroCount || world.siro[link].owner == s.owner) continue;
        // Without the flag the player's house may still turn up on either side, so the caller asks
        // the engine's side data who is fighting.
        if (withPlayer && s.owner != player && world.siro[link].owner != player) continue;
        out = {from, link};
        return true;
    }
    return false;
}

TEST(BattleSoak, RandomBattlesKeepTheStateAndTheTablesSound) {
    Scenario scenario(5);
    const Snapshot start;
    const int battles = LongSoak() ? 10000 : 300;
    std::mt19937 rng(20240601);
    std::string problem;
    bool field = false;
    long battleSteps = 0;
    // The watch spans all battles, so the variables it captures are reset before each one. Only
    // the first problem is kept, with the step it appeared at; it is asserted after the battle,
    // since an ASSERT in here would leave just the lambda.
    const StepWatch check([&](const BattleEngine& e) {
        ++battleSteps;
        field = field || e.FieldOn();
        if (!problem.empty()) return;
        const KassenState& k = e.State();
        problem = CheckKassenState(k, e.FieldOn());
        if (problem.empty()) return;
        char where[80];
        std::snprintf(where, sizeof where, " (code %x, mode %d, result %d, round %d)",
                      static_cast<unsigned>(e.Command().current), k.mode, k.result, k.rounds);
        problem += where;
    });
    int displayed = 0, fields = 0, computerFields = 0, fell = 0;
    long steps = 0;
    for (int n = 0; n < battles; ++n) {
        // Between restores each battle starts from the tables the last one left, so damage can
        // build up. The short run restores at battles 0 and 250.
        if (n % 250 == 0) start.Restore();
        world.random.Reseed(static_cast<uint16_t>(rng()));
        Candidate c;
        const bool withPlayer = rng() % 3 == 0;
        ASSERT_TRUE(PickBattle(rng, withPlayer, c) || PickBattle(rng, false, c)) << "battle " << n;
        const int owner = world.siro[c.target].owner;
        ASSERT_GT(March(c.from, c.target, 1 + static_cast<int>(rng() % 3)), 0);
        // Taken after the march and before the first step, so gains are measured over the battle
        // alone.
        const Ledger ledger;
        problem.clear();
        field = false;
        battleSteps = 0;
        const bool computer = KassenSidesOf(c.target).mode == 0;
        // Computer battles alternate between the two entry points: odd numbers go through
        // StartKassen, even ones through a single engine step that must close the battle.
        if (computer && n % 2) {
            BattleHost host;
            StartKassen(c.target, host);
        } else if (computer) {
            Battle b(c.target);
            b.engine.StepKassen();
            ASSERT_TRUE(b.engine.Closed()) << "battle " << n;
        } else {
            ++displayed;
            Battle b(c.target);
            if (rng() % 2) RandomPlayer(b.choices, rng);
            b.Run();
            ASSERT_TRUE(b.engine.Closed()) << "battle " << n;
        }
        ASSERT_EQ(problem, "") << "battle " << n;
        // Every battle is seen after each of its codes at least: the announcement to the close.
        ASSERT_GE(battleSteps, 9) << "battle " << n;
        steps += battleSteps;
        fields += field;
        computerFields += computer && field;
        ASSERT_EQ(RunDataCheck(nullptr), 0) << "battle " << n;
        ASSERT_EQ(ListsProblem(), "") << "battle " << n;
        ASSERT_EQ(ledger.FirstGain(), -1) << "battle " << n;
        fell += world.siro[c.target].owner != owner;
    }
    std::printf("%d battles (%ld steps checked): %d with the player, %d with a field battle (%d between computer "
                "houses), %d castles taken\n",
                battles, steps, displayed, fields, computerFields, fell);
    // These totals keep the run from passing without covering its cases: about a third of the
    // battles ask for the player, and a fifth, 60 of 300, must be exceeded.
    EXPECT_GT(displayed, battles / 5);
    EXPECT_GT(computerFields, 0);
    EXPECT_GT(fell, 0);
    EXPECT_LT(fell, battles);
}

}  // namespace
