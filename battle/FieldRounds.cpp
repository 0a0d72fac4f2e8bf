// The field battle's rounds: who acts first, the weather between rounds, the end tests, the
// execution of the unit orders with their damage, wounds and routs, and the frame of the
// player's half-round.
#include <algorithm>
#include <cstdlib>

#include "battle/BattleChoices.h"
#include "battle/BattleEngine.h"
#include "battle/BattleTexts.h"
#include "battle/BattleView.h"
#include "core/HistoryRecord.h"
#include "core/RuleHelpers.h"
#include "core/Sprintf.h"
#include "core/World.h"

// Plays the whole field battle in one call, without the round and weather messages that
// StepFieldRound shows. Each round is two half-rounds, with Observe after each; kResultField means
// undecided, and any other result ends the loop at once.
void BattleEngine::RunFieldRounds() {
    k_.rounds = 0;
    while (k_.rounds < 20) {
        const int roll = Random(99);
        k_.firstMoverRoll = static_cast<uint16_t>(roll);
        const int first = roll < 50 ? k_.attacker : k_.defender;
        k_.halfRound = 0;
        ActSide(first);
        Observe();
        if (k_.result != kResultField) break;
        k_.halfRound = 1;
        ActSide(1 - first);
        Observe();
        if (k_.result != kResultField) break;
        if (k_.rounds != 19) ChangeWeather();
        ++k_.rounds;
    }
    // A break leaves rounds at 19 or less, so only a battle that used up all twenty rounds counts
    // as the attacker's withdrawal.
    if (k_.rounds == 20) k_.result = kResultWithdrawn;
}

// The same rounds, one step per call, driven by the code command_ reports: 0x1000 opens a round
// and plays the first half, 0x2000 plays the second, 0x1100 and 0x2100 test for a result, 0x3000
// changes the weather and 0x4000 announces the outcome. The first actor is kept in firstActor_
// because the second half runs in a later call.
void BattleEngine::StepFieldRound() {
    switch (command_.TestCode(-1)) {
        case StepCode(0x06, 0x01): k_.rounds = 0; break;
        case StepCode(0x06, 0x01, 0x1000): {
            const int roll = Random(99);
            k_.firstMoverRoll = static_cast<uint16_t>(roll);
            Popup(Sprintf(kMsgRound, k_.rounds + 1));
            k_.halfRound = 0;
            firstActor_ = roll > 49 ? k_.defender : k_.attacker;
            ActSide(firstActor_);
            break;
        }
        case StepCode(0x06, 0x01, 0x1100):
        case StepCode(0x06, 0x01, 0x2100):
            if (k_.result != kResultField) command_.Seek(StepCode(0x06, 0x01, 0x4000));
            break;
        case StepCode(0x06, 0x01, 0x2000):
            k_.halfRound = 1;
            ActSide(1 - firstActor_);
            break;
        case StepCode(0x06, 0x01, 0x3000):
            // The round test stands first, so no weather is drawn after the last round.
            if (k_.rounds != 19 && ChangeWeather()) {
                View().LoadWeatherPicture(k_.weatherClass);
                Popup(k_.weatherClass == kClear ? kMsgCleared : kMsgRained);
                View().RedrawField();
            }
            ++k_.rounds;
            // Rounds count from 0: at 19 the twentieth round is still to be played, at 20 there is
            // no way back to 0x1000.
            if (k_.rounds <= 19) command_.Seek(StepCode(0x06, 0x01, 0x1000));
            break;
        case StepCode(0x06, 0x01, 0x4000): {
            if (k_.rounds == 20) k_.result = kResultWithdrawn;
            // The side named is the loser: the attacker when he withdrew or was beaten, otherwise
            // the defender.
            const int named = k_.result == kResultWithdrawn || k_.result == kResultAttackerBeaten ? k_.attacker : k_.defender;
            const bool retreat = k_.result == kResultWithdrawn || k_.result == kResultGiveWay;
            Popup(Sprintf(retreat ? kMsgRetreats : kMsgRouts, SideName(named)), named);
            if (k_.result == kResultGiveWay || k_.result == kResultDefenderBeaten) Record().fieldWon = 1;
            RecordFallenBusyo();
            break;
        }
        default: break;
    }
}

// For the player this only opens the ordering and moves the command on; his half-round is not over
// when the call returns.
void BattleEngine::ActSide(int side) {
    if (IsPlayerSide(side) && choices_.OrdersUnits()) BeginPlayerOrders(side);
    else AiUnitOrders(side);
}

// The chance depends on weather and current class. Weather 1 turns clear to rain at 25 and rain to
// clear at 50; weather 2 has these swapped; under weather 4 fog lifts at 10. Any other pair gives
// 0 and returns before a random number is drawn. Fog that has lifted does not return, since clear
// under weather 4 also gives 0.
bool BattleEngine::ChangeWeather() {
    int p = 0;
    if (k_.weather == 1) p = k_.weatherClass == kClear ? 25 : k_.weatherClass == kRain ? 50 : 0;
    else if (k_.weather == 2) p = k_.weatherClass == kClear ? 50 : k_.weatherClass == kRain ? 25 : 0;
    else if (k_.weather == 4) p = k_.weatherClass == kFog ? 10 : 0;
    if (p == 0 || Random(100) >= p) return false;
    k_.weatherClass = static_cast<uint8_t>(k_.weather == 4 || k_.weatherClass != kClear ? kClear : kRain);
    return true;
}

// The four tests run in order and each overwrites the result, so a later one prevails when several
// hold. Only front positions keep a side in the field: a detachment left alone does not. For
// reaching the far row every slot counts, the detachment's included.
void BattleEngine::CheckFieldEnd() {
    auto holdsFront = [&](int side) {
        for (int p = 0; p < kFrontPositions; ++p)
            if (k_.positions[side][p].unit != kEmpty) return true;
        return false;
    };
    auto inRow = [&](int side, int row) {
        for (const KassenSlot& slot : k_.positions[side])
            if (slot.unit != kEmpty && slot.row == row) return true;
        return false;
    };
    if (!holdsFront(k_.defender)) {
        Popup(Sprintf(kMsgAllRouted, SideName(k_.defender)), k_.defender);
        k_.result = kResultDefenderBeaten;
        k_.ordersPending = 0;
    }
    if (!holdsFront(k_.attacker)) {
        Popup(Sprintf(kMsgAllRouted, SideName(k_.attacker)), k_.attacker);
        k_.result = kResultAttackerBeaten;
        k_.ordersPending = 0;
    }
    if (inRow(0, 0)) {
        Popup(Sprintf(kMsgBrokeThrough, SideName(0)), 0);
        k_.result = k_.attacker == 0 ? kResultDefenderBeaten : kResultAttackerBeaten;
        k_.ordersPending = 0;
    }
    if (inRow(1, kGridRows - 1)) {
        Popup(Sprintf(kMsgBrokeIn, SideName(1)), 1);
        k_.result = k_.attacker == 1 ? kResultDefenderBeaten : kResultAttackerBeaten;
        k_.ordersPending = 0;
    }
}

namespace {

// Stops at 0 instead of wrapping round: 5 less 8 gives 0.
void Lose(uint16_t& value, uint32_t loss) { value = static_cast<uint16_t>(value > loss ? value - loss : 0); }

// A unit cannot carry more guns than it has men, so this follows each loss of soldiers.
void CutGuns(KassenUnit& u) { u.guns = std::min(u.guns, u.soldiers); }

}  // namespace

// Carries out one order of the unit at (sa, pa). False means that nothing was done: there is no
// unit there, or an exchange found no reserve. Moves end early; attacks go through ComputeDamage,
// the losses, the wound check and, at spirit 0, Rout.
bool BattleEngine::ExecuteUnitOrder(int sa, int pa, int sb, int pb, int order) {
    KassenUnit* a = k_.UnitIn(sa, pa);
    if (!a) return false;
    switch (order) {
        case kAttack:
        case kCharge:
        case kGuns: break;
        case kAdvance:
        case kFallBack:
            // Side 0 advances towards row 0 and side 1 towards the last row, so the sign flips
            // with the side. MoveCell does nothing when the way is blocked, but the unit has still
            // acted.
            MoveCell(sa, pa, (order == kAdvance) == (sa == 0) ? -1 : 1);
            a->acted = 1;
            Sound(6);
            return true;
        case kExchange: return Exchange(sa, pa);
        default: return true;
    }
    // A position outside 0 to 5 counts as no target; the attacker then spends his turn on nothing.
    KassenUnit* b = pb >= 0 && pb <= kDetachment ? k_.UnitIn(sb, pb) : nullptr;
    if (!b) {
        a->acted = 1;
        return true;
    }
    const int bu = k_.positions[sb][pb].unit;
    const bool pictures = Shown() && world.game.battlePictures == 1;
    auto showPanel = [&] {
        const KassenSlot& s0 = k_.positions[0][sa == 0 ? pa : pb];
        const KassenSlot& s1 = k_.positions[1][sa == 1 ? pa : pb];
        View().SetInfoPanelUnits(s0.unit, s1.unit);
    };
    // Halving touches only the target's losses, rounding down: 41 men become 20. The guns are cut
    // after the soldiers, because their limit is the new number of men.
    auto apply = [&](const Damage& d, bool half) {
        Lose(b->soldiers, half ? d.targetSoldiers / 2 : d.targetSoldiers);
        Lose(b->spirit, half ? d.targetSpirit / 2 : d.targetSpirit);
        Lose(a->soldiers, d.actorSoldiers);
        Lose(a->spirit, d.actorSpirit);
        CutGuns(*a);
        CutGuns(*b);
        if (pb < kFrontPositions) DrawPanel(sb, pb);
        if (pictures) {
            showPanel();
            WaitPopup();
        }
    };

    const uint16_t had = b->soldiers;
    const Damage d = ComputeDamage(order, sa, pa, sb, pb);
    if (pictures) {
        showPanel();
        View().ShowInfoPanel(order);
    }
    Sound(order + 3);
    if (pictures) WaitPopup();
    apply(d, false);
    // Also true when the first volley cut the last guns by reducing the men. The second volley is
    // computed afresh from the weakened target, then halved.
    if (order == kGuns && b->guns == 0) {
        Popup(Sprintf(kMsgGunChaos, UnitLabel(sb, bu).c_str()), sb);
        apply(ComputeDamage(order, sa, pa, sb, pb), true);
    }
    // Nothing is left but the one it had: it keeps him and routs.
    if (b->soldiers == 0) {
        b->soldiers = had > 0 ? 1 : 0;
        b->spirit = 0;
    }
    // A wound sets spirit to 0, so this must come before the spirit tests that announce and carry
    // out the rout. The loss passed is that of the first volley alone.
    CheckBusyoWounded(sb, pb, d.targetSoldiers);
    if ((b->state == 1 || b->state == 2) && Shown()) {
        const char* word = world.busyo[b->general].status > 1 ? kWordFled : b->state == 1 ? kWordWounded : kWordFell;
        Popup(Sprintf(kMsgGeneralHit, UnitLabel(sb, bu).c_str(), word), sb);
    }
    if (b->spirit == 0 && Shown()) Popup(Sprintf(kMsgUnitRouted, UnitLabel(sb, bu).c_str()), sb);
    if (pictures) View().ShowInfoPanel(-1);
    if (b->spirit == 0) Rout(sb, pb);
    a->acted = 1;
    return true;
}

// Sends the unit to the reserve with no spirit, frees its position and shakes the rest of its
// side. The shock is 1, plus 5 for a general of status 1, plus 5 if he fell or 3 if wounded: a
// fallen one of status 1 gives 11, and each unit adds its own random draw. Units below 20 spirit
// are passed over, which includes the routed one because its spirit is cleared first.
void BattleEngine::Rout(int side, int position) {
    KassenUnit* b = k_.UnitIn(side, position);
    if (!b) return;
    b->position = kReserve;
    b->spirit = 0;
    EmptyPosition(side, position);
    if (position < kFrontPositions) DrawPanel(side, position);
    int shock = 1;
    if (world.busyo[b->general].status == 1) shock += 5;
    if (b->state == 2) shock += 5;
    if (b->state == 1) shock += 3;
    for (KassenUnit& u : k_.units[side]) {
        if (!HasGeneral(u) || u.spirit < 20) continue;
        Lose(u.spirit, static_cast<uint32_t>(shock + Random(9)));
    }
    for (int p = 0; p < kFrontPositions; ++p) DrawPanel(side, p);
}

void BattleEngine::EmptyPosition(int side, int position) {
    KassenSlot& slot = k_.positions[side][position];
    // The grid cell is cleared while the slot still knows its column and row. A slot that is off
    // the field has none, hence the bounds test.
    if (slot.column < kGridColumns && slot.row < kGridRows) k_.Cell(slot.column, slot.row) = kEmpty;
    slot.unit = slot.column = slot.row = kEmpty;
}

// The position is recorded twice, in the slot and in the grid, and both must change together.
void BattleEngine::MoveCell(int side, int position, int rows) {
    KassenSlot& slot = k_.positions[side][position];
    if (slot.column >= kGridColumns || slot.row >= kGridRows) return;
    const int row = slot.row + rows;
    // Units move only into empty cells of the field.
    if (row < 0 || row >= kGridRows || k_.CellAt(slot.column, row) != kEmpty) return;
    const uint8_t value = k_.CellAt(slot.column, slot.row);
    k_.Cell(slot.column, slot.row) = kEmpty;
    k_.Cell(slot.column, row) = value;
    slot.row = static_cast<uint8_t>(row);
}

// Replaces the unit in a position with a fresh reserve: the player's choice, or the one with the
// highest spirit, the lower index winning a tie. An unsuitable answer or an empty reserve returns
// false with nothing changed. The grid value names the position and not the unit, so it stays the
// same; the position then falls back one row if that cell is free.
bool BattleEngine::Exchange(int side, int position) {
    auto fresh = [&](int u) { return IsFreshReserve(side, u); };
    int chosen = -1;
    std::optional<int> answer;
    if (IsPlayerSide(side)) {
        SuspendGuard guard(&command_);
        answer = choices_.ChooseReserve();
    }
    if (answer) {
        if (*answer < 0 || *answer >= kUnitsPerSide || !fresh(*answer)) return false;
        chosen = *answer;
    } else {
        for (int u = 0; u < kUnitsPerSide; ++u)
            if (fresh(u) && (chosen < 0 || k_.units[side][u].spirit > k_.units[side][chosen].spirit)) chosen = u;
        if (chosen < 0) return false;
    }
    KassenSlot& slot = k_.positions[side][position];
    KassenUnit& old = k_.units[side][slot.unit];
    KassenUnit& fresher = k_.units[side][chosen];
    fresher.position = static_cast<uint8_t>(position);
    fresher.acted = 1;
    old.position = kReserve;
    old.acted = 1;
    slot.unit = static_cast<uint8_t>(chosen);
    MoveCell(side, position, side == 0 ? 1 : -1);
    Sound(7);
    return true;
}

// Works out losses without applying them. Each call draws new random numbers, so repeating it for
// the same units gives other values.
Damage BattleEngine::ComputeDamage(int order, int sa, int pa, int sb, int pb) {
    Damage d;
    const KassenUnit* a = k_.UnitIn(sa, pa);
    const KassenUnit* b = k_.UnitIn(sb, pb);
    if (!a || !b) return d;
    const uint64_t military = world.busyo[a->general].military / 10;
    const uint64_t bSoldiers = b->soldiers;
    auto draw = [] { return static_cast<uint64_t>(Random(100) + 50); };
    if (order == kAttack || order == kCharge) {
        // With military 800 (80 after the division) and spirit 100, k is 246 * 100 / 2 = 12300. Of
        // 500 men with 100 guns 400 count, so base is 4920000; a draw of 100 costs the target 165
        // men in an attack and 247 in a charge.
        const uint64_t k = (military * 3 + 6) * a->spirit / 2;
        const uint64_t base = static_cast<uint64_t>(a->soldiers > a->guns ? a->soldiers - a->guns : 0) * k;
        const bool charge = order == kCharge;
        uint64_t lost = std::min(base * draw() / (charge ? 2000000 : 3000000) + 1, bSoldiers);
        const uint64_t r = charge ? 0 : draw();
        uint64_t spirit = b->spirit;
        // The spirit loss is spread over the survivors: in that attack, 400 men left gives
        // 492000000 / 3600000 + 1 = 137, capped at the target's spirit. With no survivors the
        // whole spirit goes, which also avoids dividing by zero.
        if (bSoldiers > lost) spirit = std::min<uint64_t>(base * (charge ? draw() : r) / ((bSoldiers - lost) * (charge ? 7000 : 9000)) + 1, b->spirit);
        d.targetSoldiers = static_cast<uint32_t>(lost);
        d.targetSpirit = static_cast<uint32_t>(spirit);
        if (charge) {
            const uint64_t left = bSoldiers - lost;
            // Keeps at least one man in the charging unit, whatever the draw.
            const uint64_t cap = a->soldiers > 0 ? a->soldiers - 1u : 0;
            d.actorSoldiers = static_cast<uint32_t>(std::min(draw() * left / 20000 + 1, cap));
            d.actorSpirit = static_cast<uint32_t>(std::min<uint64_t>(draw() * left / 7000 + 1, a->spirit));
            // Unless a detachment charges or both positions have the same number, only the
            // target's men are lost; the same holds for any charger with spirit of 30 or less.
            if ((pa != kDetachment && pa != pb) || a->spirit <= 30) d.targetSpirit = d.actorSoldiers = d.actorSpirit = 0;
        }
        return d;
    }
    if (order != kGuns) return d;
    const uint64_t guns = a->guns;
    // The two branches meet at 20 guns: 30 * 30 and 5 * 20 + 800 are both 900. Beyond that each
    // gun adds only 5.
    const uint64_t g = guns <= 20 ? (guns + 10) * (guns + 10) : 5 * guns + 800;
    const uint64_t p = g * (military + 5) * a->spirit;
    const int year = world.game.year;
    // The factor shrinks as the years pass: 186 in 1560, then a floor of 30 from 1716 on.
    const uint64_t y = std::max(year < 1746 ? 1746 - year : 0, 30);
    const KassenSlot& at = k_.positions[sa][pa];
    const KassenSlot& to = k_.positions[sb][pb];
    // Within a column each row of distance costs 1, so neighbours have reach 7; any other column
    // counts as a flat 6.
    const uint64_t reach = 8 - (at.column != to.column ? 2 : std::abs(at.row - to.row));
    const bool fog = k_.weatherClass == kFog;
    // Needs 64 bits: 20 guns, military 80 and spirit 100 give p = 7650000, and a draw of 100 at
    // reach 7 makes 5355000000. That is 76 men, 70 after the 1560 factor and 35 in fog.
    uint64_t lost = draw() * p * reach / 70000000;
    lost = lost * y / 200;
    if (fog) lost /= 2;
    lost = std::min(std::max<uint64_t>(lost, 1), bSoldiers);
    uint64_t spirit = draw() * p * reach / 175000000 + reach * 2;
    spirit = spirit * y / 200;
    if (fog) spirit /= 2;
    spirit = std::min<uint64_t>(spirit, b->spirit);
    // Has to follow the minimum of 1 above, or a volley in rain or without guns would still kill a
    // man.
    if (k_.weatherClass == kRain || a->guns == 0) lost = spirit = 0;
    d.targetSoldiers = static_cast<uint32_t>(lost);
    d.targetSpirit = static_cast<uint32_t>(spirit);
    return d;
}

// Only an unsplit unit below half the soldier cap risks its general. With 200 men lost and 200
// left, x is 200 * 400 / 400 = 200; military 80 and intellect 60 reduce it to 60, and he is hit
// when the draw is below that.
void BattleEngine::CheckBusyoWounded(int side, int position, uint32_t loss) {
    KassenUnit* u = k_.UnitIn(side, position);
    if (!u || u->split || u->soldiers >= world.game.soldierCap / 2) return;
    const BusyoRecord& b = world.busyo[u->general];
    const uint32_t sum = std::max<uint32_t>(u->soldiers + loss, 1);
    int x = static_cast<int>(static_cast<uint64_t>(loss) * 400 / sum);
    const int military = b.military / 10, intellect = b.intellect / 10;
    if (x < military) return;
    x -= military;
    if (x < intellect) return;
    x -= intellect;
    if (Random(119) >= x) return;
    u->spirit = 0;
    u->state = 1;
    // A hit general may also fall. Military 30 and intellect 40 take 130 from t, leaving 120, or
    // 20 for status 1; high values push it below zero, and then he is only wounded.
    const int t = b.status == 1 ? 150 : 250;
    if (Random(999) < t - (military * 3 + intellect)) u->state = 2;
}

void BattleEngine::BeginPlayerOrders(int side) {
    k_.orderingSide = static_cast<uint8_t>(side);
    Popup(Sprintf(kMsgSideAttacks, SideName(side)), side);
    for (auto& units : k_.units)
        for (KassenUnit& u : units) u.acted = 0;
    for (int s = 0; s < 2; ++s)
        for (int p = 0; p < kFrontPositions; ++p) DrawPanel(s, p);
    // The step is read before Seek changes it, and the jump is set to the result test of the same
    // half-round, where EndPlayerOrders returns.
    const int32_t code = command_.TestCode(-1);
    if (code == StepCode(0x06, 0x01, 0x1000)) command_.SetJump(StepCode(0x06, 0x01, 0x1100));
    else if (code == StepCode(0x06, 0x01, 0x2000)) command_.SetJump(StepCode(0x06, 0x01, 0x2100));
    k_.ordersPending = 1;
    View().SetOrderInput(true);
    command_.Seek(StepCode(0x70));
}

void BattleEngine::WaitPlayerOrders() {
    command_.Suspend();
    choices_.GiveUnitOrders(*this);
}

// Closes the player's half-round. Units that did not act recover, those in reserve about three
// times as fast as those in the field; a unit with spirit 0 gets nothing. The jump comes last, as
// it leaves for the step stored by BeginPlayerOrders.
void BattleEngine::EndPlayerOrders() {
    const int s = k_.orderingSide;
    for (KassenUnit& u : k_.units[s]) {
        if (!HasGeneral(u) || u.acted || u.spirit == 0) continue;
        Recover(u, u.position == kReserve ? 100 : 300);
        if (u.position < kFrontPositions) DrawPanel(s, u.position);
    }
    View().SetOrderInput(false);
    command_.Jump();
}

// A larger divisor means less recovery: with recovery 60 and a drawn factor of 100 the gain is 61
// at 100 and 21 at 300. It is at least 1 and stops at maxSpirit.
void BattleEngine::Recover(KassenUnit& u, int divisor) {
    const uint32_t gain = static_cast<uint32_t>(Random(100) + 50) * u.recovery / static_cast<uint32_t>(divisor) + 1;
    if (u.spirit < u.maxSpirit) u.spirit = static_cast<uint16_t>(std::min<uint32_t>(u.spirit + gain, u.maxSpirit));
}

// Advancing gives a fixed gain from the general's military, 40 for 800, while falling back or
// having no order goes through the random Recover. The other orders give nothing.
void BattleEngine::OrderBonus(KassenUnit& u, int order) {
    if (order == kAdvance) {
        const uint32_t gain = world.busyo[u.general].military / 20u;
        if (u.spirit < u.maxSpirit) u.spirit = static_cast<uint16_t>(std::min<uint32_t>(u.spirit + gain, u.maxSpirit));
    } else if (order == kFallBack) {
        Recover(u, 200);
    } else if (order == kNoOrder) {
        Recover(u, 300);
    }
}
