/*
 * Fills the global world with known records for the season tests and turns the steps queued in a
 * RecordingPort into strings a test can compare. BuildMap wipes the world; BuildEventWorld starts
 * from it and layers provinces, houses, corps and special figures on top, so either call discards
 * what a test has set before. OwnKuni and Person are small writers into existing records. Steps
 * does all the reading, and StepsOf and Shows only filter its lines.
 */
#include "tests/season/SeasonFixture.h"

#include <cstring>

#include "core/DisplaySteps.h"
#include "core/RuleHelpers.h"
#include "core/World.h"
#include "season/SeasonHelpers.h"
#include "season/SeasonTables.h"
#include "season/SeasonTexts.h"
#include "tests/support/FixtureWorld.h"

namespace season_test {

void BuildMap() {
    fixture::ResetAll();
    fixture::BuildEmptyMap();
    // A region is a run of consecutive provinces, so its first number and its count describe it.
    // The loop follows the reset so that the regions land on the fresh map.
    for (int r = 0; r < kRegionCount; ++r)
        for (int p = kRegions[r].first; p < kRegions[r].first + kRegions[r].count; ++p)
            world.kuni[p].region = static_cast<uint8_t>(r);
}

void BuildEventWorld() {
    BuildMap();
    GameBlock& game = world.game;
    game.year = 1565;
    game.soldierCap = 225;
    for (KuniRecord& k : world.kuni) {
        k.people = 40;
        k.indepQuiet = 1;
        k.mine = 20;
        k.mineMax = 50;
        k.gunLevel = 2;
        k.koku = 300;
        k.kokuMax = 400;
        k.troopQuality = 60;
        k.disasterMark = 1;
    }
    for (SiroRecord& s : world.siro) {
        s.level = 5;
        s.levelMax = 30;
        s.town = 20;
        s.townMax = 60;
        s.food = 60;
    }
    // The order of the provinces matters: the first one is the seat, and its first castle goes to
    // the head.
    struct Plan {
        int house;
        std::vector<int> provinces;
        int rank;
    };
    const std::vector<Plan> plans = {
        {1, {33, 34, 35, 36, 30, 31}, 3}, {2, {15, 16, 27, 28}, 2}, {3, {18, 37, 39, 61, 60}, 3},
        {4, {0, 1, 2, 3}, 1},             {5, {50, 51, 52}, 2},      {6, {45, 46}, 1},
    };
    // Running counters keep the numbers unique across houses. House 1 has six provinces, so it
    // takes generals 100 to 113 and corps 64 to 70, and house 2 starts at general 114 and corps
    // 71. Adding a province shifts the numbers of every later house.
    int corps = 64, general = 100;
    for (const Plan& plan : plans) {
        const int h = plan.house;
        const int seat = world.kuni[plan.provinces[0]].firstSiro;
        const int head = general++;
        const int heir = general++;
        fixture::MakeHouse(h, head, seat, corps++);
        // MakeHouse has to come first, because the head's corps number is read back from his
        // record here.
        JoinCorps(world.busyo[head].gundan, heir);
        Person(head, h == 3 ? 62 : 45, 70, 1, 1500);
        Person(heir, 25, 70, 1, 1540);
        if (h == 3) fixture::SetGeneral(heir, "Heir  ", "Better", 120, 120, 120);
        DaimyoRecord& d = world.daimyo[h];
        // The head stands first in his own heir list and the real heir second.
        d.heir[0] = static_cast<int16_t>(head);
        d.heir[1] = static_cast<int16_t>(heir);
        d.rank = static_cast<uint8_t>(plan.rank);
        d.money = 5000;
        d.prestige = 9;
        d.aiKuni[0] = static_cast<uint8_t>(plan.provinces[0]);
        for (int p : plan.provinces) OwnKuni(h, p);
        for (size_t i = 0; i < plan.provinces.size(); ++i) {
            // The vassal corps stands in the second castle of the seat's province.
            const int castle = world.kuni[plan.provinces[i]].firstSiro + (i == 0 ? 1 : 0);
            const int c = corps++;
            fixture::PlaceCorps(c, castle, {general, general + 1});
            fixture::ListCorps(h, c);
            // Each corps gets two retainers of status 0, with low loyalty.
            for (int b : {general, general + 1}) {
                Person(b, 35, 60, 0, 1540);
                world.busyo[b].loyalty = 30;
                world.busyo[b].soldiers = 60;
            }
            general += 2;
            if (i == 0) world.gundan[c].flags = 0x80;  // a vassal corps beside the head
        }
    }
    // House 6 serves house 1, and not gladly.
    world.daimyo[6].master = 1;
    // The relation is stored on both sides, so both records are written.
    world.daimyo[6].relation[1] = world.daimyo[1].relation[6] = 1;
    world.daimyo[1].partner[0] = 6;
    world.daimyo[1].partnerKind[0] = 1;
    // The refreshes come after the loop, once every house holds its castles.
    for (int h = 0; h < kDaimyoCount; ++h) UpdateDaimyoKokudaka(h);
    for (int p = 0; p < kKuniCount; ++p) UpdateKuniRuler(p);

    // The shogun's party and the sect.
    game.eventDaimyo = 10;
    // The order is the slot order: 470 lands in slot 0 and the shogun 600 in slot 1.
    const uint16_t figures[5] = {470, 600, 601, 602, 603};
    std::memcpy(game.eventBusyo, figures, sizeof figures);
    Person(470, 50, 70, 2, 1500);
    for (int b = 600; b <= 603; ++b) Person(b, 30, 70, b == 600 ? 1 : 0, 1560);
    fixture::SetGeneral(600, "Ashi  ", "Yoshi ", 60, 80, 90);
    for (int b = 480; b <= 483; ++b) {
        Person(b, 30, 70, 2, 1500);
        // This replaces the debut that Person has just written, so it must stay below that call.
        world.busyo[b].debut = kNone8;
        // Twelve bytes run through the six of the family name and on into the given name behind
        // it.
        std::memcpy(world.busyo[b].family, kSectName, 12);
    }
    // The heir of house 11 and a peasant leader.
    world.daimyo[11].heir[0] = 700;
    world.daimyo[11].aiKuni[0] = 16;
    Person(700, 20, 70, 1, 1550);
    world.busyo[700].joinDaimyo = 11;
    Person(710, 30, 70, 0, 1550);
    world.busyo[710].homeKuni = 35;
}

// Only the owner of each castle changes, first to last inclusive; corps standing there stay where
// they are.
void OwnKuni(int house, int province) {
    const KuniRecord& k = world.kuni[province];
    for (int c = k.firstSiro; c <= k.lastSiro; ++c) world.siro[c].owner = static_cast<uint8_t>(house);
}

// Corps membership is left alone, so a general already placed keeps serving. The debut is stored
// as years since 1500 in one byte: 1550 becomes 50, and the default 1500 becomes 0.
void Person(int general, int age, int lifespan, int status, int debutYear) {
    BusyoRecord& b = world.busyo[general];
    b.age = static_cast<uint8_t>(age);
    b.lifespan = static_cast<uint8_t>(lifespan);
    b.status = static_cast<uint8_t>(status);
    b.debut = static_cast<uint8_t>(debutYear - 1500);
}

std::vector<std::string> Steps(const RecordingPort& port) {
    std::vector<std::string> out;
    const auto n = [](int v) { return std::to_string(v); };
    for (const auto& step : port.steps) {
        // A dynamic_cast also matches derived classes, so a step type derived from another in this
        // chain has to be tested before its base. A type not listed still yields a "?" line, which
        // keeps the count and order of the steps intact.
        const Event* e = step.get();
        if (auto* s = dynamic_cast<const KuniEvent3*>(e)) out.push_back("k3:" + n(s->kuni) + ":" + s->text + ":" + n(s->wave));
        else if (auto* s = dynamic_cast<const KuniEvent2*>(e)) out.push_back("k2:" + n(s->kuni) + ":" + s->text);
        else if (auto* s = dynamic_cast<const KuniEvent1*>(e)) out.push_back("k1:" + n(s->kuni) + ":" + s->text + ":" + n(s->wave));
        else if (auto* s = dynamic_cast<const MsgEvent*>(e)) out.push_back("msg:" + std::string(s->text) + ":" + n(s->wave));
        else if (auto* s = dynamic_cast<const DispMsgEvent*>(e)) out.push_back("line:" + std::string(s->text));
        else if (auto* s = dynamic_cast<const KuniEvent*>(e)) out.push_back("kuni:" + n(s->kuni) + ":" + n(s->state));
        else if (auto* s = dynamic_cast<const KuniColorEvent*>(e)) out.push_back("map:" + n(s->daimyo) + ":" + n(s->mode));
        else if (auto* s = dynamic_cast<const PicEvent1*>(e)) out.push_back("pic1:" + n(s->picture) + ":" + n(s->track));
        else if (dynamic_cast<const PicEvent2*>(e)) out.push_back("pic2");
        else if (auto* s = dynamic_cast<const WaitEvent*>(e)) out.push_back("wait:" + n(s->ticks));
        else if (dynamic_cast<const DispDaimyouEvent*>(e)) out.push_back("daim");
        else if (dynamic_cast<const DispNendoEvent*>(e)) out.push_back("nendo");
        else out.push_back("?");
    }
    return out;
}

std::vector<std::string> StepsOf(const RecordingPort& port, const std::string& kind) {
    std::vector<std::string> out;
    // Searching backwards from position 0 can only match at the very start, which makes this a
    // prefix test.
    for (const std::string& s : Steps(port))
        if (s.rfind(kind, 0) == 0) out.push_back(s);
    return out;
}

// The search covers the whole line, so the kind and the numbers in it can match as well as the
// text.
bool Shows(const RecordingPort& port, const std::string& text) {
    for (const std::string& s : Steps(port))
        if (s.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace season_test
