// The classic flat-grey look: metrics of frames, captions, menu bars and scroll bars, and
// the drawing of bevels, captions, close boxes and scroll bars into a colour surface.
#pragma once

#include <cstdint>

#include "platform/Geometry.h"
#include "platform/Surface.h"

struct TScrollBarState;

namespace platform::chrome {

constexpr uint32_t kFace = 0xC0C0C0;
constexpr uint32_t kLight = 0xFFFFFF;
constexpr uint32_t kShadow = 0x808080;
constexpr uint32_t kDark = 0x000000;
constexpr uint32_t kActiveCaption = 0x000080;
constexpr uint32_t kInactiveCaption = 0x808080;
constexpr uint32_t kCaptionText = 0xFFFFFF;
constexpr uint32_t kInactiveCaptionText = 0xC0C0C0;
constexpr uint32_t kDesktop = 0x008080;
constexpr uint32_t kWorkspace = 0x808080;
constexpr uint32_t kHighlight = 0x000080;
constexpr uint32_t kHighlightText = 0xFFFFFF;
constexpr uint32_t kGrayText = 0x808080;
constexpr uint32_t kWindow = 0xFFFFFF;

constexpr int kCaptionHeight = 19;       // bar and the line below it
constexpr int kSmallCaptionHeight = 16;  // tool windows
constexpr int kMenuBarHeight = 19;
constexpr int kScrollBarSize = 16;
constexpr int kUiFontHeight = 12;        // captions, menus, buttons of message boxes

int FrameThickness(uint32_t style, uint32_t exStyle);
int CaptionHeight(uint32_t style, uint32_t exStyle);  // 0 without a caption

// Bevels: a raised or sunken edge of two pixels, optionally filling the inside.
void Raised(Surface32& s, const TRect& clip, const TRect& r, bool fill = true);
void Sunken(Surface32& s, const TRect& clip, const TRect& r, bool fill = true);
void PushButtonFace(Surface32& s, const TRect& clip, const TRect& r, bool pressed, bool isDefault);
void Frame(Surface32& s, const TRect& clip, const TRect& r, uint32_t colour);
void Text(Surface32& s, const TRect& clip, int x, int y, const char* text, int len, uint32_t colour,
          int height = kUiFontHeight);
// Text with the & mnemonic marker: the marked character is underlined, "&&" is one &.
// Returns the width drawn; `measureOnly` draws nothing.
int MnemonicText(Surface32& s, const TRect& clip, int x, int y, const char* text, int len, uint32_t colour,
                 bool measureOnly = false, int height = kUiFontHeight);
void GrayText(Surface32& s, const TRect& clip, int x, int y, const char* text, int len, int height = kUiFontHeight);
void CloseBox(Surface32& s, const TRect& clip, const TRect& r, bool pressed, bool enabled);
void CheckMark(Surface32& s, const TRect& clip, int x, int y, uint32_t colour);
void RadioMark(Surface32& s, const TRect& clip, int x, int y, uint32_t colour);

// Scroll bar parts and layout.
enum ScrollPart { kNone = 0, kArrowUp, kArrowDown, kPageUp, kPageDown, kThumb };
struct ScrollLayout {
    TRect up, down, track, thumb;
    bool vertical = true;
    bool active = true;  // the range is not empty
};
ScrollLayout LayoutScrollBar(const TRect& r, bool vertical, int min, int max, int pos);
int ScrollPartAt(const ScrollLayout& l, TPoint p);
// The scroll notice (SB_LINEUP ...) a press on an arrow or the page area sends.
unsigned ScrollCodeForPart(int part);
// The position the thumb stands for when its leading edge is at `edge` (track coordinates).
int ScrollPosForThumb(const ScrollLayout& l, int edge, int min, int max);
void DrawScrollBar(Surface32& s, const TRect& clip, const ScrollLayout& l, int pressedPart, bool enabled = true);

}  // namespace platform::chrome
