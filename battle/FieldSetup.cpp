// From the announcement to the first field round: the units, the sortie, the check that the
// attacker can fight in the field, the weather, the split of a lone unit, the formations
// and the deployment.
#include <algorithm>
#include <cstring>
#include <utility>

#include "battle/BattleChoices.h"
#include "battle/BattleEngine.h"
#include "battle/BattleRules.h"
#include "battle/BattleTexts.h"
#include "battle/BattleView.h"
#include "core/NameFormat.h"
#include "core/RuleHelpers.h"
#include "core/Sprintf.h"
#include "core/World.h"

namespace {

// Corps slots hold -1 when nothing is there, so a caller can pass a raw slot value and skip it on
// false.
bool IsCorps(int c) { return c >= 0 && c < kGundanCount; }
bool IsGeneral(int b) { return b >= 0 && b < kBusyoCount; }

// Provinces where the field battle is fought in snow, in winter and in spring.
constexpr uint8_t kWinterSnow[] = {0,  1,  2,  3,  4,  8,  9,  20, 21, 22, 23, 24, 25, 26, 27, 28,
                                   29, 30, 32, 33, 34, 40, 41, 42, 43, 44, 45, 47, 53, 59, 61};
constexpr uint8_t kSpringSnow[] = {0, 1, 2, 3, 21, 23, 24, 25, 26, 27, 28};

template <size_t N>
bool Holds(const uint8_t (&list)[N], int province) {
    return std::find(std::begin(list), std::end(list), province) != std::end(list);
}

// The defender's order of filling its formation's places, by formation (side 0's view).
constexpr uint8_t kDefenderFill[5][5] = {{1, 3, 2, 0, 4}, {1, 3, 0, 4, 2}, {1, 3, 2, 0, 4}, {3, 1, 4, 2, 0}, {1, 3, 0, 2, 4}};
// The attacker's answer to each formation of the defender.
constexpr uint8_t kCounterFormation[5] = {0, 2, 1, 4, 3};

}  // namespace

// Builds both sides from the castle's garrison and attacker slots. A unit's index is slot * 4 +
// member, so member 3 of the corps in slot 2 becomes unit 11, and gaps stay where a general is
// absent. The side totals are zeroed first because FormUnit adds to them.
void BattleEngine::FormKassenUnits() {
    for (int s = 0; s < 2; ++s) {
        for (KassenUnit& u : k_.units[s]) {
            u = KassenUnit{};
            u.general = -1;
            u.position = kEmpty;
        }
        for (KassenSlot& p : k_.positions[s]) p = KassenSlot{kEmpty, kEmpty, kEmpty, 0};
        k_.sides[s].unitCount = 0;
        k_.sides[s].soldiers = 0;
        k_.sides[s].guns = 0;
    }
    fieldOn_ = false;
    SiroRecord& castle = world.siro[k_.castle];
    for (int i = 0; i < 3; ++i) {
        const int c = castle.gundan[i];
        if (!IsCorps(c)) continue;
        for (int m = 0; m < 4; ++m) {
            const int g = world.gundan[c].busyo[m];
            if (IsGeneral(g)) FormUnit(k_.defender, i * 4 + m, g, c, 100, false);
        }
    }
    const int attackerHouse = k_.sides[k_.attacker].house;
    int share = 100;
    // Outside total mobilisation, a house in seasons 0 and 1 sends only its mobilize percentage.
    // In the other seasons, or for a house number without a daimyo record, the share stays 100.
    if (attackerHouse < kDaimyoCount && !world.daimyo[attackerHouse].totalMobilize && world.game.season < 2)
        share = world.daimyo[attackerHouse].mobilize;
    for (int i = 0; i < 3; ++i) {
        const int c = castle.attackers[i];
        if (!IsCorps(c)) continue;
        // Marching corps lose flag bit 0 and their target here, even if none of their generals can
        // form a unit.
        world.gundan[c].flags &= static_cast<uint8_t>(~1u);
        world.gundan[c].target = -1;
        for (int m = 0; m < 4; ++m) {
            const int g = world.gundan[c].busyo[m];
            if (IsGeneral(g)) FormUnit(k_.attacker, i * 4 + m, g, c, share, true);
        }
    }
    // The garrison's own orders are cancelled only by an attack of more than one soldier. The test
    // reads the total FormUnit has just summed, so it must follow the attackers' loop.
    if (k_.sides[k_.attacker].soldiers > 1) {
        for (int16_t c : castle.gundan) {
            if (!IsCorps(c)) continue;
            world.gundan[c].flags &= static_cast<uint8_t>(~1u);
            world.gundan[c].target = -1;
        }
    }
    LowerRelationsForAttack(attackerHouse, k_.sides[k_.defender].house);
    StartHistoryRecord();
}

// Moves men and guns from the general's record into the unit, so the two together still hold what
// the general had before. With 55 soldiers and a share of 60, 33 go to the unit and 22 stay in the
// record.
void BattleEngine::FormUnit(int side, int unit, int general, int corps, int share, bool attacker) {
    BusyoRecord& b = world.busyo[general];
    const GundanRecord& c = world.gundan[corps];
    KassenUnit& u = k_.units[side][unit];
    uint32_t soldiers = b.soldiers * static_cast<uint32_t>(share) / 100;
    uint32_t guns = b.guns * static_cast<uint32_t>(share) / 100;
    // An attacker brings at least one, but never more than the general has.
    if (attacker && soldiers < 1) soldiers = std::min<uint32_t>(1, b.soldiers);
    // A unit never carries more guns than soldiers; the surplus stays with the general because the
    // subtraction comes after this limit.
    guns = std::min(guns, soldiers);
    b.soldiers = static_cast<uint16_t>(b.soldiers - soldiers);
    b.guns = static_cast<uint16_t>(b.guns - guns);
    u.general = static_cast<int16_t>(general);
    u.soldiers = static_cast<uint16_t>(soldiers);
    u.guns = static_cast<uint16_t>(guns);
    const int military = GundanMilitary(corps), intellect = GundanIntellect(corps);
    // Each ability is divided by ten on its own, so military 87 and intellect 45 add 8 + 4 = 12,
    // not 13.
    u.rating = static_cast<uint8_t>(b.military / 10 + b.intellect / 10 + military + intellect + c.morale);
    // Fatigue cuts the rating by its percentage: rating 40 at fatigue 25 gives spirit 30. The cap
    // at 100 keeps the unsigned result from wrapping.
    uint32_t spirit = u.rating * static_cast<uint32_t>(100 - std::min<int>(c.fatigue, 100)) / 100;
    const int house = k_.sides[side].house;
    // Difficulty 0 favours houses run by a player and difficulty 2 the others; the ten points are
    // added after fatigue, so an exhausted unit gets them too.
    if (world.game.difficulty == 0 && IsPlayerHouse(house)) spirit += 10;
    if (world.game.difficulty == 2 && !IsPlayerHouse(house)) spirit += 10;
    u.spirit = u.maxSpirit = static_cast<uint16_t>(spirit);
    u.position = kReserve;
    // The general's own intellect counts double on the defending side: with intellect 70 it adds
    // 14 there and 7 for an attacker, on top of the corps' value.
    u.recovery = static_cast<uint8_t>(intellect + (attacker ? 1 : 2) * (b.intellect / 10));
    KassenSide& s = k_.sides[side];
    s.unitCount++;
    s.soldiers = static_cast<uint16_t>(s.soldiers + soldiers);
    s.guns = static_cast<uint16_t>(s.guns + guns);
}

// Chooses between field battle and siege. A player who defends is asked first; the computer's rule
// decides for any other defender, and also when the question comes back without an answer.
void BattleEngine::DecideSortie() {
    const KassenSide& a = k_.sides[k_.attacker];
    const KassenSide& d = k_.sides[k_.defender];
    if (IsPlayerSide(k_.defender)) {
        SortieQuestion q;
        q.lines[0] = Sprintf(kSortieAttacked, CastleName().c_str(), a.name);
        q.lines[1] = Sprintf(kSortieForcesOf, a.name);
        q.lines[2] = Sprintf(kSortieForces, a.unitCount, a.soldiers * 10u, a.guns * 10u);
        q.lines[3] = Sprintf(kSortieForces, d.unitCount, d.soldiers * 10u, d.guns * 10u);
        // A garrison of one soldier or none may not come out, and an answer of 1 then still leads
        // to a siege.
        q.offered = d.soldiers > 1;
        std::optional<int> answer;
        {
            // The inner block ends the guard's life as soon as the question is answered, before
            // the result is set or the computer's rule runs.
            SuspendGuard guard(&command_);
            answer = choices_.AskSortie(q);
        }
        if (answer) {
            k_.result = q.offered && *answer == 1 ? kResultField : kResultSiege;
            return;
        }
    }
    AiDecideSortie();
}

// Weighs a side's force by corps quality and freshness. A unit of 500 soldiers and 100 guns with
// factor 30 and fatigue 20 is worth 600 * 30 * 80 / 100 / 1000 = 14. The number of groups present
// goes out through `groups`.
uint32_t BattleEngine::SortieValue(int side, int* groups) const {
    uint16_t v[kUnitsPerSide] = {};
    *groups = 0;
    for (int g = 0; g < kGroupsPerSide; ++g) {
        if (!k_.HasGroup(side, g)) continue;
        // A group is counted before its corps is looked up, so one without a corps adds to the
        // count but not to the value.
        ++*groups;
        const int c = Corps(side, g);
        if (c < 0) continue;
        const GundanRecord& corps = world.gundan[c];
        const uint64_t factor = static_cast<uint64_t>((GundanMilitary(c) + GundanIntellect(c)) * 2 + corps.morale);
        const uint64_t fresh = 100 - std::min<int>(corps.fatigue, 100);
        for (int m = 0; m < 4; ++m) {
            const KassenUnit& u = k_.units[side][g * 4 + m];
            if (HasGeneral(u)) v[g * 4 + m] = static_cast<uint16_t>((u.soldiers + u.guns) * factor * fresh / 100 / 1000);
        }
    }
    // Sorts the values in descending order, so that the six strongest units count in full and the
    // rest at two thirds, a 9 as 6.
    for (int i = 0; i < kUnitsPerSide - 1; ++i)
        for (int j = i + 1; j < kUnitsPerSide; ++j)
            if (v[j] != 0 && v[i] < v[j]) std::swap(v[i], v[j]);
    // Starting at 1 keeps the result usable as a divisor and lets the caller recognise a side
    // worth nothing.
    uint32_t sum = 1;
    for (int i = 0; i < 6; ++i) sum += v[i];
    for (int i = 6; i < kUnitsPerSide; ++i) sum += v[i] * 2u / 3u;
    return sum;
}

// Compares the attacker's value with the defender's as a percentage and comes out while it is low
// enough. Values 300 and 200 give 150, which a draw of 25 or more accepts.
void BattleEngine::AiDecideSortie() {
    int attackerGroups = 0, defenderGroups = 0;
    const uint32_t a = SortieValue(k_.attacker, &attackerGroups);
    uint32_t d = SortieValue(k_.defender, &defenderGroups);
    // Each of two pressures doubles the defender's value and so halves the ratio: more groups than
    // free places to retreat to, and more soldiers in the house than its maximum. Both together
    // turn 150 into 37. A value of 1 means no effective force and is left alone.
    if (d != 1) {
        if (defenderGroups > FreeRetreatPlaces(k_.castle)) d *= 2;
        const int house = k_.sides[k_.defender].house;
        if (house < kDaimyoCount && DaimyoSoldiers(house) > static_cast<uint32_t>(std::max(DaimyoMaxSoldiers(house), 0)))
            d *= 2;
    }
    const uint32_t ratio = static_cast<uint32_t>(static_cast<uint64_t>(a) * 100 / d);
    const KassenSide& def = k_.sides[k_.defender];
    if (def.soldiers > 1 && ratio <= static_cast<uint32_t>(125 + Random(75))) {
        k_.result = kResultField;
        Popup(Sprintf(kMsgComesOut, def.name), k_.defender);
    } else {
        k_.result = kResultSiege;
        // The no-garrison text needs exactly zero soldiers; a single soldier also stays in, but
        // with the ordinary message.
        Popup(Sprintf(def.soldiers == 0 ? kMsgNoGarrison : kMsgStaysIn, def.name), k_.defender);
    }
}

// Acts only on a field result whose attacker has at most one soldier. The result becomes a
// withdrawal whatever the player answers; the confirmation merely replaces the popup.
void BattleEngine::CheckFieldPossible() {
    if (k_.result != kResultField || k_.sides[k_.attacker].soldiers > 1) return;
    bool acknowledged = false;
    if (IsPlayerSide(k_.attacker)) {
        SuspendGuard guard(&command_);
        acknowledged = choices_.ConfirmNoField();
    }
    if (!acknowledged) Popup(Sprintf(kMsgAttackerWithdrew, SideName(k_.attacker)), k_.attacker);
    k_.result = kResultWithdrawn;
}

// The more generals take part on the two sides together, the larger the count passed on for
// lowering the relation.
void BattleEngine::LowerKassenRelations() {
    int n = 0;
    for (const auto& side : k_.units)
        for (const KassenUnit& u : side)
            if (HasGeneral(u)) ++n;
    LowerRelation(k_.sides[0].house, k_.sides[1].house, n);
}

void BattleEngine::SetWeather() {
    const int season = world.game.season;
    // Snow is fixed by season and province and takes no draw; every other case draws among the
    // remaining weathers.
    if ((season == 3 && Holds(kWinterSnow, k_.province)) || (season == 0 && Holds(kSpringSnow, k_.province))) {
        k_.weather = 6;
        k_.weatherClass = kSnow;
    } else {
        // The draw falls into cumulative bands: up to 49 and up to 79 are clear, then steps of
        // five share rain and fog. A draw of 87 gives weather 3, which is rain.
        const int r = Random(99);
        if (r <= 49) k_.weather = 0, k_.weatherClass = kClear;
        else if (r <= 79) k_.weather = 1, k_.weatherClass = kClear;
        else if (r <= 84) k_.weather = 2, k_.weatherClass = kRain;
        else if (r <= 89) k_.weather = 3, k_.weatherClass = kRain;
        else if (r <= 94) k_.weather = 4, k_.weatherClass = kFog;
        else k_.weather = 5, k_.weatherClass = kFog;
    }
    // The weather is already stored here, so a battle that isn't shown still has one; only the
    // picture and message are skipped.
    if (!Shown()) return;
    View().LoadWeatherPicture(k_.weatherClass);
    Popup(Sprintf(kMsgWeather, kWeatherNames[k_.weather], kWeatherClassTexts[k_.weatherClass]));
}

// Divides a side's only unit in two when it stands at index 0. The second half is a full copy, so
// it keeps the same general, rating and spirit. Of 101 soldiers, 51 stay and 50 go over, leaving
// the side's totals unchanged.
void BattleEngine::SplitLoneUnits() {
    for (const int s : {static_cast<int>(k_.attacker), static_cast<int>(k_.defender)}) {
        KassenUnit* u = k_.units[s];
        if (k_.sides[s].unitCount != 1 || !HasGeneral(u[0]) || HasGeneral(u[1])) continue;
        u[1] = u[0];
        u[1].soldiers = static_cast<uint16_t>(u[0].soldiers / 2);
        u[0].soldiers = static_cast<uint16_t>(u[0].soldiers - u[1].soldiers);
        u[1].guns = static_cast<uint16_t>(u[0].guns / 2);
        u[0].guns = static_cast<uint16_t>(u[0].guns - u[1].guns);
        u[1].split = 1;
        // The count has to rise before deployment, because ChooseZin passes it on when it asks for
        // the formation's places.
        k_.sides[s].unitCount = 2;
        if (IsPlayerSide(s)) Popup(Sprintf(kMsgSplit, BusyoName(u[0].general).c_str()), s);
    }
}

// Clears the board, then lets each side take its formation. The defender goes first because the
// attacker's choice of formation and places reads where the defender stands.
void BattleEngine::PlaceUnits() {
    std::memset(k_.grid, kEmpty, sizeof k_.grid);
    std::memset(k_.shadow, kEmpty, sizeof k_.shadow);
    std::memset(drawn_, 0, sizeof drawn_);
    View().EraseUnitPictures();
    fieldOn_ = true;
    for (const int s : {static_cast<int>(k_.defender), static_cast<int>(k_.attacker)}) {
        bool chosen = false;
        if (IsPlayerSide(s)) {
            SuspendGuard guard(&command_);
            chosen = choices_.ChooseFormation(*this, s);
        }
        if (chosen) RefreshGridIfChanged(true);
        else ChooseZin(s);
    }
}

// Ranks the side's units by strength, picks a formation, marks its places on the grid and hands
// the ranking to the deployment for that role.
void BattleEngine::ChooseZin(int s) {
    struct Entry {
        uint8_t unit;
        uint32_t strength;
    } list[kUnitsPerSide];
    // Entries without a general carry kUnitsPerSide as their unit number, the end mark that the
    // deployment methods look for.
    for (int u = 0; u < kUnitsPerSide; ++u)
        list[u] = HasGeneral(k_.units[s][u]) ? Entry{static_cast<uint8_t>(u), UnitStrength(s, u)} : Entry{kUnitsPerSide, 0};
    // An empty entry always gives way, even to a general of strength 0, so all empty ones end up
    // last.
    for (int i = 0; i < kUnitsPerSide - 1; ++i)
        for (int j = i + 1; j < kUnitsPerSide; ++j)
            if (list[i].unit == kUnitsPerSide || list[i].strength < list[j].strength) std::swap(list[i], list[j]);
    const uint64_t best = list[0].strength;
    // Holds the fifth strongest unit's strength, or the weakest one's when there are fewer than
    // five, and 0 for a lone unit.
    uint64_t fifth = 0;
    for (int i = 1; i <= 4; ++i)
        if (list[i].unit != kUnitsPerSide) fifth = list[i].strength;
    int formation;
    // An even side, such as best 900 against fifth 500, draws from the first formations. A side
    // led by one strong unit takes formation 3 or above, except that a clearly weaker attacker
    // answers the defender's formation from the table.
    if (best < 2 * fifth) formation = Random(2);
    else if (s == k_.defender) formation = 3 + Random(1);
    else if (CompareSides(k_.attacker, k_.defender) == 2) formation = kCounterFormation[std::min<int>(k_.sides[k_.defender].formation, 4)];
    else formation = 3 + Random(1);
    k_.sides[s].formation = static_cast<uint8_t>(formation);
    Popup(Sprintf(kMsgFormation, SideName(s), kFormationNames[formation]), s);

    UpdateZinPreview(formation, k_.sides[s].unitCount);
    for (int c = 0; c < 5; ++c) {
        for (int r = 0; r < 3; ++r) {
            if (k_.preview[c][r] != 1) continue;
            // The two sides face each other: preview row 0 becomes row 2 for side 1 and row 5 for
            // side 0, and higher rows lie further back.
            const int row = s == 1 ? 2 - r : 5 + r;
            // The cell packs side and place into one byte, so place 3 of side 1 is 131.
            k_.Cell(c + 1, row) = static_cast<uint8_t>(s * 128 + c);
            k_.positions[s][c].column = static_cast<uint8_t>(c + 1);
            k_.positions[s][c].row = static_cast<uint8_t>(row);
        }
    }
    RefreshGridIfChanged(false);

    uint8_t ranking[kUnitsPerSide];
    for (int i = 0; i < kUnitsPerSide; ++i) ranking[i] = list[i].unit;
    if (s == k_.defender) DeployDefender(s, kDefenderFill[formation], ranking);
    else DeployAttacker(s, ranking);
}

// Gives the strongest units the first places in the fill order. A place the formation doesn't use
// is passed over without spending a unit, and filling stops at the ranking's end mark.
void BattleEngine::DeployDefender(int s, const uint8_t* order, const uint8_t* ranking) {
    int next = 0;
    for (int i = 0; i < 5; ++i) {
        // The order is written for side 0, so side 1 mirrors it: place 1 becomes 3.
        const int p = s == 1 ? 4 - order[i] : order[i];
        if (k_.positions[s][p].column == kEmpty) continue;
        if (next >= kUnitsPerSide || ranking[next] == kUnitsPerSide) break;
        const uint8_t u = ranking[next++];
        k_.units[s][u].position = static_cast<uint8_t>(p);
        k_.positions[s][p].unit = u;
        DrawPanel(s, p);
    }
}

// Sets the strongest units, one by one, opposite defenders with the same place number. Units
// ranked beyond the front positions are not placed here and remain in reserve.
void BattleEngine::DeployAttacker(int s, const uint8_t* ranking) {
    const int d = k_.defender;
    for (auto& side : k_.positions)
        for (int p = 0; p < kFrontPositions; ++p) side[p].flag = 0;
    // An attacker with at most two thirds of the defender's strength goes for the weakest
    // opponents first, any other for the strongest. On a tie the lower place number wins.
    const bool weakest = CompareSides(s, d) == 2;
    auto strength = [&](int p) { return UnitStrength(d, k_.positions[d][p].unit); };
    for (int i = 0; i < kFrontPositions; ++i) {
        const uint8_t u = ranking[i];
        if (u == kUnitsPerSide) continue;
        int pick = -1;
        for (int p = 0; p < kFrontPositions; ++p) {
            if (!k_.UnitIn(d, p) || k_.positions[d][p].flag || k_.positions[s][p].column == kEmpty) continue;
            if (pick < 0 || (weakest ? strength(p) < strength(pick) : strength(p) > strength(pick))) pick = p;
        }
        if (pick >= 0) {
            k_.positions[d][pick].flag = 1;
        } else {
            // With no unmatched opponent left, the unit takes the first free place of its own
            // formation; if there is none either, it stays undeployed.
            for (int p = 0; p < kFrontPositions && pick < 0; ++p)
                if (!k_.positions[s][p].flag && k_.positions[s][p].column != kEmpty) pick = p;
        }
        if (pick < 0) continue;
        k_.units[s][u].position = static_cast<uint8_t>(pick);
        k_.positions[s][pick].unit = u;
        // Marking the own place keeps the fallback search from giving it to a second unit.
        k_.positions[s][pick].flag = 1;
        k_.positions[d][pick].flag = 1;
        DrawPanel(s, pick);
    }
}

// Multiplies a tenth of the general's military by men plus guns and by spirit: military 87, 100
// soldiers, 20 guns and spirit 30 give 8 * 120 * 30 = 28800. An index out of range or a unit
// without a general counts 0, and so does military below 10.
uint32_t BattleEngine::UnitStrength(int side, int unit) const {
    if (unit < 0 || unit >= kUnitsPerSide) return 0;
    const KassenUnit& u = k_.units[side][unit];
    if (!HasGeneral(u)) return 0;
    return static_cast<uint32_t>(world.busyo[u.general].military / 10) * (u.soldiers + u.guns) * u.spirit;
}

// Returns 0 when `a` has at least one and a half times `b`'s strength, 2 when it has at most two
// thirds, and 1 in between. So 300 against 200 is 0 and 250 against 200 is 1. Cross-multiplying
// avoids dividing by an empty side; two empty sides give 0.
int BattleEngine::CompareSides(int a, int b) const {
    uint64_t sa = 0, sb = 0;
    for (int u = 0; u < kUnitsPerSide; ++u) {
        sa += UnitStrength(a, u);
        sb += UnitStrength(b, u);
    }
    if (2 * sa >= 3 * sb) return 0;
    if (3 * sa <= 2 * sb) return 2;
    return 1;
}

// Uses the same sums as CompareSides but without a margin: the slightest lead decides, and 1 means
// exact equality.
int BattleEngine::CompareUnitSums(int a, int b) const {
    uint64_t sa = 0, sb = 0;
    for (int u = 0; u < kUnitsPerSide; ++u) {
        sa += UnitStrength(a, u);
        sb += UnitStrength(b, u);
    }
    if (sb < sa) return 0;
    if (sa < sb) return 2;
    return 1;
}
