/*
 * Sets up the grey MDI work area and finds the active child by list order.
 */
#include "platform/MDIClient.h"

#include "platform/MDIChild.h"

TMDIClient::TMDIClient() : TWindow(nullptr, nullptr) {
    Attr.Style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
    Attr.X = Attr.Y = Attr.W = Attr.H = 0;
    SetBkgndColor(RGB(128, 128, 128));
}

TMDIChild* TMDIClient::GetActiveMDIChild() const {
    // The last child is frontmost, so the search runs backwards.
    for (auto it = Children().rbegin(); it != Children().rend(); ++it)
        if (auto* c = dynamic_cast<TMDIChild*>(*it); c && c->IsWindow()) return c;
    return nullptr;
}
