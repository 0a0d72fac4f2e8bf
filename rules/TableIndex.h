// Record indices read from the tables, checked before they index: the valid index, or -1
// for a none value (0xFFFF, or -1 as an i16 field reads it) and anything out of range.
#pragma once

#include <cstdint>

#include "core/Records.h"
#include "core/World.h"

inline int IndexIn(int value, int count) {
    const int v = static_cast<uint16_t>(value);
    return v < count ? v : -1;
}
inline int CorpsAt(int value) { return IndexIn(value, kGundanCount); }
inline int BusyoAt(int value) { return IndexIn(value, kBusyoCount); }
inline int SiroAt(int value) { return IndexIn(value, kSiroCount); }
inline int HouseAt(int value) { return value >= 0 && value < kDaimyoCount ? value : -1; }
inline int KuniAt(int value) { return value >= 0 && value < kKuniCount ? value : -1; }

// The castles of a province, first to last; an empty range for a province of none.
struct SiroRange {
    int first;
    int last;
};
inline SiroRange KuniSiro(int province) {
    if (KuniAt(province) < 0) return {0, -1};
    const KuniRecord& k = world.kuni[province];
    return {k.firstSiro, k.lastSiro < kSiroCount ? k.lastSiro : kSiroCount - 1};
}
