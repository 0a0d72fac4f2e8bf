/*
 * Looks units up by the place they hold, and checks a battle record, returning the first
 * contradiction as text. The check goes from single values to units, then positions, then grid
 * cells, and bounds each index before using it. The same placement is held three times, in unit,
 * position and cell, so every link is followed in both directions.
 */
#include "battle/KassenState.h"

#include <cstdio>

KassenUnit* KassenState::UnitIn(int side, int position) {
    if (side < 0 || side > 1 || position < 0 || position > kDetachment) return nullptr;
    const uint8_t u = positions[side][position].unit;
    // An empty position holds 255, which fails the same comparison as a damaged unit number.
    return u < kUnitsPerSide ? &units[side][u] : nullptr;
}

const KassenUnit* KassenState::UnitIn(int side, int position) const {
    return const_cast<KassenState*>(this)->UnitIn(side, position);
}

namespace {

template <typename... Args>
std::string Broken(const char* format, Args... args) {
    char text[120];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

}  // namespace

std::string CheckKassenState(const KassenState& k, bool field) {
    if (k.mode < 0 || k.mode > 2) return Broken("mode %d", k.mode);
    if (k.result < 0 || k.result > 5) return Broken("result %d", k.result);
    if (k.attacker > 1 || k.defender > 1 || k.attacker == k.defender) return Broken("sides %d %d", k.attacker, k.defender);
    if (k.weatherClass > kSnow) return Broken("weather class %d", k.weatherClass);
    for (int s = 0; s < 2; ++s) {
        for (int u = 0; u < kUnitsPerSide; ++u) {
            const KassenUnit& x = k.units[s][u];
            if (!HasGeneral(x)) {
                // An unused unit must hold exactly -1; 1024 or -2 also fails HasGeneral and is
                // reported here.
                if (x.general != -1) return Broken("side %d unit %d: general %d", s, u, x.general);
                continue;
            }
            if (!k.HasGroup(s, u / 4)) return Broken("side %d unit %d: its group has no first unit", s, u);
            if (x.guns > x.soldiers) return Broken("side %d unit %d: %u guns, %u soldiers", s, u, x.guns, x.soldiers);
            if (x.state > 2) return Broken("side %d unit %d: state %d", s, u, x.state);
            if (!field) continue;
            if (x.position > kReserve) return Broken("side %d unit %d: position %d", s, u, x.position);
            // The reserve has no slot to point back, so several units may share position 6.
            if (x.position != kReserve && k.positions[s][x.position].unit != u)
                return Broken("side %d unit %d: position %d names unit %d", s, u, x.position, k.positions[s][x.position].unit);
        }
        if (!field) continue;
        for (int p = 0; p <= kDetachment; ++p) {
            const KassenSlot& slot = k.positions[s][p];
            if (slot.unit == kEmpty) continue;
            if (slot.unit >= kUnitsPerSide) return Broken("side %d position %d: unit %d", s, p, slot.unit);
            const KassenUnit& x = k.units[s][slot.unit];
            if (!HasGeneral(x) || x.position != p) return Broken("side %d position %d: unit %d stands elsewhere", s, p, slot.unit);
            // Front positions 0..4 stand in columns 1..5; the detachment takes column 0 for side 0
            // and column 6 for side 1.
            const int column = p == kDetachment ? (s == 0 ? 0 : 6) : p + 1;
            if (slot.column != column || slot.row >= kGridRows)
                return Broken("side %d position %d: cell (%d, %d)", s, p, slot.column, slot.row);
            if (k.CellAt(slot.column, slot.row) != s * 128 + p)
                return Broken("side %d position %d: cell (%d, %d) holds %d", s, p, slot.column, slot.row,
                              k.CellAt(slot.column, slot.row));
        }
    }
    if (!field) return {};
    for (int c = 0; c < kGridColumns; ++c) {
        for (int r = 0; r < kGridRows; ++r) {
            const uint8_t v = k.CellAt(c, r);
            if (v == kEmpty) continue;
            // Undoes side * 128 + position: 130 is side 1, position 2.
            const int s = v >> 7, p = v & 0x7F;
            if (p > kDetachment) return Broken("cell (%d, %d) holds %d", c, r, v);
            const KassenSlot& slot = k.positions[s][p];
            // Finds cells left filled after a unit moved on, which the position pass misses
            // because it looks just at the cells the slots name.
            if (slot.unit == kEmpty || slot.column != c || slot.row != r)
                return Broken("cell (%d, %d) holds %d, which stands elsewhere", c, r, v);
        }
    }
    return {};
}
