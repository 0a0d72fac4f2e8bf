// Whole seasons of generals, houses and events on the generated scenarios, without windows:
// the consistency check stays silent, renames and debuts keep their years, and the figures of
// the run are printed. VESKA_SOAK unset: 100 seasons from each scenario; VESKA_SOAK=1: 400
// seasons from each scenario for each of five seeds.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/DataCheck.h"
#include "core/DisplaySteps.h"
#include "core/GameFiles.h"
#include "core/GameHooks.h"
#include "core/GamePort.h"
#include "core/R5Command.h"
#include "core/RuleHelpers.h"
#include "core/World.h"
#include "platform/headless/Headless.h"
#include "season/SeasonEvents.h"
#include "season/SeasonPeople.h"
#include "season/SeasonTexts.h"
#include "tests/support/FixtureWorld.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// What the steps said, counted by the endings of their texts.
struct Figures {
    int deathsWithHeir = 0, deathsWithoutHeir = 0, successions = 0, extinct = 0, renames = 0, debuts = 0;
    int rebuilt = 0, events = 0, questions = 0;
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

// A port onto nothing that reads each step's text before dropping it, and answers the
// player's questions yes and no in turn.
class SoakPort : public GamePort {
public:
    explicit SoakPort(Figures& figures) : figures_(figures) {}

    void AddEvent(Event* step) override {
        std::string text;
        if (auto* s = dynamic_cast<KuniEvent1*>(step)) text = s->text;
        else if (auto* s = dynamic_cast<MsgEvent*>(step)) text = s->text;
        if (dynamic_cast<PicEvent1*>(step)) ++figures_.events;
        if (EndsWith(text, Tail(kMsgSuccessorTakesOver))) ++figures_.deathsWithHeir;
        else if (EndsWith(text, Tail(kMsgNoSuccessor))) ++figures_.deathsWithoutHeir;
        else if (EndsWith(text, Tail(kMsgSucceeded))) ++figures_.successions;
        else if (EndsWith(text, Tail(kMsgSiroRebuilt))) ++figures_.rebuilt;
        delete step;
    }
    int Confirm(const char*, const char*, const char*) override {
        ++figures_.questions;
        return figures_.questions % 2;
    }

private:
    Figures& figures_;
    PortGuard guard_{*this};
};

void CopyDataSet(const fs::path& to) {
    const fs::path data = VESKA_DATA_DIR;
    for (const char* folder : {"DA", "DB", "DC", "D0", "D1", "D2", "D3", "D4"})
        fs::copy(data / folder, to / folder, fs::copy_options::recursive);
    fs::copy_file(data / "SENZYUTU.BIN", to / "SENZYUTU.BIN");
}

// Checks beyond the consistency check: corps where their owners are, heirs and heads that
// exist, relations that stay symmetric, towns within their maxima.
std::vector<std::string> TableProblems() {
    std::vector<std::string> problems;
    const auto say = [&problems](const std::string& p) { problems.push_back(p); };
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
        if (c < kIndepGundanFirst) {
            int listed = 0;
            for (int h = 0; h < kDaimyoCount; ++h)
                for (int16_t e : world.daimyo[h].gundan) listed += e == c;
            if (listed != 1) say("corps " + std::to_string(c) + " listed " + std::to_string(listed) + " times");
        }
    }
    for (int h = 0; h < kDaimyoCount; ++h) {
        const DaimyoRecord& d = world.daimyo[h];
        if (d.head == -1) continue;
        if (static_cast<uint16_t>(d.head) >= kBusyoCount) say("house " + std::to_string(h) + " has a bad head");
        for (int16_t e : d.heir)
            if (e != -1 && static_cast<uint16_t>(e) >= kBusyoCount) say("house " + std::to_string(h) + " has a bad heir");
        for (int j = 0; j < kDaimyoCount; ++j)
            if (d.relation[j] != world.daimyo[j].relation[h])
                say("relation " + std::to_string(h) + "/" + std::to_string(j) + " not symmetric");
        if (d.master != h && d.master < kDaimyoCount && world.daimyo[d.master].head == -1)
            say("house " + std::to_string(h) + " serves an extinct house");
    }
    for (int c = 0; c < kSiroCount; ++c)
        if (world.siro[c].town > world.siro[c].townMax) say("castle " + std::to_string(c) + " town above its maximum");
    return problems;
}

struct RunResult {
    Figures figures;
    int seasons = 0;
    int firstYear = 0, lastYear = 0;
};

// Runs `seasons` seasons of the steps of generals, houses and events from the scenario.
RunResult RunSeasons(int folder, int seasons, uint16_t seed) {
    RunResult result;
    fixture::ResetAll();
    headless::SetCalendarTime(seed);  // the new game's seed
    MainCommand command;
    CheckScenarioFiles(&command);
    LoadGameFolder(&command, folder);
    SoakPort port(result.figures);
    Figures& f = result.figures;
    GameBlock& g = world.game;
    result.firstYear = g.year;
    EXPECT_TRUE(TableProblems().empty()) << "as loaded: " << TableProblems().front();

    const bool failedBefore = ::testing::Test::HasFailure();
    for (int s = 0; s < seasons && (failedBefore || !::testing::Test::HasFailure()); ++s) {
        // The calendar and the soldier cap, as the season's first steps set them.
        if (++g.season == 4) {
            g.season = 0;
            ++g.year;
        }
        g.soldierCap = static_cast<uint16_t>(g.year <= 1540 ? 100 : std::min(500, 5 * (g.year - 1540) + 100));
        const int year = g.year;

        UpdateDaimyoRank();
        AgeBusyo();
        BusyoDeaths();

        BusyoRenameRecord before[kRenameCount];
        std::memcpy(before, world.busyoRename, sizeof before);
        RenameBusyo();
        // A general bears the new name of the last of his entries that fired (two entries of
        // one general may fire in the same season, one after the other).
        const char* lastName[kBusyoCount] = {};
        for (int i = 0; i < kRenameCount; ++i) {
            if (before[i].busyo == kNone16 || world.busyoRename[i].busyo != kNone16) continue;
            ++f.renames;
            EXPECT_GE(year, before[i].fromYear) << "rename " << i << " before its year";
            lastName[before[i].busyo] = before[i].newName;
        }
        for (int b = 0; b < kBusyoCount; ++b) {
            if (lastName[b]) {
                EXPECT_EQ(std::memcmp(world.busyo[b].family, lastName[b], 12), 0) << "general " << b;
            }
        }

        std::vector<int16_t> corpsBefore(kBusyoCount);
        for (int b = 0; b < kBusyoCount; ++b) corpsBefore[b] = world.busyo[b].gundan;
        AppearBusyo();
        for (int b = 0; b < kBusyoCount; ++b) {
            if (corpsBefore[b] != -1 || world.busyo[b].gundan == -1) continue;
            ++f.debuts;
            EXPECT_LE(world.busyo[b].debut, year - 1500) << "general " << b << " before his year";
        }

        RebuildSiro();
        std::vector<int16_t> heads(kDaimyoCount);
        for (int h = 0; h < kDaimyoCount; ++h) heads[h] = world.daimyo[h].head;
        SucceedDaimyo();
        for (int h = 0; h < kDaimyoCount; ++h)
            if (heads[h] != -1 && world.daimyo[h].head == -1) ++f.extinct;
        DriftBusyoLoyalty();
        RollRandomEvents();
        if (g.season == 2)
            for (KuniRecord& k : world.kuni) k.harvest = 100;
        for (int p = 0; p < kKuniCount; ++p) UpdateKuniRuler(p);
        SpreadSectActivity();
        TrainIndependentBusyo();
        TrainRoninBusyo();
        PromoteHereditaryGundan();

        EXPECT_EQ(RunDataCheck(&command), 0) << "season " << s;
        EXPECT_TRUE(headless::MessageBoxLog().empty());
        const std::vector<std::string> problems = TableProblems();
        EXPECT_TRUE(problems.empty()) << "season " << s << ": " << problems.front();
        ++result.seasons;
    }
    result.lastYear = g.year;
    return result;
}

void Print(const char* scenario, uint16_t seed, const RunResult& r) {
    const Figures& f = r.figures;
    std::printf("%s seed %u: %d seasons %d-%d: deaths %d with heir, %d without; successions %d; extinct %d; "
                "renames %d; debuts %d; castles rebuilt %d; event pictures %d; questions %d\n",
                scenario, seed, r.seasons, r.firstYear, r.lastYear, f.deathsWithHeir, f.deathsWithoutHeir, f.successions,
                f.extinct, f.renames, f.debuts, f.rebuilt, f.events, f.questions);
}

TEST(SeasonSoak, HundredSeasonsFromEachScenarioKeepTheTablesWhole) {
    TempFolder temp;
    CopyDataSet(temp.Path());
    const bool longRun = std::getenv("VESKA_SOAK") && std::string(std::getenv("VESKA_SOAK")) == "1";
    const std::vector<uint16_t> seeds = longRun ? std::vector<uint16_t>{1, 11, 222, 3333, 44444} : std::vector<uint16_t>{1};
    const int seasons = longRun ? 400 : 100;
    Figures total;
    for (int folder = 5; folder <= 7; ++folder) {
        for (uint16_t seed : seeds) {
            const std::string name = "scenario " + GameFolder(folder);
            SCOPED_TRACE(name + " seed " + std::to_string(seed));
            const RunResult r = RunSeasons(folder, seasons, seed);
            Print(name.c_str(), seed, r);
            EXPECT_EQ(r.seasons, seasons);
            const Figures& f = r.figures;
            // Over a century of seasons generals die, with heirs and without, houses pass
            // to new heads and new generals come of age.
            EXPECT_GT(f.deathsWithHeir, 0);
            EXPECT_GT(f.deathsWithoutHeir, 0);
            EXPECT_GT(f.successions, 0);
            EXPECT_GT(f.debuts, 0);
            total.extinct += f.extinct;
            total.renames += f.renames;
        }
    }
    EXPECT_GT(total.renames, 0);
}

}  // namespace
