// The houses of the command grids of commands 33, 36, 37, 38 and 39.
#include "core/NameFormat.h"
#include "core/RuleHelpers.h"
#include "core/Sprintf.h"
#include "core/World.h"
#include "platform/text/Cp932.h"
#include "rules/CommandTables.h"
#include "rules/ListContents.h"
#include "rules/ListFill.h"
#include "rules/TableIndex.h"

using namespace listfill;

namespace {

// These codes go into the state of a list entry, where 0 means that nothing refuses the house.
constexpr uint8_t kNotBordering = 48, kNoMaster = 47, kDiplomacyDone = 49, kOwnSubordinate = 50;
constexpr uint8_t kTooLarge = 33, kTooManyCorps = 51, kNotPartner = 52, kPartnersFull = 54;
constexpr uint8_t kServesAnother = 125, kExtinct = 126, kOwnHouse = 127;

// Sets scratch to 1 for each house with a castle one road away from a castle of the player. The
// player's own house is marked too when two of its castles are linked.
void MarkBorderingHouses() {
    for (int h = 0; h < kDaimyoCount; ++h) {
        UpdateDaimyoKokudaka(h);
        world.daimyo[h].scratch = 0;
    }
    for (int c = 0; c < kSiroCount; ++c) {
        if (!PlayerHolds(c)) continue;
        for (uint16_t link : world.siro[c].link) {
            const int to = SiroAt(SiroLinkTarget(link));
            if (to < 0) continue;
            // Castles without a house give a negative index and mark nobody.
            if (const int h = HouseAt(world.siro[to].owner); h >= 0) world.daimyo[h].scratch = 1;
        }
    }
}

bool HasPartner(const DaimyoRecord& d, int house) {
    for (uint8_t p : d.partner)
        if (p == house) return true;
    return false;
}

bool PartnersFull(const DaimyoRecord& d) {
    for (uint8_t p : d.partner)
        if (p == kNone8) return false;
    return true;
}

struct Refusal {
    uint8_t state;
    uint8_t colour;
};

// The first rule of the command that refuses house h, or state 0.
Refusal RefusalOf(int command, int h) {
    const int me = world.game.playerDaimyo;
    const DaimyoRecord& p = world.daimyo[me];
    const DaimyoRecord& d = world.daimyo[h];
    // Only valid after MarkBorderingHouses, which FillDaimyoList runs for 33, 37 and 38, the same
    // commands that test it below.
    const bool bordering = d.scratch == 1;
    const bool done = d.diplomacyDone != 0;
    // The price adds the table entries of both ranks: 500 for the player's and 300 for the other's
    // make 800, and exactly 800 in money is enough.
    const auto price = [&](const uint16_t(&table)[kRankCount]) {
        return static_cast<int32_t>(ByRank(table, p.rank)) + ByRank(table, d.rank);
    };
    // The order of the tests decides which reason the player sees when several apply.
    switch (command) {
        case 33:
            if (!bordering) return {kNotBordering, kRed};
            if (d.master != me) return {kNoMaster, kRed};
            if (done) return {kDiplomacyDone, kYellow};
            break;
        case 36:
            if (price(EnvoyPriceByRank) > p.money) return {kReasonNoMoney, kRed};
            if (done) return {kDiplomacyDone, kYellow};
            break;
        case 37:
            if (!bordering) return {kNotBordering, kRed};
            if (d.master == me) return {kOwnSubordinate, kRed};
            // A house that is its own master serves nobody; any other value here means it has
            // another master.
            if (d.master != h) return {kServesAnother, kRed};
            // The half is rounded down: against a player's koku of 101 a house of 50 passes and
            // one of 51 is refused.
            if (d.koku > p.koku / 2) return {kTooLarge, kRed};
            if (price(SubordinatePriceByRank) > p.money) return {kReasonNoMoney, kRed};
            if (done) return {kDiplomacyDone, kYellow};
            // A house that is already a partner needs no new slot, so a full list does not stop
            // it.
            if (!HasPartner(p, h) && PartnersFull(p)) return {kPartnersFull, kRed};
            break;
        case 38:
            if (!bordering) return {kNotBordering, kRed};
            if (d.master != me) return {kNoMaster, kRed};
            if (d.koku > p.koku / 3) return {kTooLarge, kRed};
            // A house lists its corps in 64 slots, and the corps of both must fit together.
            if (DaimyoCorpsCount(me) + DaimyoCorpsCount(h) > 64) return {kTooManyCorps, kRed};
            if (price(VassalPriceByRank) > p.money) return {kReasonNoMoney, kRed};
            if (done) return {kDiplomacyDone, kYellow};
            break;
        case 39:
            if (PlayerPartnerStatus(h) == 0) return {kNotPartner, kRed};
            // Breaking an alliance is priced by the player's rank alone.
            if (p.money < ByRank(BreakPriceByRank, p.rank)) return {kReasonNoMoney, kRed};
            if (done) return {kDiplomacyDone, kYellow};
            break;
        default: break;
    }
    return {0, kWhite};
}

constexpr const char* kRelationWords[] = {u8"－－"_sj, u8"絶交"_sj, u8"険悪"_sj, u8"平常"_sj, u8"親密"_sj, u8"盟友"_sj};
constexpr const char* kRelationMarks[] = {u8"－"_sj, u8"同"_sj, u8"従"_sj, u8"主"_sj};

}  // namespace

void FillDaimyoList(int command) {
    const int me = HouseAt(world.game.playerDaimyo);
    // Must come before the loop, as RefusalOf reads the marks it leaves in scratch.
    if (command == 33 || command == 37 || command == 38) MarkBorderingHouses();
    for (int h = 0; h < kDaimyoCount; ++h) {
        ListEntry& e = world.game.listEntries[h];
        e = {};
        e.id = -1;
        e.extra1 = kWhite;
        const DaimyoRecord& d = world.daimyo[h];
        // A house without a living head keeps id -1, by which DaimyoCell knows to print only
        // dashes.
        if (BusyoAt(d.head) < 0) {
            e.state = kExtinct;
            e.extra1 = kRed;
            continue;
        }
        e.id = d.head;
        const int relation = me >= 0 ? world.daimyo[me].relation[h] : 0;
        // Turns the relation into an index of kRelationWords in steps of 20: 1 to 20 give 1, 45
        // gives 44 / 20 + 1 = 3, and 81 to 100 give 5. A relation of 0 also gives 1, because the
        // division rounds toward zero.
        e.aux = static_cast<uint8_t>((relation - 1) / 20 + 1);
        e.value = static_cast<int16_t>(RelationToPlayer(h));
        if (h == me) {
            e.state = kOwnHouse;
            e.aux = 0;
            e.extra1 = kYellow;
            continue;
        }
        // Without a player house no rule can be tested, so the entry keeps state 0 and white.
        if (me < 0) continue;
        const Refusal r = RefusalOf(command, h);
        e.state = r.state;
        e.extra1 = r.colour;
    }
}

ListLine DaimyoCell(int house) {
    if (house < 0 || house >= kDaimyoCount) return {};
    const ListEntry& e = world.game.listEntries[house];
    if (e.id == -1) return {"-------- ---- --", e.extra1};
    const std::string family = DaimyoName(house);
    if (house == world.game.playerDaimyo) return {Sprintf(u8"%8s家 ---- --"_sj, family.c_str()), e.extra1};
    // An index outside the table falls back to the dashes of entry 0.
    const char* word = kRelationWords[e.aux < 6 ? e.aux : 0];
    const char* mark = kRelationMarks[e.value >= 0 && e.value < 4 ? e.value : 0];
    return {Sprintf(u8"%8s家 %4s %2s"_sj, family.c_str(), word, mark), e.extra1};
}
