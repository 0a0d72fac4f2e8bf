// The one global game state: the seven tables, the game block, the interface flags and the
// other settings held in memory. Every subsystem reads and writes it in place.
#pragma once

#include <cstdint>

#include "core/GameBlock.h"
#include "core/Random.h"
#include "core/Records.h"
#include "core/UiFlags.h"

constexpr int kPaletteWindowCount = 14;
constexpr int32_t kNotPlaced = static_cast<int32_t>(0x80000000u);
constexpr int kSlotRowCount = 8;  // rows 0-4 the save slots, 5-7 the scenarios

// Remembered screen position of a floating palette; x = kNotPlaced until first placed.
struct PalettePosition {
    int32_t x;
    int32_t y;
};

struct World {
    World() { Reset(); }
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    KuniRecord kuni[kKuniCount];
    SiroRecord siro[kSiroCount];
    DaimyoRecord daimyo[kDaimyoCount];
    GundanRecord gundan[kGundanCount];
    BusyoRecord busyo[kBusyoCount];
    BusyoRenameRecord busyoRename[kRenameCount];
    SiroRenameRecord siroRename[kRenameCount];

    GameBlock game;
    UiFlags ui;

    int32_t musicTrack;          // the remembered music track, -1 none
    uint8_t eventPicturePlace;   // 0 below the message palette, 1 above
    int32_t selection;           // the shared selection cell of choice windows, -1 none
    PalettePosition palettePos[kPaletteWindowCount];

    SlotHeader slots[kSlotRowCount];  // the slot table of the slot dialogs
    SenzyutuRecord senzyutu;          // the SENZYUTU.BIN record of `currentKuni`

    RandomGenerator random;

    // Every table zeroed and every setting at its initial value, as at program start.
    void Reset();
};

extern World world;
