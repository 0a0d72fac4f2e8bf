// The generals lists of commands 12, 13, 17, 18, 19 and the second list of 40.
#include <algorithm>

#include "core/RuleHelpers.h"
#include "core/Sprintf.h"
#include "core/World.h"
#include "platform/text/Cp932.h"
#include "rules/ListContents.h"
#include "rules/ListFill.h"
#include "rules/TableIndex.h"

using namespace listfill;

namespace {

// The corps flag that bars its generals from banishment (18) and retirement (19).
constexpr uint8_t kVassalCorps = 0x80;
constexpr int kRetireAge = 45;
constexpr int kMaxGuns = 250;

// Uses aiMark as a scratch flag for FillBusyoList. The whole map is wiped first, because the fill
// walks the whole map and would otherwise pick up castles marked for an earlier command.
void MarkCastles(int command) {
    for (SiroRecord& s : world.siro) s.aiMark = 0;
    const SiroRange range = KuniSiro(world.game.currentKuni);
    for (int c = range.first; c <= range.last; ++c) {
        if (command != 40) {
            if (PlayerHolds(c)) world.siro[c].aiMark = 1;
            continue;
        }
        // Poaching: the foreign castles of the province and those its castles lead to.
        if (!PlayerHolds(c)) world.siro[c].aiMark = 1;
        // A link may lead out of the province, and its target is marked all the same. A castle
        // reached twice is just marked again and still listed once.
        for (uint16_t link : world.siro[c].link) {
            const int to = SiroAt(SiroLinkTarget(link));
            if (to >= 0 && !PlayerHolds(to)) world.siro[to].aiMark = 1;
        }
    }
}

// A refused general is still listed, but with state 1. For guns, 200 guns with 200 soldiers is
// refused since guns may not outnumber men, and 250 guns with 300 soldiers is refused by the cap.
bool Refused(int command, int general, const GundanRecord& corps) {
    const BusyoRecord& b = world.busyo[general];
    switch (command) {
        case 12: return b.soldiers >= world.game.soldierCap;
        case 13: return b.guns >= b.soldiers || b.guns >= kMaxGuns;
        case 17: return b.status != 0;
        case 18: return b.status != 0 || (corps.flags & kVassalCorps);
        case 19: return b.status != 0 || b.age < kRetireAge || (corps.flags & kVassalCorps);
        case 40: return b.status != 0 || corps.lender != kNone8;
        default: return false;
    }
}

// The house that holds the castle of a general's corps, or -1.
int HolderOf(int general) {
    // Goes from general to corps to castle to owner; a step that finds nothing gives -1 instead of
    // an index for the next lookup.
    const int corps = CorpsAt(world.busyo[general].gundan);
    const int castle = corps >= 0 ? SiroAt(world.gundan[corps].siro) : -1;
    return castle >= 0 ? HouseAt(world.siro[castle].owner) : -1;
}

}  // namespace

int FillBusyoList(int command) {
    MarkCastles(command);
    Clear(true);
    Filler fill;
    for (int c = 0; c < kSiroCount; ++c) {
        if (!world.siro[c].aiMark) continue;
        for (int16_t slot : world.siro[c].gundan) {
            const int corps = CorpsAt(slot);
            if (corps < 0) continue;
            const GundanRecord& g = world.gundan[corps];
            for (int m = 0; m < 4; ++m) {
                const int general = BusyoAt(g.busyo[m]);
                if (general < 0) continue;
                ListEntry* e = fill.Add(general);
                if (!e) break;
                // Slot 0 is the corps leader; BusyoLine reads this mark for its last column.
                e->aux = m == 0 ? 1 : 0;
                if (Refused(command, general, g)) e->state = 1;
            }
        }
    }
    Finish(kWhite, kYellow, -1, kRed);
    return fill.Count();
}

std::string BusyoHeader(int page) {
    return page == 0 ? u8"    武将名     軍 知 政 兵士 鉄炮"_sj : u8"    武将名     齢 忠 俸禄"_sj;
}

ListLine BusyoLine(int entry, int command, int page) {
    const ListEntry* e = EntryAt(entry);
    const int general = e ? BusyoAt(e->id) : -1;
    if (general < 0)
        return {page == 0 ? u8"-------------- -- -- -- ---- ----"_sj : u8"-------------- -- -- ---- ------"_sj, kWhite};
    const BusyoRecord& b = world.busyo[general];
    if (page == 0) {
        // The entry's value is added only under the matching command, and men and guns are shown
        // times ten: 25 soldiers plus a value of 5 under command 12 show as 300.
        const int soldiers = b.soldiers + (command == 12 ? e->value : 0);
        const int guns = b.guns + (command == 13 ? e->value : 0);
        return {NameLine(Sprintf("%12s %2d %2d %2d %4d %4d", Name(general).c_str(), b.military / 10, b.intellect / 10,
                                 b.politics / 10, soldiers * 10, guns * 10)),
                EntryColour(*e)};
    }
    const std::string age = b.status == 0 || b.status == 1 ? Sprintf("%2d", b.age) : std::string("--");
    std::string loyalty, stipend;
    if (b.status == 1) {
        // For status 1 the stipend column carries a title instead: house head if the general leads
        // the house holding his corps' castle, otherwise heir, also when no holder is found.
        const int house = HolderOf(general);
        loyalty = "--";
        stipend = house >= 0 && world.daimyo[house].head == general ? u8"当主"_sj : u8"世継"_sj;
    } else {
        loyalty = Sprintf("%2d", b.loyalty / 10);
        stipend = Sprintf("%4d", b.stipend);
    }
    const char* leader = e->aux == 1 ? u8"軍団長"_sj : "------";
    return {NameLine(Sprintf("%12s %2s %2s %4s %6s", Name(general).c_str(), age.c_str(), loyalty.c_str(),
                             stipend.c_str(), leader)),
            EntryColour(*e)};
}

ListFooters BusyoFooters(int command) {
    const GameBlock& g = world.game;
    switch (command) {
        // The two totals change meaning with the command. Here listCost is divided by 20, rounding
        // down, so 50 shows as 2; for 17, 18, 19 and 40 listCost is shown as CP and listAmount as
        // the cost.
        case 12: return {true, Sprintf(u8" 費用 %4d"_sj, g.listCost / 20), Sprintf(u8"残兵数%4d"_sj, g.listAmount * 10)};
        case 13: return {true, Sprintf(u8" 費用 %4d"_sj, g.listCost), Sprintf(u8"残鉄炮%4d"_sj, g.listAmount * 10)};
        case 17:
        case 18:
        case 19:
        case 40: return {true, Sprintf(u8" ＣＰ %4d"_sj, g.listCost), Sprintf(u8" 費用 %4d"_sj, g.listAmount)};
        default: return {};
    }
}
