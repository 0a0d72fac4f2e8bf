/*
 * Draws in software into one of two surfaces: a window's 32-bit colours or a memory bitmap's 8-bit
 * indexes. A Bind call sets the surface, origin and clip; the drawing methods then move logical
 * coordinates to device ones, cut them to the clip, turn colours into the surface's form and write
 * the pixels. What they drew is gathered in one rectangle, which the window DCs report to the
 * window manager when they are destroyed. With neither surface bound, drawing calls are accepted
 * and write no pixels.
 */
#include "platform/DC.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/Bitmap.h"
#include "platform/Dib.h"
#include "platform/Palette.h"
#include "platform/TextObserver.h"
#include "platform/TextRender.h"
#include "platform/Window.h"
#include "platform/WindowManager.h"

using platform::WindowManager;

namespace {

// The colours an 8-bit device shows for indexes no palette has set.
uint32_t StaticColour(uint8_t i) {
    static const uint32_t low[10] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080,
                                     0x800080, 0x008080, 0xC0C0C0, 0xC0DCC0, 0xA6CAF0};
    static const uint32_t high[10] = {0xFFFBF0, 0xA0A0A4, 0x808080, 0xFF0000, 0x00FF00,
                                      0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    if (i < 10) return low[i];
    // The upper table begins at index 246, so 255 reads high[9], white. Indexes 10 to 245 fall
    // through to black.
    if (i >= 246) return high[i - 246];
    return 0;
}

uint32_t EntryRgb(const TPaletteEntry& e) { return platform::Rgb32(e.red, e.green, e.blue); }

// Squared distance in RGB space. The largest value, 3 * 255 * 255 = 195075, stays far below the 1
// << 30 that IndexOf starts its search with.
int Distance(uint32_t a, uint32_t b) {
    const int dr = static_cast<int>((a >> 16) & 0xFF) - static_cast<int>((b >> 16) & 0xFF);
    const int dg = static_cast<int>((a >> 8) & 0xFF) - static_cast<int>((b >> 8) & 0xFF);
    const int db = static_cast<int>(a & 0xFF) - static_cast<int>(b & 0xFF);
    return dr * dr + dg * dg + db * db;
}

// A TColor keeps red in its low byte and a surface pixel keeps it in bits 16 to 23, so the
// channels have to be reordered. The top byte is dropped, which makes a PALETTERGB colour count as
// its plain RGB value.
uint32_t FromColorRef(TColor c) { return platform::Rgb32(GetRValue(c), GetGValue(c), GetBValue(c)); }

}  // namespace

TDC::TDC() : brush_(RGB(255, 255, 255)), pen_(RGB(0, 0, 0)) {}

TDC::~TDC() = default;

// The window is remembered by serial number and looked up again on each use, not held by pointer.
// The serial is set before the surface is asked for, so when there is no surface s32_ stays null
// but TextOut can still report its text to the observer.
void TDC::BindWindow(TWindow* w, bool client, const TRect* clipInClient) {
    isWindow_ = true;
    window_ = platform::SerialOf(w);
    platform::Surface32* s = nullptr;
    if (!platform::WindowSurface(w, client, s, origin_, baseClip_, screenOffset_)) return;
    s32_ = s;
    // The paint clip arrives in client coordinates and has to be moved to device ones first. It
    // goes into baseClip_, so ResetClip cannot widen drawing beyond the region being painted.
    if (clipInClient) baseClip_ = baseClip_.Intersect(clipInClient->Offset(origin_.x, origin_.y));
    clip_ = baseClip_;
}

// Null unbinds the bitmap and leaves an empty clip. The DC keeps a pointer to the bitmap's pixels,
// so the bitmap must outlive its selection. Any clip set earlier is lost.
void TDC::BindBitmap(TBitmap* bitmap) {
    s32_ = nullptr;
    s8_ = bitmap ? &bitmap->Pixels() : nullptr;
    origin_ = {};
    baseClip_ = s8_ ? s8_->Bounds() : TRect{};
    clip_ = baseClip_;
}

// Keeps one bounding rectangle, not a list: pixels touched at (0, 0) and (10, 10) give 0, 0, 11,
// 11. The clip in force at the time of the call applies, so touch before changing the clip.
void TDC::Touch(const TRect& r) { touched_ = touched_.Union(r.Intersect(clip_)); }

TWindow* TDC::Window() const { return window_ ? WindowManager::Get().Find(window_) : nullptr; }

void TDC::SelectObject(const TFont& font) { font_ = font; }
void TDC::SelectObject(const TBrush& brush) { brush_ = brush; }
void TDC::SelectObject(const TPen& pen) { pen_ = pen; }
// The Restore calls go back to the defaults a new DC starts with, not to whatever was selected
// before.
void TDC::RestoreFont() { font_ = TFont(); }
void TDC::RestoreBrush() { brush_ = TBrush(RGB(255, 255, 255)); }
void TDC::RestorePen() { pen_ = TPen(RGB(0, 0, 0)); }
void TDC::RestoreObjects() {
    RestoreFont();
    RestoreBrush();
    RestorePen();
    RestorePalette();
}

// Font, brush and pen are copied into the DC, but the palette is held by address: it must stay
// alive while selected, and changes to its entries show in the next drawing.
void TDC::SelectPalette(const TPalette& palette, bool) { palette_ = &palette; }
void TDC::RestorePalette() { palette_ = nullptr; }

// Compares the palette with the snapshot kept for this window, or with the shared list when there
// is no window. A 256-entry palette answers 256 the first time, 0 while its version stands still,
// and 2 after two entries took new colours.
int TDC::RealizePalette() {
    if (!palette_) return 0;
    TWindow* w = Window();
    std::vector<platform::PaletteSnapshot>* list = w ? w->realised_ : nullptr;
    static std::vector<platform::PaletteSnapshot> offscreen;  // memory DCs share one record
    if (w && !list) list = w->realised_ = new std::vector<platform::PaletteSnapshot>();
    if (!list) list = &offscreen;
    auto it = std::find_if(list->begin(), list->end(), [&](const auto& s) { return s.palette == palette_; });
    const int n = palette_->GetNumEntries();
    std::vector<TPaletteEntry> now(static_cast<size_t>(n));
    palette_->GetPaletteEntries(0, n, now.data());
    if (it == list->end()) {
        list->push_back({palette_, palette_->Version(), now});
        return n;
    }
    // An unchanged version ends the call early; the entries are compared one by one only after the
    // version has moved.
    if (it->version == palette_->Version()) return 0;
    int changed = 0;
    for (int i = 0; i < n; ++i) {
        // Entries beyond the old snapshot's end count as changed, so growing from 16 to 20 entries
        // answers at least 4. Entries lost by shrinking are not counted.
        const bool differs = i >= static_cast<int>(it->entries.size()) ||
                             it->entries[static_cast<size_t>(i)].red != now[static_cast<size_t>(i)].red ||
                             it->entries[static_cast<size_t>(i)].green != now[static_cast<size_t>(i)].green ||
                             it->entries[static_cast<size_t>(i)].blue != now[static_cast<size_t>(i)].blue;
        if (differs) ++changed;
    }
    // Version and entries must be stored together: a new version beside old entries would hide
    // these changes from the next call's comparison.
    it->version = palette_->Version();
    it->entries = std::move(now);
    return changed;
}

// These setters answer the previous value, so a caller can put it back afterwards.
TColor TDC::SetTextColor(TColor c) { return std::exchange(textColour_, c); }
TColor TDC::SetBkColor(TColor c) { return std::exchange(bkColour_, c); }
int TDC::SetBkMode(int mode) { return std::exchange(bkMode_, mode); }

// The selected palette comes first, and the fallback is considered only when none is selected. An
// index past the end of the chosen palette takes the static colour: with 16 entries, index 255 is
// white.
uint32_t TDC::IndexColour(uint8_t i, const TPalette* fallback) const {
    const TPalette* p = palette_ ? palette_ : fallback;
    if (p && i < p->GetNumEntries()) return EntryRgb(p->Entry(i));
    return StaticColour(i);
}

// A top byte of 1 is the mark PALETTEINDEX sets; the low byte is then an index and not a red
// value.
uint32_t TDC::RgbOf(TColor c) const {
    if ((c >> 24) == 1) return IndexColour(static_cast<uint8_t>(c & 0xFF), nullptr);
    return FromColorRef(c);
}

// Finds the nearest colour by trying the entries in order; on a tie the lowest index wins. A
// PALETTEINDEX colour is returned as its index without a search. With no palette selected, pure
// red matches high[3] exactly and gives 246 + 3 = 249.
uint8_t TDC::IndexOf(TColor c) const {
    if ((c >> 24) == 1) return static_cast<uint8_t>(c & 0xFF);
    const uint32_t want = FromColorRef(c);
    int best = 0, bestD = 1 << 30;
    for (int i = 0; i < 256; ++i) {
        // Without a palette just the ten static colours at either end take part; otherwise the
        // black that StaticColour gives for 10 to 245 would be offered as real entries.
        const bool set = palette_ ? i < palette_->GetNumEntries() : (i < 10 || i >= 246);
        if (!set) continue;
        const int d = Distance(want, IndexColour(static_cast<uint8_t>(i), nullptr));
        if (d < bestD) {
            bestD = d;
            best = i;
            if (d == 0) break;
        }
    }
    return static_cast<uint8_t>(best);
}

// The selected palette overrides the picture's own colour table, which is how a picture follows
// palette changes. Indexes that neither covers become black; the static colours are not used here.
uint32_t TDC::DibColour(const TDib& dib, uint8_t i) const {
    if (palette_ && i < palette_->GetNumEntries()) return EntryRgb(palette_->Entry(i));
    if (i < dib.NumColors()) {
        const TRgbQuad& q = dib.Colors()[i];
        return platform::Rgb32(q.red, q.green, q.blue);
    }
    return 0;
}

// Takes device coordinates. The clip test guards the direct write into the row, so clip_ must lie
// within the surface.
void TDC::Plot(int dx, int dy, TColor c) {
    if (!clip_.Contains({dx, dy})) return;
    if (s32_) s32_->Row(dy)[dx] = RgbOf(c);
    else if (s8_) s8_->Row(dy)[dx] = IndexOf(c);
    else return;
    Touch({dx, dy, dx + 1, dy + 1});
}

// The common base of rectangle fills, frames and wide pens, in device coordinates. A hollow brush
// returns before Touch, so it reports no change.
void TDC::FillDevice(const TRect& r0, const TBrush& brush) {
    if (brush.IsHollow()) return;
    const TRect r = r0.Intersect(clip_);
    if (r.IsEmpty()) return;
    Touch(r);
    if (!brush.IsPattern()) {
        if (s32_) s32_->Fill(r, RgbOf(brush.Colour()));
        else if (s8_) s8_->Fill(r, IndexOf(brush.Colour()));
        return;
    }
    const TDib& pat = *brush.Pattern();
    const int pw = pat.Width(), ph = pat.Height();
    for (int y = r.top; y < r.bottom; ++y) {
        // The remainder of a negative number is negative in C++, so the height is added and the
        // remainder taken again: 3 rows above the origin with an 8-row pattern gives -3, then 5.
        // Counting from the client origin, not from r, lets neighbouring fills join without a
        // seam.
        const int py = ((y - origin_.y) % ph + ph) % ph;
        const uint8_t* src = pat.PixelRow(py);
        for (int x = r.left; x < r.right; ++x) {
            const int px = ((x - origin_.x) % pw + pw) % pw;
            if (s32_) {
                const uint8_t i = src[px];
                uint32_t rgb = 0;
                // A pattern takes its colours from its own table, whatever palette is selected,
                // and an index outside that table is black. On an 8-bit surface the index is
                // copied unchanged.
                if (i < pat.NumColors()) rgb = platform::Rgb32(pat.Colors()[i].red, pat.Colors()[i].green, pat.Colors()[i].blue);
                s32_->Row(y)[x] = rgb;
            } else if (s8_) {
                s8_->Row(y)[x] = src[px];
            }
        }
    }
}

// Both renderers answer the box the text takes, which serves as the touched area and as the
// observer's rectangle. A null text fails; a negative length means up to the NUL.
bool TDC::TextOut(int x, int y, const char* text, int len) {
    if (!text) return false;
    if (len < 0) len = static_cast<int>(std::strlen(text));
    platform::TextStyle st;
    st.height = font_.Height();
    st.bold = font_.Weight() >= FW_BOLD;
    st.vertical = font_.IsVertical();
    const TPoint d = ToDevice(x, y);
    const bool opaque = bkMode_ == OPAQUE;
    TRect box;
    if (s32_) {
        box = platform::DrawText32(*s32_, clip_, d.x, d.y, text, len, st, RgbOf(textColour_), opaque, RgbOf(bkColour_));
    } else if (s8_) {
        box = platform::DrawText8(*s8_, clip_, d.x, d.y, text, len, st, IndexOf(textColour_), opaque, IndexOf(bkColour_));
    } else {
        // With no surface the box is worked out from the advance alone. Vertical text runs down
        // and fills the column left of x: height 16 and advance 32 at (100, 50) give 84, 50, 100,
        // 82.
        const int adv = platform::TextAdvance(text, len, st);
        box = st.vertical ? TRect{d.x - st.height, d.y, d.x, d.y + adv} : TRect{d.x, d.y, d.x + adv, d.y + st.height};
    }
    Touch(box);
    if (isWindow_ && platform::GetTextObserver()) {
        if (TWindow* w = Window()) {
            // The observer gets client coordinates: the viewport is added to the logical point,
            // while the device box has the origin taken off.
            const TPoint c{x + viewport_.x, y + viewport_.y};
            platform::NoteText(*w, c, textColour_, std::string_view(text, static_cast<size_t>(len)),
                               box.Offset(-origin_.x, -origin_.y));
        }
    }
    return true;
}

// Measures from the font's height alone; weight and direction are not passed on. Null text gives
// an empty size.
TSize TDC::GetTextExtent(const char* text, int len) const {
    if (!text) return {};
    if (len < 0) len = static_cast<int>(std::strlen(text));
    platform::TextStyle st;
    st.height = font_.Height();
    return {platform::TextAdvance(text, len, st), font_.Height()};
}

// All measures derive from the font's height. Height 16 gives descent 2, ascent 14, average width
// 8 and maximum width 16; taking the ascent as the remainder keeps ascent plus descent equal to
// the height.
bool TDC::GetTextMetrics(TEXTMETRIC& tm) const {
    const int h = font_.Height();
    tm = TEXTMETRIC{};
    tm.tmHeight = h;
    tm.tmAscent = h - h / 8;
    tm.tmDescent = h / 8;
    tm.tmAveCharWidth = h / 2;
    tm.tmMaxCharWidth = h;
    tm.tmWeight = font_.Weight();
    return true;
}

bool TDC::FillRect(const TRect& r, const TBrush& brush) {
    FillDevice(ToDevice(r), brush);
    return true;
}

// Four strips one pixel thick, drawn inside the rectangle because right and bottom are exclusive.
// The corners are painted twice with the same brush.
bool TDC::FrameRect(const TRect& r, const TBrush& brush) {
    if (r.IsEmpty()) return true;
    const TRect d = ToDevice(r);
    FillDevice({d.left, d.top, d.right, d.top + 1}, brush);
    FillDevice({d.left, d.bottom - 1, d.right, d.bottom}, brush);
    FillDevice({d.left, d.top, d.left + 1, d.bottom}, brush);
    FillDevice({d.right - 1, d.top, d.right, d.bottom}, brush);
    return true;
}

// Inverting the same area twice brings back the old pixels. On a bitmap index i becomes 255 - i,
// so the colour seen depends on the palette and need not be the opposite one.
bool TDC::InvertRect(const TRect& r0) {
    const TRect r = ToDevice(r0).Intersect(clip_);
    if (r.IsEmpty()) return true;
    Touch(r);
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            if (s32_) s32_->Row(y)[x] ^= 0xFFFFFFu;
            else if (s8_) s8_->Row(y)[x] = static_cast<uint8_t>(~s8_->Row(y)[x]);
        }
    return true;
}

// Corners may come in either order. The inside is filled first, inset by one pixel whatever the
// pen's width, so the edge strips must follow to cover it; a wide pen grows inwards from the
// rectangle's border.
bool TDC::Rectangle(int l, int t, int r, int b) {
    if (r < l) std::swap(l, r);
    if (b < t) std::swap(t, b);
    const TRect d = ToDevice(TRect{l, t, r, b});
    FillDevice({d.left + 1, d.top + 1, d.right - 1, d.bottom - 1}, brush_);
    const TBrush edge(pen_.Colour());
    const int w = pen_.Width();
    FillDevice({d.left, d.top, d.right, d.top + w}, edge);
    FillDevice({d.left, d.bottom - w, d.right, d.bottom}, edge);
    FillDevice({d.left, d.top, d.left + w, d.bottom}, edge);
    FillDevice({d.right - w, d.top, d.right, d.bottom}, edge);
    return true;
}

// The position is kept in logical coordinates and converted by LineTo, so a viewport change in
// between moves the start of the line too.
bool TDC::MoveTo(int x, int y) {
    pos_ = {x, y};
    return true;
}

// A wide pen stamps a square of side w around the point: width 3 at x = 10 covers 9 to 11, and
// width 2 covers 9 and 10.
void TDC::PenDot(int dx, int dy) {
    const int w = pen_.Width();
    if (w == 1) {
        Plot(dx, dy, pen_.Colour());
        return;
    }
    FillDevice({dx - w / 2, dy - w / 2, dx - w / 2 + w, dy - w / 2 + w}, TBrush(pen_.Colour()));
}

bool TDC::LineTo(int x, int y) {
    TPoint a = ToDevice(pos_.x, pos_.y);
    const TPoint b = ToDevice(x, y);
    // The position moves before the clip test below, so a chain of lines carries on correctly even
    // when one of them is skipped.
    pos_ = {x, y};
    const int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
    const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
    int err = dx + dy;
    // A line whose box misses the clip draws nothing.
    const int w = pen_.Width();
    // The box is widened by the pen's width on all sides, so a wide line running just outside the
    // clip still draws the part that reaches in.
    const TRect box{std::min(a.x, b.x) - w, std::min(a.y, b.y) - w, std::max(a.x, b.x) + w + 1, std::max(a.y, b.y) + w + 1};
    if (box.Intersect(clip_).IsEmpty()) return true;
    // Bresenham's line in whole numbers, with dy held negative. From (0, 0) to (3, 1) err starts
    // at 2 and the dots are (0, 0), (1, 0) and (2, 1). A line of no length draws nothing.
    while (!(a.x == b.x && a.y == b.y)) {
        PenDot(a.x, a.y);
        // Both tests use this one value, taken before err changes, so a single pass can step in x
        // and y together.
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            a.x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            a.y += sy;
        }
    }
    return true;
}

TColor TDC::SetPixel(int x, int y, TColor c) {
    const TPoint d = ToDevice(x, y);
    Plot(d.x, d.y, c);
    return c;
}

// Checks the surface's bounds and not the clip, so clipped pixels can still be read. Outside the
// surface, or with none bound, the answer is all ones, which no RGB colour equals.
TColor TDC::GetPixel(int x, int y) const {
    const TPoint d = ToDevice(x, y);
    uint32_t rgb = 0;
    if (s32_ && s32_->Bounds().Contains(d)) rgb = s32_->At(d.x, d.y);
    else if (s8_ && s8_->Bounds().Contains(d)) rgb = IndexColour(s8_->At(d.x, d.y), nullptr);
    else return 0xFFFFFFFFu;
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

bool TDC::BitBlt(int x, int y, int w, int h, const TDC& src, int sx, int sy, uint32_t rop) {
    return StretchBlt(TRect{x, y, x + w, y + h}, src, TRect{sx, sy, sx + w, sy + h}, rop);
}

// Copies by nearest sample. Target pixels whose source falls outside the source surface keep what
// they had. The source rectangle goes through the source DC's own origin and viewport.
bool TDC::StretchBlt(const TRect& dst, const TDC& src, const TRect& srcRect, uint32_t) {
    if (dst.IsEmpty() || srcRect.IsEmpty()) return false;
    if (!src.s32_ && !src.s8_) return false;
    const TRect d = ToDevice(dst);
    const TRect s = src.ToDevice(srcRect);
    const TRect target = d.Intersect(clip_);
    const TRect srcBounds = src.s32_ ? src.s32_->Bounds() : src.s8_->Bounds();
    if (s32_ && src.s8_) {
        // Palette indexes to colours: a table of the 256 colours and the source column of each
        // target column, worked out once.
        uint32_t colour[256];
        // The destination's palette is asked first and the source's palette is the fallback.
        for (int i = 0; i < 256; ++i) colour[i] = IndexColour(static_cast<uint8_t>(i), src.palette_);
        std::vector<int> column(static_cast<size_t>(std::max(0, target.Width())));
        for (int x = target.left; x < target.right; ++x) {
            // Positions count from the unclipped left edge, so clipping cuts the picture and does
            // not shift it. Stretching 4 columns to 8, target column 5 reads 5 * 4 / 8 = 2. A
            // column outside the source is marked -1 and skipped.
            const long sx = s.left + static_cast<long>(x - d.left) * s.Width() / d.Width();
            column[static_cast<size_t>(x - target.left)] = sx < srcBounds.left || sx >= srcBounds.right ? -1 : static_cast<int>(sx);
        }
        for (int y = target.top; y < target.bottom; ++y) {
            const long sy = s.top + static_cast<long>(y - d.top) * s.Height() / d.Height();
            if (sy < srcBounds.top || sy >= srcBounds.bottom) continue;
            const uint8_t* in = src.s8_->Row(static_cast<int>(sy));
            uint32_t* out = s32_->Row(y) + target.left;
            const int* from = column.data();
            for (size_t i = 0, n = column.size(); i < n; ++i)
                if (from[i] >= 0) out[i] = colour[in[from[i]]];
        }
        Touch(target);
        return true;
    }
    // The remaining pairings are handled pixel by pixel with the same mapping: colours to colours,
    // indexes to indexes and colours to indexes.
    for (int y = target.top; y < target.bottom; ++y) {
        const long sy = s.top + static_cast<long>(y - d.top) * s.Height() / d.Height();
        if (sy < srcBounds.top || sy >= srcBounds.bottom) continue;
        for (int x = target.left; x < target.right; ++x) {
            const long sx = s.left + static_cast<long>(x - d.left) * s.Width() / d.Width();
            if (sx < srcBounds.left || sx >= srcBounds.right) continue;
            if (s32_) {
                s32_->Row(y)[x] = src.s32_ ? src.s32_->At(static_cast<int>(sx), static_cast<int>(sy))
                                           : IndexColour(src.s8_->At(static_cast<int>(sx), static_cast<int>(sy)), src.palette_);
            } else if (s8_) {
                if (src.s8_) {
                    // Index to index is a raw copy: the palettes are not compared, so the same
                    // number may show another colour.
                    s8_->Row(y)[x] = src.s8_->At(static_cast<int>(sx), static_cast<int>(sy));
                } else {
                    const uint32_t c = src.s32_->At(static_cast<int>(sx), static_cast<int>(sy));
                    // Each pixel runs a search over up to 256 palette entries, which makes this
                    // the slowest pairing.
                    s8_->Row(y)[x] = IndexOf(RGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF));
                }
            }
        }
    }
    Touch(target);
    return true;
}

// Shared by both picture calls. It answers 0 only for a picture without pixels, an empty rectangle
// or a source wholly outside the picture; clipping alone never gives 0.
int TDC::CopyDib(const TRect& dst, const TRect& src, const TDib& dib) {
    if (dib.Width() <= 0 || dib.Height() <= 0 || dib.Bits() == nullptr) return 0;
    if (dst.IsEmpty() || src.IsEmpty()) return 0;
    const TRect pic{0, 0, dib.Width(), dib.Height()};
    if (src.Intersect(pic).IsEmpty()) return 0;
    const TRect d = ToDevice(dst);
    const TRect target = d.Intersect(clip_);
    if (s32_ && src.Size() == d.Size()) {
        // Unscaled: whole rows through a table of the 256 colours.
        const TRect from = target.Offset(src.left - d.left, src.top - d.top).Intersect(pic);
        // Undoes the shift after the cut to the picture's bounds. With src.left 10, d.left 100 and
        // target.left 105, from.left is 15 and to.left is 105 again.
        const TRect to = from.Offset(d.left - src.left, d.top - src.top);
        // Nothing is visible, but the call still counts as done, so the rows the source covers are
        // answered.
        if (to.IsEmpty()) return src.Intersect(pic).Height();
        uint32_t colour[256];
        for (int i = 0; i < 256; ++i) colour[i] = DibColour(dib, static_cast<uint8_t>(i));
        for (int y = 0; y < to.Height(); ++y) {
            const uint8_t* row = dib.PixelRow(from.top + y) + from.left;
            uint32_t* out = s32_->Row(to.top + y) + to.left;
            for (int x = 0; x < to.Width(); ++x) out[x] = colour[row[x]];
        }
        Touch(to);
        return from.Height();
    }
    // Scaled copies and 8-bit targets come here. Distinct picture rows are counted, not target
    // rows: 10 rows stretched to 20 answer 10.
    int rows = 0;
    int lastRow = -1;
    for (int y = target.top; y < target.bottom; ++y) {
        const long sy = src.top + static_cast<long>(y - d.top) * src.Height() / d.Height();
        if (sy < 0 || sy >= dib.Height()) continue;
        const uint8_t* row = dib.PixelRow(static_cast<int>(sy));
        for (int x = target.left; x < target.right; ++x) {
            const long sx = src.left + static_cast<long>(x - d.left) * src.Width() / d.Width();
            if (sx < 0 || sx >= dib.Width()) continue;
            // A window takes colours through the palette, while a bitmap keeps the picture's raw
            // indexes.
            if (s32_) s32_->Row(y)[x] = DibColour(dib, row[sx]);
            else if (s8_) s8_->Row(y)[x] = row[sx];
        }
        // Comparing with the last row is enough because sy never falls as y grows, and -1 cannot
        // equal a row that passed the test above.
        if (sy != lastRow) {
            ++rows;
            lastRow = static_cast<int>(sy);
        }
    }
    Touch(target);
    // Like the real call: the rows of the picture that the copy covers, clipped or not.
    const TRect covered = src.Intersect(pic);
    return rows > 0 ? rows : covered.Height();
}

int TDC::StretchDIBits(const TRect& dst, const TRect& src, const TDib& dib, uint32_t) { return CopyDib(dst, src, dib); }

// The source takes the target's size, so nothing is scaled and a window gets the whole-row path.
int TDC::SetDIBitsToDevice(const TRect& dst, const TPoint& src, const TDib& dib) {
    return CopyDib(dst, TRect{src, dst.Size()}, dib);
}

// The clip can only shrink here; ResetClip is the way back. The answer is 1 when nothing is left
// and 2 otherwise.
int TDC::IntersectClipRect(const TRect& r) {
    clip_ = clip_.Intersect(ToDevice(r));
    return clip_.IsEmpty() ? 1 : 2;
}

void TDC::ResetClip() { clip_ = baseClip_; }

// The reverse of ToDevice, so callers can compare the box with their own logical coordinates.
TRect TDC::GetClipBox() const { return clip_.Offset(-origin_.x - viewport_.x, -origin_.y - viewport_.y); }

// Later coordinates move with the new origin, but the clip, held in device coordinates, stays
// where it is.
TPoint TDC::SetViewportOrg(const TPoint& origin) { return std::exchange(viewport_, origin); }

// ---------------------------------------------------------------------------------------

TClientDC::TClientDC(TWindow& window) { BindWindow(&window, true, nullptr); }
// Changes are announced once, at the end of the DC's life, after moving the touched box from
// surface to screen coordinates. A DC that drew nothing announces nothing.
TClientDC::~TClientDC() {
    if (s32_ && !touched_.IsEmpty()) WindowManager::Get().ScreenChanged(touched_.Offset(screenOffset_.x, screenOffset_.y));
}

TWindowDC::TWindowDC(TWindow& window) { BindWindow(&window, false, nullptr); }
TWindowDC::~TWindowDC() {
    if (s32_ && !touched_.IsEmpty()) WindowManager::Get().ScreenChanged(touched_.Offset(screenOffset_.x, screenOffset_.y));
}

TPaintDC::TPaintDC(TWindow& window, const TRect& clientClip) { BindWindow(&window, true, &clientClip); }
TPaintDC::~TPaintDC() {
    if (s32_ && !touched_.IsEmpty()) WindowManager::Get().ScreenChanged(touched_.Offset(screenOffset_.x, screenOffset_.y));
}

TMemoryDC::TMemoryDC() = default;
// The other DC is not consulted: a memory DC starts without a bitmap, and its drawing has no
// target until one is selected.
TMemoryDC::TMemoryDC(const TDC&) {}
void TMemoryDC::SelectObject(TBitmap& bitmap) { BindBitmap(&bitmap); }
void TMemoryDC::RestoreBitmap() { BindBitmap(nullptr); }
