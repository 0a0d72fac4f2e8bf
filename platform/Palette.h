// TPalette: a logical palette of up to 256 entries. Writing entries notifies the window
// layer, which sends the palette-changed message to every window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Color.h"

class TDib;

class TPalette {
public:
    explicit TPalette(const TDib& dib);  // the DIB's colour table, flags 0
    TPalette(const TPaletteEntry* entries, int count);
    TPalette(const TPalette&) = delete;
    TPalette& operator=(const TPalette&) = delete;

    int GetNumEntries() const { return static_cast<int>(entries_.size()); }
    // Copy entries out or in; both clip to the palette and return the number copied.
    int GetPaletteEntries(int start, int count, TPaletteEntry* out) const;
    int SetPaletteEntries(int start, int count, const TPaletteEntry* in);
    const TPaletteEntry& Entry(int i) const { return entries_[static_cast<size_t>(i)]; }
    // The entry nearest to an RGB colour (the first of equals); 0 for an empty palette.
    int GetNearestPaletteIndex(TColor colour) const;

    // Grows by one every time entries are written; a device context that realised an older
    // version reports entries remapped.
    uint64_t Version() const { return version_; }

    // Called after entries were written; set by the window layer.
    using ChangeHook = void (*)(const TPalette&);
    static void SetChangeHook(ChangeHook hook);

private:
    std::vector<TPaletteEntry> entries_;
    uint64_t version_ = 1;
};

namespace platform {

// A palette as a window last realised it: a later realisation tells how many entries changed.
struct PaletteSnapshot {
    const TPalette* palette = nullptr;
    uint64_t version = 0;
    std::vector<TPaletteEntry> entries;
};

}  // namespace platform
