// Whole computer games on the generated scenarios, headless, watched for the season's people:
// the consistency check stays silent, renames and debuts keep their years, houses die out or
// fall in war, and the figures of the run are printed. The tables are compared at the end of
// each phase. VESKA_SOAK unset: 100 seasons from each scenario; VESKA_SOAK=1: 400 seasons from
// each scenario for each of five seeds.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/DisplaySteps.h"
#include "core/GameFiles.h"
#include "core/HouseHelpers.h"
#include "core/RuleHelpers.h"
#include "core/World.h"
#include "season/SeasonTexts.h"
#include "tests/support/ComputerGame.h"

namespace {

constexpr int kUpdatePhase = 1, kPolicyPhase = 3, kBattlesPhase = 6;

struct Figures {
    int deathsWithHeir = 0, deathsWithoutHeir = 0, successions = 0, renames = 0, debuts = 0;
    int rebuilt = 0, events = 0, questions = 0;
    // Houses whose head became none: in the update after war took their last castle, in the
    // update with no successor otherwise, absorbed by their lord in the policy phase.
    int fellInWar = 0, diedOut = 0, absorbed = 0;
};

// The text that follows the last conversion of a format ('%' is never the second byte of a
// CP932 character).
std::string Tail(const char* format) {
    const std::string f = format;
    return f.substr(f.find('s', f.rfind('%')) + 1);
}

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Checks beyond the consistency check and the game's own range checks: corps where their
// owners are, heirs and heads that exist, lords alive, towns within their maxima.
std::vector<std::string> TableProblems() {
    std::vector<std::string> problems;
    const auto say = [&problems](const std::string& p) { problems.push_back(p); };
    int listed[kGundanCount] = {};
    for (const DaimyoRecord& d : world.daimyo)
        for (int16_t e : d.gundan)
            if (static_cast<uint16_t>(e) < kGundanCount) ++listed[e];
    for (int c = 0; c < kGundanCount; ++c) {
        const GundanRecord& g = world.gundan[c];
        if (g.busyo[0] == -1) continue;
        const int castle = static_cast<uint16_t>(g.siro);
        if (castle >= kSiroCount) {
            say("corps " + std::to_string(c) + " stands nowhere");
            continue;
        }
        const int owner = world.siro[castle].owner;
        if (c >= kIndepGundanFirst && owner != kNone8) say("independent corps " + std::to_string(c) + " in a house's castle");
        if (c < kIndepGundanFirst && listed[c] != 1)
            say("corps " + std::to_string(c) + " listed " + std::to_string(listed[c]) + " times");
    }
    for (int h = 0; h < kDaimyoCount; ++h) {
        const DaimyoRecord& d = world.daimyo[h];
        if (d.head == -1) continue;
        if (static_cast<uint16_t>(d.head) >= kBusyoCount) say("house " + std::to_string(h) + " has a bad head");
        for (int16_t e : d.heir)
            if (e != -1 && static_cast<uint16_t>(e) >= kBusyoCount) say("house " + std::to_string(h) + " has a bad heir");
        if (d.master != h && d.master < kDaimyoCount && world.daimyo[d.master].head == -1)
            say("house " + std::to_string(h) + " serves an extinct house");
    }
    for (int c = 0; c < kSiroCount; ++c)
        if (world.siro[c].town > world.siro[c].townMax) say("castle " + std::to_string(c) + " town above its maximum");
    return problems;
}

// What the soak compares from one phase's end to the next.
struct Tables {
    int16_t head[kDaimyoCount];
    int castles[kDaimyoCount];
    uint16_t renamed[kRenameCount];
    int16_t corps[kBusyoCount];

    void Take() {
        for (int h = 0; h < kDaimyoCount; ++h) {
            head[h] = world.daimyo[h].head;
            castles[h] = CountDaimyoSiro(h);
        }
        for (int i = 0; i < kRenameCount; ++i) renamed[i] = world.busyoRename[i].busyo;
        for (int b = 0; b < kBusyoCount; ++b) corps[b] = world.busyo[b].gundan;
    }
};

// A computer game watched phase by phase. The computer plays the player's house, which
// answers the player's questions (a new retainer, mostly) yes and no in turn.
class Watch {
public:
    Watch(int folder, uint16_t seed) : game_(folder, seed, ComputerGame::Seat::kKeptHouse) {
        firstYear = world.game.year;
        last_.Take();
        problems = TableProblems();
        game_.onStep = [this](const Event& step) { Shown(step); };
        game_.onQuestion = [this](const char*) { return ++figures.questions % 2; };
        game_.onPhaseEnd = [this] { PhaseEnded(); };
    }

    // Plays up to `seasons` seasons, stopping at the first fault.
    void Play(int seasons) {
        for (int s = 0; s < seasons && Silent(); ++s) game_.PlaySeason();
    }

    bool Silent() const { return game_.checkBoxes == 0 && game_.faults.empty() && problems.empty(); }
    const ComputerGame& game() const { return game_; }

    Figures figures;
    int firstYear = 0;
    std::vector<std::string> problems;  // with the date and the phase

private:
    void Shown(const Event& step) {
        static const std::string withHeir = Tail(kMsgSuccessorTakesOver), withoutHeir = Tail(kMsgNoSuccessor),
                                 succeeded = Tail(kMsgSucceeded), rebuilt = Tail(kMsgSiroRebuilt),
                                 renamed = Tail(kMsgRenamed);
        std::string text;
        if (auto* s = dynamic_cast<const KuniEvent1*>(&step)) text = s->text;
        else if (auto* s = dynamic_cast<const MsgEvent*>(&step)) text = s->text;
        if (dynamic_cast<const PicEvent1*>(&step)) ++figures.events;
        if (EndsWith(text, withHeir)) ++figures.deathsWithHeir;
        else if (EndsWith(text, withoutHeir)) ++figures.deathsWithoutHeir;
        else if (EndsWith(text, succeeded)) ++figures.successions;
        else if (EndsWith(text, rebuilt)) ++figures.rebuilt;
        else if (EndsWith(text, renamed)) ++renameTexts_;
    }

    void PhaseEnded() {
        const GameBlock& g = world.game;
        const std::string when = std::to_string(g.year) + "/" + std::to_string(g.season) + " phase " + std::to_string(g.phase) + ": ";
        const auto fault = [&](const std::string& what) { problems.push_back(when + what); };
        Tables now;
        now.Take();

        // Each entry fires once, in its year or later, with one text; its general bears the new
        // name of the last of his entries that fired.
        int fired = 0;
        const char* lastName[kBusyoCount] = {};
        for (int i = 0; i < kRenameCount; ++i) {
            const BusyoRenameRecord& e = world.busyoRename[i];
            if (last_.renamed[i] == now.renamed[i]) continue;
            if (now.renamed[i] != kNone16 || g.phase != kUpdatePhase) fault("rename " + std::to_string(i) + " changed");
            else if (g.year < e.fromYear) fault("rename " + std::to_string(i) + " before its year");
            else if (last_.renamed[i] < kBusyoCount) lastName[last_.renamed[i]] = e.newName;
            ++fired;
        }
        for (int b = 0; b < kBusyoCount; ++b)
            if (lastName[b] && std::memcmp(world.busyo[b].family, lastName[b], 12) != 0)
                fault("general " + std::to_string(b) + " without his new name");
        if (fired != renameTexts_) fault(std::to_string(fired) + " renames told " + std::to_string(renameTexts_) + " times");
        figures.renames += fired;
        renameTexts_ = 0;

        // No general comes into service before his year, in whatever phase; the sect's
        // generals rise with their sect whatever theirs.
        for (int b = 0; b < kBusyoCount; ++b) {
            if (last_.corps[b] != -1 || now.corps[b] == -1) continue;
            const bool sect = world.busyo[b].status == 2 || b == g.eventBusyo[0];
            if (!sect && world.busyo[b].debut > g.year - 1500) fault("general " + std::to_string(b) + " serves before his year");
            figures.debuts += g.phase == kUpdatePhase;
        }

        for (int h = 0; h < kDaimyoCount; ++h) {
            if (g.phase == kBattlesPhase && last_.castles[h] > 0 && now.castles[h] == 0) lostLastCastle_[h] = true;
            if (now.castles[h] > 0) lostLastCastle_[h] = false;
            if (last_.head[h] == -1 || now.head[h] != -1) continue;
            if (g.phase == kUpdatePhase) ++(lostLastCastle_[h] ? figures.fellInWar : figures.diedOut);
            else if (g.phase == kPolicyPhase) ++figures.absorbed;
            else fault("house " + std::to_string(h) + " extinct");
        }

        for (const std::string& p : TableProblems()) fault(p);
        last_ = now;
    }

    ComputerGame game_;
    Tables last_;
    bool lostLastCastle_[kDaimyoCount] = {};
    int renameTexts_ = 0;
};

void Print(int folder, uint16_t seed, const Watch& w) {
    const Figures& f = w.figures;
    std::printf("scenario %s seed %u: %d seasons %d-%d: deaths %d with heir, %d without; successions %d; "
                "houses extinct %d (%d fell in war, %d without successor, %d absorbed as vassals); renames %d; "
                "debuts %d; castles rebuilt %d; event pictures %d; questions %d (%d of a new retainer)\n",
                GameFolder(folder).c_str(), seed, w.game().seasons, w.firstYear, world.game.year, f.deathsWithHeir,
                f.deathsWithoutHeir, f.successions, f.fellInWar + f.diedOut + f.absorbed, f.fellInWar, f.diedOut,
                f.absorbed, f.renames, f.debuts, f.rebuilt, f.events, f.questions, w.game().chronicle.questions[3]);
}

TEST(SeasonSoak, WholeGamesFromEachScenarioKeepTheSeasonsPeopleWhole) {
    const bool longRun = std::getenv("VESKA_SOAK") && std::string(std::getenv("VESKA_SOAK")) == "1";
    const std::vector<uint16_t> seeds = longRun ? std::vector<uint16_t>{1, 11, 222, 3333, 44444} : std::vector<uint16_t>{1};
    const int seasons = longRun ? 400 : 100;
    Figures total;
    for (int folder = 5; folder <= 7; ++folder) {
        for (uint16_t seed : seeds) {
            SCOPED_TRACE("scenario " + GameFolder(folder) + " seed " + std::to_string(seed));
            Watch watch(folder, seed);
            watch.Play(seasons);
            Print(folder, seed, watch);
            const ComputerGame& game = watch.game();
            EXPECT_EQ(game.seasons, seasons);
            EXPECT_EQ(game.checkBoxes, 0);
            EXPECT_TRUE(game.faults.empty()) << game.faults.size() << " faults, the first: " << game.faults.front();
            EXPECT_TRUE(watch.problems.empty()) << watch.problems.size() << " problems, the first: " << watch.problems.front();
            // Over a century of seasons generals die, with heirs and without, houses pass
            // to new heads and new generals come of age.
            const Figures& f = watch.figures;
            EXPECT_GT(f.deathsWithHeir, 0);
            EXPECT_GT(f.deathsWithoutHeir, 0);
            EXPECT_GT(f.successions, 0);
            EXPECT_GT(f.debuts, 0);
            total.renames += f.renames;
            total.fellInWar += f.fellInWar;
            total.diedOut += f.diedOut;
        }
    }
    // Over the scenarios generals take their new names and houses become extinct in the
    // season update.
    EXPECT_GT(total.renames, 0);
    EXPECT_GT(total.fellInWar + total.diedOut, 0);
}

}  // namespace
