/*
 * Paints the map picture through a scroller and turns mouse clicks into calls on the main client.
 * Each button handler first records the click in picture coordinates and then chooses the call by
 * its mode, so the position is kept even when no client or mode takes the click.
 */
#include "gfx/TR5Window.h"

#include <algorithm>

#include "app/TR5MDIClient.h"
#include "gfx/DCDibDevice.h"
#include "platform/DC.h"
#include "platform/Scroller.h"

TR5Window::TR5Window(TWindow* parent) : CanvasWindow<TWindow>(parent) {
    Attr.Style |= WS_HSCROLL | WS_VSCROLL;
    Attr.W = kPictureWidth;
    Attr.H = kPictureHeight;
    dib_ = std::make_unique<MainDib>(this);
    // One scroll unit is one pixel, so the ranges set in EvSize are pixel counts.
    Scroller = new TScroller(this, 1, 1, kPictureWidth, kPictureHeight);
    Scroller->XLine = Scroller->YLine = kLineStep;
}

void TR5Window::Paint(TDC& dc, bool, TRect& rect) {
    RealiseSharedPalette(dc);
    DCDibDevice device(dc);
    dib_->DrawRect(device, rect);
}

void TR5Window::EvSize(uint sizeType, const TSize& size) {
    // A dimension in which the whole window is as large as the picture is fully visible, even
    // while a scroll bar takes part of it.
    const TRect window = GetWindowRect();
    // For a picture 640 wide, a client of 600 in a window of 616 gives a range of 40; a window of
    // exactly 640 gives 0.
    const long xRange = window.Width() == kPictureWidth ? 0 : std::max(0, kPictureWidth - size.cx);
    const long yRange = window.Height() == kPictureHeight ? 0 : std::max(0, kPictureHeight - size.cy);
    Scroller->SetRange(xRange, yRange);
}

TPoint TR5Window::PicturePoint(const TPoint& client) const {
    // Adds the scrolled distance: client x 100 with the view scrolled by 40 is picture x 140.
    return {client.x + static_cast<int>(Scroller->XPos * Scroller->XUnit),
            client.y + static_cast<int>(Scroller->YPos * Scroller->YUnit)};
}

void TR5Window::EvLButtonDown(uint, const TPoint& point) {
    leftClick = PicturePoint(point);
    TR5MDIClient* client = MainClient();
    if (!client) return;
    switch (leftMode) {
        case kSelectKuni: client->SelectKuniAt(leftClick.x, leftClick.y); break;
        case kPickKuniInfo: client->Com09Execute(leftClick.x, leftClick.y); break;
        case kMoveKuni: client->Com32PickKuni(leftClick.x, leftClick.y); break;
        default: break;
    }
}

void TR5Window::EvRButtonDown(uint, const TPoint& point) {
    rightClick = PicturePoint(point);
    TR5MDIClient* client = MainClient();
    if (!client) return;
    switch (rightMode) {
        case kPickKuniInfo: client->Com09End(); break;
        case kEndOwnView: client->Com56End(); break;
        case kEndAlliesView: client->Com57End(); break;
        case kEndSubordinatesView: client->Com58End(); break;
        case kEndGunsView: client->Com59End(); break;
        default: break;
    }
}
