/*
 * Lets the player pick a unit of side 0 and hands its index back through world.selection, which
 * the opener reads after the window closes. The first click selects a card and the second confirms
 * or drops it, depending on the engine's test for a fresh reserve.
 */
#include "battle/SelBPalette.h"

#include "battle/BattleEngine.h"
#include "battle/BattleFonts.h"
#include "battle/BattleRoster.h"
#include "core/Sprintf.h"
#include "core/World.h"
#include "platform/Brush.h"
#include "platform/DC.h"
#include "platform/text/Cp932.h"

SelBClient::SelBClient(BattleEngine& engine, int mode) : TWindow(nullptr), engine_(engine) {
    if (mode >= 0 && mode <= 6) mode_ = mode;
    SetBkgndColor(RGB(128, 128, 128));
    // Cleared before any input, so closing without a choice cannot leave an earlier one behind.
    world.selection = -1;
}

void SelBClient::Paint(TDC& dc, bool, TRect&) {
    dc.SelectObject(SmallFont());
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(255, 255, 255));
    // The mode uses the same numbers as the unit positions, with kReserve standing for an
    // exchange.
    const std::string prompt = mode_ == kDetachment ? std::string(u8"誰を別動隊にするか選んで下さい"_sj)
                               : mode_ == kReserve  ? std::string(u8"交替する武将を選んでください"_sj)
                                                    : Sprintf(u8"誰を第%2s部隊にするか選んで下さい"_sj, UnitMarkWord(mode_));
    dc.TextOut(192, 4, prompt.c_str());
    DrawSideRoster(dc, engine_, kRosterX, kRosterY, 0, true);
    if (chosen_ >= 0) {
        const int x = 8 * (kRosterX + 1) + kRosterCardWidth * (chosen_ % 4), y = 4 * (kRosterY + 7) + kRosterCardHeight * (chosen_ / 4);
        dc.FrameRect({x, y, x + kRosterCardWidth, y + kRosterCardHeight}, TBrush(RGB(255, 255, 0)));
        dc.FrameRect({x + 1, y + 1, x + kRosterCardWidth - 1, y + kRosterCardHeight - 1}, TBrush(RGB(255, 255, 0)));
    }
}

void SelBClient::EvLButtonUp(uint, const TPoint& point) {
    const int card = RosterCardAt(kRosterX, kRosterY, point.x, point.y);
    if (card < 0) return;
    if (chosen_ < 0) {
        // Only a card with a general can be selected. Whether the unit may be sent is tested on
        // the second click, so a tired one can be framed but not confirmed.
        if (!HasGeneral(engine_.State().units[0][card])) return;
        chosen_ = card;
        Invalidate(false);
        return;
    }
    // The second click confirms the framed unit, whichever card it hits. The index is stored
    // before the window closes.
    if (engine_.IsFreshReserve(0, chosen_)) {
        world.selection = chosen_;
        TopLevel()->CloseWindow(0);
        return;
    }
    chosen_ = -1;
    Invalidate(true);
}

void SelBClient::EvRButtonUp(uint, const TPoint&) {
    if (chosen_ < 0) return;
    chosen_ = -1;
    Invalidate(true);
}

void SelBClient::EvKeyDown(uint key, uint repeatCount, uint flags) {
    // Leaves the selection at -1, since it is set only just before a confirmed close.
    if (key == VK_ESCAPE) TopLevel()->CloseWindow(0);
    else TWindow::EvKeyDown(key, repeatCount, flags);
}

SelBPalette::SelBPalette(TWindow* owner, BattleEngine& engine, int mode)
    : BattleFrame(owner, "", nullptr, WS_CAPTION | WS_SYSMENU | WS_VISIBLE, {596, 250}, true),
      client_(new SelBClient(engine, mode)) {
    SetClientWindow(client_);
}
