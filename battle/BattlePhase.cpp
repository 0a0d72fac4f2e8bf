/*
 * Moves ordered corps onto their targets, fights the battles and sends lent corps home, all by
 * changing the shared world tables. A marching corps goes from its castle's garrison list to the
 * target's attackers list, and StartKassen turns that list into one battle, run here in one step
 * or handed to the host. Castles, houses, corps and generals refer to each other by index, so a
 * move has to update each side of the link. Independent corps march first, then the houses in turn
 * order, and corps go home only after the last battle.
 */
#include "battle/BattlePhase.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "battle/BattleChoices.h"
#include "battle/BattleEngine.h"
#include "battle/BattleHost.h"
#include "battle/BattleNotify.h"
#include "battle/BattleRules.h"
#include "battle/BattleTexts.h"
#include "battle/BattleView.h"
#include "core/DisplaySteps.h"
#include "core/GamePort.h"
#include "core/NameFormat.h"
#include "core/RuleHelpers.h"
#include "core/Sprintf.h"
#include "core/World.h"

namespace {

bool IsCastle(int c) { return c >= 0 && c < kSiroCount; }
bool IsCorps(int c) { return c >= 0 && c < kGundanCount; }
bool IsHouse(int h) { return h >= 0 && h < kDaimyoCount; }

// Empties the entry but leaves a gap, so callers run CompactSiroGundan on the castle afterwards.
void LeaveGarrison(int castle, int corps) {
    if (!IsCastle(castle)) return;
    for (int16_t& entry : world.siro[castle].gundan)
        if (entry == corps) entry = -1;
}

// Clears both the order bit that RunKassenPhase tests and the target, so a corps already handled
// is not marched again.
void ClearOrder(GundanRecord& c) {
    c.flags &= static_cast<uint8_t>(~1u);
    c.target = -1;
}

}  // namespace

void BattleHost::RunBattle(int castle) {
    BattleView view;
    BattleChoices choices;
    BattleNotify notify;
    BattleEngine engine(castle, view, choices, notify);
    RunBattleToEnd(engine);
}

void RunBattleToEnd(BattleEngine& engine) {
    int idle = 0;
    while (!engine.Closed()) {
        engine.StepKassen();
        // Counts suspended steps in a row and starts again at 0 after any other step, so the
        // 1001st in a row throws.
        idle = engine.Command().IsState(R5Command::kSuspended) ? idle + 1 : 0;
        if (idle > 1000) throw std::logic_error("the battle script stays suspended");
    }
}

void RunKassenPhase(BattleHost& host) {
    GameBlock& g = world.game;
    if (g.gameRunning != 1) return;
    Port().PlayMidi(8);
    g.phase = 6;
    g.command = 0;
    g.messagePrefix[0] = '\0';
    g.currentDaimyo = g.playerDaimyo;
    MarkSiroRelations(g.playerDaimyo);
    // Cleared before the marches, which set it to 1 for each castle once its battle has been
    // fought.
    for (SiroRecord& s : world.siro) s.moveCost = 0;
    for (const uint16_t c : g.indepOrder)
        if (IsCorps(c) && (world.gundan[c].flags & 1)) MarchOrderedGundan(c, host);
    for (const uint8_t h : g.turnOrder)
        if (IsHouse(h) && world.daimyo[h].head != -1) MarchDaimyoGundan(h, host);
    for (const uint8_t h : g.turnOrder)
        if (IsHouse(h) && world.daimyo[h].head != -1) ReturnLentGundan(h);
    // ReturnLentGundan skips corps without a first general, so their lender is cleared here.
    for (GundanRecord& c : world.gundan)
        if (c.busyo[0] == -1) c.lender = kNone8;
    // MarchDaimyoGundan leaves the castles marked from the view of the house that moved last, so
    // the player's view is put back.
    MarkSiroRelations(g.playerDaimyo);
    Port().AddEvent(new DispMsgEvent(""));
}

void MarchOrderedGundan(int corps, BattleHost& host) {
    GundanRecord& c = world.gundan[corps];
    // Copied first, because ClearOrder sets the target to -1.
    const int from = c.siro, to = c.target;
    if (!IsCastle(from) || !IsCastle(to)) return;
    const int travel = SiroTravelTime(from, to, kNone8);
    const int province = SiroKuni(from);
    if (province >= kKuniCount || world.kuni[province].indepQuiet == 0) {
        ClearOrder(c);
        // The order is already gone, so a corps that fails here stays home without one. Fatigue is
        // tested before EnterAttackers because that call changes the list: travel 30 with fatigue
        // 70 makes 100 and marches, while 71 stays.
        if (travel + c.fatigue > 100 || !EnterAttackers(to, corps)) return;
        c.fatigue = static_cast<uint8_t>(c.fatigue + travel);
        LeaveGarrison(from, corps);
        CompactSiroGundan(from);
        StartKassen(to, host);
        world.siro[to].moveCost = 1;
        return;
    }
    // In a quiet province the garrison's corps with the same target leave together for a single
    // battle. The corps that was passed in gets no special treatment and goes as one of the
    // entries.
    for (int i = 0; i < 3; ++i) {
        const int m = world.siro[from].gundan[i];
        if (!IsCorps(m)) continue;
        GundanRecord& mate = world.gundan[m];
        if (!(mate.flags & 1) || mate.target != to) continue;
        ClearOrder(mate);
        if (travel + mate.fatigue > 100 || !EnterAttackers(to, m)) continue;
        mate.fatigue = static_cast<uint8_t>(mate.fatigue + travel);
        // The list is compacted only after the loop, since shifting entries now could make the
        // index skip a corps.
        world.siro[from].gundan[i] = -1;
    }
    CompactSiroGundan(from);
    if (world.siro[to].attackers[0] == -1) return;
    StartKassen(to, host);
    world.siro[to].moveCost = 1;
}

// Sends out all the house's corps before any battle starts, so that corps with the same target
// fight side by side. The relation marks must be the marching house's while targets are tested,
// because relMark is read from its point of view.
void MarchDaimyoGundan(int house, BattleHost& host) {
    MarkSiroRelations(house);
    for (const int16_t entry : world.daimyo[house].gundan) {
        if (!IsCorps(entry)) continue;
        GundanRecord& c = world.gundan[entry];
        if (c.busyo[0] == -1 || !IsCastle(c.target)) continue;
        const int from = c.siro, to = c.target;
        // A target that is now its own, a partner's or its master's, or that three corps
        // already besiege, is given up.
        if (world.siro[to].relMark != 1 || !IsCastle(from) || !EnterAttackers(to, entry)) {
            c.target = -1;
            continue;
        }
        LeaveGarrison(from, entry);
        CompactSiroGundan(from);
        // Tiredness does not hold a house's corps back, unlike an independent one; it only stops
        // at 100, so 80 plus a travel time of 35 gives 100.
        c.fatigue = static_cast<uint8_t>(std::min(c.fatigue + SiroTravelTime(from, to, house), 100));
    }
    const int player = world.game.playerDaimyo;
    for (int s = 0; s < kSiroCount; ++s) {
        if (world.siro[s].attackers[0] == -1) continue;
        // An ownerless castle also holds kNone8, so without the first test it would count as the
        // player's when there is no player. Relations are marked for the player during the battle
        // and for the marching house again after it.
        if (player != kNone8 && world.siro[s].owner == player) {
            MarkSiroRelations(player);
            StartKassen(s, host);
            world.siro[s].moveCost = 1;
            MarkSiroRelations(house);
        } else {
            StartKassen(s, host);
            world.siro[s].moveCost = 1;
        }
    }
}

// Looks for a castle of the lender with room, a free house entry and a free corps record, and
// moves the corps only when it has all three. Otherwise the lender is cleared and the corps stays
// with its host.
void ReturnLentGundan(int hostHouse) {
    const int player = world.game.playerDaimyo;
    for (int16_t& entry : world.daimyo[hostHouse].gundan) {
        if (!IsCorps(entry)) continue;
        const int corps = entry;
        GundanRecord& c = world.gundan[corps];
        const int lender = c.lender;
        if (lender == kNone8 || c.busyo[0] == -1) continue;
        if (!IsHouse(lender)) {
            c.lender = kNone8;
            continue;
        }
        int destination = kNone16;
        for (int s = 0; s < kSiroCount; ++s) {
            if (world.siro[s].owner != hostHouse) continue;
            for (const uint16_t link : world.siro[s].link) {
                const int b = SiroLinkTarget(link);
                if (IsCastle(b) && world.siro[b].owner == lender && world.siro[b].gundan[2] == -1) {
                    destination = b;
                    // Leaves only the link loop, so a match at a later castle of the host replaces
                    // this one.
                    break;
                }
            }
        }
        // With no neighbouring castle, the lender's castle with room and the highest level plus
        // terrain is taken; on a tie the lower index stays.
        if (destination == kNone16) {
            int best = -1;
            for (int s = 0; s < kSiroCount; ++s) {
                const SiroRecord& b = world.siro[s];
                if (b.owner != lender || b.gundan[2] != -1) continue;
                if (best < 0 || b.level + b.terrain > world.siro[best].level + world.siro[best].terrain) best = s;
            }
            if (best >= 0) destination = best;
        }
        const int freeEntry = FindDaimyoCorps(lender, kNone16);
        const int record = FindFreeGundan(lender);
        const int from = c.siro;
        const int province = IsCastle(from) ? SiroKuni(from) : kNone8;
        // Taken before the swap below, after which `c` refers to the exchanged record and no
        // longer to this corps.
        const std::string leader = BusyoName(c.busyo[0]);
        if (destination == kNone16 || freeEntry < 0 || record == kNone16) {
            c.lender = kNone8;
            if (hostHouse == player) Port().AddEvent(new KuniEvent3(province, Sprintf(kMsgLentStays, leader.c_str()).c_str()));
            continue;
        }
        world.daimyo[lender].gundan[freeEntry] = static_cast<int16_t>(record);
        entry = -1;
        LeaveGarrison(from, corps);
        CompactSiroGundan(from);
        world.siro[destination].gundan[2] = static_cast<int16_t>(record);
        CompactSiroGundan(destination);
        // Castle and lender are set before the swap so that they travel with the corps into its
        // new record.
        c.siro = static_cast<int16_t>(destination);
        c.lender = kNone8;
        SwapBytes(&world.gundan[corps], &world.gundan[record], sizeof(GundanRecord));
        // The generals still point at the old record number and must follow the corps to the new
        // one.
        for (const int16_t g : world.gundan[record].busyo)
            if (g >= 0 && g < kBusyoCount) world.busyo[g].gundan = static_cast<int16_t>(record);
        if (hostHouse == player) {
            const int head = world.daimyo[lender].head;
            const std::string family = head >= 0 && head < kBusyoCount ? std::string(world.busyo[head].family, 6) : std::string();
            Port().AddEvent(new KuniEvent3(province, Sprintf(kMsgLentReturned, leader.c_str(), family.c_str()).c_str()));
        }
        if (lender == player) Port().AddEvent(new KuniEvent3(province, Sprintf(kMsgLentCameBack, leader.c_str()).c_str()));
    }
}

// Fights one battle at a castle that has attackers and does nothing for a bad index or an empty
// list. The attackers must be entered beforehand, because KassenSidesOf reads the first of them to
// tell whether a human takes part. safePoint is held at 0 during the battle and then gets its
// earlier value back.
void StartKassen(int castle, BattleHost& host) {
    if (!IsCastle(castle) || world.siro[castle].attackers[0] == -1) return;
    const uint8_t safePoint = world.ui.safePoint;
    world.ui.safePoint = 0;
    if (KassenSidesOf(castle).mode == kModeComputer) {
        BattleView view;
        BattleChoices choices;
        BattleNotify notify;
        BattleEngine engine(castle, view, choices, notify);
        // Without a human side this one call has to play the whole battle, and an engine still
        // open afterwards counts as an error.
        engine.StepKassen();
        if (!engine.Closed()) throw std::logic_error("a battle without a human side did not end in one step");
    } else {
        host.RunBattle(castle);
    }
    world.ui.safePoint = safePoint;
}
