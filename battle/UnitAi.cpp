// The computer side's half-round of a field battle: the front refilled from the reserve,
// one order per front unit, the detachment, the rest of the reserve, the end tests.
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "battle/BattleEngine.h"
#include "battle/BattleTexts.h"
#include "battle/BattleView.h"
#include "core/Sprintf.h"
#include "core/World.h"

namespace {

// Plays one half-round for a side under computer control. AiUnitOrders refills the front, ranks
// the units, asks DecideUnitOrder for each one's order and has it carried out, then moves the
// detachment, rests the units that did not act and tests for the end. The helpers read the grid
// and the position table, which must agree, and judge mostly by spirit. The acted flag ties the
// steps together: it bars a unit from a second order, from being drawn from the reserve and from
// the rest at the end.
constexpr int kNone = -1;

}  // namespace

// Visits the enemies in the eight cells around a position, limited to columns 1 to 5, where the
// front positions stand. A cell holds side * 128 + position, so 131 is position 3 of side 1.
template <typename Visit>
void BattleEngine::ForAdjacentEnemies(int s, int p, Visit visit) const {
    const KassenSlot& slot = k_.positions[s][p];
    for (int c = slot.column - 1; c <= slot.column + 1; ++c)
        for (int r = slot.row - 1; r <= slot.row + 1; ++r) {
            if (c < 1 || c > 5 || r < 0 || r >= kGridRows || (c == slot.column && r == slot.row)) continue;
            const uint8_t v = k_.CellAt(c, r);
            if (v == kEmpty || (v >> 7) == s) continue;
            if (const KassenUnit* e = k_.UnitIn(1 - s, v & 0x7F)) visit(*e);
        }
}

int BattleEngine::MaxAdjacentEnemySpirit(int s, int p) const {
    int best = 0;
    ForAdjacentEnemies(s, p, [&](const KassenUnit& e) { best = std::max<int>(best, e.spirit); });
    return best;
}

// 0xFFFF means that no enemy is adjacent; ChooseBestAttack tests for that value.
int BattleEngine::MinAdjacentEnemySpirit(int s, int p) const {
    int least = 0xFFFF;
    ForAdjacentEnemies(s, p, [&](const KassenUnit& e) { least = std::min<int>(least, e.spirit); });
    return least;
}

// Looks at the three cells in the row ahead, which is row - 1 for side 0 and row + 1 for side 1.
// Returns the position of the enemy with the least spirit, the lower column on a tie, or kNone.
int BattleEngine::PickTarget(int s, int p) const {
    const KassenSlot& slot = k_.positions[s][p];
    const int r = slot.row + (s == 0 ? -1 : 1);
    if (r < 0 || r >= kGridRows) return kNone;
    int best = kNone, spirit = 0;
    for (int c = slot.column - 1; c <= slot.column + 1; ++c) {
        if (c < 1 || c > 5) continue;
        const uint8_t v = k_.CellAt(c, r);
        if (v == kEmpty || (v >> 7) == s) continue;
        const KassenUnit* e = k_.UnitIn(1 - s, v & 0x7F);
        if (e && (best == kNone || e->spirit < spirit)) best = v & 0x7F, spirit = e->spirit;
    }
    return best;
}

// Strength of the strongest enemy exactly two rows ahead, within one column. The callers read 0 as
// a free way forward; it is also the answer when the grid has no such row.
uint32_t BattleEngine::MaxNearEnemyValue(int s, int p) const {
    const KassenSlot& slot = k_.positions[s][p];
    if (s == 0 ? slot.row <= 1 : slot.row >= kGridRows - 2) return 0;
    const int r = slot.row + (s == 0 ? -2 : 2);
    uint32_t best = 0;
    for (int c = slot.column - 1; c <= slot.column + 1; ++c) {
        if (c < 1 || c > 5) continue;
        const uint8_t v = k_.CellAt(c, r);
        if (v == kEmpty || (v >> 7) == s) continue;
        best = std::max(best, UnitStrength(1 - s, k_.positions[1 - s][v & 0x7F].unit));
    }
    return best;
}

// The range is 2 rows plus one for each 15 guns, at most 6: 40 guns reach 4 rows. It is measured
// to the enemy with the same position number, and 1 comes back if either unit is missing.
int BattleEngine::OutOfGunRange(int s, int p) const {
    const KassenUnit* u = k_.UnitIn(s, p);
    if (!u || !k_.UnitIn(1 - s, p)) return 1;
    const int range = std::min(u->guns / 15 + 2, 6);
    return std::abs(k_.positions[s][p].row - k_.positions[1 - s][p].row) > range ? 1 : 0;
}

int BattleEngine::StrongestReserve(int s) const {
    int best = kNone;
    uint32_t strength = 0;
    for (int u = 0; u < kUnitsPerSide; ++u) {
        if (!HasGeneral(k_.units[s][u]) || k_.units[s][u].position != kReserve) continue;
        const uint32_t v = UnitStrength(s, u);
        if (v > strength) best = u, strength = v;
    }
    return best;
}

// Returns 0 when an exchange is worthwhile. The strongest reserve must have at least 10 more
// spirit than the unit: 40 against 30 is enough, 39 is not. On an end row the answer is 1, so no
// exchange is made there.
int BattleEngine::NoFresherReserve(int s, int p) const {
    if (AtFarRow(s, p)) return 1;
    const int r = StrongestReserve(s);
    if (r == kNone) return 1;
    return k_.units[s][r].spirit < k_.UnitIn(s, p)->spirit + 10 ? 1 : 0;
}

int BattleEngine::AtFarRow(int s, int p) const {
    const int row = k_.positions[s][p].row;
    return row == 0 || row == kGridRows - 1 ? 1 : 0;
}

// Picks the unit with the most spirit among reserves that have not acted. Setting acted is
// therefore enough to hide a unit from this search.
int BattleEngine::FindFreshReserve(int s) const {
    int best = kNone;
    for (int u = 0; u < kUnitsPerSide; ++u) {
        const KassenUnit& x = k_.units[s][u];
        if (!HasGeneral(x) || x.position != kReserve || x.acted || x.spirit == 0) continue;
        if (best == kNone || x.spirit > k_.units[s][best].spirit) best = u;
    }
    return best;
}

// Fires when spirit is 40 or more or the unit beats the one opposite in guns or spirit. A weaker
// unit is exchanged, else falls back, and fires if it can do neither.
int BattleEngine::ChooseGunsOrWithdraw(int s, int p, int& target) {
    const KassenUnit* u = k_.UnitIn(s, p);
    const KassenUnit* q = k_.UnitIn(1 - s, p);
    target = p;
    if (u->spirit >= 40 || (q && (u->guns > q->guns || u->spirit > q->spirit))) return kGuns;
    if (NoFresherReserve(s, p) == 0) return kExchange;
    if (AtFarRow(s, p) == 0) return kFallBack;
    return kGuns;
}

int BattleEngine::ChooseBestAttack(int s, int p, int& target) {
    target = kNone;
    if (MinAdjacentEnemySpirit(s, p) == 0xFFFF) return kNoOrder;
    int t = PickTarget(s, p);
    if (t == kNone) return kNoOrder;
    const int e = 1 - s;
    const KassenSlot& mine = k_.positions[s][p];
    const KassenSlot& theirs = k_.positions[e][p];
    // The weakest enemy ahead is a good target up to spirit 40. Above that the unit turns to the
    // enemy of its own position, provided he stands directly in front.
    if (k_.UnitIn(e, t)->spirit > 40 && k_.UnitIn(e, p)) {
        const int row0 = s == 0 ? mine.row : theirs.row, row1 = s == 0 ? theirs.row : mine.row;
        if (row0 == row1 + 1) t = p;
    }
    int order = kAttack;
    uint32_t best = 0;
    for (const int o : {kAttack, kCharge, kGuns}) {
        const uint32_t loss = ComputeDamage(o, s, p, e, t).targetSpirit;
        // On equal losses the later order wins: 12 for the attack, 12 for the charge and 9 for the
        // guns choose the charge.
        if (o == kAttack || loss >= best) order = o, best = loss;
    }
    target = t;
    return order;
}

// Chooses an order without changing the battle. Contact with an enemy is handled first and alike
// for both sides; after that the defender tends to hold and shoot while the attacker presses
// forward. The target matters for the attacking orders alone.
int BattleEngine::DecideUnitOrder(int s, int p, int& target) {
    const int e = 1 - s;
    const KassenUnit& u = *k_.UnitIn(s, p);
    const int status = world.busyo[u.general].status;
    const bool rain = k_.weatherClass == kRain;
    const bool facing = k_.UnitIn(e, p) != nullptr;
    target = kNone;
    const int f = MaxAdjacentEnemySpirit(s, p) & 0xFF;
    if (f > 0) {
        // A unit stays in the fight with 50 spirit, with 40 if its status is not 1, or when it is
        // at most 5 below the strongest neighbour: 36 against 41 still attacks.
        if (u.spirit >= 50 || (status != 1 && u.spirit >= 40) || u.spirit + 5 >= f) return ChooseBestAttack(s, p, target);
        if (NoFresherReserve(s, p) == 0) return kExchange;
        if (AtFarRow(s, p) == 0) return kFallBack;
        return ChooseBestAttack(s, p, target);
    }
    if (s == k_.defender) {
        if (AtFarRow(s, p)) {
            if (MaxNearEnemyValue(s, p) == 0) return kAdvance;
            if (u.spirit >= 50 && k_.halfRound == 1) return kAdvance;
            if (facing && u.guns > 0 && !rain) return ChooseGunsOrWithdraw(s, p, target);
            return kNoOrder;
        }
        if (facing && u.guns > 0 && !rain) return ChooseGunsOrWithdraw(s, p, target);
        if (u.spirit < 50) return NoFresherReserve(s, p) == 0 ? kExchange : kFallBack;
        return MaxNearEnemyValue(s, p) == 0 && CompareUnitSums(s, e) == 0 ? kAdvance : kNoOrder;
    }
    if (u.spirit < 40) {
        if (NoFresherReserve(s, p) == 0) return kExchange;
        return AtFarRow(s, p) == 0 ? kFallBack : kNoOrder;
    }
    if (!rain && u.guns > 0 && facing) {
        target = p;
        // With four rounds or fewer left the attacker fires when in range and otherwise closes in.
        if (k_.rounds <= 4) return OutOfGunRange(s, p) == 0 ? kGuns : kAdvance;
        return MaxNearEnemyValue(s, p) == 0 || k_.halfRound == 1 ? kAdvance : kGuns;
    }
    if (MaxNearEnemyValue(s, p) == 0 || k_.halfRound == 1 || (!rain && facing && k_.UnitIn(e, p)->guns > 0)) return kAdvance;
    if (k_.rounds <= 4) return MaxNearEnemyValue(s, p) < UnitStrength(s, k_.positions[s][p].unit) / 2 ? kAdvance : kNoOrder;
    return kAdvance;
}

// Fills empty front positions from the reserve, starting with 1 and 3 and ending with the wings.
// New units enter on their side's back row, in column p + 1.
void BattleEngine::RefillFront(int s) {
    const int e = 1 - s;
    static constexpr int kOrder[5] = {1, 3, 2, 0, 4};
    const int backRow = s == 0 ? kGridRows - 1 : 0;
    for (const int p : kOrder) {
        if (k_.positions[s][p].unit != kEmpty) continue;
        bool blocked = false;
        for (int q = std::max(p - 1, 0); q <= std::min(p + 1, kFrontPositions - 1); ++q) {
            if (!k_.UnitIn(e, q)) continue;
            const int row = k_.positions[e][q].row;
            // An enemy in this lane or a neighbouring one who has come within two rows of the back
            // edge keeps the position closed.
            if (s == 0 ? row >= 6 : row <= 1) blocked = true;
        }
        if (blocked || k_.CellAt(p + 1, backRow) != kEmpty) continue;
        const int d = FindFreshReserve(s);
        if (d == kNone) continue;
        k_.units[s][d].position = static_cast<uint8_t>(p);
        // The new unit has used its half-round: it gets no order and no rest. Its position, the
        // slot and the grid cell are set together because other code looks a unit up through any
        // of them.
        k_.units[s][d].acted = 1;
        k_.positions[s][p] = KassenSlot{static_cast<uint8_t>(d), static_cast<uint8_t>(p + 1), static_cast<uint8_t>(backRow), 0};
        k_.Cell(p + 1, backRow) = static_cast<uint8_t>(s * 128 + p);
        if (Shown()) {
            DrawPanel(s, p);
            RefreshGridIfChanged(false);
        }
    }
}

void BattleEngine::AiUnitOrders(int s) {
    const int e = 1 - s;
    Popup(Sprintf(kMsgSideAttacks, SideName(s)), s);
    for (auto& units : k_.units)
        for (KassenUnit& u : units) u.acted = 0;
    if (Shown())
        for (int side = 0; side < 2; ++side)
            for (int p = 0; p < kFrontPositions; ++p) DrawPanel(side, p);
    RefillFront(s);

    // Units facing the weakest enemies act first.
    struct Entry {
        int position;
        bool exists;
        int x;
    } order[kFrontPositions];
    for (int p = 0; p < kFrontPositions; ++p) {
        // 255 ranks units with no enemy opposite within one row behind those that have one.
        // Positions without a unit go to the end.
        order[p] = {p, k_.UnitIn(s, p) != nullptr, 255};
        const KassenUnit* q = k_.UnitIn(e, p);
        if (order[p].exists && q && std::abs(k_.positions[s][p].row - k_.positions[e][p].row) <= 1) order[p].x = q->spirit & 0xFF;
    }
    for (int i = 0; i < kFrontPositions - 1; ++i)
        for (int j = i + 1; j < kFrontPositions; ++j)
            if ((order[j].exists && !order[i].exists) || (order[i].exists && order[j].exists && order[i].x > order[j].x))
                std::swap(order[i], order[j]);

    for (const Entry& entry : order) {
        if (!entry.exists) continue;
        const int p = entry.position;
        // Looked up again, because an earlier order in this loop may have changed who stands here.
        KassenUnit* unit = k_.UnitIn(s, p);
        if (!unit || unit->acted) continue;
        KassenUnit& u = *unit;
        int target = kNone;
        int o = DecideUnitOrder(s, p, target);
        // Waiting or giving ground makes no sense with the own lane and both neighbouring lanes
        // free of enemies, so the unit advances.
        if ((o == kNoOrder || o == kFallBack || o == kExchange) && !k_.UnitIn(e, p) && (p == 0 || !k_.UnitIn(e, p - 1)) &&
            (p == kFrontPositions - 1 || !k_.UnitIn(e, p + 1)))
            o = kAdvance;
        // The three attacking orders have codes up to kGuns. One without a living target becomes
        // no order, which also protects the panel calls below from an index of -1.
        if (o <= kGuns && (target == kNone || !k_.UnitIn(e, target))) o = kNoOrder;
        if (Shown() && o <= kGuns) {
            const char* format = o == kAttack ? kMsgUnitAttacks : o == kCharge ? kMsgUnitCharges : kMsgUnitFires;
            Popup(Sprintf(format, UnitLabel(s, k_.positions[s][p].unit).c_str()), s);
            View().InvalidateUnitPanel(s * 128 + p);
            View().InvalidateUnitPanel(e * 128 + target);
            WaitPopup();
            View().InvalidateUnitPanel(s * 128 + p);
            View().InvalidateUnitPanel(e * 128 + target);
        }
        ExecuteUnitOrder(s, p, e, o <= kGuns ? target : kEmpty, o);
        u.acted = 1;
        OrderBonus(u, o);
        if (Shown()) {
            DrawPanel(s, p);
            if (o != kNoOrder) RefreshGridIfChanged(false);
        }
    }
    MoveDetachment(s);
    // Rests the units that have not acted, mostly reserves. It comes after MoveDetachment so that
    // a detachment that charged is left out.
    for (KassenUnit& u : k_.units[s])
        if (HasGeneral(u) && u.spirit > 0 && !u.acted) Recover(u, 100);
    CheckFieldEnd();
}

// Sends a detachment out from the corner when there is none. One already in the field moves a row
// towards its target or, once in the same row, charges and goes back to the reserve.
void BattleEngine::MoveDetachment(int s) {
    const int e = 1 - s;
    KassenSlot& slot = k_.positions[s][kDetachment];
    if (slot.unit == kEmpty) {
        int d = FindFreshReserve(s);
        if (d != kNone && CompareSides(s, e) != 2) {
            // Unless CompareSides gives 2, the freshest reserve stays home and the second freshest
            // goes. The flag hides the first from the next search and also costs it this
            // half-round's rest.
            k_.units[s][d].acted = 1;  // kept back
            d = FindFreshReserve(s);
        }
        const int column = s == 0 ? 0 : kGridColumns - 1, row = s == 0 ? kGridRows - 1 : 0;
        if (d == kNone || k_.weatherClass == kFog || k_.CellAt(column, row) != kEmpty) return;
        k_.units[s][d].position = kDetachment;
        slot = KassenSlot{static_cast<uint8_t>(d), static_cast<uint8_t>(column), static_cast<uint8_t>(row), 0};
        k_.Cell(column, row) = static_cast<uint8_t>(s * 128 + kDetachment);
        RefreshGridIfChanged(false);
        return;
    }
    const int row = slot.row;
    int t = kNone;
    for (int p = 0; p < kFrontPositions; ++p) {
        const KassenUnit* q = k_.UnitIn(e, p);
        if (q && k_.positions[e][p].row == row && (t == kNone || q->spirit < k_.UnitIn(e, t)->spirit)) t = p;
    }
    // A target in the same row is taken if its spirit is 40 or less. Otherwise the weakest unit of
    // the whole front is sought, even if it takes several half-rounds to reach.
    if (t == kNone || k_.UnitIn(e, t)->spirit > 40) {
        t = kNone;
        for (int p = 0; p < kFrontPositions; ++p) {
            const KassenUnit* q = k_.UnitIn(e, p);
            if (q && (t == kNone || q->spirit < k_.UnitIn(e, t)->spirit)) t = p;
        }
    }
    if (t == kNone) return;
    // Copied before the charge, because the slot may be emptied if the detachment falls.
    const int d = slot.unit;
    const int targetRow = k_.positions[e][t].row;
    if (targetRow != row) {
        MoveCell(s, kDetachment, targetRow < row ? -1 : 1);
        return;
    }
    if (Shown()) {
        Popup(Sprintf(kMsgUnitCharges, UnitLabel(s, d).c_str()), s);
        View().InvalidateUnitPanel(e * 128 + t);
        WaitPopup();
        View().InvalidateUnitPanel(e * 128 + t);
    }
    ExecuteUnitOrder(s, kDetachment, e, t, kCharge);
    KassenUnit& u = k_.units[s][d];
    u.acted = 1;
    if (!k_.UnitIn(e, t)) RefreshGridIfChanged(false);
    // The slot still holds the unit if it survived. The walk home needs the slot's column and row,
    // so it is drawn before the position is emptied.
    if (slot.unit == d) {
        View().WalkDetachment(s, slot.column, slot.row, s == 0 ? 0 : kGridRows - 1);
        EmptyPosition(s, kDetachment);
    }
    u.position = kReserve;
    u.acted = 1;
}
