// The corps lists: the first lists of commands 28, 29, 30, 32, 33, 36 to 42, 44, 52, 53, 54.
#include "core/RuleHelpers.h"
#include "core/Sprintf.h"
#include "core/World.h"
#include "platform/text/Cp932.h"
#include "rules/ListContents.h"
#include "rules/ListFill.h"
#include "rules/TableIndex.h"

using namespace listfill;

namespace {

// Bit of GundanRecord::flags that the list shows as 済み; without it the corps is 待機.
constexpr uint8_t kActed = 0x01;

bool LedByHead(const GundanRecord& g) {
    // The test for -1 keeps a corps without a leader from matching a house whose head is also -1.
    return g.busyo[0] != -1 && g.busyo[0] == world.daimyo[world.game.playerDaimyo].head;
}

// The state by the command's rules, in their order: a later rule overrides an earlier one.
uint8_t StateOf(int command, int castle, int corps) {
    const SiroRecord& s = world.siro[castle];
    const GundanRecord& g = world.gundan[corps];
    uint8_t state = 0;
    switch (command) {
        case 29:
            if (s.town == s.townMax) state = 2;
            // Comes after the town check on purpose: a castle that has a full town and is also
            // marked ends as 1, not 2.
            if (s.phaseMarkA != 0) state = 1;
            break;
        case 33:
        case 36:
        case 37:
        case 38:
        case 39:
        case 41:
        case 42:
            // The head of the house does not go as envoy himself, so his corps gets state 1.
            if (LedByHead(g)) state = 1;
            break;
        case 40:
            // Slot 2 is the last garrison place, so a corps there means the castle is full.
            if (CorpsAt(s.gundan[2]) >= 0 || LedByHead(g)) state = 1;
            break;
        case 44:
            if (IsGundanInterior(corps)) state = 1;
            break;
        case 52:
        case 53:
        case 54:
            if (IsGundanWithoutTarget(corps)) state = 2;
            break;
        default: break;
    }
    // Tested last for every command, so a corps that has acted gets 1 even where 52 to 54 had set
    // 2.
    if (g.flags & kActed) state = 1;
    return state;
}

}  // namespace

int FillGundanList(int command) {
    Clear(false);
    Filler fill;
    ForEachPlayerSiro([&](int c) {
        for (int16_t slot : world.siro[c].gundan) {
            const int corps = CorpsAt(slot);
            if (corps < 0) continue;
            ListEntry* e = fill.Add(corps);
            // A null entry means the list took no more rows. The return leaves the callback for
            // this castle, and the rows already added stay.
            if (!e) return;
            e->aux = static_cast<uint8_t>(GundanMemberCount(corps));
            // Computed once when the list is filled. Page 0 prints these stored values, while the
            // acted mark, morale, fatigue and castle are read from the live record.
            e->value = static_cast<int16_t>(GundanMilitary(corps));
            e->extra1 = static_cast<uint8_t>(GundanIntellect(corps));
            e->extra2 = static_cast<uint8_t>(GundanPolitics(corps));
            e->state = StateOf(command, c, corps);
        }
    });
    Finish(kWhite, kYellow, kYellow, kRed);
    return fill.Count();
}

std::string GundanHeader(int page) {
    return page == 0 ? u8"    軍団名     武 軍 知 政 行動"_sj : u8"    軍団名     士気 疲労 所在城"_sj;
}

ListLine GundanLine(int entry, int page) {
    const ListEntry* e = EntryAt(entry);
    const int corps = e ? CorpsAt(e->id) : -1;
    // A row without a valid corps is drawn as dashes in the column layout of its page.
    if (corps < 0) return {page == 0 ? "-------------- -- -- -- -- ----" : "-------------- ---- ---- ------", kWhite};
    const GundanRecord& g = world.gundan[corps];
    const std::string leader = Name(g.busyo[0]);
    if (page == 0)
        return {NameLine(Sprintf("%12s %2d %2d %2d %2d %4s", leader.c_str(), e->aux, e->value, e->extra1, e->extra2,
                                 (g.flags & kActed) ? u8"済み"_sj : u8"待機"_sj)),
                EntryColour(*e)};
    return {NameLine(Sprintf("%12s %4d %4d %6s", leader.c_str(), g.morale, g.fatigue, SiroName(g.siro).c_str())),
            EntryColour(*e)};
}

ListFooters GundanFooters(int command) {
    switch (command) {
        case 28: case 29: case 30: case 32: case 33: case 36: case 37: case 38: case 39:
        case 40: case 41: case 42: case 44: case 52: case 53: case 54:
            return {true, Sprintf(u8" ＣＰ %4d"_sj, world.game.listCost), Sprintf(u8" 費用 %4d"_sj, world.game.listAmount)};
        default: return {};
    }
}
