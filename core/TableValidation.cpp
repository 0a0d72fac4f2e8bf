/*
 * Range checks over raw records, each reading its table and answering false at the first value
 * that does not fit. In8 and In16 accept an index below a count or the none value, and All8 and
 * All16 apply them to whole arrays. Fields compared directly mostly have no none value. The checks
 * change nothing and do not depend on each other, so they can run in any order.
 */
#include "core/TableValidation.h"

#include <cstring>

namespace {

constexpr int kEraCount = 16;
constexpr int kMaxRegion = 9;
constexpr int kMaxGunLevel = 12;
constexpr int kMaxTitle = 40;
constexpr int kRankCount = 6;
constexpr int kProvinceMapSize = 352;
constexpr int kMaxAiLevel = 2;
constexpr int32_t kMaxMoney = 999999;
constexpr int kIconSize = 24;

bool In8(uint8_t v, int count) { return v < count || v == kNone8; }
bool In16(int v, int count) {
    // The cast turns a -1 read from a signed field into 0xFFFF, the none value; any other
    // negative, such as -2 (65534), becomes too large and fails.
    const uint16_t u = static_cast<uint16_t>(v);
    return u < count || u == kNone16;
}
// Packed records may lie at any address: arrays are passed by address and their 16-bit
// elements copied out, never bound to a reference of their element type.
template <size_t N>
bool All8(const uint8_t (*values)[N], int count) {
    for (uint8_t v : *values)
        if (!In8(v, count)) return false;
    return true;
}
template <typename T, size_t N>
bool All16(const T (*values)[N], int count) {
    T copy[N];
    std::memcpy(copy, values, sizeof copy);
    for (T v : copy)
        if (!In16(v, count)) return false;
    return true;
}

}  // namespace

bool ValidBusyoTable(const BusyoRecord* busyo) {
    for (int b = 0; b < kBusyoCount; ++b) {
        const BusyoRecord& r = busyo[b];
        if (!In16(r.gundan, kGundanCount) || !In8(r.homeKuni, kKuniCount) || !In8(r.joinDaimyo, kDaimyoCount))
            return false;
    }
    return true;
}

bool ValidGundanTable(const GundanRecord* gundan) {
    for (int c = 0; c < kGundanCount; ++c) {
        const GundanRecord& r = gundan[c];
        if (!All16(&r.busyo, kBusyoCount) || !In16(r.siro, kSiroCount) || !In16(r.target, kSiroCount) ||
            !In8(r.lender, kDaimyoCount))
            return false;
    }
    return true;
}

bool ValidDaimyoTable(const DaimyoRecord* daimyo) {
    for (int h = 0; h < kDaimyoCount; ++h) {
        const DaimyoRecord& r = daimyo[h];
        // Rank, master and AI level must hold a real value, while head, heir and title may be
        // none.
        if (!In16(r.head, kBusyoCount) || !All16(&r.heir, kBusyoCount) || r.rank >= kRankCount ||
            !(r.title <= kMaxTitle || r.title == kNone8) || !All16(&r.gundan, kGundanCount) ||
            !All8(&r.partner, kDaimyoCount) || r.master >= kDaimyoCount || r.aiLevel > kMaxAiLevel ||
            r.money < 0 || r.money > kMaxMoney || !All8(&r.aiKuni, kKuniCount) ||
            !All8(&r.aiDiploList, kDaimyoCount) || !All8(&r.aiTargets, kKuniCount))
            return false;
        // The kind, 0 or 1, counts only for a used partner slot; an empty slot may hold any kind.
        for (int i = 0; i < 8; ++i)
            if (r.partner[i] != kNone8 && r.partnerKind[i] > 1) return false;
    }
    return true;
}

bool ValidKuniTable(const KuniRecord* kuni) {
    // Ranges must ascend without overlap but may leave gaps: after a range 0..4 this is 5, so the
    // next province may start at 5 or 7 but not at 4.
    int next = 0;  // the first castle the next range may start at
    for (int p = 0; p < kKuniCount; ++p) {
        const KuniRecord& r = kuni[p];
        if (!In8(r.ruler, kDaimyoCount) || !All8(&r.neighbour, kKuniCount) || r.region > kMaxRegion ||
            r.gunLevel > kMaxGunLevel)
            return false;
        // A last castle below the first is refused, so each province has at least one castle.
        if (r.firstSiro < next || r.lastSiro < r.firstSiro || r.lastSiro >= kSiroCount) return false;
        next = r.lastSiro + 1;
    }
    return true;
}

bool ValidSiroTable(const SiroRecord* siro) {
    for (int c = 0; c < kSiroCount; ++c) {
        const SiroRecord& r = siro[c];
        if (!In8(r.owner, kDaimyoCount) || !All16(&r.gundan, kGundanCount) || !All16(&r.attackers, kGundanCount) ||
            r.relMark > 3)
            return false;
        uint16_t links[5];
        // Copied out because the packed record may leave the links misaligned.
        std::memcpy(links, r.link, sizeof links);
        // The low nine bits are the castle index and the upper bits are not checked: 0x0205 gives
        // castle 5. None is tested first, as its low bits would read as castle 511.
        for (uint16_t w : links)
            if (w != kNone16 && (w & 0x1FF) >= kSiroCount) return false;
    }
    return true;
}

bool ValidBusyoRenameTable(const BusyoRenameRecord* renames) {
    for (int i = 0; i < kRenameCount; ++i)
        if (!In16(renames[i].busyo, kBusyoCount)) return false;
    return true;
}

bool ValidSiroRenameTable(const SiroRenameRecord* renames) {
    for (int i = 0; i < kRenameCount; ++i)
        if (!In16(renames[i].siro, kSiroCount)) return false;
    return true;
}

bool ValidSysDat(const SysDatRecord& s) {
    // Saves store the phase before the armaments, policy or operations phase; scenarios 6.
    const bool storedPhase = (s.phase >= 1 && s.phase <= 3) || s.phase == 6;
    if (s.season > 3 || s.era >= kEraCount || !storedPhase || s.difficulty > 2 || !In8(s.playerDaimyo, kDaimyoCount) ||
        !In8(s.eventDaimyo, kDaimyoCount) || !All16(&s.eventBusyo, kBusyoCount))
        return false;
    // Both order lists must be filled with real indices; none is refused here.
    for (uint8_t h : s.turnOrder)
        if (h >= kDaimyoCount) return false;
    for (int k = 0; k < 256; ++k)
        if (s.indepOrder[k] >= kGundanCount) return false;
    return true;
}

bool ValidSlotHeader(const SlotHeader& header, bool saveSlot) {
    // A year of -1 passes at once, whatever the other fields hold.
    if (header.year == -1) return true;
    if (header.season > 3) return false;
    // The header names the phase itself, 2 to 4, while ValidSysDat takes the one before it, 1 to
    // 3: a save made in phase 2 has 2 here and 1 there.
    return !saveSlot || (header.phase >= 2 && header.phase <= 4 && header.rank < kRankCount);
}

bool ValidSenzyutuRecord(const SenzyutuRecord& record) {
    // The last cell where a whole icon fits: 41 * 8 + 24 = 352 ends exactly at the map's edge, and
    // 42 would end at 360.
    constexpr int kMaxCell = (kProvinceMapSize - kIconSize) / 8;  // 41
    for (const SenzyutuIcon& icon : record.icon) {
        // An unused icon's coordinates are not looked at.
        if (icon.siro == kNone16) continue;
        if (icon.siro >= kSiroCount || icon.x8 > kMaxCell || icon.y8 > kMaxCell) return false;
    }
    return true;
}
