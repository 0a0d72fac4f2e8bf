/*
 * Draws window furniture (bevels, buttons, text, marks, scroll bars) into a 32-bit surface and
 * computes frame, caption and scroll bar metrics. Shapes are built from small rectangles cut to
 * the caller's clip, with Edge and PushButtonFace as the shared building blocks. No state is kept
 * between calls. For a scroll bar, LayoutScrollBar comes first: its ScrollLayout feeds
 * DrawScrollBar, ScrollPartAt and ScrollPosForThumb, so what is seen and what is hit rest on the
 * same rectangles.
 */
#include "platform/Chrome.h"

#include <algorithm>
#include <cstring>

#include "platform/Messages.h"
#include "platform/TextRender.h"
#include "platform/text/GlyphSource.h"

namespace platform::chrome {
namespace {

void HLine(Surface32& s, const TRect& clip, int x0, int x1, int y, uint32_t c) {
    s.Fill(TRect{x0, y, x1, y + 1}.Intersect(clip), c);
}
void VLine(Surface32& s, const TRect& clip, int x, int y0, int y1, uint32_t c) {
    s.Fill(TRect{x, y0, x + 1, y1}.Intersect(clip), c);
}
// The bottom and right lines are drawn last, so the top-right and bottom-left corner pixels take
// `br`. For r = {0, 0, 10, 10} those are (9, 0) and (0, 9).
void Edge(Surface32& s, const TRect& clip, const TRect& r, uint32_t tl, uint32_t br) {
    HLine(s, clip, r.left, r.right, r.top, tl);
    VLine(s, clip, r.left, r.top, r.bottom, tl);
    HLine(s, clip, r.left, r.right, r.bottom - 1, br);
    VLine(s, clip, r.right - 1, r.top, r.bottom, br);
}
void Arrow(Surface32& s, const TRect& clip, const TRect& r, int dir, uint32_t c) {
    // dir: 0 up, 1 down, 2 left, 3 right; a small filled triangle in the middle.
    const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    // Step i draws a line of 2 * i + 1 pixels, so the four steps are 1, 3, 5 and 7 long, starting
    // at the tip. Up runs from cy - 2 to cy + 1; down starts its tip at cy + 1 and goes the other
    // way.
    for (int i = 0; i < 4; ++i) {
        switch (dir) {
            case 0: HLine(s, clip, cx - i, cx + i + 1, cy - 2 + i, c); break;
            case 1: HLine(s, clip, cx - i, cx + i + 1, cy + 1 - i, c); break;
            case 2: VLine(s, clip, cx - 2 + i, cy - i, cy + i + 1, c); break;
            default: VLine(s, clip, cx + 1 - i, cy - i, cy + i + 1, c); break;
        }
    }
}

}  // namespace

// The tests run from thickest to thinnest, so a style with several frame bits gets the thickest
// frame. WS_CAPTION contains the WS_DLGFRAME bit, so a captioned window without a sizing frame
// gets 3.
int FrameThickness(uint32_t style, uint32_t exStyle) {
    if (style & WS_THICKFRAME) return 4;
    if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME)) return 3;
    if (style & WS_BORDER) return 1;
    return 0;
}

int CaptionHeight(uint32_t style, uint32_t exStyle) {
    // WS_CAPTION is more than one bit, so the whole mask is compared; a plain border shares a bit
    // with it but has no caption.
    if ((style & WS_CAPTION) != WS_CAPTION) return 0;
    return (exStyle & WS_EX_TOOLWINDOW) ? kSmallCaptionHeight : kCaptionHeight;
}

void Raised(Surface32& s, const TRect& clip, const TRect& r, bool fill) {
    // The fill covers the whole rectangle, so it has to come before the two edge rings.
    if (fill) s.Fill(r.Intersect(clip), kFace);
    Edge(s, clip, r, kFace, kDark);
    Edge(s, clip, {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, kLight, kShadow);
}

void Sunken(Surface32& s, const TRect& clip, const TRect& r, bool fill) {
    if (fill) s.Fill(r.Intersect(clip), kWindow);
    Edge(s, clip, r, kShadow, kLight);
    Edge(s, clip, {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, kDark, kFace);
}

void PushButtonFace(Surface32& s, const TRect& clip, const TRect& r0, bool pressed, bool isDefault) {
    TRect r = r0;
    s.Fill(r.Intersect(clip), kFace);
    // The default frame uses the outermost pixel and the bevel moves in by one, so a default
    // button keeps its outer size.
    if (isDefault) {
        Frame(s, clip, r, kDark);
        r = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    }
    // A pressed face has a flat one-colour frame in place of the bevel. Shifting the glyph is left
    // to the caller, as CloseBox and DrawScrollBar do.
    if (pressed) {
        Frame(s, clip, r, kShadow);
    } else {
        Edge(s, clip, r, kLight, kDark);
        Edge(s, clip, {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, kFace, kShadow);
    }
}

void Frame(Surface32& s, const TRect& clip, const TRect& r, uint32_t c) { Edge(s, clip, r, c, c); }

void Text(Surface32& s, const TRect& clip, int x, int y, const char* text, int len, uint32_t colour, int height) {
    TextStyle st;
    st.height = height;
    DrawText32(s, clip, x, y, text, len, st, colour, false, 0);
}

// Steps through the text by CP932 characters, so a double-byte character is measured and drawn
// whole. In "&File" the & is skipped and F is underlined; in "A&&B" the second & is drawn plain. A
// trailing & is drawn as itself. `len` counts bytes, and zero or less gives a width of 0.
int MnemonicText(Surface32& s, const TRect& clip, int x, int y, const char* text, int len, uint32_t colour,
                 bool measureOnly, int height) {
    TextStyle st;
    st.height = height;
    int pen = x;
    for (int i = 0; i < len;) {
        int n = Cp932CharLength(static_cast<uint8_t>(text[i]));
        // A lead byte at the very end would claim a byte beyond `len`, so the character is cut to
        // what is left.
        if (i + n > len) n = len - i;
        bool underline = false;
        if (text[i] == '&' && i + 1 < len) {
            ++i;
            n = Cp932CharLength(static_cast<uint8_t>(text[i]));
            if (i + n > len) n = len - i;
            underline = text[i] != '&';
        }
        const int w = TextAdvance(text + i, n, st);
        if (!measureOnly) {
            DrawText32(s, clip, pen, y, text + i, n, st, colour, false, 0);
            if (underline) HLine(s, clip, pen, pen + w, y + height - 1, colour);
        }
        pen += w;
        i += n;
    }
    return pen - x;
}

void GrayText(Surface32& s, const TRect& clip, int x, int y, const char* text, int len, int height) {
    // The white copy, one pixel down and right, goes first so that the grey text lies over it and
    // looks engraved.
    MnemonicText(s, clip, x + 1, y + 1, text, len, kLight, false, height);
    MnemonicText(s, clip, x, y, text, len, kGrayText, false, height);
}

void CloseBox(Surface32& s, const TRect& clip, const TRect& r, bool pressed, bool enabled) {
    PushButtonFace(s, clip, r, pressed, false);
    const int o = pressed ? 1 : 0;
    const int size = std::min(r.Width(), r.Height());
    // The cross is centred in the largest square that fits, with a margin of 3. For a 16 by 14
    // box, size is 14, x0 is left + 4, y0 is top + 3 and n is 7, giving a cross 8 wide and 7 high.
    // A square of 7 or less has no cross.
    const int x0 = r.left + (r.Width() - size) / 2 + 3 + o, y0 = r.top + (r.Height() - size) / 2 + 3 + o;
    const int n = size - 7;
    auto cross = [&](int dx, int dy, uint32_t c) {
        for (int i = 0; i < n; ++i) {
            s.Fill(TRect{x0 + dx + i, y0 + dy + i, x0 + dx + i + 2, y0 + dy + i + 1}.Intersect(clip), c);
            // The mirrored stroke: with n = 7, row 0 fills columns 0-1 above and 6-7 here.
            s.Fill(TRect{x0 + dx + n - 1 - i, y0 + dy + i, x0 + dx + n + 1 - i, y0 + dy + i + 1}.Intersect(clip), c);
        }
    };
    if (!enabled) cross(1, 1, kLight);
    cross(0, 0, enabled ? kDark : kShadow);
}

void CheckMark(Surface32& s, const TRect& clip, int x, int y, uint32_t c) {
    static const char* const rows[7] = {"......#", ".....##", "#...###", "##.###.", "#####..", ".###...", "..#...."};
    for (int i = 0; i < 7; ++i)
        for (int j = 0; j < 7; ++j)
            if (rows[i][j] == '#') s.Fill(TRect{x + j, y + i, x + j + 1, y + i + 1}.Intersect(clip), c);
}

void RadioMark(Surface32& s, const TRect& clip, int x, int y, uint32_t c) {
    // The two overlapping rectangles make a 6 by 6 dot without its four corner pixels.
    s.Fill(TRect{x + 1, y, x + 5, y + 6}.Intersect(clip), c);
    s.Fill(TRect{x, y + 1, x + 6, y + 5}.Intersect(clip), c);
}

ScrollLayout LayoutScrollBar(const TRect& r, bool vertical, int min, int max, int pos) {
    ScrollLayout l;
    l.vertical = vertical;
    l.active = max > min;
    const int len = vertical ? r.Height() : r.Width();
    const int thick = vertical ? r.Width() : r.Height();
    // A bar shorter than two full arrows splits its length between them, so they never overlap:
    // thickness 16 and length 20 give arrows of 10 and an empty track.
    const int arrow = std::min(thick, len / 2);
    if (vertical) {
        l.up = {r.left, r.top, r.right, r.top + arrow};
        l.down = {r.left, r.bottom - arrow, r.right, r.bottom};
        l.track = {r.left, l.up.bottom, r.right, l.down.top};
    } else {
        l.up = {r.left, r.top, r.left + arrow, r.bottom};
        l.down = {r.right - arrow, r.top, r.right, r.bottom};
        l.track = {l.up.right, r.top, l.down.left, r.bottom};
    }
    const int trackLen = vertical ? l.track.Height() : l.track.Width();
    const int thumb = std::min(thick, trackLen);
    // With an empty range or less than 8 pixels for the thumb, `thumb` is left unset; ScrollPartAt
    // and DrawScrollBar test for that with IsEmpty.
    if (!l.active || trackLen < thumb || thumb < 8) return l;
    const long span = static_cast<long>(max) - min;
    // A position outside the range pins the thumb to an end. Example: a vertical bar 16 wide and
    // 116 high, range 0 to 100, pos 50: the track is 84 long, the thumb 16, and the offset 68 * 50
    // / 100 = 34.
    const long clamped = std::clamp<long>(pos, min, max) - min;
    const int offset = static_cast<int>((trackLen - thumb) * clamped / span);
    if (vertical) {
        l.thumb = {r.left, l.track.top + offset, r.right, l.track.top + offset + thumb};
    } else {
        l.thumb = {l.track.left + offset, r.top, l.track.left + offset + thumb, r.bottom};
    }
    return l;
}

// The arrows are tested before `active`, so they are reported even when the range is empty. The
// thumb lies inside the track and must be ruled out before the rest of the track counts as a page
// area.
int ScrollPartAt(const ScrollLayout& l, TPoint p) {
    if (l.up.Contains(p)) return kArrowUp;
    if (l.down.Contains(p)) return kArrowDown;
    if (!l.active || !l.track.Contains(p)) return kNone;
    if (l.thumb.Contains(p)) return kThumb;
    if (l.thumb.IsEmpty()) return kNone;
    const bool before = l.vertical ? p.y < l.thumb.top : p.x < l.thumb.left;
    return before ? kPageUp : kPageDown;
}

int ScrollPosForThumb(const ScrollLayout& l, int edge, int min, int max) {
    const int trackLen = l.vertical ? l.track.Height() : l.track.Width();
    const int thumb = l.vertical ? l.thumb.Height() : l.thumb.Width();
    const int free = trackLen - thumb;
    if (free <= 0 || max <= min) return min;
    const int start = l.vertical ? l.track.top : l.track.left;
    const long off = std::clamp(edge - start, 0, free);
    // The inverse of LayoutScrollBar's offset; adding free / 2 rounds to the nearest position.
    // With free = 68, range 0 to 100 and the edge 34 into the track, (3400 + 34) / 68 gives 50.
    return min + static_cast<int>((off * (static_cast<long>(max) - min) + free / 2) / free);
}

void DrawScrollBar(Surface32& s, const TRect& clip, const ScrollLayout& l, int pressed, bool enabled) {
    // Track: a checkered light grey.
    const TRect t = l.track.Intersect(clip);
    // Pixels are written directly, so the clip must lie within the surface. The pattern follows
    // surface coordinates, so a partial repaint joins up with what is already there.
    for (int y = t.top; y < t.bottom; ++y)
        for (int x = t.left; x < t.right; ++x) s.Row(y)[x] = ((x + y) & 1) ? kLight : kFace;
    if (pressed == kPageUp || pressed == kPageDown) {
        TRect p = l.track;
        if (l.vertical) {
            if (pressed == kPageUp) p.bottom = l.thumb.top; else p.top = l.thumb.bottom;
        } else {
            if (pressed == kPageUp) p.right = l.thumb.left; else p.left = l.thumb.right;
        }
        s.Fill(p.Intersect(clip), kDark);
    }
    const bool live = enabled && l.active;
    PushButtonFace(s, clip, l.up, pressed == kArrowUp, false);
    PushButtonFace(s, clip, l.down, pressed == kArrowDown, false);
    const uint32_t ac = live ? kDark : kShadow;
    // The arrow glyph moves one pixel with its pressed button.
    const int o = pressed == kArrowUp ? 1 : 0, o2 = pressed == kArrowDown ? 1 : 0;
    Arrow(s, clip, l.up.Offset(o, o), l.vertical ? 0 : 2, ac);
    Arrow(s, clip, l.down.Offset(o2, o2), l.vertical ? 1 : 3, ac);
    if (live && !l.thumb.IsEmpty()) PushButtonFace(s, clip, l.thumb, false, false);
}

unsigned ScrollCodeForPart(int part) {
    switch (part) {
        case kArrowUp: return SB_LINEUP;
        case kArrowDown: return SB_LINEDOWN;
        case kPageUp: return SB_PAGEUP;
        // Other parts, kNone and kThumb included, also end here, so callers must pass just an
        // arrow or a page part.
        default: return SB_PAGEDOWN;
    }
}

}  // namespace platform::chrome
