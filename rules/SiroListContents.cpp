// The castle lists of commands 16, 24, 25 and the target castles of the second lists of 52,
// 53 and 54.
#include "core/RuleHelpers.h"
#include "core/Sprintf.h"
#include "core/World.h"
#include "platform/text/Cp932.h"
#include "rules/ListContents.h"
#include "rules/ListFill.h"
#include "rules/TableIndex.h"

using namespace listfill;

namespace {

constexpr int kFullFood = 100;

// `aux` is zeroed across the whole buffer because SiroLine adds it to level or food; a leftover
// value would distort the next list's figures.
void ClearCastleEntries() {
    Clear(false);
    for (ListEntry& e : world.game.listEntries) e.aux = 0;
}

// True when the castle cannot be used for this command; FillSiroList still lists it, but with
// state 1.
bool Refused(int command, int castle) {
    const SiroRecord& s = world.siro[castle];
    switch (command) {
        // One corps and two generals are the minimum, so a castle with a single general is
        // refused.
        case 16: return CountSiroGundan(castle) == 0 || CountSiroBusyo(castle) <= 1;
        case 24: return s.phaseMarkA != 0 || s.level >= s.levelMax;
        case 25: return s.phaseMarkB != 0 || s.food >= kFullFood;
        default: return false;
    }
}

}  // namespace

int FillSiroList(int command) {
    ClearCastleEntries();
    Filler fill;
    ForEachPlayerSiro([&](int c) {
        if (ListEntry* e = fill.Add(c); e && Refused(command, c)) e->state = 1;
    });
    Finish(kWhite, kYellow, kRed, kRed);
    return fill.Count();
}

// Walks the links of `castle` and lists the linked castles the player does not hold; an invalid
// `castle` adds no entries.
int FillTargetSiroList(int command, int castle) {
    ClearCastleEntries();
    Filler fill;
    if (const int from = SiroAt(castle); from >= 0) {
        for (uint16_t link : world.siro[from].link) {
            const int to = SiroAt(SiroLinkTarget(link));
            if (to < 0 || PlayerHolds(to)) continue;
            ListEntry* e = fill.Add(to);
            if (!e) break;
            const SiroRecord& s = world.siro[to];
            // To escape state 1 a target needs phaseMarkB at 0 and relation mark 1; command 54
            // also requires a corps there.
            if (s.phaseMarkB != 0 || s.relMark != 1 || (command == 54 && CountSiroGundan(to) == 0)) e->state = 1;
        }
    }
    Finish(kWhite, kYellow, kYellow, kRed);
    return fill.Count();
}

std::string SiroHeader(int page) {
    return page == 0 ? u8"  城   レベル 地形 兵糧 城下町"_sj : u8"  城   レベル 地形 兵糧  軍  将"_sj;
}

ListLine SiroLine(int entry, int command, int page) {
    const ListEntry* e = EntryAt(entry);
    const int castle = e ? SiroAt(e->id) : -1;
    if (castle < 0) return {page == 0 ? "------  -----  ---  ---  -----" : "------  -----  ---  ---  --  --", kWhite};
    const SiroRecord& s = world.siro[castle];
    const std::string name = SiroName(castle);
    if (page == 0) {
        // Page 0 previews the entry's `aux` without touching the table: under command 24, level 3
        // with aux 2 prints 5. The other page prints the stored level and food.
        const int level = s.level + (command == 24 ? e->aux : 0);
        const int food = s.food + (command == 25 ? e->aux : 0);
        return {Sprintf("%6s  %2d/%2d  +%2d %3d%% %3d/%-3d", name.c_str(), level, s.levelMax, s.terrain, food, s.town,
                        s.townMax),
                EntryColour(*e)};
    }
    return {Sprintf("%6s  %2d/%2d  +%2d %3d%%  %2d  %2d", name.c_str(), s.level, s.levelMax, s.terrain, s.food,
                    CountSiroGundan(castle), CountSiroBusyo(castle)),
            EntryColour(*e)};
}

// The totals are formatted at the time of the call, so fetch the footers again after listCost or
// listAmount changes.
ListFooters SiroFooters(int command) {
    switch (command) {
        case 16:
        case 24:
        case 25:
        case 52:
        case 53:
        case 54: return {true, Sprintf(u8" ＣＰ %4d"_sj, world.game.listCost), Sprintf(u8" 費用 %4d"_sj, world.game.listAmount)};
        default: return {};
    }
}
