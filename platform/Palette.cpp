/*
 * Keeps a table of colour entries that can be copied out, searched and overwritten. A successful
 * write raises the version and then calls one hook shared by all palettes, if it is set.
 */
#include "platform/Palette.h"

#include <algorithm>

#include "platform/Dib.h"

namespace {
TPalette::ChangeHook changeHook = nullptr;
}

void TPalette::SetChangeHook(ChangeHook hook) { changeHook = hook; }

TPalette::TPalette(const TDib& dib) : entries_(static_cast<size_t>(dib.NumColors())) {
    for (int i = 0; i < dib.NumColors(); ++i) {
        const TRgbQuad& q = dib.Colors()[i];
        entries_[static_cast<size_t>(i)] = {q.red, q.green, q.blue, 0};
    }
}

// A negative count gives an empty palette, and entries beyond 256 are dropped.
TPalette::TPalette(const TPaletteEntry* entries, int count)
    : entries_(entries, entries + std::clamp(count, 0, 256)) {}

int TPalette::GetPaletteEntries(int start, int count, TPaletteEntry* out) const {
    if (start < 0 || start >= GetNumEntries() || count <= 0) return 0;
    // With 256 entries, start 250 and count 10, only 6 are copied.
    const int n = std::min(count, GetNumEntries() - start);
    std::copy_n(entries_.begin() + start, n, out);
    return n;
}

int TPalette::GetNearestPaletteIndex(TColor c) const {
    int best = 0;
    long bestDistance = -1;
    for (int i = 0; i < GetNumEntries(); ++i) {
        const TPaletteEntry& e = entries_[static_cast<size_t>(i)];
        const long dr = e.red - GetRValue(c), dg = e.green - GetGValue(c), db = e.blue - GetBValue(c);
        const long d = dr * dr + dg * dg + db * db;
        // The initial -1 means no candidate yet; the strict comparison keeps the first of equal
        // distances.
        if (bestDistance < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

int TPalette::SetPaletteEntries(int start, int count, const TPaletteEntry* in) {
    if (start < 0 || start >= GetNumEntries() || count <= 0) return 0;
    const int n = std::min(count, GetNumEntries() - start);
    std::copy_n(in, n, entries_.begin() + start);
    // The version rises before the hook runs, so the hook already sees the new one.
    ++version_;
    if (changeHook) changeHook(*this);
    return n;
}
