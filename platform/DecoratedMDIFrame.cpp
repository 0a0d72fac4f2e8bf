/*
 * Sets up the main frame around a client window supplied by the caller; a menu id of 0 leaves the
 * menu unassigned.
 */
#include "platform/DecoratedMDIFrame.h"

#include "platform/MDIClient.h"

TMDIFrame::TMDIFrame(const char* title, int menuResId, TMDIClient& clientWnd)
    : TFrameWindow(nullptr, title, &clientWnd, false) {
    if (menuResId) AssignMenu(menuResId);
    accelerators_ = {{VK_F4, ACCEL_ALT, CM_EXIT}};
    hasAccelerators_ = true;
}

// The unchecked cast relies on the constructor having passed a TMDIClient.
TMDIClient* TMDIFrame::GetClientWindow() const { return static_cast<TMDIClient*>(ClientWnd); }

TDecoratedMDIFrame::TDecoratedMDIFrame(const char* title, int menuResId, TMDIClient& clientWnd, bool)
    : TMDIFrame(title, menuResId, clientWnd) {}
