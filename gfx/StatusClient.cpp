/*
 * Paints a status palette's panel and then its text. Paint sets font and background mode before
 * calling DrawText, so a derived class need only choose colour and positions.
 */
#include "gfx/StatusClient.h"

#include "core/World.h"
#include "gfx/ArtResources.h"
#include "platform/DC.h"
#include "platform/Font.h"

StatusClient::StatusClient(int width, int height) : CanvasWindow<TWindow>(nullptr) {
    Attr.W = width;
    Attr.H = height;
}

void StatusClient::Paint(TDC& dc, bool, TRect& rect) {
    RealiseSharedPalette(dc);
    if (const TFont* font = world.game.largeFont) dc.SelectObject(*font);
    dc.SetBkMode(TRANSPARENT);
    dc.FillRect(rect, PanelBrush());
    DrawText(dc);
}

void StatusLinesClient::Refresh() {
    // Painting uses these stored lines, so later table changes stay unseen until the next Refresh.
    lines_ = Format();
    Invalidate(false);
}

void StatusLinesClient::DrawText(TDC& dc) {
    dc.SetTextColor(RGB(0, 0, 0));
    for (int i = 0; i < 3; ++i) dc.TextOut(4, 2 + 20 * i, lines_[static_cast<size_t>(i)].c_str());
}
