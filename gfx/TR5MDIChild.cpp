/*
 * Fixes the frame size once, in the constructor, so that the client area equals the picture, and
 * then uses it as the upper limit when the user resizes. Closing is blocked twice: the system menu
 * entry is greyed, and EvSysCommand drops the command however it arrives.
 */
#include "gfx/TR5MDIChild.h"

#include "core/World.h"
#include "gfx/TR5Window.h"
#include "platform/MDIClient.h"
#include "platform/text/Cp932.h"
#include "res/MenuIds.h"

TR5MDIChild::TR5MDIChild(TMDIClient& parent, TR5Window* view)
    : TMDIChild(parent, u8"全国地図"_sj), view_(view ? view : new TR5Window(this)) {
    SetClientWindow(view_);
    // The frame for a client of exactly the picture's size, which is also the largest it gets.
    TRect r{0, 0, TR5Window::kPictureWidth, TR5Window::kPictureHeight};
    AdjustWindowRectEx(r, Attr.Style, false, Attr.ExStyle);
    frameSize_ = r.Size();
    Attr.W = frameSize_.cx;
    Attr.H = frameSize_.cy;
    SetIconSm(kAppIconId);
    world.ui.mapOpen = 1;
}

TR5MDIChild::~TR5MDIChild() { world.ui.mapOpen = 0; }

void TR5MDIChild::SetupWindow() {
    TMDIChild::SetupWindow();
    GetSystemMenu()->EnableMenuItem(6, MF_BYPOSITION | MF_GRAYED);  // 閉じる
}

void TR5MDIChild::EvSysCommand(uint cmdType, const TPoint& point) {
    // Windows uses the low four bits itself, so 0xF063 must still count as SC_CLOSE, 0xF060.
    if ((cmdType & 0xFFF0) == SC_CLOSE) return;
    TMDIChild::EvSysCommand(cmdType, point);
}

void TR5MDIChild::EvGetMinMaxInfo(MINMAXINFO& info) {
    TMDIChild::EvGetMinMaxInfo(info);
    info.ptMaxTrackSize = {frameSize_.cx, frameSize_.cy};
}
