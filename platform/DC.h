// Device contexts: drawing into a window (TPaintDC, TClientDC, TWindowDC) or into an
// off-screen TBitmap (TMemoryDC). Windows hold colours; memory bitmaps hold palette
// indexes. Colours of 8-bit pictures and bitmaps are looked up in the palette selected into
// the destination (falling back to the picture's own colour table), so a picture shown
// through the shared palette takes its new colours when the palette changes and the window
// repaints. Coordinates are logical: client coordinates moved by the viewport origin.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Brush.h"
#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/Geometry.h"
#include "platform/Messages.h"
#include "platform/Pen.h"
#include "platform/Surface.h"

class TBitmap;
class TDib;
class TPalette;
class TWindow;

// A colour that names a palette entry instead of an RGB value.
constexpr TColor PALETTEINDEX(int i) { return 0x01000000u | static_cast<uint32_t>(i & 0xFF); }
constexpr TColor PALETTERGB(int r, int g, int b) { return 0x02000000u | RGB(r, g, b); }

class TDC {
public:
    TDC(const TDC&) = delete;
    TDC& operator=(const TDC&) = delete;
    virtual ~TDC();

    void SelectObject(const TFont& font);
    void SelectObject(const TBrush& brush);
    void SelectObject(const TPen& pen);
    void RestoreFont();
    void RestoreBrush();
    void RestorePen();
    void RestoreObjects();
    const TFont& GetFont() const { return font_; }

    // The palette selected and realised: colours of pictures and PALETTEINDEX colours are
    // taken from it. RealizePalette answers how many entries changed since this window
    // last realised this palette (all of them the first time).
    void SelectPalette(const TPalette& palette, bool forceBackground = false);
    void RestorePalette();
    int RealizePalette();
    const TPalette* GetPalette() const { return palette_; }

    TColor SetTextColor(TColor c);
    TColor GetTextColor() const { return textColour_; }
    TColor SetBkColor(TColor c);
    TColor GetBkColor() const { return bkColour_; }
    int SetBkMode(int mode);
    int GetBkMode() const { return bkMode_; }

    // CP932 text with its cell's top-left at (x, y); `len` -1 means up to the NUL.
    bool TextOut(int x, int y, const char* text, int len = -1);
    bool TextOut(const TPoint& p, const char* text, int len = -1) { return TextOut(p.x, p.y, text, len); }
    TSize GetTextExtent(const char* text, int len) const;
    bool GetTextMetrics(TEXTMETRIC& tm) const;

    bool FillRect(const TRect& r, const TBrush& brush);
    bool FrameRect(const TRect& r, const TBrush& brush);
    // Every pixel's colour inverted (memory bitmaps: every index).
    bool InvertRect(const TRect& r);
    bool Rectangle(int left, int top, int right, int bottom);  // pen outline, brush inside
    bool Rectangle(const TRect& r) { return Rectangle(r.left, r.top, r.right, r.bottom); }
    bool MoveTo(int x, int y);
    bool MoveTo(const TPoint& p) { return MoveTo(p.x, p.y); }
    bool LineTo(int x, int y);  // the end point is not drawn
    bool LineTo(const TPoint& p) { return LineTo(p.x, p.y); }
    TColor SetPixel(int x, int y, TColor c);
    TColor GetPixel(int x, int y) const;  // an RGB colour (a memory DC: its palette's colour)

    bool BitBlt(int x, int y, int w, int h, const TDC& src, int sx, int sy, uint32_t rop = SRCCOPY);
    bool BitBlt(const TRect& dst, const TDC& src, const TPoint& srcPt, uint32_t rop = SRCCOPY) {
        return BitBlt(dst.left, dst.top, dst.Width(), dst.Height(), src, srcPt.x, srcPt.y, rop);
    }
    bool StretchBlt(const TRect& dst, const TDC& src, const TRect& srcRect, uint32_t rop = SRCCOPY);
    // Copy a part of a picture to `dst`. Picture coordinates count from its top-left
    // corner, whatever the picture's row order. Like the real calls they answer the number
    // of picture rows set, and 0 when none is (no pixels, an empty rectangle, or a source
    // outside the picture), which callers report as a failure.
    int StretchDIBits(const TRect& dst, const TRect& src, const TDib& dib, uint32_t rop = SRCCOPY);
    int SetDIBitsToDevice(const TRect& dst, const TPoint& src, const TDib& dib);

    int IntersectClipRect(const TRect& r);  // logical coordinates
    void ResetClip();
    TRect GetClipBox() const;  // logical coordinates
    TPoint SetViewportOrg(const TPoint& origin);
    TPoint GetViewportOrg() const { return viewport_; }

    TWindow* Window() const;  // the window drawn into, or null

protected:
    TDC();
    void BindWindow(TWindow* w, bool client, const TRect* clipInClient);
    void BindBitmap(TBitmap* bitmap);
    void Touch(const TRect& surfaceRect);

private:
    friend class TMemoryDC;
    TPoint ToDevice(int x, int y) const { return {x + origin_.x + viewport_.x, y + origin_.y + viewport_.y}; }
    TRect ToDevice(const TRect& r) const { return r.Offset(origin_.x + viewport_.x, origin_.y + viewport_.y); }
    uint32_t RgbOf(TColor c) const;
    uint8_t IndexOf(TColor c) const;
    uint32_t DibColour(const TDib& dib, uint8_t index) const;
    uint32_t IndexColour(uint8_t index, const TPalette* fallback) const;
    void FillDevice(const TRect& deviceRect, const TBrush& brush);
    void Plot(int dx, int dy, TColor c);
    void PenDot(int dx, int dy);
    int CopyDib(const TRect& dst, const TRect& src, const TDib& dib);

protected:
    platform::Surface32* s32_ = nullptr;
    platform::Surface8* s8_ = nullptr;
    TPoint origin_;    // device position of client (0, 0)
    TRect baseClip_;   // device coordinates
    TRect clip_;
    uint64_t window_ = 0;
    TPoint screenOffset_;  // the surface's place on the screen (window surfaces)
    TRect touched_;
    bool isWindow_ = false;

private:
    TPoint viewport_;
    const TPalette* palette_ = nullptr;
    TFont font_;
    TBrush brush_{RGB(255, 255, 255)};
    TPen pen_{RGB(0, 0, 0)};
    TColor textColour_ = RGB(0, 0, 0);
    TColor bkColour_ = RGB(255, 255, 255);
    int bkMode_ = OPAQUE;
    TPoint pos_;
};

// The client area of a window, clipped to what of it lies inside its parents.
class TClientDC : public TDC {
public:
    explicit TClientDC(TWindow& window);
    ~TClientDC() override;
};

// The whole window, non-client area included.
class TWindowDC : public TDC {
public:
    explicit TWindowDC(TWindow& window);
    ~TWindowDC() override;
};

// The DC a window's Paint receives: its client area clipped to the region being painted.
class TPaintDC : public TDC {
public:
    TPaintDC(TWindow& window, const TRect& clientClip);
    ~TPaintDC() override;
};

// The screen, for measuring text with the default font (drawing into it does nothing).
class TScreenDC : public TDC {
public:
    TScreenDC() = default;
};

class TMemoryDC : public TDC {
public:
    TMemoryDC();
    explicit TMemoryDC(const TDC& compatible);
    void SelectObject(TBitmap& bitmap);
    using TDC::SelectObject;
    void RestoreBitmap();
};
