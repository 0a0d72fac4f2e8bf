/*
 * Draws the rosters of both sides into a client of fixed size, which asks its top-level window to
 * close on a mouse release or Escape. The frame creates the client and installs it; the client
 * keeps only a reference to the engine, so the engine must outlive the window.
 */
#include "battle/ForcePalette.h"

#include "battle/BattleFonts.h"
#include "battle/BattleRoster.h"
#include "platform/DC.h"
#include "platform/text/Cp932.h"

ForceClient::ForceClient(const BattleEngine& engine) : TWindow(nullptr), engine_(engine) {
    Attr.W = kWidth;
    Attr.H = kHeight;
    SetBkgndColor(RGB(128, 128, 128));
}

void ForceClient::Paint(TDC& dc, bool, TRect&) {
    dc.SelectObject(SmallFont());
    DrawSideRoster(dc, engine_, 2, 0, 1, false);
    DrawSideRoster(dc, engine_, 2, 41, 0, false);
}

void ForceClient::EvLButtonUp(uint, const TPoint&) { TopLevel()->CloseWindow(0); }
void ForceClient::EvRButtonUp(uint, const TPoint&) { TopLevel()->CloseWindow(0); }

// Keys other than Escape go on to the base class, so its default handling still works.
void ForceClient::EvKeyDown(uint key, uint repeatCount, uint flags) {
    if (key == VK_ESCAPE) TopLevel()->CloseWindow(0);
    else TWindow::EvKeyDown(key, repeatCount, flags);
}

ForcePalette::ForcePalette(TWindow* owner, const BattleEngine& engine)
    : BattleFrame(owner, u8"戦力一覧"_sj, nullptr, WS_CAPTION | WS_SYSMENU | WS_VISIBLE, {ForceClient::kWidth, ForceClient::kHeight}),
      client_(new ForceClient(engine)) {
    SetClientWindow(client_);
}
