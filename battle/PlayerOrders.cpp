// The player's unit orders: a click on a unit, the order and target choices, and the
// all-army orders of the battle window.
#include <algorithm>
#include <cstring>

#include "battle/BattleChoices.h"
#include "battle/BattleEngine.h"
#include "battle/BattleTexts.h"
#include "battle/BattleView.h"
#include "core/Sprintf.h"
#include "core/World.h"

// A cell code packs the side into bit 7 and the position into the bits below: 130 is side 1,
// position 2.
void BattleEngine::OnUnitClick(int cell) {
    if (!k_.ordersPending || cell < 0 || cell == kEmpty) return;
    ClickUnit(cell);
    const int side = cell >> 7, position = cell & 0x7F;
    if (position < kFrontPositions) DrawPanel(side, position);
    RefreshGridIfChanged(false);
    AfterPlayerAction();
}

void BattleEngine::OnEndOrders() {
    // Cleared first, so AfterPlayerAction skips the check for the field's end and only resumes a
    // suspended command.
    k_.ordersPending = 0;
    AfterPlayerAction();
}

void BattleEngine::OnRetreatAll() {
    if (!k_.ordersPending) return;
    k_.ordersPending = 0;
    // The result depends on whether the ordering side is the defender, and is stored before
    // AfterPlayerAction, which may resume the command.
    k_.result = k_.defender == k_.orderingSide ? kResultGiveWay : kResultWithdrawn;
    AfterPlayerAction();
}

// Checks its own ranges, so callers may pass an index they have not tested.
bool BattleEngine::IsFreshReserve(int side, int unit) const {
    if (side < 0 || side > 1 || unit < 0 || unit >= kUnitsPerSide) return false;
    const KassenUnit& u = k_.units[side][unit];
    return HasGeneral(u) && u.position == kReserve && u.spirit > 0 && !u.acted;
}

// A place is open when its slot is empty, no enemy presses on the entry row and the entry cell is
// free. The detachment has no enemy test but cannot enter in fog.
bool BattleEngine::ReserveSlotOpen(int position) const {
    const int s = k_.orderingSide, e = 1 - s;
    if (position < 0 || position > kDetachment || k_.positions[s][position].unit != kEmpty) return false;
    if (position == kDetachment) {
        if (k_.weatherClass == kFog) return false;
    } else {
        // Looks at the enemies opposite and one place to either side, cut off at the ends:
        // position 0 checks 0 and 1. An enemy one row short of the ordering side's back row (row 6
        // before 7, or 1 before 0) closes the place.
        for (int p = std::max(position - 1, 0); p <= std::min(position + 1, kFrontPositions - 1); ++p)
            if (k_.UnitIn(e, p) && k_.positions[e][p].row == (s == 0 ? 6 : 1)) return false;
    }
    // Front position p stands in column p + 1. The two detachments have columns of their own, 0
    // for side 0 and 6 for side 1.
    const int column = position == kDetachment ? (s == 0 ? 0 : 6) : position + 1;
    return k_.CellAt(column, s == 0 ? kGridRows - 1 : 0) == kEmpty;
}

bool BattleEngine::CanDeployReserve() const {
    bool fresh = false, open = false;
    for (int u = 0; u < kUnitsPerSide; ++u) fresh = fresh || IsFreshReserve(k_.orderingSide, u);
    for (int p = 0; p <= kDetachment; ++p) open = open || ReserveSlotOpen(p);
    return fresh && open;
}

// The unit's position, the slot and the grid cell describe the same placement and must change
// together. Unit 7 sent to position 2 on side 0 gets column 3 in the last row, and the cell holds
// 2; on side 1 it would hold 130 in row 0.
void BattleEngine::OnDeployReserve(int position, int unit) {
    const int s = k_.orderingSide;
    if (!k_.ordersPending || !IsFreshReserve(s, unit) || !ReserveSlotOpen(position)) return;
    KassenUnit& u = k_.units[s][unit];
    const int backRow = s == 0 ? kGridRows - 1 : 0;
    const int column = position == kDetachment ? (s == 0 ? 0 : 6) : position + 1;
    u.position = static_cast<uint8_t>(position);
    // Entering the field uses up the unit's action, so EnableUnitOrders leaves all its buttons
    // disabled.
    u.acted = 1;
    k_.positions[s][position] = KassenSlot{static_cast<uint8_t>(unit), static_cast<uint8_t>(column), static_cast<uint8_t>(backRow), 0};
    k_.Cell(column, backRow) = static_cast<uint8_t>(s * 128 + position);
    if (position < kFrontPositions) DrawPanel(s, position);
    RefreshGridIfChanged(false);
    AfterPlayerAction();
}

void BattleEngine::AfterPlayerAction() {
    if (k_.ordersPending) CheckFieldEnd();
    // The flag is read again here, so if CheckFieldEnd clears it the command resumes at once.
    if (!k_.ordersPending && command_.IsState(R5Command::kSuspended)) command_.Resume();
}

// Asks for an order until one is carried out or the question is dropped. Only the orders that need
// a target return to the question when they fail.
void BattleEngine::ClickUnit(int cell) {
    const int side = cell >> 7, position = cell & 0x7F;
    if (!k_.UnitIn(side, position)) return;
    for (;;) {
        const int order = ShowUnitOrderDialog(side, position);
        if (order < 0) return;
        // Read before the order runs, because afterwards the position may be empty or hold another
        // unit.
        const int unit = k_.positions[side][position].unit;
        if (IssueUnitOrder(position, order)) {
            KassenUnit& u = k_.units[side][unit];
            if (position < kFrontPositions) {
                View().InvalidateUnitPanel(cell);
                // The bonus goes only to a unit that still holds its place; comparing addresses
                // rules out another unit standing there.
                if (KassenUnit* now = k_.UnitIn(side, position); now == &u) OrderBonus(u, order);
                DrawPanel(side, position);
            } else if (order == kCharge && k_.positions[side][kDetachment].unit == unit) {
                // The detachment rides back down its column and rejoins the reserve.
                const KassenSlot& slot = k_.positions[side][kDetachment];
                // The walk reads the slot by reference, so it has to come before the position is
                // emptied.
                View().WalkDetachment(side, slot.column, slot.row, side == 0 ? kGridRows - 1 : 0);
                EmptyPosition(side, kDetachment);
                u.position = kReserve;
                u.acted = 1;
            }
            RefreshGridIfChanged(false);
            return;
        }
        if (order > kGuns) return;  // only a cancelled target choice asks again
    }
}

// Expects an occupied position, which ClickUnit has checked. The general's abilities lose their
// last digit (87 shows as 8), while soldiers and guns are counted in tens, so 45 shows as 450.
UnitQuestion BattleEngine::UnitLines(int side, int position) const {
    UnitQuestion q;
    const int unit = k_.positions[side][position].unit;
    const KassenUnit& u = k_.units[side][unit];
    const BusyoRecord& b = world.busyo[u.general];
    q.lines[0] = Sprintf(kOrderLine0, UnitLabel(side, unit).c_str(), kStandingWords[StandingOf(side, unit)]);
    q.lines[1] = Sprintf(kOrderLine1, b.military / 10, b.intellect / 10, u.spirit);
    q.lines[2] = Sprintf(kOrderLine2, u.soldiers * 10u, u.guns * 10u);
    return q;
}

// Returns the chosen order, or -1 when the unit is not the ordering side's, the choice is
// cancelled or the order is disabled. The guard spans the dialog, and EnableUnitOrders must run
// before its flags are copied into the question.
int BattleEngine::ShowUnitOrderDialog(int side, int position) {
    View().InvalidateUnitPanel(side * 128 + position);
    UnitQuestion q = UnitLines(side, position);
    SuspendGuard guard(&command_);
    if (side != k_.orderingSide) {
        choices_.ShowUnitInfo(q);
        return -1;
    }
    EnableUnitOrders(side, position);
    std::memcpy(q.disabled, k_.orderButtons, sizeof q.disabled);
    const int order = choices_.ChooseUnitOrder(q);
    if (order < 0 || order > kExchange || k_.orderButtons[order]) return -1;
    return order;
}

// Orders up to kGuns need a target column first; the others pass kEmpty in its place. False also
// covers a cancelled target choice.
bool BattleEngine::IssueUnitOrder(int position, int order) {
    const int s = k_.orderingSide, e = 1 - s;
    if (order <= kGuns) {
        const int target = ChooseAttackTarget(position, order);
        if (target < 0) return false;
        return ExecuteUnitOrder(s, position, e, target, order);
    }
    return ExecuteUnitOrder(s, position, e, kEmpty, order);
}

// Builds a map of the field for the target dialog and returns the enemy position chosen, or -1. In
// the map 0 is empty, 3 an own unit (9 in column 0), 6 an enemy, 4 an enemy that can be chosen, 1
// or 7 the ordering unit, and 10 a cell that stands for an enemy hidden in the line of fire.
int BattleEngine::ChooseAttackTarget(int position, int order) {
    const int s = k_.orderingSide;
    const int ahead = s == 0 ? -1 : 1;
    uint8_t map[6][8];
    bool enemy[6][8] = {};
    for (int c = 0; c < 6; ++c)
        for (int r = 0; r < kGridRows; ++r) {
            const uint8_t v = k_.CellAt(c, r);
            enemy[c][r] = v != kEmpty && (v >> 7) != s;
            map[c][r] = v == kEmpty ? 0 : enemy[c][r] ? 6 : c == 0 ? 9 : 3;
        }
    // In fog an enemy stays on the map only if an own unit stands in the row before it, in the
    // same or a neighbouring column. For side 0 an enemy at column 3, row 4 needs one in row 5,
    // columns 2 to 4. The enemy array keeps the hidden ones for the guns.
    if (k_.weatherClass == kFog) {
        for (int c = 1; c < 6; ++c)
            for (int r = 0; r < kGridRows; ++r) {
                if (map[c][r] != 6) continue;
                const int front = r - ahead;  // the row in front of it, toward the player
                bool seen = false;
                for (int cc = c - 1; cc <= c + 1 && front >= 0 && front < kGridRows; ++cc)
                    if (cc >= 0 && cc < 6 && (map[cc][front] == 3 || map[cc][front] == 9)) seen = true;
                if (!seen) map[c][r] = 0;
            }
    }
    const KassenSlot& slot = k_.positions[s][position];
    const int col = slot.column, row = slot.row;
    // Set after the fog pass, which recognises own units by 3 or 9; marked earlier, the ordering
    // unit would not reveal the enemies before it.
    map[col][row] = position == kDetachment ? 7 : 1;
    auto mark = [&](int c, int r) {
        if (c >= 0 && c < 6 && r >= 0 && r < kGridRows && map[c][r] == 6) map[c][r] = 4;
    };
    if (position == kDetachment) {
        for (int c = 1; c < 6; ++c) mark(c, row);
    } else if (order == kAttack) {
        for (int c = col - 1; c <= col + 1; ++c) mark(c, row + ahead);
    } else if (order == kCharge) {
        mark(col, row + ahead);
    } else {
        // Guns reach along the whole column. A visible enemy becomes a target itself; a hidden one
        // marks only the cell right before the gunner, so its distance is not given away. From row
        // 6 on side 0, a hidden enemy in row 2 marks row 5.
        for (int r = row + ahead; r >= 0 && r < kGridRows; r += ahead) {
            if (map[col][r] == 6) map[col][r] = 4;
            else if (enemy[col][r] && row + ahead >= 0 && row + ahead < kGridRows) map[col][row + ahead] = 10;
        }
    }
    int cell;
    {
        SuspendGuard guard(&command_);
        cell = choices_.ChooseTarget(map);
    }
    if (cell < 0 || cell >= 48) return -1;
    // The dialog numbers cells row by row, six to a row: cell 20 is column 2, row 3, which is
    // position 1.
    const int c = cell % 6, r = cell / 6;
    if (map[c][r] != 4 && map[c][r] != 10) return -1;
    return c - 1;
}

// Fills the shared 3 × 3 neighbour table, with the unit itself in the middle: 0 is empty, 1 side
// 0, 2 side 1 and 3 outside the field. Each call overwrites the last one's result.
void BattleEngine::FillNeighbourCells(int side, int position) {
    const KassenSlot& slot = k_.positions[side][position];
    for (int dc = -1; dc <= 1; ++dc)
        for (int dr = -1; dr <= 1; ++dr) {
            const int c = slot.column + dc, r = slot.row + dr;
            uint8_t& n = k_.neighbours[dc + 1][dr + 1];
            if (c < 0 || c > 5 || r < 0 || r >= kGridRows) n = 3;
            else if (k_.CellAt(c, r) == kEmpty) n = 0;
            else n = k_.CellAt(c, r) < 128 ? 1 : 2;
        }
}

// In these flags 1 disables an order and 0 allows it. All start disabled, and stay so for an empty
// position or a unit that has acted.
void BattleEngine::EnableUnitOrders(int side, int position) {
    uint8_t* b = k_.orderButtons;
    std::memset(b, 1, sizeof k_.orderButtons);
    const KassenUnit* u = k_.UnitIn(side, position);
    if (!u || u->acted) return;
    const KassenSlot& slot = k_.positions[side][position];
    const int ahead = side == 0 ? -1 : 1;
    const uint8_t foe = side == 0 ? 2 : 1;
    if (position == kDetachment) {
        if (slot.row != (side == 0 ? 0 : kGridRows - 1)) b[kAdvance] = 0;
        if (slot.row != (side == 0 ? kGridRows - 1 : 0)) b[kFallBack] = 0;
        // A detachment may charge when an enemy front unit stands anywhere in its row; it needs no
        // contact and is not held to the spirit limit below.
        for (int c = 1; c <= kFrontPositions; ++c) {
            const uint8_t v = k_.CellAt(c, slot.row);
            if (v != kEmpty && (v >> 7) != side) b[kCharge] = 0;
        }
        return;
    }
    FillNeighbourCells(side, position);
    auto at = [&](int dc, int dr) { return k_.neighbours[dc + 1][dr + 1]; };
    const bool charge = at(0, ahead) == foe;
    const bool attack = charge || at(-1, ahead) == foe || at(1, ahead) == foe;
    if (charge) b[kCharge] = 0;
    if (attack) b[kAttack] = 0;
    else if (at(0, ahead) != 3) b[kAdvance] = 0;
    // Guns need dry weather and either an enemy in the position of the same number, at whatever
    // distance, or one in contact.
    if (k_.weatherClass != kRain && u->guns > 0 && (k_.UnitIn(1 - side, position) || attack)) b[kGuns] = 0;
    // Has to follow the contact test, which it overrides: spirit 30 forbids the charge, 31 allows
    // it.
    if (u->spirit <= 30) b[kCharge] = 1;
    // Both falling back and exchanging need a row behind the unit; an exchange also needs a fresh
    // reserve.
    if (at(0, -ahead) != 3) {
        b[kFallBack] = 0;
        b[kExchange] = 1;
        for (const KassenUnit& r : k_.units[side])
            if (HasGeneral(r) && r.position == kReserve && r.spirit > 0 && !r.acted) b[kExchange] = 0;
    }
}
