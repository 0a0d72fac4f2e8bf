/*
 * Sizes and centres the frame before its window is created, and destroys the window with the
 * object.
 */
#include "ui/OrganizePalette.h"

OrganizePalette::OrganizePalette(TWindow* parent, const char* title, OrganizeClient* client)
    : TFloatingFrame(parent, title, client ? client : new OrganizeClient, true),
      client_(static_cast<OrganizeClient*>(ClientWnd)) {
    TRect frame{0, 0, OrganizeClient::kWidth, OrganizeClient::kHeight};
    // Grows the client size to the outer size, so that borders and title count when centring: a
    // frame 400 wide over a parent 1000 wide starts 300 from its left edge.
    AdjustWindowRectEx(frame, Attr.Style, false, Attr.ExStyle);
    const TRect around = parent ? parent->GetWindowRect() : TRect{};
    Attr.X = around.left + around.Width() / 2 - frame.Width() / 2;
    Attr.Y = around.top + around.Height() / 2 - frame.Height() / 2;
}

OrganizePalette::~OrganizePalette() {
    if (IsWindow()) Destroy();
}
