/*
 * Works out the outer size and place of a popup just before its window is created. The constructor
 * only stores the size and styles, and Create turns them into the Attr values that the base class
 * uses.
 */
#include "battle/BattleFrame.h"

#include "platform/Backend.h"

BattleFrame::BattleFrame(TWindow* owner, const char* title, TWindow* client, uint32_t style, TSize size, bool windowSized)
    : TFrameWindow(owner, title, client, false), size_(size), windowSized_(windowSized) {
    Attr.Style = style | WS_POPUP | WS_CLIPCHILDREN;
    Attr.ExStyle |= WS_EX_TOOLWINDOW;
}

TPoint BattleFrame::CentreOver(const TWindow* owner, TSize frame) {
    const TRect o = owner && owner->IsWindow() ? owner->GetWindowRect()
                                               : TRect{0, 0, platform::kDesktopWidth, platform::kDesktopHeight};
    return {o.left + o.Width() / 2 - frame.cx / 2, o.top + o.Height() / 2 - frame.cy / 2};
}

bool BattleFrame::Create() {
    TRect r{0, 0, size_.cx, size_.cy};
    if (!windowSized_) AdjustWindowRectEx(r, Attr.Style, false, Attr.ExStyle);
    Attr.W = r.Width();
    Attr.H = r.Height();
    // Needs the outer size set above: over an owner at left 100, 640 wide, a 200-pixel frame
    // starts at 100 + 320 - 100 = 320.
    const TPoint at = CentreOver(GetParent(), {Attr.W, Attr.H});
    Attr.X = at.x;
    Attr.Y = at.y;
    return TFrameWindow::Create();
}
