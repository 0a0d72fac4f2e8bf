/*
 * Provides what the list fills and row texts share: resetting and filling world.game.listEntries,
 * its colour table, checked lookups of names and entries, and counts and road tests for castles
 * and corps. A fill calls Clear, appends through one Filler, sets the states and ends with Finish;
 * EntryColour later turns a state into a colour. Each Filler counts from 0, so without Clear the
 * entries of a longer earlier list would remain behind the new ones.
 */
#include "rules/ListContents.h"

#include "core/NameFormat.h"
#include "core/RuleHelpers.h"
#include "core/World.h"
#include "rules/ListFill.h"
#include "rules/TableIndex.h"

namespace listfill {

void Clear(bool all) {
    for (ListEntry& e : world.game.listEntries) {
        if (all) e = {};
        e.id = -1;
        e.state = 0;
    }
}

// The entry belongs to the shared buffer and starts in state 0, so a caller sets its state or aux
// after this call, and only if the pointer is not null.
ListEntry* Filler::Add(int id) {
    if (count_ >= kListEntryCount) return nullptr;
    ListEntry& e = world.game.listEntries[count_++];
    e.id = static_cast<int16_t>(id);
    e.state = 0;
    return &e;
}

void Finish(int state0, int state1, int state2, int chosen) {
    GameBlock& g = world.game;
    g.listTop = 0;
    g.listColours[0] = static_cast<uint8_t>(state0);
    g.listColours[1] = static_cast<uint8_t>(state1);
    if (state2 >= 0) g.listColours[2] = static_cast<uint8_t>(state2);
    g.listColours[7] = static_cast<uint8_t>(chosen);
}

const ListEntry* EntryAt(int entry) {
    if (entry < 0 || entry >= kListEntryCount) return nullptr;
    const ListEntry& e = world.game.listEntries[entry];
    return e.id == -1 ? nullptr : &e;
}

bool PlayerHolds(int castle) {
    const int c = SiroAt(castle);
    return c >= 0 && world.siro[c].owner == world.game.playerDaimyo;
}

std::string Name(int general) { return BusyoAt(general) >= 0 ? BusyoName(general) : std::string(); }

std::string NameLine(const std::string& line) { return FormatBusyoName(line); }

std::string SiroName(int castle) {
    const int c = SiroAt(castle);
    return c >= 0 ? std::string(FieldText(world.siro[c].name)) : std::string();
}

std::string KuniName(int province) {
    const int k = KuniAt(province);
    return k >= 0 ? std::string(FieldText(world.kuni[k].name)) : std::string();
}

}  // namespace listfill

using namespace listfill;

int CountSiroGundan(int castle) {
    const int c = SiroAt(castle);
    if (c < 0) return 0;
    int n = 0;
    for (int16_t corps : world.siro[c].gundan)
        if (CorpsAt(corps) >= 0) ++n;
    return n;
}

int CountSiroBusyo(int castle) {
    const int c = SiroAt(castle);
    if (c < 0) return 0;
    int n = 0;
    for (int16_t corps : world.siro[c].gundan) n += GundanMemberCount(corps);
    return n;
}

namespace {

// Whether some road from the corps' castle leads to a castle the player does not hold and
// that `counts`.
template <typename Counts>
bool RoadOut(int corps, Counts counts) {
    // A corps or castle index outside the tables answers false, so both callers then report 1, the
    // same as for a corps with no way out.
    const int g = CorpsAt(corps);
    const int from = g >= 0 ? SiroAt(world.gundan[g].siro) : -1;
    if (from < 0) return false;
    for (uint16_t link : world.siro[from].link) {
        const int to = SiroAt(SiroLinkTarget(link));
        if (to >= 0 && !PlayerHolds(to) && counts(world.siro[to])) return true;
    }
    return false;
}

}  // namespace

int IsGundanInterior(int corps) {
    return RoadOut(corps, [](const SiroRecord&) { return true; }) ? 0 : 1;
}

int IsGundanWithoutTarget(int corps) {
    return RoadOut(corps, [](const SiroRecord& s) { return s.phaseMarkB == 0 && s.relMark == 1; }) ? 0 : 1;
}

int EntryColour(const ListEntry& e) {
    // The chosen bit wins over the state code: 0x81 takes listColours[7], while 0x01 takes
    // listColours[1]. Codes 8 to 127 fall back to white.
    if (e.state & kChosen) return world.game.listColours[7];
    const int code = e.state & 0x7F;
    return code < 8 ? world.game.listColours[code] : kWhite;
}
