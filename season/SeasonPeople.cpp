/*
 * Runs the steps of the season update that change generals, houses and castle names, working
 * directly on the shared world records. The steps walk the tables, roll dice and report through
 * Port events or queued messages, with the helpers above them making the single decisions. Order
 * matters: deaths come before debuts, and both before the succession step, since a head whose
 * record was refilled or who left his corps is what makes SucceedDaimyo install another. The rank
 * step also comes before the sect step, which looks for owners of rank 3 or more.
 */
#include "season/SeasonPeople.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "battle/GundanOps.h"
#include "core/DisplaySteps.h"
#include "core/GamePort.h"
#include "core/HouseHelpers.h"
#include "core/NameFormat.h"
#include "core/Random.h"
#include "core/RuleHelpers.h"
#include "core/Texts.h"
#include "core/World.h"
#include "season/SeasonHelpers.h"
#include "season/SeasonTables.h"
#include "season/SeasonTexts.h"

namespace {

constexpr int kUpdateWave = 12;  // the effect of the season update's news

// Status 9 is the dormant form and status 2 the active one; SpreadSectActivity turns the first
// into the second. Ageing and deaths pass over both.
bool IsSect(const BusyoRecord& b) { return b.status == 2 || b.status == 9; }

// Takes a general out of the game for good: no soldiers, no debut, no house, no home.
void LeaveGame(BusyoRecord& b) {
    b.soldiers = 0;
    b.guns = 0;
    b.debut = kNone8;
    b.joinDaimyo = kNone8;
    b.homeKuni = kNone8;
}

// Abilities are unsigned bytes, so one at 0 is left alone; taking one from it would wrap to 255.
void LowerAbilities(BusyoRecord& b) {
    for (uint8_t* v : {&b.military, &b.politics, &b.intellect})
        if (*v > 0) --*v;
}

// Each ability, in the order military, intellect, politics, rises by one when its roll says so
// (a roll for each, even at 200).
template <typename Roll>
void TrainAbilities(BusyoRecord& b, Roll rises) {
    for (uint8_t* v : {&b.military, &b.intellect, &b.politics})
        if (rises() && *v < 200) ++*v;
}

// --- deaths ---

void Dies(int general, int corps) {
    // Castle, province and house are read first, because the corps may be dissolved further down.
    // The death notice is also built before the record is refilled, while it still holds the dead
    // man's name.
    BusyoRecord& b = world.busyo[general];
    const int castle = static_cast<uint16_t>(world.gundan[corps].siro);
    const int province = SiroKuni(castle);
    const int house = IsSiro(castle) ? world.siro[castle].owner : kNone8;
    Port().AddEvent(new KuniEvent1(province, Say(kMsgDiedOfIllness, GeneralName(general)).c_str(), kUpdateWave));
    // A roll of 0 means someone takes over. He is created in the same record, so the index held by
    // the corps stays valid, and only the status is carried over. GeneralName now gives the new
    // man's name.
    if (RollNoHeir(house, general) == 0) {
        const uint8_t status = b.status;
        CreateRandomBusyo(general);
        b.status = status;
        Port().AddEvent(new KuniEvent2(province, Say(kMsgSuccessorTakesOver, GeneralName(general)).c_str()));
        if (status == 1 && IsHouse(house)) {
            // A substitute does not inherit the place in the line of heirs: the old slot is
            // emptied and he goes in at index 5, behind the others. If the dead man was the head,
            // an heir now stands before him and SucceedDaimyo acts on it. Without a slot his
            // status becomes 0, which also makes a succession due there.
            const int slot = FindHeirSlot(house, general);
            if (slot != kNone16) {
                int16_t* heir = world.daimyo[house].heir;
                heir[slot] = -1;
                CompactHeirList(house);
                heir[5] = static_cast<int16_t>(general);
                CompactHeirList(house);
            } else {
                b.status = 0;
            }
        }
        return;
    }
    Port().AddEvent(new KuniEvent2(province, Say(kMsgNoSuccessor, GeneralName(general)).c_str()));
    // Troops are noted before he is taken out of the corps, so that they can be shared out in his
    // house afterwards.
    const int soldiers = b.soldiers, guns = b.guns;
    RemoveBusyoFromGundan(general);
    SortGundanMembers(corps);
    // An empty first place after sorting means that nobody is left in the corps, so it is
    // dissolved and the castle's list of corps is closed up.
    if (world.gundan[corps].busyo[0] == -1) {
        DissolveGundan(house, corps, castle);
        CompactSiroGundan(castle);
    }
    // Independents have no other corps to take them: the troops are lost.
    if (IsHouse(house)) DistributeTroops(house, soldiers, guns);
}

// --- debuts ---

// The castle and house where the general would appear, with room for his corps.
bool FindDebutPlace(int general, int& castle, int& house) {
    // There are two routes. A general bound to a living house appears where its head resides or
    // next door; anyone else appears in a random castle of his home province. The out parameters
    // are meaningful only when the result is true.
    const BusyoRecord& b = world.busyo[general];
    if (IsLiving(b.joinDaimyo)) {
        house = b.joinDaimyo;
        castle = BusyoSiro(world.daimyo[house].head);
        if (castle == kNone16 || world.siro[castle].owner != house) return false;
        // With three or more corps in the head's castle, the first linked castle of the same house
        // with fewer than three is taken. If none is found, castle stays kNone16 and he waits for
        // another season.
        if (GarrisonCount(castle) >= 3) {
            const int full = castle;
            castle = kNone16;
            for (uint16_t link : world.siro[full].link) {
                const int c = SiroLinkTarget(link);
                if (IsSiro(c) && world.siro[c].owner == house && GarrisonCount(c) < 3) {
                    castle = c;
                    break;
                }
            }
        }
        return castle != kNone16 && HasRoomForCorps(house, castle);
    }
    if (b.homeKuni == kNone8 || b.homeKuni >= kKuniCount) return false;
    const KuniRecord& k = world.kuni[b.homeKuni];
    castle = k.firstSiro + Random(k.lastSiro - k.firstSiro);
    if (!IsSiro(castle)) return false;
    house = world.siro[castle].owner;
    // An ownerless castle takes a newcomer only while the province's indepQuiet is not 0. This
    // route is also open to status 0 alone, so a general with another status needs a living house
    // to join.
    if (house == kNone8 && k.indepQuiet == 0) return false;
    if (house != kNone8 && !IsHouse(house)) return false;
    return HasRoomForCorps(house, castle) && b.status == 0;
}

// The shogun and his retainers come only through their event, which sets their debut to 50.
bool IsHeldBack(int general) {
    for (int i = 1; i <= 4; ++i)
        if (world.game.eventBusyo[i] == general && world.busyo[general].debut != kEventFigureDebut) return true;
    return false;
}

// The player is asked, with the province lit on the map while the question is open.
bool PlayerAccepts(int general, int castle, int province) {
    Port().PlayWave(kUpdateWave);
    const std::string name = GeneralName(general);
    const std::string question = Say(kMsgAppears, SiroName(castle), name) + "\n" + Say(kAskRetainer, name);
    const bool onMap = province < kKuniCount;
    if (onMap) Port().ColourKuni(province, 2);
    // Confirm returns the position of the button pressed, and 0 is the accept button. The province
    // then gets back the colour kept in its mapState.
    const int answer = Port().Confirm(question.c_str(), kButtonAccept, kButtonRefuse);
    if (onMap) Port().ColourKuni(province, world.kuni[province].mapState);
    return answer == 0;
}

// The fuller the house, the better the newcomer must be. With most 1000 and cap 100, a house of up
// to 9 generals takes anyone. With 10 to 14 it wants a best ability of 100 and a sum of 200, and
// from 15 on 150 and 250. The cap is at least 1, which keeps the divisions from failing.
bool ComputerAccepts(int general, int house) {
    const BusyoRecord& b = world.busyo[general];
    const int cap = std::max<int>(world.game.soldierCap, 1);
    const int n = CountDaimyoBusyo(house);
    const int most = DaimyoMaxSoldiers(house);
    const int best = std::max({b.military, b.intellect, b.politics});
    const int sum = b.military + b.intellect + b.politics;
    if (n < most / cap) return true;
    if (2 * n < 3 * most / cap && best >= 100 && sum >= 200) return true;
    return best >= 150 && sum >= 250;
}

// The order of the tests decides who has a say. A general whose status is not 0 is announced and
// joins without a question, even in the player's house, and an independent castle takes anyone
// without a message.
bool Accepts(int general, int castle, int house, int province) {
    if (world.busyo[general].status != 0) {
        QueueMessage(Say(kMsgHeirAppears, HouseFamily(house), GeneralName(general)), kUpdateWave);
        return true;
    }
    if (house == kNone8) return true;
    if (house == world.game.playerDaimyo) return PlayerAccepts(general, castle, province);
    if (!ComputerAccepts(general, house)) return false;
    QueueMessage(Say(kMsgAppears, SiroName(castle), GeneralName(general)), kUpdateWave);
    return true;
}

// He retires, leaves for good, or comes back one to five years later, maybe elsewhere.
void RefusedByPlayer(int general, int province) {
    BusyoRecord& b = world.busyo[general];
    const std::string name = GeneralName(general);
    // At or past his lifespan he leaves for good, and no later return is rolled.
    if (b.age >= b.lifespan) {
        LeaveGame(b);
        QueueMessage(Say(kMsgLeavesArms, name, kLeaveForTemple));
        return;
    }
    // His strongest ability picks the farewell. Military wins ties and intellect beats politics on
    // a tie: 80, 80 and 60 gives the Siam text, while 50, 60 and 70 gives the trade text.
    if (Random(100) < 20) {
        const char* words = kLeaveForTrade;
        if (b.military >= b.intellect && b.military >= b.politics) words = kLeaveForSiam;
        else if (b.intellect > b.military && b.intellect >= b.politics) words = kLeaveForTactics;
        LeaveGame(b);
        QueueLine(Say(kMsgLeavesArms, name, words));
        return;
    }
    // Debut moves by r and age by r - 1, so r = 3 adds 3 to the debut and 2 to the age. The caps
    // keep both inside a byte, and the debut below 255.
    const int r = 1 + Random(4);
    b.debut = static_cast<uint8_t>(std::min(b.debut + r, 254));
    b.age = static_cast<uint8_t>(std::min(b.age + r - 1, 255));
    if (world.game.eraPhase == 1) {
        const int region = province < kKuniCount ? world.kuni[province].region : kRegionCount;
        if (region >= kRegionCount) return;
        int k = kRegions[region].first + Random(kRegions[region].count - 1);
        // The ranges in kRegions are unbroken, 40 to 46 and then 47 to 53, but provinces 46 and 47
        // trade regions here. A draw of 46 in the first range becomes 47, and a draw of 47 in the
        // second becomes 46.
        if (k == 46) k = 47;
        else if (k == 47) k = 46;
        b.homeKuni = static_cast<uint8_t>(k);
        b.joinDaimyo = kNone8;
    } else if (world.game.eraPhase == 2) {
        // Draws beyond the last province all fall to the capital's, which is therefore likelier
        // than the others. Clearing joinDaimyo makes FindDebutPlace use the new home province next
        // time.
        const int k = Random(74);
        b.homeKuni = static_cast<uint8_t>(k >= kKuniCount ? kCapitalKuni : k);
        b.joinDaimyo = kNone8;
    }
}

// --- succession ---

// The heir, else the best retainer of a corps that is not a vassal's, else the best of all.
int FindSuccessor(int house) {
    const DaimyoRecord& d = world.daimyo[house];
    for (int16_t heir : d.heir)
        if (ServesHouse(house, heir)) return heir;
    for (bool vassalsToo : {false, true}) {
        int best = kNone16, bestRating = -1;
        for (int16_t slot : d.gundan) {
            // The cast turns an empty slot of -1 into 65535, so the single upper bound check
            // rejects it. The same is done for the members below.
            const int corps = static_cast<uint16_t>(slot);
            if (corps >= kGundanCount || (!vassalsToo && (world.gundan[corps].flags & kVassalBit))) continue;
            for (int16_t member : world.gundan[corps].busyo) {
                const int b = static_cast<uint16_t>(member);
                // Starting from -1 lets even a rating of 0 win, and the strict comparison keeps
                // the first of equals.
                if (b < kBusyoCount && BusyoRating(b) > bestRating) {
                    best = b;
                    bestRating = BusyoRating(b);
                }
            }
        }
        if (best == kNone16) continue;
        // A man found only in the second pass leads or serves in a vassal's corps. That corps
        // loses its vassal bit, as the head of the house is to come from it.
        if (vassalsToo) world.gundan[CorpsOf(best)].flags &= static_cast<uint8_t>(~kVassalBit);
        return best;
    }
    return kNone16;
}

// The standing of both men in the heir list is read before the statuses change, since loyalty,
// relations, prestige and title all depend on it.
void Succeed(int house, int head, int successor) {
    DaimyoRecord& d = world.daimyo[house];
    BusyoRecord& s = world.busyo[successor];
    Port().AddEvent(new KuniColorEvent(house, 1));
    const std::string text = Say(kMsgSucceeded, HouseFamily(house), GeneralName(successor));
    ShuffleDaimyoKuniList(house);
    QueueMessage(text, kUpdateWave);
    const bool headIsHeir = FindHeirSlot(house, head) != kNone16;
    const bool successorIsHeir = FindHeirSlot(house, successor) != kNone16;
    // This must come before the successor is given status 1. When head and successor are the same
    // man, whose status had dropped to 0, he then still ends with 1.
    if (!headIsHeir) world.busyo[head].status = 0;
    d.head = static_cast<int16_t>(successor);
    s.status = 1;
    Port().AddEvent(new KuniColorEvent(house, 3));
    SortGundanMembers(world.busyo[successor].gundan);
    SortGundanMembers(world.busyo[head].gundan);

    // An heir aged 15 with military 100, intellect 80 and politics 60 has young 5, gain 10 + 8 +
    // 12 = 30 and doubt 30 + 25 = 55. A retainer's loyalty of 120 becomes 150 - 55 = 95. A
    // successor from outside the heir list adds 20 to the doubt.
    const int young = s.age < 20 ? 20 - s.age : 0;
    const int gain = s.military / 10 + s.intellect / 10 + 2 * (s.politics / 10);
    const int doubt = 30 + 5 * young + (successorIsHeir ? 0 : 20);
    ForEachHouseGeneral(house, [&](int b) {
        BusyoRecord& r = world.busyo[b];
        if (r.status != 0) return;
        int v = std::min(r.loyalty + gain, 250);
        v = v > doubt ? v - doubt : 0;
        r.loyalty = static_cast<uint8_t>(std::min(v, 200));
    });

    // For the same heir goodwill is 12 and distrust 10 + 8 + 5 = 23, so a relation of 50 becomes
    // 39. Results stay within 1 to 100 and are written to both houses, which keeps the two sides
    // equal.
    const int goodwill = 2 * (s.politics / 10);
    const int distrust = s.military / 10 + s.intellect / 10 + young;
    for (int j = 0; j < kDaimyoCount; ++j) {
        const int v = d.relation[j] + goodwill;
        const auto r = static_cast<uint8_t>(v > distrust ? std::min(v - distrust, 100) : 1);
        d.relation[j] = r;
        world.daimyo[j].relation[house] = r;
    }

    // A listed heir following an unlisted head restores a point of prestige, up to 15. One listed
    // man following another costs a point above 5. An outsider costs two points above 5 and one
    // from 5 down to 2, so 6 becomes 4.
    if (successorIsHeir) {
        if (!headIsHeir && d.prestige < 15) ++d.prestige;
        else if (headIsHeir && d.prestige > 5) --d.prestige;
    } else if (d.prestige > 5) {
        d.prestige = static_cast<uint8_t>(d.prestige - 2);
    } else if (d.prestige > 1) {
        --d.prestige;
    }
    if (!successorIsHeir && d.title <= 38) d.title = kNone8;
}

// Both ends of each tie are undone, so that no other house keeps pointing at the fallen one. A
// partner of kind 1 becomes its own master, which is how a house without a lord is stored.
void Destroy(int house) {
    DaimyoRecord& d = world.daimyo[house];
    QueueMessage(Say(kMsgHouseFell, HouseFamily(house)), kUpdateWave);
    d.head = -1;
    for (int i = 0; i < 8; ++i) {
        const int q = d.partner[i];
        if (!IsHouse(q)) continue;
        if (d.partnerKind[i] == 0) ClearPartnerEntry(q, house);
        else if (d.partnerKind[i] == 1) world.daimyo[q].master = static_cast<uint8_t>(q);
        d.partner[i] = kNone8;
        d.partnerKind[i] = kNone8;
    }
    if (d.master != house && IsHouse(d.master)) {
        ClearPartnerEntry(d.master, house);
        d.master = static_cast<uint8_t>(house);
    }
}

}  // namespace

// Works in two passes, because a house can be compared with the largest only after the koku of all
// living houses is up to date. On equal koku the lower house number counts as largest.
void UpdateDaimyoRank() {
    int largest = kNone8;
    for (int h = 0; h < kDaimyoCount; ++h) {
        if (!IsLiving(h)) continue;
        UpdateDaimyoKokudaka(h);
        if (largest == kNone8 || world.daimyo[h].koku > world.daimyo[largest].koku) largest = h;
    }
    for (int h = 0; h < kDaimyoCount; ++h) {
        if (!IsLiving(h)) continue;
        DaimyoRecord& d = world.daimyo[h];
        int rank = d.rank;
        if (rank == 0)
            for (int p = 0; p < kKuniCount && rank == 0; ++p)
                if (KuniControl(p, h) >= 50) rank = 1;
        // Rank 2 needs a share in two provinces or full control of one. A house with 10 in one
        // province and 5 in another qualifies, even without the 50 that rank 1 asks for.
        if (rank < 2) {
            int held = 0;
            bool whole = false;
            for (int p = 0; p < kKuniCount; ++p) {
                const int control = KuniControl(p, h);
                held += control != 0;
                whole = whole || control == 100;
            }
            if (held >= 2 || whole) rank = 2;
        }
        // Ranks only rise, but a great house that falls below 1000 is a daimyo of the age again.
        if (d.koku >= 1000) rank = std::max(rank, 3);
        if (rank > 3 && d.koku < 1000) rank = 3;
        if (d.koku >= 5000 && h == largest) rank = std::max(rank, 4);
        if (d.koku >= 10000 && h == largest && KuniControl(kCapitalKuni, h) >= 80) rank = 5;
        if (rank == d.rank) continue;
        d.rank = static_cast<uint8_t>(rank);
        Port().AddEvent(new KuniColorEvent(h, 1));
        QueueMessage(Say(kMsgRankChanged, HouseFamily(h), kRankFields[rank]), kUpdateWave);
        Port().AddEvent(new KuniColorEvent(h, 3));
        // Only generals of status 0 are rewarded. The stipend step grows with the rank, 15 at rank
        // 3 and 25 at rank 5, while the loyalty step is 10 at every rank.
        ForEachHouseGeneral(h, [rank](int b) {
            BusyoRecord& r = world.busyo[b];
            if (r.status != 0) return;
            r.stipend = static_cast<uint8_t>(RaisedTo(r.stipend, 5 * rank, 250));
            r.loyalty = static_cast<uint8_t>(RaisedTo(r.loyalty, 10, 200));
        });
    }
    Port().AddEvent(new DispDaimyouEvent);
}

void AgeBusyo() {
    if (world.game.season != 0) return;
    for (int g = 0; g < kBusyoCount; ++g) {
        BusyoRecord& b = world.busyo[g];
        if (IsSect(b) || !HasDebuted(g)) continue;
        if (b.age < 255) ++b.age;
        // A serving general of 100 stays here, because BusyoDeaths ends his life in the next
        // sub-step.
        if (!Serves(g) && b.age >= 100) LeaveGame(b);
    }
}

void BusyoDeaths() {
    for (int g = 0; g < kBusyoCount; ++g) {
        BusyoRecord& b = world.busyo[g];
        const int corps = CorpsOf(g);
        if (corps == kNone16 || IsSect(b)) continue;
        // Each year past the lifespan adds 5 to the risk: three years over gives 15, twenty give
        // 100. At the lifespan itself it is still 0.
        const int risk = b.age < b.lifespan ? 0 : 5 * (b.age - b.lifespan);
        if (Random(99) < risk || b.age == 100) Dies(g, corps);
        // The record as it now stands, the successor's if one took over.
        if (b.age % 2 == 1) {
            // The two tests add up. At age 55 with a lifespan of 57 both hold, since 58 is above
            // 57, and every ability above 1 loses two points.
            if (b.age > 50) LowerAbilities(b);
            if (b.age + 3 > b.lifespan) LowerAbilities(b);
        }
    }
}

void RenameBusyo() {
    for (BusyoRenameRecord& e : world.busyoRename) {
        const int g = e.busyo;
        if (g >= kBusyoCount || world.game.year < e.fromYear || !Serves(g)) continue;
        BusyoRecord& b = world.busyo[g];
        // The entry applies only while he still bears the expected family name. A successor
        // created in the same record normally has another name and is left alone.
        if (std::memcmp(b.family, e.oldName, sizeof e.oldName) != 0) continue;
        if (Random(100) > 24) continue;
        const std::string old = GeneralName(g);
        // newName holds the family name followed directly by the given name, so it is split at the
        // size of the family field. The old name was copied first for the message.
        std::memcpy(b.family, e.newName, sizeof b.family);
        std::memcpy(b.given, e.newName + sizeof b.family, sizeof b.given);
        const int province = SiroKuni(BusyoSiro(g));
        Port().AddEvent(new KuniEvent3(province, Say(kMsgRenamed, old, GeneralName(g)).c_str(), kUpdateWave));
        // Marks the entry as used, so the renaming happens once.
        e.busyo = kNone16;
    }
}

void AppearBusyo() {
    for (int g = 0; g < kBusyoCount; ++g) {
        if (Serves(g) || !HasDebuted(g)) continue;
        // The dice come before the search for a place, so a general who fails the roll costs no
        // castle draw. If a computer house declines him nothing changes, and he may try again next
        // season.
        if (Random(99) >= 25) continue;
        int castle = kNone16, house = kNone8;
        if (!FindDebutPlace(g, castle, house) || IsHeldBack(g)) continue;
        const int province = SiroKuni(castle);
        MarkKuni(province, 2);
        if (Accepts(g, castle, house, province)) {
            RaiseCorps(house, castle, g);
            if (house == kNone8) world.busyo[g].stipend = 0;
        } else if (house == world.game.playerDaimyo) {
            RefusedByPlayer(g, province);
        }
        MarkKuni(province, 4);
    }
}

void RebuildSiro() {
    for (SiroRenameRecord& e : world.siroRename) {
        const int c = e.siro;
        if (c >= kSiroCount || world.game.year < e.fromYear) continue;
        SiroRecord& s = world.siro[c];
        const std::string_view newName = FieldText(e.newName);
        // A castle that already bears the new name is skipped, with only as many bytes compared as
        // the entry's field holds.
        if (FieldText(s.name).substr(0, sizeof e.newName) == newName) continue;
        if (Random(100) > 24) continue;
        const std::string old = SiroName(c);
        CopyField(s.name, newName);
        Port().AddEvent(new KuniEvent3(SiroKuni(c), Say(kMsgSiroRebuilt, old, SiroName(c)).c_str(), kUpdateWave));
        // Rebuilding can raise the limits of castle and town but not lower them.
        s.levelMax = std::max(s.levelMax, e.minLevelMax);
        s.townMax = std::max(s.townMax, e.minTownMax);
        e.siro = kNone16;
    }
}

void SucceedDaimyo() {
    for (int h = 0; h < kDaimyoCount; ++h) {
        if (!IsLiving(h)) continue;
        const int head = static_cast<uint16_t>(world.daimyo[h].head);
        if (head >= kBusyoCount) continue;
        const int successor = FindSuccessor(h);
        if (successor == kNone16) {
            if (CountDaimyoSiro(h) == 0) Destroy(h);
            continue;
        }
        // FindHeirSlot gives kNone16 for a man outside the list, so a listed heir comes before an
        // unlisted head. The head also gives way if his status fell to 0, or if he no longer
        // serves the house and someone else was found.
        const bool due = world.busyo[head].status == 0 ||
                         (successor != head &&
                          (FindHeirSlot(h, successor) < FindHeirSlot(h, head) || !ServesHouse(h, head)));
        if (due) Succeed(h, head, successor);
    }
}

void DriftBusyoLoyalty() {
    for (int g = 0; g < kBusyoCount; ++g) {
        BusyoRecord& b = world.busyo[g];
        if (b.status != 0 || !Serves(g)) continue;
        // Of the values 0 to 99, 0 to 4 raise loyalty by 10, 5 to 9 lower it by 10 with a floor of
        // 0, and the rest change nothing.
        const int r = Random(99);
        if (r <= 4) b.loyalty = static_cast<uint8_t>(RaisedTo(b.loyalty, 10, 200));
        else if (r <= 9) b.loyalty = static_cast<uint8_t>(std::max(b.loyalty - 10, 0));
    }
}

void SpreadSectActivity() {
    for (int p : kSectKuni) {
        const KuniRecord& k = world.kuni[p];
        bool greatHouse = false;
        for (int c = k.firstSiro; c <= k.lastSiro && c < kSiroCount; ++c) {
            const int owner = world.siro[c].owner;
            // One castle held by a house of rank 3 or more is enough to wake the dormant followers
            // of the whole province. The message appears once, and only if somebody woke.
            greatHouse = greatHouse || (IsHouse(owner) && world.daimyo[owner].rank >= 3);
        }
        if (!greatHouse) continue;
        bool woke = false;
        ForEachKuniGeneral(p, [&woke](int b) {
            if (world.busyo[b].status != 9) return;
            world.busyo[b].status = 2;
            woke = true;
        });
        if (woke) Port().AddEvent(new KuniEvent3(p, Say(kMsgSectAwakes, KuniName(p)).c_str(), 0));
    }
}

void TrainIndependentBusyo() {
    for (int p = 0; p < kKuniCount; ++p) {
        const KuniRecord& k = world.kuni[p];
        bool houseCastle = false;
        for (int c = k.firstSiro; c <= k.lastSiro && c < kSiroCount; ++c) houseCastle = houseCastle || world.siro[c].owner != kNone8;
        // A single castle owned by a house stops this training for the entire province.
        if (houseCastle) continue;
        ForEachKuniGeneral(p, [](int b) {
            if (world.busyo[b].status == 0) TrainAbilities(world.busyo[b], [] { return Random(99) < 20; });
        });
    }
}

void TrainRoninBusyo() {
    for (int g = 0; g < kBusyoCount; ++g) {
        BusyoRecord& b = world.busyo[g];
        if (Serves(g) || !HasDebuted(g)) continue;
        // The chance shrinks with age. At 20 a roll below 49 succeeds, at 68 only a roll of 0, and
        // from 69 on none.
        TrainAbilities(b, [&b] { return Random(100) + b.age + 1 < 70; });
    }
}

void PromoteHereditaryGundan() {
    const int shogun = world.game.eventBusyo[1];
    for (int c = 0; c <= kHouseGundanLast; ++c) {
        GundanRecord& g = world.gundan[c];
        const int castle = static_cast<uint16_t>(g.siro);
        if (g.busyo[0] == -1 || !IsSiro(castle) || !(g.flags & kVassalBit)) continue;
        if (shogun < kBusyoCount && g.busyo[0] == shogun) continue;
        // Larger corps change more rarely: one member passes on rolls 0 to 4, five members only on
        // 0, and six or more cannot pass.
        if (Random(99) > 5 - GundanMemberCount(c)) continue;
        g.flags &= static_cast<uint8_t>(~kVassalBit);
        // The vassal bit is already cleared here, so corps of other houses change too, without a
        // message.
        if (world.siro[castle].owner != world.game.playerDaimyo) continue;
        const int province = SiroKuni(castle);
        const std::string leader = GeneralName(g.busyo[0]);
        Port().AddEvent(new KuniEvent1(province, Say(kMsgBecameHereditary, leader).c_str(), kUpdateWave));
        Port().AddEvent(new KuniEvent2(province, Say(kMsgNowOrdinary, leader).c_str()));
    }
}
