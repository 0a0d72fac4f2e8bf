/*
 * Works out whether the player can give a command now and, if not, why. UpdateAvailability picks
 * the table for the phase, and Update runs its checks and stores the answers in
 * world.game.commandReason, where 0 means allowed and another value selects a text in
 * kReasonTexts. CommandAllowed and RefusalText only read those stored codes, so they show the
 * state at the last update. Tests run in sequence, so their order decides which reason the player
 * sees when several apply. The nested castle, corps and general walks stop at the first true
 * answer.
 */
#include "rules/CommandAvailability.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "core/RuleHelpers.h"
#include "core/World.h"
#include "platform/text/Cp932.h"
#include "res/CommandNames.h"
#include "rules/CommandTables.h"
#include "rules/TableIndex.h"

namespace {

constexpr uint8_t kActed = 0x01;
constexpr uint8_t kVassalCorps = 0x80;
constexpr int kCapitalProvince = 33;
constexpr uint8_t kNoCorps = 5;

int Player() { return HouseAt(world.game.playerDaimyo); }
int Kuni() { return KuniAt(world.game.currentKuni); }
// Indexes with Player() unchecked, so the helpers built on it need a valid house; Update makes
// sure of that before it calls a check.
const DaimyoRecord& P() { return world.daimyo[Player()]; }
int Rank() { return P().rank; }
bool CpBelow(int n) { return P().cp < n; }
// Money is short of x when it is below x, compared unsigned.
bool MoneyShort(uint32_t x) { return static_cast<uint32_t>(P().money) < x; }
int Control() { return KuniControl(Kuni(), Player()); }

bool Idle(int corps) { return (world.gundan[corps].flags & kActed) == 0; }
bool HeadFree(int corps) { return world.gundan[corps].busyo[0] != P().head; }

// Calls `f(castle)` for the castles of the current province owned by the player, in index
// order, until it answers true; answers whether one did.
bool AnyOwnCastle(const std::function<bool(int)>& f) {
    // Callers also use this as a plain loop: a callback that keeps answering false gets to see
    // every own castle of the province.
    const SiroRange r = KuniSiro(Kuni());
    for (int s = r.first; s <= r.last; ++s)
        if (world.siro[s].owner == Player() && f(s)) return true;
    return false;
}

// The same over the castle's garrison corps, in slot order.
bool AnyCorps(int castle, const std::function<bool(int)>& f) {
    for (int16_t slot : world.siro[castle].gundan)
        if (const int c = CorpsAt(slot); c >= 0 && f(c)) return true;
    return false;
}

// The same over the generals of the castle's corps.
bool AnyGeneral(int castle, const std::function<bool(int corps, int general)>& f) {
    return AnyCorps(castle, [&](int c) {
        for (int16_t member : world.gundan[c].busyo)
            if (const int b = BusyoAt(member); b >= 0 && f(c, b)) return true;
        return false;
    });
}

// The castles that castle s links to.
bool AnyLinked(int castle, const std::function<bool(int)>& f) {
    for (uint16_t link : world.siro[castle].link)
        if (const int t = SiroAt(SiroLinkTarget(link)); t >= 0 && f(t)) return true;
    return false;
}

bool OwnCastleHoldsIdleCorps() {
    return AnyOwnCastle([](int s) { return AnyCorps(s, Idle); });
}
bool OwnCastleHoldsIdleHeadFreeCorps() {
    return AnyOwnCastle([](int s) { return AnyCorps(s, [](int c) { return Idle(c) && HeadFree(c); }); });
}

bool DiplomacyOpen(int house) { return HouseAt(house) >= 0 && world.daimyo[house].diplomacyDone == 0; }

// A partner of the player of kind `kind` (-1: any) whose diplomacy this turn is still open;
// with `lowestRank`, the lowest rank among those partners.
bool OpenPartner(int kind, int* lowestRank = nullptr) {
    // Goes through the partner slots without stopping early, since the lowest rank needs them all:
    // ranks 3 and then 1 give 3, then 1. With no match lowestRank is left untouched, so read it
    // only after a true answer.
    bool found = false;
    for (int i = 0; i < 8; ++i) {
        const int h = HouseAt(P().partner[i]);
        if (h < 0 || (kind >= 0 && P().partnerKind[i] != kind) || !DiplomacyOpen(h)) continue;
        if (lowestRank) *lowestRank = found ? std::min(*lowestRank, int{world.daimyo[h].rank}) : world.daimyo[h].rank;
        found = true;
    }
    return found;
}

bool OtherLivingHouseOpen() {
    for (int h = 0; h < kDaimyoCount; ++h)
        if (h != Player() && world.daimyo[h].head != -1 && DiplomacyOpen(h)) return true;
    return false;
}

// The lowest rank among the other houses whose diplomacy is open, living or not.
int LowestOpenRank() {
    int lowest = kRankCount - 1;
    for (int h = 0; h < kDaimyoCount; ++h)
        if (h != Player() && DiplomacyOpen(h)) lowest = std::min(lowest, int{world.daimyo[h].rank});
    return lowest;
}

// The price has two parts, one for the player's own rank and one for the lowest rank among the
// houses still open.
bool EnvoyMoneyShort(const uint16_t (&prices)[kRankCount]) {
    return MoneyShort(ByRank(prices, Rank()) + ByRank(prices, LowestOpenRank()));
}

// The cost character of a caption: the digit, or '-' for none.
void SetCostDigit(int command, bool none, int cost) {
    // Changes one character of the caption in place, so the cost is held to one digit: 12 would
    // show as 9.
    CommandName(command)[kCostDigit] = none ? '-' : static_cast<char>('0' + std::clamp(cost, 0, 9));
}

// The code of command 52, or of 54 when the target castle must also hold a corps.
uint8_t SchemeReason(bool targetHoldsCorps) {
    if (CpBelow(3)) return 1;
    if (MoneyShort(static_cast<uint32_t>((Rank() + 1) * 20))) return 2;
    // The code records how far the search came: 36 while no corps is found in an own castle, 35
    // once one is seen, 0 when an idle corps has a castle to aim at. The true answer stops both
    // walks, so a later corps cannot put 35 back.
    uint8_t code = 36;
    AnyOwnCastle([&](int s) {
        return AnyCorps(s, [&](int c) {
            code = 35;
            if (!Idle(c)) return false;
            const bool target = AnyLinked(s, [&](int t) {
                const SiroRecord& r = world.siro[t];
                const bool held = !targetHoldsCorps || AnyCorps(t, [](int) { return true; });
                return r.phaseMarkB == 0 && r.relMark == 1 && held;
            });
            if (target) code = 0;
            return target;
        });
    });
    return code;
}

// The command number is also the index into commandReason.
struct Check {
    uint8_t command;
    uint8_t (*reason)();
};

constexpr Check kArmament[] = {
    {12, Com12Availability}, {13, Com13Availability}, {16, Com16Availability}, {17, Com17Availability},
    {18, Com18Availability}, {19, Com19Availability}, {20, Com20Availability}, {21, Com21Availability},
    {24, Com24Availability}, {25, Com25Availability},
};
constexpr Check kPolicy[] = {
    {28, Com28Availability}, {29, Com29Availability}, {30, Com30Availability}, {32, Com32Availability},
    {33, Com33Availability}, {36, Com36Availability}, {37, Com37Availability}, {38, Com38Availability},
    {39, Com39Availability}, {40, Com40Availability}, {41, Com41Availability}, {42, Com42Availability},
};
// Update goes through the table in order, and 52 has to stand before 53, because Com53Availability
// copies the code just stored for 52.
constexpr Check kOperation[] = {
    {44, Com44Availability}, {48, Com48Availability}, {52, Com52Availability},
    {53, Com53Availability}, {54, Com54Availability},
};

template <size_t N>
void Update(const Check (&checks)[N]) {
    for (const Check& c : checks) {
        world.game.commandReason[c.command] = 0;
        // Without a house or a current province no corps can carry out anything.
        world.game.commandReason[c.command] = Player() >= 0 && Kuni() >= 0 ? c.reason() : kNoCorps;
    }
}

}  // namespace

void UpdateArmamentAvailability() { Update(kArmament); }
void UpdatePolicyAvailability() { Update(kPolicy); }
void UpdateOperationAvailability() { Update(kOperation); }

// Only the commands of the given phase are refreshed; those of the other phases keep their last
// code, and a phase other than 2, 3 or 4 changes nothing.
void UpdateAvailability(int phase) {
    switch (phase) {
        case 2: UpdateArmamentAvailability(); break;
        case 3: UpdatePolicyAvailability(); break;
        case 4: UpdateOperationAvailability(); break;
        default: break;
    }
}

bool CommandAllowed(int command) {
    return command >= 0 && command < kCommandCount && world.game.commandReason[command] == 0;
}

const char* RefusalText(int command) {
    if (command < 0 || command >= kCommandCount) return "";
    const uint8_t code = world.game.commandReason[command];
    return code < kReasonCount ? kReasonTexts[code] : "";
}

// --- armaments ------------------------------------------------------------------------------

uint8_t Com12Availability() {
    UpdateDaimyoKokudaka(Player());
    if (CpBelow(1)) return 1;
    if (P().money == 0) return 2;
    if (world.kuni[Kuni()].recruitable == 0) return 10;
    if (static_cast<int64_t>(DaimyoMaxSoldiers(Player())) <= static_cast<int64_t>(DaimyoSoldiers(Player()))) return 39;
    const bool room = AnyOwnCastle(
        [](int s) { return AnyGeneral(s, [](int, int b) { return world.busyo[b].soldiers < world.game.soldierCap; }); });
    return room ? 0 : 3;
}

uint8_t Com13Availability() {
    const KuniRecord& k = world.kuni[Kuni()];
    const GunTableRow& row = GunRow(k.gunLevel);
    // The caption is set before the first refusal, so it shows the cost at the province's gun
    // level even when the command is closed.
    SetCostDigit(13, row.cp == kGunNone, row.cp);
    if (k.gunLevel < 2) return 11;
    // Points and price are tested only while gunsBought is 0; once it is above 0 neither can close
    // the command.
    if (k.gunsBought == 0 && CpBelow(row.cp)) return 1;
    if (k.gunsBought == 0 && MoneyShort(row.price)) return 2;
    if (k.gunsForSale == 0) return 12;
    const bool room = AnyOwnCastle(
        [](int s) { return AnyGeneral(s, [](int, int b) { return world.busyo[b].soldiers > world.busyo[b].guns; }); });
    return room ? 0 : 3;
}

uint8_t Com16Availability() {
    if (CpBelow(1)) return 1;
    const bool two = AnyOwnCastle([](int s) {
        int generals = 0;
        // Counts through the predicate and stops at the second general. The count starts afresh
        // for each castle, so two generals in two corps of one castle are enough, but one in each
        // of two castles is not.
        AnyGeneral(s, [&](int, int) { return ++generals >= 2; });
        return generals >= 2;
    });
    return two ? 0 : 13;
}

uint8_t Com17Availability() {
    if (CpBelow(1)) return 1;
    const bool found = AnyOwnCastle([](int s) {
        return AnyGeneral(s, [](int, int b) { return world.busyo[b].status == 0 && world.busyo[b].stipend < 250; });
    });
    return found ? 0 : 14;
}

uint8_t Com18Availability() {
    if (CpBelow(1)) return 1;
    const bool found = AnyOwnCastle([](int s) { return AnyGeneral(s, [](int, int b) { return world.busyo[b].status == 0; }); });
    return found ? 0 : 15;
}

uint8_t Com19Availability() {
    if (CpBelow(1)) return 1;
    const bool found = AnyOwnCastle([](int s) {
        return AnyGeneral(s, [](int c, int b) {
            const BusyoRecord& r = world.busyo[b];
            return r.status == 0 && r.age >= 45 && (world.gundan[c].flags & kVassalCorps) == 0;
        });
    });
    return found ? 0 : 16;
}

uint8_t Com20Availability() {
    if (CpBelow(5)) return 1;
    if (P().mobilize == 100) return 18;
    if (P().mobilizeStep == 0) return 40;
    return P().mobilizeDone ? 4 : 0;
}

// Shares mobilizeDone with Com20Availability, so while it is set neither direction is open.
uint8_t Com21Availability() {
    if (CpBelow(2)) return 1;
    if (P().mobilize == 0) return 19;
    return P().mobilizeDone ? 4 : 0;
}

namespace {

// Only garrison slot 0 counts; a castle with a corps in a later slot alone does not pass.
bool OwnCastleWithFirstCorps() {
    return AnyOwnCastle([](int s) { return CorpsAt(world.siro[s].gundan[0]) >= 0; });
}

// The least price over the own castles that `open` accepts; -1 when there is none.
int CheapestOwnCastle(const std::function<bool(const SiroRecord&)>& open,
                      const std::function<int(const SiroRecord&)>& price) {
    int least = -1;
    AnyOwnCastle([&](int s) {
        const SiroRecord& r = world.siro[s];
        if (open(r)) least = least < 0 ? price(r) : std::min(least, price(r));
        // False keeps the walk going, as the least price needs each castle. Prices must not be
        // negative, since -1 stands for none.
        return false;
    });
    return least;
}

}  // namespace

uint8_t Com24Availability() {
    if (CpBelow(1)) return 1;
    if (!OwnCastleWithFirstCorps()) return 56;
    // A castle of level 3 and terrain 2 costs 15. Code 20 means no castle can be built up, 21 that
    // even the cheapest is too dear.
    const int least = CheapestOwnCastle([](const SiroRecord& r) { return r.level < r.levelMax && r.phaseMarkA == 0; },
                                        [](const SiroRecord& r) { return r.level + r.terrain + 10; });
    if (least < 0) return 20;
    return MoneyShort(static_cast<uint32_t>(least)) ? 21 : 0;
}

uint8_t Com25Availability() {
    if (CpBelow(1)) return 1;
    if (!OwnCastleWithFirstCorps()) return 56;
    const int rank = Rank();
    // Rank scales the price: level 3 and terrain 2 cost 5 at rank 0 and 15 at rank 2.
    const int least = CheapestOwnCastle([](const SiroRecord& r) { return r.food < 100 && r.phaseMarkB == 0; },
                                        [rank](const SiroRecord& r) { return (r.level + r.terrain) * (rank + 1); });
    if (least < 0) return 22;
    return MoneyShort(static_cast<uint32_t>(least)) ? 23 : 0;
}

// --- policy ---------------------------------------------------------------------------------

uint8_t Com28Availability() {
    const KuniRecord& k = world.kuni[Kuni()];
    if (CpBelow(2)) return 1;
    if (MoneyShort(50)) return 2;
    if (k.floodWorkDone) return 4;
    if (k.koku >= k.kokuMax) return 24;
    if (Control() < 80) return 32;
    return OwnCastleHoldsIdleCorps() ? 0 : 5;
}

uint8_t Com29Availability() {
    if (CpBelow(1)) return 1;
    // Code 38 means no idle corps stands at a castle whose town can grow, 25 that one does but the
    // price is too high. A corps that is too dear does not end the search, as another with better
    // politics may be affordable.
    uint8_t code = 38;
    AnyOwnCastle([&](int s) {
        const SiroRecord& r = world.siro[s];
        if (r.phaseMarkA != 0 || r.town >= r.townMax) return false;
        return AnyCorps(s, [&](int c) {
            if (!Idle(c)) return false;
            code = 25;
            const int politics = GundanPolitics(c);
            // While the town is below five times the corps' politics the price is 1; beyond that
            // it is a third of the excess, at least 1. With politics 20 the mark is 100: town 130
            // costs 10, and town 101 costs 1 because 1 / 3 rounds to 0.
            const int price = r.town < 5 * politics ? 1 : std::max(1, (r.town - 5 * politics) / 3);
            if (MoneyShort(static_cast<uint32_t>(price))) return false;
            code = 0;
            return true;
        });
    });
    return code;
}

uint8_t Com30Availability() {
    const KuniRecord& k = world.kuni[Kuni()];
    if (CpBelow(1)) return 1;
    if (MoneyShort(20)) return 2;
    if (k.mineWorkDone) return 4;
    if (k.mineMax == 0) return 26;
    if (k.mine >= k.mineMax) return 27;
    if (Control() < 80) return 32;
    return OwnCastleHoldsIdleCorps() ? 0 : 5;
}

uint8_t Com32Availability() {
    if (CpBelow(1)) return 1;
    if (MoneyShort(ByRank(MovePriceByRank, Rank()))) return 2;
    // 5 stays when no own castle holds an idle corps; 28 means one does, but no own castle is
    // linked to it.
    uint8_t code = 5;
    AnyOwnCastle([&](int s) {
        if (!AnyCorps(s, Idle)) return false;
        code = 28;
        if (!AnyLinked(s, [](int t) { return world.siro[t].owner == Player(); })) return false;
        code = 0;
        return true;
    });
    return code;
}

uint8_t Com33Availability() {
    if (!OpenPartner(1)) return 29;
    if (Rank() < 2) return 6;
    if (CpBelow(1)) return 1;
    if (DaimyoCorpsCount(Player()) >= 64) return 31;
    // A head who serves in no corps, or whose corps stands nowhere, leaves no place to receive
    // the reinforcements.
    const int head = BusyoAt(P().head);
    const int corps = head >= 0 ? CorpsAt(world.busyo[head].gundan) : -1;
    const int castle = corps >= 0 ? SiroAt(world.gundan[corps].siro) : -1;
    if (castle < 0 || CorpsAt(world.siro[castle].gundan[2]) >= 0) return 45;
    return OwnCastleHoldsIdleHeadFreeCorps() ? 0 : 5;
}

uint8_t Com36Availability() {
    if (!OtherLivingHouseOpen()) return 46;
    if (CpBelow(1)) return 1;
    if (EnvoyMoneyShort(EnvoyPriceByRank)) return 2;
    return OwnCastleHoldsIdleHeadFreeCorps() ? 0 : 5;
}

uint8_t Com37Availability() {
    if (P().master != Player()) return 44;
    if (!OtherLivingHouseOpen()) return 46;
    if (Rank() < 2) return 6;
    if (CpBelow(1)) return 1;
    if (EnvoyMoneyShort(SubordinatePriceByRank)) return 2;
    return OwnCastleHoldsIdleHeadFreeCorps() ? 0 : 5;
}

uint8_t Com38Availability() {
    if (P().master != Player()) return 44;
    if (CpBelow(1)) return 1;
    if (Rank() < 3) return 6;
    if (P().koku < 1000) return 33;
    // OpenPartner fills this before it is used, since a false answer returns on the spot. The
    // price then adds the share for the player's rank to that for the lowest open partner.
    int lowest = 0;
    if (!OpenPartner(1, &lowest)) return 29;
    if (MoneyShort(ByRank(VassalPriceByRank, Rank()) + ByRank(VassalPriceByRank, lowest))) return 2;
    return OwnCastleHoldsIdleHeadFreeCorps() ? 0 : 5;
}

uint8_t Com39Availability() {
    const int master = HouseAt(P().master);
    if (!OpenPartner(-1) && !(master >= 0 && master != Player() && DiplomacyOpen(master))) return 46;
    if (CpBelow(2)) return 1;
    if (MoneyShort(ByRank(BreakPriceByRank, Rank()))) return 2;
    return OwnCastleHoldsIdleHeadFreeCorps() ? 0 : 5;
}

uint8_t Com40Availability() {
    if (CpBelow(3)) return 1;
    if (Rank() < 2) return 6;
    // A target is a castle not held by the player with at least one corps in it, either in the
    // province or linked from a castle there, whoever owns that castle.
    const auto foreignWithCorps = [](int t) {
        return world.siro[t].owner != Player() && AnyCorps(t, [](int) { return true; });
    };
    const SiroRange r = KuniSiro(Kuni());
    bool target = false;
    for (int s = r.first; s <= r.last && !target; ++s) target = foreignWithCorps(s) || AnyLinked(s, foreignWithCorps);
    if (!target) return 30;
    if (DaimyoCorpsCount(Player()) >= 64) return 31;
    const bool found = AnyOwnCastle([](int s) {
        return CorpsAt(world.siro[s].gundan[2]) < 0 && AnyCorps(s, [](int c) { return Idle(c) && HeadFree(c); });
    });
    return found ? 0 : 5;
}

uint8_t Com41Availability() {
    if (CpBelow(2)) return 1;
    // Rank 2 needs 90. Money is tested before rank, so a poor house of low rank is told about
    // money.
    if (MoneyShort(static_cast<uint32_t>((Rank() + 1) * (Rank() + 1) * 10))) return 2;
    if (Rank() < 2) return 6;
    if (Control() < 80) return 32;
    return OwnCastleHoldsIdleHeadFreeCorps() ? 0 : 5;
}

uint8_t Com42Availability() {
    const DaimyoRecord& d = P();
    if (CpBelow(1)) return 1;
    if (Rank() < 2) return 6;
    if (d.prestige == 25 && d.title >= 38) return 53;
    // Money goes by the present prestige and koku by the next step: prestige 5 needs 250 money but
    // 360 koku.
    if (MoneyShort(static_cast<uint32_t>(d.prestige * d.prestige * 10))) return 2;
    if ((d.prestige + 1) * (d.prestige + 1) * 10 > d.koku) return 33;
    // At prestige 25, titles 36 and 37 skip this test, and 38 upwards has already been refused.
    if (d.prestige == 25 && d.title < 36 && world.kuni[kCapitalProvince].ruler != Player()) return 55;
    return OwnCastleHoldsIdleHeadFreeCorps() ? 0 : 5;
}

// --- operations -----------------------------------------------------------------------------

uint8_t Com44Availability() { return OwnCastleHoldsIdleCorps() ? 0 : 37; }

uint8_t Com48Availability() {
    // The cost falls as mobilisation rises: 0 gives 6, 50 gives 3, 99 gives 1, and 100 gives 0,
    // shown as '-'. The max keeps a value over 117 from turning negative.
    const int cost = std::max(0, 117 - int{P().mobilize}) / 18;
    SetCostDigit(48, cost == 0, cost);
    if (world.game.season > 1) return 34;
    if (CpBelow(cost)) return 1;
    if (P().totalMobilize) return 4;
    return P().mobilize == 100 ? 18 : 0;
}

uint8_t Com52Availability() { return SchemeReason(false); }

// Reads the stored code, so it is right only after 52 has been checked in the same update.
uint8_t Com53Availability() { return world.game.commandReason[52]; }

uint8_t Com54Availability() { return SchemeReason(true); }

void UpdateMasterCaption() {
    const int player = Player();
    const bool ownMaster = player < 0 || world.daimyo[player].master == player;
    // Writes kCommandNameSize - 1 bytes, padding with zeros, and leaves the last one alone, so
    // that byte must already be zero if the text fills the rest. A player without a house gets the
    // own-master caption.
    std::strncpy(CommandName(58), ownMaster ? u8" 従属国  0"_sj : u8"  主家   0"_sj, kCommandNameSize - 1);
}
