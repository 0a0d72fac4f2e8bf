/*
 * Turns an ordinary frame into a palette by overwriting the style set by the base constructor,
 * which drops the sizing border.
 */
#include "platform/FloatingFrame.h"

TFloatingFrame::TFloatingFrame(TWindow* parent, const char* title, TWindow* clientWnd, bool shrinkToClient)
    : TFrameWindow(parent, title, clientWnd, shrinkToClient) {
    Attr.Style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | WS_CLIPCHILDREN;
    Attr.ExStyle |= WS_EX_TOOLWINDOW;
}
