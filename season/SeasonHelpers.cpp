/*
 * Reads and edits the shared world tables of generals, corps, houses, castles and provinces, and
 * queues display events through the port. Service is stored from several sides: a general names
 * his corps, the corps lists him and names its castle, and castle and house list the corps.
 * Raising or exchanging a corps therefore has to update these links together, and looks for room
 * before the first write so that a refusal changes nothing. When a corps deserts, the exchange
 * comes before its castle's tag is set, and compacting the house's list afterwards closes the gap
 * left there.
 */
#include "season/SeasonHelpers.h"

#include <algorithm>

#include "core/DisplaySteps.h"
#include "core/GamePort.h"
#include "core/NameFormat.h"
#include "core/RuleHelpers.h"
#include "rules/CorpsOperations.h"

namespace {

constexpr int kFamilyBytes = 6;

// The corps records of a house's range, as FindFreeGundan searches them.
void GundanRange(int house, int& first, int& last) {
    // Starts from the ordinary houses' range; the independents and the player's house then
    // override it with their own.
    first = kHouseGundanFirst, last = kHouseGundanLast;
    if (house == kNone8) first = kIndepGundanFirst, last = kIndepGundanLast;
    else if (house == world.game.playerDaimyo) first = kPlayerGundanFirst, last = kPlayerGundanLast;
}

}  // namespace

// --- names ---

std::string GeneralName(int general) { return FormatBusyoName(BusyoName(general)); }

std::string HouseFamily(int house) {
    if (!IsHouse(house)) return {};
    // Six bytes hold three two-byte kanji, so the cut does not split such a character.
    const std::string family = BusyoName(world.daimyo[house].head).substr(0, kFamilyBytes);
    return IsSpecialFamily(family) ? FormatBusyoName(family) : family;
}

std::string KuniName(int province) {
    if (province < 0 || province >= kKuniCount) return {};
    return std::string(FieldText(world.kuni[province].name));
}

std::string SiroName(int castle) {
    if (!IsSiro(castle)) return {};
    return std::string(FieldText(world.siro[castle].name));
}

// --- display steps ---

void QueueLine(const std::string& text) { Port().AddEvent(new DispMsgEvent(text.c_str())); }
void QueueMessage(const std::string& text, int wave) { Port().AddEvent(new MsgEvent(text.c_str(), wave)); }
void QueuePause() { Port().AddEvent(new WaitEvent(kMessageTicks)); }
void MarkKuni(int province, int state) { Port().AddEvent(new KuniEvent(province, state)); }
void MarkHouse(int house) { Port().AddEvent(new KuniColorEvent(house, 1)); }

// Can be called at every hit of a block: the flag lets the first one through, so the picture is
// queued once.
void EventPicture::Hit() {
    if (opened_) return;
    Port().AddEvent(new PicEvent1(picture_, track_));
    opened_ = true;
}

// There is no destructor to do this, so a block must call it at its end; without a hit it queues
// nothing.
void EventPicture::Close() {
    if (!opened_) return;
    Port().AddEvent(new PicEvent2);
    opened_ = false;
}

// --- houses and generals ---

bool IsHouse(int house) { return house >= 0 && house < kDaimyoCount; }
bool IsSiro(int castle) { return castle >= 0 && castle < kSiroCount; }
bool IsCorps(int corps) { return corps >= 0 && corps < kGundanCount; }

int CorpsOf(int general) {
    if (general < 0 || general >= kBusyoCount) return kNone16;
    // The unsigned cast turns -1 into 65535, so the single upper bound also rejects a general
    // without a corps.
    const int corps = static_cast<uint16_t>(world.busyo[general].gundan);
    return corps < kGundanCount ? corps : kNone16;
}

bool Serves(int general) { return CorpsOf(general) != kNone16; }

bool HasDebuted(int general) {
    if (general < 0 || general >= kBusyoCount) return false;
    const BusyoRecord& b = world.busyo[general];
    // Debut is counted in years from 1500: a value of 60 is reached in 1560.
    return b.debut != kNone8 && b.debut <= world.game.year - 1500;
}

bool IsLiving(int house) { return IsHouse(house) && world.daimyo[house].head != -1; }

int CountLivingHouses() {
    int n = 0;
    for (int h = 0; h < kDaimyoCount; ++h) n += IsLiving(h);
    return n;
}

// Counts n down at living houses alone, since the test short-circuits on the others. With houses
// 0, 2 and 5 living, n = 1 gives 2.
int NthLivingHouse(int n) {
    for (int h = 0; h < kDaimyoCount; ++h)
        if (IsLiving(h) && n-- == 0) return h;
    return kNone8;
}

bool ServesHouse(int house, int general) {
    if (!IsHouse(house) || general < 0 || general >= kBusyoCount) return false;
    const int corps = static_cast<uint16_t>(world.busyo[general].gundan);
    if (!IsCorps(corps)) return false;
    const int slot = FindDaimyoCorps(house, corps);
    return slot >= 0 && slot < 64;
}

int BusyoSiro(int general) {
    if (general < 0 || general >= kBusyoCount) return kNone16;
    const int corps = static_cast<uint16_t>(world.busyo[general].gundan);
    if (!IsCorps(corps)) return kNone16;
    const int castle = static_cast<uint16_t>(world.gundan[corps].siro);
    return IsSiro(castle) ? castle : kNone16;
}

// Clears one direction; the partner's own entry for this house needs a second call with the
// arguments swapped.
void ClearPartnerEntry(int house, int partner) {
    const int slot = FindDaimyoPartner(house, partner);
    if (slot == kNone16) return;
    world.daimyo[house].partner[slot] = kNone8;
    world.daimyo[house].partnerKind[slot] = kNone8;
}

// --- castles ---

int GarrisonCount(int castle) {
    if (!IsSiro(castle)) return 0;
    int n = 0;
    for (int16_t slot : world.siro[castle].gundan) n += slot != -1;
    return n;
}

int BestEmptySiro(int province, int owner) {
    if (province < 0 || province >= kKuniCount) return kNone16;
    const KuniRecord& k = world.kuni[province];
    // Starting below zero lets a castle whose level and terrain sum to 0 still be chosen.
    int best = kNone16, bestValue = -1;
    for (int c = k.firstSiro; c <= k.lastSiro && c < kSiroCount; ++c) {
        const SiroRecord& s = world.siro[c];
        if ((owner >= 0 && s.owner != owner) || GarrisonCount(c) != 0) continue;
        if (s.level + s.terrain > bestValue) {
            best = c;
            bestValue = s.level + s.terrain;
        }
    }
    return best;
}

// --- corps ---

bool HasRoomForCorps(int house, int castle) {
    if (!IsSiro(castle) || GarrisonCount(castle) >= 3) return false;
    // The independents pass after this test because they have no house list to find an entry in.
    if (FindFreeGundan(house) == kNone16) return false;
    if (house == kNone8) return true;
    const int slot = FindDaimyoCorps(house, kNone16);
    return slot >= 0 && slot < 64;
}

int RaiseCorps(int house, int castle, int leader) {
    if (!HasRoomForCorps(house, castle) || leader < 0 || leader >= kBusyoCount) return kNone16;
    const int id = FindFreeGundan(house);
    GundanRecord& g = world.gundan[id];
    g.busyo[0] = static_cast<int16_t>(leader);
    g.busyo[1] = g.busyo[2] = g.busyo[3] = -1;
    const int province = SiroKuni(castle);
    g.morale = province < kKuniCount ? world.kuni[province].troopQuality : 0;
    g.fatigue = 0;
    g.siro = static_cast<int16_t>(castle);
    g.target = -1;
    g.flags = 0;
    g.lender = kNone8;
    world.busyo[leader].gundan = static_cast<int16_t>(id);
    if (IsHouse(house)) world.daimyo[house].gundan[FindDaimyoCorps(house, kNone16)] = static_cast<int16_t>(id);
    // The last entry is free only if the garrison was already compacted, as fewer than three corps
    // are present; compacting then moves the newcomer up behind the others.
    world.siro[castle].gundan[2] = static_cast<int16_t>(id);
    CompactSiroGundan(castle);
    return id;
}

// A full corps leaves everything unchanged, without telling the caller. The general is not removed
// from a corps he served in before.
void JoinCorps(int corps, int general) {
    if (!IsCorps(corps) || general < 0 || general >= kBusyoCount) return;
    for (int16_t& member : world.gundan[corps].busyo)
        if (member == -1) {
            member = static_cast<int16_t>(general);
            world.busyo[general].gundan = static_cast<int16_t>(corps);
            return;
        }
}

void MoveCorpsTo(int corps, int castle) {
    if (IsCorps(corps)) MoveGundan(corps, world.gundan[corps].siro, castle);
}

void CompactDaimyoCorps(int house) {
    if (!IsHouse(house)) return;
    int16_t* list = world.daimyo[house].gundan;
    // The write index never passes the read index, so no unread entry is lost: 5, -1, 9 becomes 5,
    // 9, -1.
    int used = 0;
    for (int i = 0; i < 64; ++i)
        if (list[i] != -1) list[used++] = list[i];
    for (; used < 64; ++used) list[used] = -1;
}

int ExchangeForIndependent(int house, int corps) {
    if (!IsCorps(corps)) return kNone16;
    const int id = FindFreeGundan(kNone8);
    if (id == kNone16) return kNone16;
    // After the swap the old number holds the free record, so members and castle must be read from
    // the new one. Their links still carry the old number until the steps below.
    SwapBytes(&world.gundan[corps], &world.gundan[id], sizeof(GundanRecord));
    for (int16_t member : world.gundan[id].busyo)
        if (const int b = static_cast<uint16_t>(member); b < kBusyoCount) world.busyo[b].gundan = static_cast<int16_t>(id);
    if (const int castle = static_cast<uint16_t>(world.gundan[id].siro); IsSiro(castle))
        for (int16_t& slot : world.siro[castle].gundan)
            if (slot == corps) slot = static_cast<int16_t>(id);
    // This leaves a hole in the house's list.
    if (IsHouse(house))
        if (const int slot = FindDaimyoCorps(house, corps); slot >= 0 && slot < 64) world.daimyo[house].gundan[slot] = -1;
    return id;
}

void GiveSiroToIndependents(int castle) {
    if (!IsSiro(castle)) return;
    SiroRecord& s = world.siro[castle];
    s.owner = kNone8;
    // The tag is the first corps' offset in the independent range, so the fifth record gives 4. An
    // empty garrison or another force's corps leaves the old tag.
    const int first = static_cast<uint16_t>(s.gundan[0]);
    if (first >= kIndepGundanFirst && first <= kIndepGundanLast) s.indepTag = static_cast<uint8_t>(first - kIndepGundanFirst);
}

int CountFreeGundan(int house) {
    int first, last;
    GundanRange(house, first, last);
    int n = 0;
    // A record counts as free when its leader's entry is -1.
    for (int c = first; c <= last; ++c) n += world.gundan[c].busyo[0] == -1;
    return n;
}

// --- soldiers ---

void TopUpSoldiers(int general, int province) {
    if (general < 0 || general >= kBusyoCount) return;
    BusyoRecord& b = world.busyo[general];
    // With 100 soldiers, a cap of 300 and koku 600, this gives 150, the province raises it to 200,
    // and the limit of 500 does not apply.
    int s = std::max<int>(b.soldiers, world.game.soldierCap / 2);
    if (province >= 0 && province < kKuniCount) s = std::max<int>(s, world.kuni[province].koku / 3);
    b.soldiers = static_cast<uint16_t>(std::min(s, 500));
}

void TopUpGuns(int general, int least) {
    if (general < 0 || general >= kBusyoCount) return;
    BusyoRecord& b = world.busyo[general];
    // Soldiers should be topped up first, as they limit the guns: least 3 with 2 soldiers gives 2.
    b.guns = static_cast<uint16_t>(std::min<int>(std::max<int>(b.guns, least), b.soldiers));
}

// Integer division makes the steps: 1 in 1546, 2 in 1551, 3 in 1560.
int RebelGuns() { return (world.game.year - 1546) / 5 + 1; }

// --- fields ---

int RaisedTo(int value, int add, int cap) {
    // With a cap of 100, 95 + 10 gives 100, while 120 + 10 stays 120.
    const int v = value + add;
    return v <= cap ? v : std::max(value, cap);
}

int LoweredTo1(int value, int loss) { return value - loss > 0 ? value - loss : 1; }

// --- relations ---

void ChangeRelation(int a, int b, int delta) {
    if (!IsHouse(a) || !IsHouse(b)) return;
    // Only a's value is read, and the result overwrites both sides, so a differing value at b is
    // lost. From 98, +5 gives 100; from 3, -10 gives 1.
    const int r = world.daimyo[a].relation[b];
    const auto v = static_cast<uint8_t>(delta > 0 ? RaisedTo(r, delta, 100) : LoweredTo1(r, -delta));
    world.daimyo[a].relation[b] = v;
    world.daimyo[b].relation[a] = v;
}
