// One row of the shared list buffer that the command code fills and the list windows show.
#pragma once

#include <cstdint>

#pragma pack(push, 1)
struct ListEntry {
    int16_t id;      // listed record; 0xFFFF ends the list (or marks an empty fixed position)
    uint8_t state;   // bits 0-6: 0 may be chosen, else refused; bit 7: chosen
    uint8_t aux;
    int16_t value;
    uint8_t extra1;
    uint8_t extra2;
};
#pragma pack(pop)
static_assert(sizeof(ListEntry) == 8);

constexpr int kListEntryCount = 256;
