/*
 * Builds small worlds by writing straight into the global tables. The usual order is ResetAll,
 * then BuildEmptyMap, then houses, corps and roads placed on the blank map. The placing functions
 * look for free slots by the none values that BuildEmptyMap writes, so they depend on it having
 * run. A list without a free slot throws std::logic_error instead of dropping the entry.
 */
#include "tests/support/FixtureWorld.h"

#include <cstring>
#include <stdexcept>

#include "core/GameHooks.h"
#include "core/World.h"
#include "platform/File.h"
#include "platform/headless/Headless.h"

namespace fixture {

// These states are global and outlive a test, so an injected file fault or a changed hook would
// otherwise reach the next one.
void ResetAll() {
    world.Reset();
    headless::Reset();
    ResetGameHooks();
    platform::SetFileFault(nullptr);
}

// Sets mainly the fields whose empty value is not zero and leaves others, such as a corps's morale
// or a general's status, as they are. It therefore needs a freshly reset world.
void BuildEmptyMap() {
    for (int p = 0; p < kKuniCount; ++p) {
        KuniRecord& k = world.kuni[p];
        std::snprintf(k.name, sizeof k.name, "K%02d", p);
        k.ruler = kNone8;
        k.harvest = 100;
        k.koku = 100;
        k.kokuMax = 200;
        std::memset(k.neighbour, kNone8, sizeof k.neighbour);
        // Province 0 gets castles 0 to 5 and province 66 gets 396 to 401; the last, 67, starts at
        // 402 and runs to 430, so the ranges leave no gap and no overlap.
        k.firstSiro = static_cast<uint16_t>(6 * p);
        k.lastSiro = static_cast<uint16_t>(p == kKuniCount - 1 ? kSiroCount - 1 : 6 * p + 5);
        k.mapState = 4;
    }
    for (int c = 0; c < kSiroCount; ++c) {
        SiroRecord& s = world.siro[c];
        std::snprintf(s.name, sizeof s.name, "S%03d", c);
        s.level = 1;
        s.levelMax = 5;
        s.owner = kNone8;
        s.indepTag = kNone8;
        s.food = 50;
        // Zero is a valid corps number, so an empty slot needs -1; the same holds for the links
        // below, where zero would be a road to castle 0.
        for (auto& g : s.gundan) g = -1;
        for (auto& g : s.attackers) g = -1;
        for (auto& l : s.link) l = kNone16;
    }
    for (int h = 0; h < kDaimyoCount; ++h) {
        DaimyoRecord& d = world.daimyo[h];
        d.head = -1;
        for (auto& e : d.heir) e = -1;
        d.title = kNone8;
        for (auto& g : d.gundan) g = -1;
        std::memset(d.partner, kNone8, sizeof d.partner);
        std::memset(d.partnerKind, kNone8, sizeof d.partnerKind);
        std::memset(d.relation, 50, sizeof d.relation);
        d.master = static_cast<uint8_t>(h);
        std::memset(d.aiKuni, kNone8, sizeof d.aiKuni);
        std::memset(d.aiDiploList, kNone8, sizeof d.aiDiploList);
        std::memset(d.aiTargets, kNone8, sizeof d.aiTargets);
    }
    for (GundanRecord& g : world.gundan) {
        for (auto& b : g.busyo) b = -1;
        g.siro = -1;
        g.target = -1;
        g.lender = kNone8;
    }
    for (int b = 0; b < kBusyoCount; ++b) {
        SetGeneral(b, "Fam   ", "Given ", 40, 40, 40);
        world.busyo[b].gundan = -1;
        world.busyo[b].debut = kNone8;
        world.busyo[b].homeKuni = kNone8;
        world.busyo[b].joinDaimyo = kNone8;
        world.busyo[b].age = 30;
        world.busyo[b].lifespan = 60;
    }
    // An entry left at zero would name general 0 or castle 0 as renamed.
    for (auto& r : world.busyoRename) r.busyo = kNone16;
    for (auto& r : world.siroRename) r.siro = kNone16;
    GameBlock& g = world.game;
    g.year = 1560;
    g.endYear = 1620;
    g.phase = 6;
    g.playerDaimyo = kNone8;
    for (int i = 0; i < kDaimyoCount; ++i) g.turnOrder[i] = static_cast<uint8_t>(i);
    for (int k = 0; k < 256; ++k) g.indepOrder[k] = static_cast<uint16_t>(kIndepGundanFirst + k);
    g.soldierCap = 100;
    for (auto& b : g.eventBusyo) b = kNone16;
    g.eventDaimyo = kNone8;
}

// The lengths are counted in bytes: a shorter name is filled up with blanks, a longer one is cut.
// Only names and abilities change, so service, corps and age stay as they were.
void SetGeneral(int b, const char* family, const char* given, int military, int intellect, int politics) {
    BusyoRecord& r = world.busyo[b];
    std::memset(r.family, ' ', sizeof r.family);
    std::memset(r.given, ' ', sizeof r.given);
    std::memcpy(r.family, family, std::min(std::strlen(family), sizeof r.family));
    std::memcpy(r.given, given, std::min(std::strlen(given), sizeof r.given));
    r.terminator = 0;
    r.military = static_cast<uint8_t>(military);
    r.intellect = static_cast<uint8_t>(intellect);
    r.politics = static_cast<uint8_t>(politics);
}

// Meant for a corps that stands nowhere yet: neither an earlier castle's slot nor the `gundan` of
// generals it held before is cleared. The list must fit the record's general slots, as its length
// is not checked.
void PlaceCorps(int corps, int castle, std::initializer_list<int> generals) {
    GundanRecord& g = world.gundan[corps];
    for (auto& b : g.busyo) b = -1;
    int k = 0;
    for (int b : generals) {
        g.busyo[k++] = static_cast<int16_t>(b);
        world.busyo[b].gundan = static_cast<int16_t>(corps);
    }
    g.siro = static_cast<int16_t>(castle);
    g.morale = 100;
    for (auto& slot : world.siro[castle].gundan)
        if (slot == -1) {
            slot = static_cast<int16_t>(corps);
            return;
        }
    throw std::logic_error("fixture: castle full");
}

// Does not look for duplicates, so a corps listed twice takes two slots. MakeHouse already lists
// the head's corps; further ones need PlaceCorps and then this.
void ListCorps(int house, int corps) {
    for (auto& slot : world.daimyo[house].gundan)
        if (slot == -1) {
            slot = static_cast<int16_t>(corps);
            return;
        }
    throw std::logic_error("fixture: house list full");
}

// The head is the corps's only general. The castle may not have a full garrison, since PlaceCorps
// would throw after the owner has already been changed.
void MakeHouse(int house, int head, int castle, int corps) {
    DaimyoRecord& d = world.daimyo[house];
    d.head = static_cast<int16_t>(head);
    d.master = static_cast<uint8_t>(house);
    d.mobilize = 20;
    world.busyo[head].status = 1;
    world.siro[castle].owner = static_cast<uint8_t>(house);
    PlaceCorps(corps, castle, {head});
    ListCorps(house, corps);
}

void Link(int a, int b, int distance, bool sea) {
    const auto add = [&](int from, int to) {
        for (auto& l : world.siro[from].link)
            if (l == kNone16) {
                // One word holds the road: the castle in the low nine bits, the distance from bit
                // 9 and the sea mark in bit 15, which leaves distances of 0 to 63. A sea road to
                // castle 7 at distance 3 is 7 + 1536 + 32768 = 34311.
                l = static_cast<uint16_t>(to | (distance << 9) | (sea ? 0x8000 : 0));
                return;
            }
        throw std::logic_error("fixture: links full");
    };
    add(a, b);
    add(b, a);
}

}  // namespace fixture
