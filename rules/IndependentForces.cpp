/*
 * Plays the turn of the corps that belong to no house, in steps that must run in order. Growth
 * comes first and either gives a corps its own target or sets kJoinsFlag; the joint step then
 * serves the flagged corps. Both ways of attacking flood the province from the corps' castle and
 * choose among the castles left as kFrontier. The flood classes in `phaseMarkB` are shared by all
 * castles and hold only until the next flood. `phaseMarkA` and `moveCost` serve as per-castle
 * marks whose meaning depends on the step.
 */
#include "rules/IndependentForces.h"

#include <algorithm>
#include <vector>

#include "battle/GundanOps.h"
#include "core/GamePort.h"
#include "core/R5Command.h"
#include "core/Random.h"
#include "rules/ComputerCommon.h"
#include "rules/ComputerTexts.h"
#include "rules/CorpsOperations.h"
#include "season/SeasonHelpers.h"

namespace {

// Set while the corps grow and read by the joint step. The joint attack overwrites it on the corps
// it handles, so they do not start a second attack.
constexpr uint8_t kJoinsFlag = 0x02;  // the corps joins its province's joint attack
constexpr int kLeastSoldiers = 150;   // fewer soldiers than this attack nothing
constexpr int kMaxJointCorps = 30;

int Leader(int corps) { return BusyoAt(world.gundan[corps].busyo[0]); }
// Any status but 0 counts as special, so a dormant general (status 9) is special as well.
bool Special(int general) { return general >= 0 && world.busyo[general].status != 0; }
bool Dormant(int general) { return general >= 0 && world.busyo[general].status == 9; }
int FloodClassOf(int castle) { return world.siro[castle].phaseMarkB; }

// Value x 3 / 2 for a castle of the independents.
int ForIndependents(int castle, int value) { return world.siro[castle].owner == kNone8 ? value * 3 / 2 : value; }

// The frontier castles of the last flood fill, in castle order.
template <typename Fn>
void ForEachFrontier(Fn fn) {
    for (int c = 0; c < kSiroCount; ++c)
        if (FloodClassOf(c) == kFrontier) fn(c);
}

// The objective among the frontier castles for a force of `force` soldiers: the strongest
// weaker than it; else the weakest, taken outright when equal and by `dare` when stronger
// (a roll given up when it fails); else the empty castle of the smallest level + terrain.
template <typename Strength, typename Dare, typename EmptyWorth>
int ChooseObjective(int force, Strength strength, Dare dare, EmptyWorth emptyWorth) {
    // With force 500 against 300, 450 and 600 the castle of 450 is chosen. The comparisons are
    // strict, so among equals the first in castle order wins.
    int best = -1, bestStrength = -1, weakest = -1, weakestStrength = 0;
    ForEachFrontier([&](int x) {
        const int s = strength(x);
        if (s > 0 && s < force && s > bestStrength) {
            best = x;
            bestStrength = s;
        }
        if (s > 0 && (weakest < 0 || s < weakestStrength)) {
            weakest = x;
            weakestStrength = s;
        }
    });
    if (best >= 0) return best;
    // Reached only when no garrison is weaker than the force, so the weakest one is at least equal
    // to it.
    if (weakest >= 0 && dare(weakestStrength)) return weakest;
    // Castles without soldiers are the last resort; a negative worth rules a castle out.
    int empty = -1, emptyValue = 0;
    ForEachFrontier([&](int x) {
        if (SiroSoldiers(x) != 0) return;
        const int v = emptyWorth(x);
        if (v >= 0 && (empty < 0 || v < emptyValue)) {
            empty = x;
            emptyValue = v;
        }
    });
    return empty;
}

// The j-th mover of a joint attack takes garrison slot j of `castle`; a corps standing there
// takes the mover's old place and castle.
void ExchangeInto(int corps, int castle, int j) {
    // Castle and slot are looked up afresh for each mover, because an exchange for an earlier
    // mover may have displaced this one.
    const int from = CorpsCastle(corps);
    const int slot = FindSiroGundanSlot(corps);
    SiroRecord& g = world.siro[castle];
    const int displaced = CorpsAt(g.gundan[j]);
    if (from == castle) {
        // Within one castle a swap of the two slots is enough, and no corps changes its castle.
        if (slot >= 0 && slot != j) std::swap(g.gundan[slot], g.gundan[j]);
        return;
    }
    g.gundan[j] = static_cast<int16_t>(corps);
    if (from >= 0) {
        if (slot >= 0) world.siro[from].gundan[slot] = static_cast<int16_t>(displaced);
        if (displaced >= 0) world.gundan[displaced].siro = static_cast<int16_t>(from);
        // When nobody was displaced the old place is now empty, so the garrison left behind is
        // closed up.
        CompactSiroGundan(from);
    }
    world.gundan[corps].siro = static_cast<int16_t>(castle);
}

// The garrison corps of `castle` led by an ordinary (or a special) general deal their generals
// anew, four by four by soldiers.
void Regroup(int castle, bool special) {
    SiroRecord& s = world.siro[castle];
    // Three entries are enough because a garrison has three corps slots.
    int corpsList[3], count = 0;
    for (int16_t slot : s.gundan)
        if (const int c = CorpsAt(slot); c >= 0 && Special(Leader(c)) == special && Leader(c) >= 0) corpsList[count++] = c;
    if (count < 2) return;
    std::vector<int> generals;
    for (int i = 0; i < count; ++i) {
        GundanRecord& g = world.gundan[corpsList[i]];
        for (int16_t& member : g.busyo) {
            if (const int b = BusyoAt(member); b >= 0) {
                // The morale belongs to the corps, so each general carries it along until the new
                // means are worked out.
                world.busyo[b].savedMorale = g.morale;
                generals.push_back(b);
            }
            member = -1;
        }
    }
    // A stable sort keeps generals with equal soldiers in their garrison order.
    std::stable_sort(generals.begin(), generals.end(),
                     [](int a, int b) { return world.busyo[a].soldiers > world.busyo[b].soldiers; });
    for (size_t k = 0; k < generals.size(); ++k) {
        // With seven generals from three corps the first corps gets the four with the most
        // soldiers, the second the other three, and the third stays empty.
        const int corps = corpsList[k / 4];
        world.gundan[corps].busyo[k % 4] = static_cast<int16_t>(generals[k]);
        world.busyo[generals[k]].gundan = static_cast<int16_t>(corps);
    }
    for (int i = 0; i < count; ++i) {
        GundanRecord& g = world.gundan[corpsList[i]];
        // Members are dealt from slot 0 upwards, so an empty first slot means that the whole corps
        // is empty.
        if (g.busyo[0] == -1) {
            DissolveGundan(kNone8, corpsList[i], castle);
            g.flags = 0;
            g.target = -1;
            g.siro = -1;
            g.morale = 0;
            continue;
        }
        // The new morale is the mean weighted by soldiers: 100 at morale 80 and 300 at morale 60
        // give 26000 / 400 = 65.
        int64_t soldiers = 0, weighted = 0;
        for (int16_t member : g.busyo)
            if (const int b = BusyoAt(member); b >= 0) {
                soldiers += world.busyo[b].soldiers;
                weighted += static_cast<int64_t>(world.busyo[b].soldiers) * world.busyo[b].savedMorale;
            }
        // A corps without soldiers keeps the morale its leader brought.
        g.morale = static_cast<uint8_t>(soldiers > 0 ? weighted / soldiers : world.busyo[g.busyo[0]].savedMorale);
        for (int16_t member : g.busyo)
            if (const int b = BusyoAt(member); b >= 0) world.busyo[b].savedMorale = 0;
    }
    CompactSiroGundan(castle);
}

}  // namespace

void RunIndependentStep(R5Command& command) {
    switch (command.GetCode()) {
        case StepCode(0x08, 0x00):
            if (world.game.gameRunning != 1) {
                command.Seek(StepCode(0x03));
                return;
            }
            IndAiBeginPhase();
            break;
        case StepCode(0x08, 0x01): IndAiGrowAll(); break;
        case StepCode(0x08, 0x02): IndAiJointAll(); break;
        case StepCode(0x08, 0x03): IndAiEndPhase(); break;
        default: break;
    }
}

void IndAiBeginPhase() {
    GameBlock& g = world.game;
    g.phase = 5;
    g.command = 0;
    g.messagePrefix[0] = '\0';
    const bool late = g.season >= 2;
    for (int p = 0; p < kKuniCount; ++p) {
        KuniRecord& k = world.kuni[p];
        const int control = KuniControl(p, kNone8);
        // Joint attacks are chosen where the independents hold at most 40 percent of the province
        // or all of it; from 41 to 99 each corps picks its own target.
        if (control <= 40 || control == 100) k.indepQuiet = 1;
        if (late) {
            k.aiMark = 1;
        } else {
            // Only provinces with `aiMark` 1 attack. Before season 2 that is a roll of one in two
            // per province on difficulty 1, every province on difficulty 2 and none on other
            // levels.
            k.aiMark = 0;
            if (g.difficulty == 1 && Random(99) < 50) k.aiMark = 1;
            if (g.difficulty == 2) k.aiMark = 1;
        }
    }
    // Both marks limit growth to once per castle: `phaseMarkA` for the repair, `moveCost` for the
    // provisions.
    for (SiroRecord& s : world.siro) {
        s.phaseMarkA = 0;
        s.moveCost = 0;
    }
}

void IndAiGrowAll() {
    Port().ShowMessage(kMsgIndependentThinking);
    for (uint16_t entry : world.game.indepOrder) {
        if (entry < kIndepGundanFirst || entry > kIndepGundanLast) continue;
        // Old orders are dropped before the corps grows, since growing may set either flag again.
        // This also reaches records without a leader, which then do nothing.
        world.gundan[entry].flags &= ~(kActedFlag | kJoinsFlag);
        if (world.gundan[entry].busyo[0] != -1) IndAiGrowCorps(entry);
    }
}

void IndAiJointAll() {
    Port().ShowMessage(kMsgIndependentJoint);
    for (uint16_t entry : world.game.indepOrder) {
        if (entry < kIndepGundanFirst || entry > kIndepGundanLast) continue;
        // The flag is tested at each corps' turn and not beforehand, because an attack run for an
        // earlier corps may already have used this one.
        if (world.gundan[entry].flags & kJoinsFlag) IndAiJointAttack(entry);
    }
}

void IndAiEndPhase() {
    for (SiroRecord& s : world.siro) s.moveCost = 0;
    Port().ShowMessage("");
}

void IndAiGrowCorps(int corps) {
    const int castle = CorpsCastle(corps);
    const int province = castle < 0 ? -1 : KuniAt(SiroKuni(castle));
    if (province < 0) return;
    const KuniRecord& k = world.kuni[province];
    const int year = world.game.year;
    MarkKuni(province, 3);
    GundanRecord& g = world.gundan[corps];
    for (int16_t member : g.busyo) {
        const int b = BusyoAt(member);
        if (b < 0) continue;
        BusyoRecord& r = world.busyo[b];
        if (r.status != 0) {
            r.soldiers = static_cast<uint16_t>(RaisedTo(r.soldiers, 20, 500));
            // Guns grow one at a time up to a fifth of the soldiers, so 300 soldiers stop at 60.
            if (k.gunLevel >= 3 && r.guns < r.soldiers * 2 / 10) ++r.guns;
            continue;
        }
        // With koku 500 in the year 1560 the first bound is 500 x 50 / 100 = 250. The general
        // recruits while he is below either this or half the soldier cap.
        if (r.soldiers < k.koku * (year - 1510) / 100 || r.soldiers < world.game.soldierCap / 2)
            r.soldiers = static_cast<uint16_t>(RaisedTo(r.soldiers, 10, 500));
        // An ordinary general gets a single gun from level 3 on. At level 6 the next line can add
        // a second one in the same turn.
        if (k.gunLevel >= 3 && r.guns == 0) r.guns = 1;
        if (k.gunLevel >= 6 && r.guns < r.soldiers * 2 / 10) ++r.guns;
    }
    SiroRecord& s = world.siro[castle];
    // The level allowed rises with the year: in 1560 a castle at 3 of 5 levels stands at 60
    // percent, below 64, and gains a level. A maximum of 0 is caught before the division.
    const int built = s.levelMax == 0 ? 0 : s.level * 100 / s.levelMax;
    if (built < year - 1496 && s.level < s.levelMax && s.phaseMarkA == 0) {
        ++s.level;
        s.phaseMarkA = 1;
    }
    const int leader = Leader(corps);
    if (s.moveCost == 0) {
        // The first corps to act in a castle provisions it, and its leader sets the gain: with
        // food 40 a special leader brings 10, with food 60 an ordinary one brings 3.
        const int gain = s.food <= 50 ? (Special(leader) ? 10 : 5) : (Special(leader) ? 5 : 3);
        s.food = static_cast<uint8_t>(RaisedTo(s.food, gain, 100));
        s.moveCost = 1;
    }
    // A corps with a dormant leader still grows but gets no order. A joint attack waits for the
    // next step, when all corps have grown.
    if (!Dormant(leader)) {
        if (k.indepQuiet == 1) g.flags |= kJoinsFlag;
        else IndAiChooseTarget(corps);
    }
    MarkKuni(province, 4);
}

void IndAiChooseTarget(int corps) {
    GundanRecord& g = world.gundan[corps];
    g.flags &= ~(kActedFlag | kJoinsFlag);
    g.target = -1;
    const int castle = CorpsCastle(corps);
    const int province = castle < 0 ? -1 : KuniAt(SiroKuni(castle));
    if (province < 0 || world.kuni[province].aiMark != 1) return;
    // The strength counted is that of the whole garrison, not of this corps alone.
    const int force = SiroSoldiers(castle);
    if (force < kLeastSoldiers) return;
    // Mode 0 treats independents of another `indepTag` as opponents. They can therefore be
    // objectives, and ForIndependents makes them look half as strong again.
    IndAiFloodCastles(castle, 0);
    const int objective = ChooseObjective(
        force, [](int x) { return ForIndependents(x, SiroSoldiers(x)); },
        [force](int w) {
            if (force >= w) return true;
            // A garrison of 480 against a force of 400 gives ratio 120, so the attack is dared
            // when the roll is below 30. Above 150 there is no roll.
            const int ratio = w * 100 / force;
            return ratio <= 150 && Random(100) < 150 - ratio;
        },
        [](int x) {
            const int v = ForIndependents(x, world.siro[x].level + world.siro[x].terrain);
            return v > 0 ? v : -1;
        });
    if (objective < 0) return;
    // The base: the first reached castle on the objective's roads that is this one or has room.
    int base = -1;
    for (uint16_t link : world.siro[objective].link) {
        const int b = SiroAt(SiroLinkTarget(link));
        if (b >= 0 && FloodClassOf(b) == kReached && (b == castle || ThirdSlotFree(b))) {
            base = b;
            break;
        }
    }
    if (base < 0) return;
    // The objective may border another reached castle and not the corps' own, so the corps first
    // moves to the base.
    if (base != castle) MoveGundan(corps, castle, base);
    g.target = static_cast<int16_t>(objective);
    g.flags |= kActedFlag;
}

void IndAiJointAttack(int corps) {
    const int castle = CorpsCastle(corps);
    const int province = castle < 0 ? -1 : KuniAt(SiroKuni(castle));
    if (province < 0 || world.kuni[province].aiMark != 1) return;
    MarkKuni(province, 3);
    IndAiFloodCastles(castle, 1);
    const SiroRange range = KuniSiro(province);
    std::vector<int> list;
    for (int c = range.first; c <= range.last; ++c) {
        // Growth is over, so the repair mark is reused here: 1 now means that the castle is
        // already a gathering place or an objective of this attack.
        world.siro[c].phaseMarkA = 0;
        if (FloodClassOf(c) != kReached) continue;
        for (int16_t slot : world.siro[c].gundan)
            if (const int k = CorpsAt(slot); k >= 0 && !Dormant(Leader(k)) && static_cast<int>(list.size()) < kMaxJointCorps)
                list.push_back(k);
    }
    // The strongest corps come first, so each round sends the strongest three that are left.
    std::stable_sort(list.begin(), list.end(), [](int a, int b) { return GundanSoldiers(a) > GundanSoldiers(b); });

    while (!list.empty()) {
        const size_t movers = std::min<size_t>(3, list.size());
        int force = 0;
        for (size_t i = 0; i < movers; ++i) force += GundanSoldiers(list[i]);
        int objective = -1;
        // A group that is too weak gets no objective but is still gathered and regrouped below.
        if (force >= kLeastSoldiers)
            objective = ChooseObjective(
                force, [](int x) { return static_cast<int>(SiroSoldiers(x)); },
                [force](int w) {
                    const int ratio = w * 100 / force;
                    return ratio <= 150 && Random(1) < 150 - ratio;
                },
                [](int x) { return world.siro[x].level + world.siro[x].terrain; });
        int gathering = -1;
        if (objective >= 0) {
            for (uint16_t link : world.siro[objective].link) {
                const int b = SiroAt(SiroLinkTarget(link));
                // There is no break, so the last suitable castle on the objective's roads is kept.
                if (b >= 0 && FloodClassOf(b) == kReached && world.siro[b].phaseMarkA == 0) gathering = b;
            }
            // Leaving the loop here lets the code after it clear the orders of the corps still in
            // the list.
            if (gathering < 0) break;
            world.siro[objective].phaseMarkA = 1;
            // Changing the class takes the objective off the frontier, so the next group chooses
            // another castle.
            world.siro[objective].phaseMarkB = kInProvince;
        } else {
            // Without an objective the group gathers in the reached castle of the smallest level +
            // terrain that no earlier group has taken.
            for (int c = range.first; c <= range.last; ++c) {
                const SiroRecord& s = world.siro[c];
                if (FloodClassOf(c) != kReached || s.phaseMarkA != 0) continue;
                if (gathering < 0 || s.level + s.terrain < world.siro[gathering].level + world.siro[gathering].terrain)
                    gathering = c;
            }
            if (gathering < 0) return;
        }
        // The mark keeps later groups from choosing this castle and pushing out the corps just
        // placed.
        world.siro[gathering].phaseMarkA = 1;
        for (size_t j = 0; j < movers; ++j) {
            const int mover = list[j];
            ExchangeInto(mover, gathering, static_cast<int>(j));
            GundanRecord& m = world.gundan[mover];
            // The whole field is overwritten, which also removes kJoinsFlag. Without an objective
            // the target becomes -1.
            m.flags = kActedFlag;
            m.target = static_cast<int16_t>(objective);
        }
        // Regrouping follows once all movers stand in the garrison. Two passes keep the corps of
        // ordinary and of special leaders apart.
        IndAiRegroupSiroA(gathering);
        IndAiRegroupSiroB(gathering);
        list.erase(list.begin(), list.begin() + static_cast<long>(movers));
    }
    for (int k : list) {
        world.gundan[k].flags = 0;
        world.gundan[k].target = -1;
    }
    MarkKuni(province, 4);
}

void IndAiRegroupSiroA(int castle) { Regroup(castle, false); }
void IndAiRegroupSiroB(int castle) { Regroup(castle, true); }

void IndAiFloodCastles(int castle, int mode) {
    // The classes of the last flood are wiped first, so an invalid castle leaves every castle as
    // kElsewhere.
    for (SiroRecord& s : world.siro) s.phaseMarkB = kElsewhere;
    if (SiroAt(castle) < 0) return;
    const SiroRange range = KuniSiro(KuniAt(SiroKuni(castle)));
    for (int c = range.first; c <= range.last; ++c) world.siro[c].phaseMarkB = kInProvince;
    const SiroRecord& start = world.siro[castle];
    const bool typhoon = world.game.disasterFlags & kTyphoonFlag;
    // One entry per castle is enough: a castle is queued only while it is kInProvince, and
    // queueing changes its class.
    int queue[kSiroCount];
    int tail = 0;
    world.siro[castle].phaseMarkB = kReached;
    queue[tail++] = castle;
    for (int head = 0; head < tail; ++head) {
        const SiroRecord& h = world.siro[queue[head]];
        const int first = CorpsAt(h.gundan[0]);
        // A dormant leader in the first garrison slot keeps this castle from adding to the
        // frontier, but the flood still passes through to castles of its own side.
        const bool screened = first >= 0 && Dormant(Leader(first));
        for (uint16_t link : h.link) {
            const int r = SiroAt(SiroLinkTarget(link));
            // Links with the top bit set are closed during a typhoon. The class test also keeps
            // the flood inside the province and away from castles already settled.
            if (r < 0 || FloodClassOf(r) != kInProvince || ((link & 0x8000) && typhoon)) continue;
            SiroRecord& s = world.siro[r];
            if (s.owner == start.owner && (mode == 1 || s.indepTag == start.indepTag)) {
                s.phaseMarkB = kReached;
                queue[tail++] = r;
            } else if (!screened) {
                s.phaseMarkB = kFrontier;
            }
        }
    }
}
