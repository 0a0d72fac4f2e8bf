// The diplomacy of a computer house's policy turn: envoys to the houses it courts, alliances,
// subordination, vassalage and the breaking of alliances.
#include <algorithm>
#include <string>
#include <vector>

#include "core/DisplaySteps.h"
#include "core/GamePort.h"
#include "core/NameFormat.h"
#include "core/Random.h"
#include "core/Texts.h"
#include "rules/ComputerCommon.h"
#include "rules/ComputerPolicy.h"
#include "rules/ComputerTexts.h"
#include "rules/CorpsOperations.h"
#include "rules/HouseOperations.h"
#include "season/SeasonHelpers.h"

namespace {

// Every province where the house holds a castle's share, marked (state 6) on the map.
void MarkProvincesOf(int house) {
    for (int p = 0; p < kKuniCount; ++p)
        if (KuniControl(p, house) > 0) MarkKuni(p, 6);
}

// A treaty between the house and `other`, shown whoever they are.
void ShowTreaty(int house, int other, const std::string& text) {
    // Marks the other house's provinces by its present control, so callers that are about to take
    // its castles must call this first.
    MarkProvincesOf(other);
    QueueMessage(text);
    MarkHouse(house);
}

void ShowEnvoyToPlayer(int house) {
    MarkProvincesOf(world.game.playerDaimyo);
    const std::string name = DaimyoName(house);
    QueueLine(Say(kMsgEnvoyCame, name));
    QueuePause();
    MarkHouse(house);
    QueueLine(Say(kMsgEnvoyThinking, name));
}

// The player's answer to a question, yes when the first button was pressed.
bool PlayerAgrees(const std::string& question) {
    return Port().Confirm(question.c_str(), kButtonDecide, kButtonCancel) == 0;
}

// Looking up the empty value `kNone8` finds an unused slot; `kNone16` means that the list is full.
bool HasFreePartnerSlot(int house) { return FindDaimyoPartner(house, kNone8) != kNone16; }

// Writes one side of a pact only, and does nothing when the list is full. Check both houses with
// HasFreePartnerSlot before calling it for each, or the pact may stand in one list alone.
void TakePartner(int house, int other, int kind) {
    const int slot = FindDaimyoPartner(house, kNone8);
    if (slot == kNone16) return;
    world.daimyo[house].partner[slot] = static_cast<uint8_t>(other);
    world.daimyo[house].partnerKind[slot] = static_cast<uint8_t>(kind);
}

int Relation(int house, int other) { return world.daimyo[house].relation[other]; }

}  // namespace

// Sorts the corps into envoys and corps kept back, then walks `aiDiploList` and gives each
// affordable house the best envoy left. Each envoy serves once and counts as acted afterwards.
void PolAiSendEnvoys(int house) {
    DaimyoRecord& d = world.daimyo[house];
    // The weakest ready corps with a target sets the bar: weaker corps go as envoys.
    int bar = kNone16;
    ForEachCorps(house, [&bar](int c) {
        if (HasTarget(c) && (world.gundan[c].flags & kReadyFlag)) bar = std::min(bar, GundanRating(c));
    });
    const int head = d.head;
    std::vector<int> envoys;
    ForEachCorps(house, [&](int c) {
        GundanRecord& g = world.gundan[c];
        // The mark is dropped for every corps before the skip below, so a stale one never survives
        // on a corps that is passed over.
        g.flags &= ~kPickedFlag;
        // The corps led by the head stays out while his status is not 0, as does a corps that has
        // acted.
        if ((g.busyo[0] == head && world.busyo[head].status != 0) || (g.flags & kActedFlag)) return;
        // A corps with a target may go whatever its rating; only a corps without one that reaches
        // the bar is marked as picked.
        if (GundanRating(c) < bar || HasTarget(c)) envoys.push_back(c);
        else g.flags |= kPickedFlag;
    });
    // Best politics first, then more soldiers; the stable sort leaves full ties in list order.
    std::stable_sort(envoys.begin(), envoys.end(), [](int a, int b) {
        if (GundanPolitics(a) != GundanPolitics(b)) return GundanPolitics(a) > GundanPolitics(b);
        return GundanSoldiers(a) > GundanSoldiers(b);
    });

    size_t next = 0;
    for (uint8_t entry : d.aiDiploList) {
        const int other = HouseAt(entry);
        // The first entry that is no house ends the list.
        if (other < 0 || next == envoys.size()) return;
        const int cost = ByRank(EnvoyPriceByRank, d.rank) + ByRank(EnvoyPriceByRank, world.daimyo[other].rank);
        // Tested before an envoy is taken, so a house that is skipped does not use one up.
        if (Relation(house, other) >= 80 || d.money < cost || d.cp < 1) continue;
        const int envoy = envoys[next++];
        --d.cp;
        d.money -= cost;
        world.gundan[envoy].flags |= kActedFlag;
        TrainGundan(envoy, kTrainPolitics, 75);
        if (Random(99) < 25 && world.busyo[head].politics < 200) ++world.busyo[head].politics;
        if (other == world.game.playerDaimyo) ShowEnvoyToPlayer(house);
        const int skill = GundanPolitics(envoy) + world.busyo[head].politics / 10 + d.prestige;
        const int roll = Random(30);
        // Skill 60 with roll 10 gives 600 / 40 = 15. The clamp makes every paid visit worth at
        // least 1 and at most 20.
        const int gain = std::clamp(skill * 10 / (30 + roll), 1, 20);
        ChangeRelation(house, other, gain);
    }
}

// Must run before the other treaty steps of the turn: it clears `diplomacyDone` for all houses,
// even when this house has a master and proposes nothing. The flag then keeps a house that has
// just signed out of further treaties.
void PolAiProposeAlliance(int house) {
    for (DaimyoRecord& o : world.daimyo) o.diplomacyDone = 0;
    DaimyoRecord& d = world.daimyo[house];
    if (d.master != house) return;
    for (uint8_t entry : d.aiDiploList) {
        const int other = HouseAt(entry);
        // Checked on each pass, since every alliance made here fills a slot.
        if (other < 0 || !HasFreePartnerSlot(house)) return;
        DaimyoRecord& c = world.daimyo[other];
        if (c.master != other || !HasFreePartnerSlot(other) || FindDaimyoPartner(house, other) != kNone16 ||
            !HeadServes(other) || c.diplomacyDone)
            continue;
        bool accepted;
        if (other == world.game.playerDaimyo) {
            // The player is asked only from a relation of 91 and is otherwise skipped without
            // loss. A computer house accepts from 81, and any refusal lowers the relation.
            if (Relation(house, other) < 91) continue;
            accepted = PlayerAgrees(Say(kAskAlliance, DaimyoName(house)));
        } else {
            accepted = Relation(house, other) >= 81;
        }
        if (!accepted) {
            const int fall = 5 + Random(10);
            ChangeRelation(house, other, -fall);
            continue;
        }
        c.diplomacyDone = 1;
        TakePartner(house, other, 0);
        TakePartner(other, house, 0);
        ShowTreaty(house, other, Say(kMsgAllied, DaimyoName(house), DaimyoName(other)));
    }
}

// Turns allies (kind 0) into subordinates (kind 1) where this house is far stronger, the relation
// is above 50 and the two share a border.
void PolAiDemandSubordination(int house) {
    DaimyoRecord& d = world.daimyo[house];
    if (d.rank < 2) return;
    for (int i = 0; i < 8; ++i) {
        const int other = HouseAt(d.partner[i]);
        if (other < 0 || d.partnerKind[i] != 0) continue;
        DaimyoRecord& c = world.daimyo[other];
        const int64_t top = TopDaimyoClass();
        const int64_t roll = Random(200);
        // With top 2, an ally of 100 koku and roll 50, the product is 2 * 100 * 200 / 100 = 400,
        // so this house needs more than 400.
        if (top * c.koku * (150 + roll) / 100 >= d.koku || Relation(house, other) <= 50 || !HeadServes(other) ||
            c.diplomacyDone || NoCommonBorder(house, other))
            continue;
        // Comes after all other conditions, so the player is only asked when the demand could take
        // effect.
        if (other == world.game.playerDaimyo && !PlayerAgrees(Say(kAskSubordination, DaimyoName(house)))) {
            const int fall = 10 + Random(10);
            ChangeRelation(house, other, -fall);
            continue;
        }
        c.diplomacyDone = 1;
        ShowTreaty(house, other, Say(kMsgSubordinated, DaimyoName(house), DaimyoName(other)));
        d.partnerKind[i] = 1;
        // The bond now lives in this house's list and in the other's `master`. The entry must go
        // before the loop below, which would otherwise treat this house as one more ally and clear
        // the new kind 1 entry.
        ClearPartnerEntry(other, house);
        c.master = static_cast<uint8_t>(house);
        // The new subordinate keeps no partners of its own.
        for (int j = 0; j < 8; ++j) {
            // Its own subordinates become their own masters if they still name it, and its allies
            // lose their entry for it.
            const int partner = HouseAt(c.partner[j]);
            if (partner < 0) continue;
            if (c.partnerKind[j] != 0 && world.daimyo[partner].master == other)
                world.daimyo[partner].master = static_cast<uint8_t>(partner);
            else if (c.partnerKind[j] == 0)
                ClearPartnerEntry(partner, other);
            c.partner[j] = kNone8;
            c.partnerKind[j] = kNone8;
        }
        // With roll 5, prestige 9 rises and 10 does not, so growth slows as prestige climbs.
        if (Random(10) + d.prestige < 15) ++d.prestige;
    }
}

// Absorbs subordinates outright. Both the kind 1 entry and the other's `master` must confirm the
// bond.
void PolAiVassalize(int house) {
    DaimyoRecord& d = world.daimyo[house];
    if (world.game.eraPhase == 0 || d.rank < 3 || d.koku < 1000) return;
    for (int i = 0; i < 8; ++i) {
        const int other = HouseAt(d.partner[i]);
        if (other < 0 || d.partnerKind[i] != 1 || world.daimyo[other].master != house) continue;
        DaimyoRecord& c = world.daimyo[other];
        const int64_t top = TopDaimyoClass();
        const int64_t roll = Random(200);
        // Twice the margin of a subordination: top 2, 100 koku and roll 50 now ask for more than
        // 800. The player's house is never absorbed, and the joined corps must fit into 64: with
        // 50 here, a subordinate with 15 is passed over.
        if (top * c.koku * 2 * (150 + roll) / 100 >= d.koku || Relation(house, other) <= 50 ||
            other == world.game.playerDaimyo || !HeadServes(other) ||
            64 - DaimyoCorpsCount(house) < DaimyoCorpsCount(other) || c.diplomacyDone || NoCommonBorder(house, other))
            continue;
        c.diplomacyDone = 1;
        // Shown before the absorption, while the other house still holds the provinces to be
        // marked.
        ShowTreaty(house, other, Say(kMsgVassalised, DaimyoName(house), DaimyoName(other)));
        AbsorbDaimyo(house, other);
    }
}

// Ends alliances only; kind 1 bonds are left alone, as is a house that already has `diplomacyDone`
// set.
void PolAiBreakAlliance(int house) {
    DaimyoRecord& d = world.daimyo[house];
    for (int i = 0; i < 8; ++i) {
        const int other = HouseAt(d.partner[i]);
        if (other < 0 || d.partnerKind[i] != 0 || world.daimyo[other].diplomacyDone) continue;
        DaimyoRecord& c = world.daimyo[other];
        const int relation = Relation(house, other);
        if (relation > 50) continue;
        // At 30 or less the alliance always breaks. From 31 to 50 strength decides: relation 40,
        // roll 20 and an ally of 500 koku give 300, and a house with 300 koku or less keeps the
        // pact.
        if (relation > 30) {
            const int64_t roll = Random(100);
            if ((relation + roll) * c.koku / 100 >= d.koku) continue;
        }
        c.diplomacyDone = 1;
        ShowTreaty(house, other, Say(kMsgAllianceBroken, DaimyoName(house), DaimyoName(other)));
        ClearPartnerEntry(house, other);
        ClearPartnerEntry(other, house);
        // Neither house may go on naming the other as master once the entries are gone.
        if (d.master == other) d.master = static_cast<uint8_t>(house);
        if (c.master == house) c.master = static_cast<uint8_t>(other);
        MarkSiroRelations(house);
    }
}
