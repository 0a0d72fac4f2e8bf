/*
 * Fills the shared buffer world.game.listEntries with the corps or the generals of the player's
 * house, sorts it in place and formats its rows as text. Both fills clear the buffer first,
 * because the sorts take the first entry with id -1 as the end of the list. The sorts change the
 * stored order, while reversing happens only when a display position is turned into an entry.
 * generalSortKey carries the generals list's key and direction from one button press to the next.
 */
#include "rules/InfoLists.h"

#include <algorithm>

#include "core/NameFormat.h"
#include "core/RuleHelpers.h"
#include "core/Sprintf.h"
#include "core/World.h"
#include "platform/text/Cp932.h"
#include "rules/ListFill.h"
#include "rules/TableIndex.h"

using namespace listfill;

namespace info {

uint8_t generalSortKey = kSortLoyalty;

namespace {

constexpr uint8_t kActed = 0x01, kVassalCorps = 0x80;
constexpr const char* kNoMember = "--------------";

int PlayerHouse() { return HouseAt(world.game.playerDaimyo); }

// A general's display name, or the dashes for none.
std::string MemberName(int general) {
    const int g = BusyoAt(general);
    return g >= 0 ? FormatBusyoName(BusyoName(g)) : std::string(kNoMember);
}

int CorpsCastle(int corps) {
    const int g = CorpsAt(corps);
    return g >= 0 ? SiroAt(world.gundan[g].siro) : -1;
}

int GeneralCastle(int general) { return CorpsCastle(world.busyo[general].gundan); }

int GeneralKuni(int general) {
    const int c = GeneralCastle(general);
    return c >= 0 ? SiroKuni(c) : kNone8;
}

bool IsPlayerHead(int general) {
    const int me = PlayerHouse();
    return me >= 0 && world.daimyo[me].head == general;
}

// The entries before the first empty one.
int ListedCount() {
    int n = 0;
    while (n < kListEntryCount && world.game.listEntries[n].id != -1) ++n;
    return n;
}

// An id that BusyoAt rejects reads record 0 instead of indexing outside the table, so a sort key
// needs no check of its own.
const BusyoRecord& General(const ListEntry& e) { return world.busyo[BusyoAt(e.id) >= 0 ? e.id : 0]; }

template <typename First>
void SortEntries(First first) {
    ListEntry* begin = world.game.listEntries;
    // Equal entries keep the order they already had, so sorts add up: intellect and then military
    // leaves generals of equal military ordered by intellect. `first` must be a strict comparison,
    // as std::stable_sort requires.
    std::stable_sort(begin, begin + ListedCount(), first);
}

// Sorts by a key, the larger first.
template <typename Key>
void SortHigherFirst(Key key) {
    SortEntries([&](const ListEntry& a, const ListEntry& b) { return key(a) > key(b); });
}

// The head of the player's house, then the family in their order, then the rest by `key`.
template <typename Key>
void SortFamilyFirst(Key key) {
    // The head is tested before the status, so he lands in group 0 whatever his status is.
    const auto group = [](const ListEntry& e) { return IsPlayerHead(e.id) ? 0 : General(e).status == 1 ? 1 : 2; };
    SortEntries([&](const ListEntry& a, const ListEntry& b) {
        const int ga = group(a), gb = group(b);
        if (ga != gb) return ga < gb;
        // The key counts only inside group 2; for two family members this answers false both ways,
        // which leaves them in their order.
        return ga == 2 && key(a) > key(b);
    });
}

// Builds the key from the first two bytes after up to twelve leading blanks, the first weighing
// 256 times the second: 0x90 0x44 gives 144 * 256 + 68 = 36932. An empty name gives 0 and so sorts
// last.
int NameCode(const ListEntry& e) {
    const std::string name = BusyoAt(e.id) >= 0 ? BusyoName(e.id) : std::string();
    size_t i = 0;
    while (i < 12 && i < name.size() && name[i] == ' ') ++i;
    // Read as unsigned, because bytes from 0x80 up would turn negative where char is signed and
    // upset the order.
    const auto byte = [&](size_t k) { return k < name.size() ? static_cast<unsigned char>(name[k]) : 0; };
    return byte(i) * 256 + byte(i + 1);
}

}  // namespace

// --- 10 ------------------------------------------------------------------------------------------

int FillGundanInfoList() {
    Clear(false);
    Filler fill;
    const int me = PlayerHouse();
    if (me >= 0)
        for (int16_t slot : world.daimyo[me].gundan)
            if (const int g = CorpsAt(slot); g >= 0) fill.Add(g);
    // The ids can index world.gundan directly, as only slots accepted by CorpsAt were added. The
    // unsigned comparison puts a castle index of -1 last, as 65535.
    SortEntries([](const ListEntry& a, const ListEntry& b) {
        return static_cast<uint16_t>(world.gundan[a.id].siro) < static_cast<uint16_t>(world.gundan[b.id].siro);
    });
    world.game.listTop = 0;
    return fill.Count();
}

// `corps` must be a valid index, since the record is read unchecked. The leader's name comes
// twice, as the name of the corps and as the first of its four members, who fill the ends of both
// lines. Soldiers and guns are counted in tens: 250 shows as 2500.
std::array<std::string, 2> GundanInfoLines(int corps) {
    const GundanRecord& g = world.gundan[corps];
    const int castle = CorpsCastle(corps);
    const int target = SiroAt(g.target);
    const std::string leader = MemberName(g.busyo[0]);
    const std::string here = castle >= 0 ? KuniName(SiroKuni(castle)) : std::string("------");
    const std::string hereCastle = castle >= 0 ? SiroName(castle) : std::string("------");
    const std::string there = target >= 0 ? KuniName(SiroKuni(target)) : std::string("------");
    const std::string thereCastle = target >= 0 ? SiroName(target) : std::string("------");
    return {
        Sprintf(u8"%14s軍団 政%2d 兵%5d 現地%6s %6s %14s %14s"_sj, leader.c_str(), GundanPolitics(corps),
                GundanSoldiers(corps) * 10, here.c_str(), hereCastle.c_str(), leader.c_str(),
                MemberName(g.busyo[1]).c_str()),
        Sprintf(u8"  士%3d 疲%3d 軍%2d 知%2d 鉄%5d 目標%6s %6s %14s %14s"_sj, g.morale, g.fatigue, GundanMilitary(corps),
                GundanIntellect(corps), GundanGuns(corps) * 10, there.c_str(), thereCastle.c_str(),
                MemberName(g.busyo[2]).c_str(), MemberName(g.busyo[3]).c_str()),
    };
}

std::string GundanInfoMessage(int count) {
    return Sprintf(u8"%6s家  軍団総数 %2d軍団"_sj, DaimyoName(PlayerHouse()).c_str(), count);
}

std::string BusyoInfoMessage(int count) {
    return Sprintf(u8"%8s家　武将総数 %d人"_sj, DaimyoName(PlayerHouse()).c_str(), count);
}

int GundanInfoColour(int corps) { return world.gundan[corps].flags & kActed ? kYellow : kWhite; }

// --- 11 ------------------------------------------------------------------------------------------

int FillBusyoInfoList() {
    Clear(true);
    Filler fill;
    const int me = PlayerHouse();
    if (me >= 0)
        for (int16_t slot : world.daimyo[me].gundan) {
            const int g = CorpsAt(slot);
            if (g < 0) continue;
            // Empty member slots are passed over, but aux keeps the real slot: members in slots 0
            // and 2 get aux 0 and 2. Slot 0 is the corps leader, which SortByLeader and
            // BusyoInfoLine still rely on after a sort has moved the entries.
            for (int m = 0; m < 4; ++m)
                if (const int b = BusyoAt(world.gundan[g].busyo[m]); b >= 0)
                    if (ListEntry* e = fill.Add(b)) e->aux = static_cast<uint8_t>(m);
        }
    world.game.listTop = 0;
    return fill.Count();
}

void SortBusyoByAge() { SortHigherFirst([](const ListEntry& e) { return General(e).age; }); }
// Dividing by 10 sorts by the figure the row shows: loyalty 87 and 83 both count as 8 and keep
// their order.
void SortBusyoByLoyalty() { SortFamilyFirst([](const ListEntry& e) { return General(e).loyalty / 10; }); }
void SortBusyoByMilitary() { SortHigherFirst([](const ListEntry& e) { return General(e).military / 10; }); }
void SortBusyoByIntellect() { SortHigherFirst([](const ListEntry& e) { return General(e).intellect / 10; }); }
void SortBusyoByPolitics() { SortHigherFirst([](const ListEntry& e) { return General(e).politics / 10; }); }
void SortBusyoBySoldiers() { SortHigherFirst([](const ListEntry& e) { return General(e).soldiers; }); }
void SortBusyoByGuns() { SortHigherFirst([](const ListEntry& e) { return General(e).guns; }); }
void SortBusyoByStipend() { SortFamilyFirst([](const ListEntry& e) { return General(e).stipend; }); }
// The negated index turns the higher-first sort into an ascending one; a general without a castle
// counts with kNone8.
void SortBusyoByKuni() { SortHigherFirst([](const ListEntry& e) { return -GeneralKuni(e.id); }); }
void SortBusyoBySiro() {
    SortHigherFirst([](const ListEntry& e) {
        const int corps = CorpsAt(General(e).gundan);
        return -(corps >= 0 ? static_cast<uint16_t>(world.gundan[corps].siro) : kNone16);
    });
}
void SortByName() { SortHigherFirst(NameCode); }
void SortByLeader() { SortHigherFirst([](const ListEntry& e) { return e.aux == 0 ? 1 : 0; }); }
void SortByStatus() { SortHigherFirst([](const ListEntry& e) { return -StatusRank(e.id); }); }

// The order of the tests decides the rank: a head whose status is 1 would otherwise come out as 1,
// and a family member in a vassal corps counts as family.
int StatusRank(int general) {
    const int g = BusyoAt(general);
    if (g < 0) return 3;
    if (IsPlayerHead(g)) return 0;
    if (world.busyo[g].status == 1) return 1;
    const int corps = CorpsAt(world.busyo[g].gundan);
    return corps >= 0 && (world.gundan[corps].flags & kVassalCorps) ? 2 : 3;
}

void SortBusyoList(int key) {
    switch (key) {
        case kSortAge: SortBusyoByAge(); break;
        case kSortLoyalty: SortBusyoByLoyalty(); break;
        case kSortMilitary: SortBusyoByMilitary(); break;
        case kSortIntellect: SortBusyoByIntellect(); break;
        case kSortPolitics: SortBusyoByPolitics(); break;
        case kSortSoldiers: SortBusyoBySoldiers(); break;
        case kSortGuns: SortBusyoByGuns(); break;
        case kSortStipend: SortBusyoByStipend(); break;
        case kSortKuni: SortBusyoByKuni(); break;
        case kSortSiro: SortBusyoBySiro(); break;
        case kSortName: SortByName(); break;
        case kSortLeader: SortByLeader(); break;
        case kSortStatus: SortByStatus(); break;
        default: break;
    }
}

bool SortsAtOpening(int key) { return (key >= kSortAge && key <= kSortStipend) || key == kSortSiro; }

// With 0x01 stored, pressing key 1 stores 0x81 and answers true; pressing it again restores 0x01
// and answers false. Pressing key 0 then sorts and stores 0x00, so a new key drops the reversed
// bit. Keys must fit the four bits of kSortKeyMask, or the comparison with the current key fails.
bool PressSortKey(int key) {
    const int current = generalSortKey & kSortKeyMask;
    const bool reversed = generalSortKey & kSortReversed;
    if (key != current) {
        SortBusyoList(key);
        generalSortKey = static_cast<uint8_t>(key);
        return false;
    }
    generalSortKey = static_cast<uint8_t>(reversed ? key : key | kSortReversed);
    return !reversed;
}

// With 5 entries, reversed position 0 shows entry 4 and position 4 shows entry 0.
int BusyoInfoEntry(int position, int count, bool reversed) {
    if (position < 0 || position >= count || position >= kListEntryCount) return -1;
    return reversed ? count - 1 - position : position;
}

std::string BusyoInfoLine(int position, int count, bool reversed) {
    const int entry = BusyoInfoEntry(position, count, reversed);
    const int g = entry >= 0 ? BusyoAt(world.game.listEntries[entry].id) : -1;
    if (g < 0) return "---- -------------- -- -- -- -- -- ---- ---- ----  ----   ----   ----  ----";
    const BusyoRecord& b = world.busyo[g];
    const bool family = b.status == 1;
    const int castle = GeneralCastle(g);
    const int corps = CorpsAt(b.gundan);
    const std::string loyalty = family ? std::string("--") : Sprintf("%2d", b.loyalty / 10);
    const std::string stipend = family ? std::string("----") : Sprintf("%4d", b.stipend);
    const char* standing = family ? (IsPlayerHead(g) ? u8"当主"_sj : u8"世継"_sj)
                                  : corps >= 0 && (world.gundan[corps].flags & kVassalCorps) ? u8"臣従"_sj : "----";
    const char* leader = world.game.listEntries[entry].aux == 0 ? u8"軍団長"_sj : " ---- ";
    // The strings made inside the call last until the full expression ends, so their c_str()
    // pointers still hold while Sprintf reads them.
    return Sprintf("%4d %14s %2d %2s %2d %2d %2d %4s %4d %4d %6s %6s %6s %4s", position + 1,
                   FormatBusyoName(BusyoName(g)).c_str(), b.age, loyalty.c_str(), b.military / 10, b.intellect / 10,
                   b.politics / 10, stipend.c_str(), b.soldiers * 10, b.guns * 10,
                   castle >= 0 ? KuniName(SiroKuni(castle)).c_str() : "------",
                   castle >= 0 ? SiroName(castle).c_str() : "------", leader, standing);
}

}  // namespace info
