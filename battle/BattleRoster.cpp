/*
 * Paints unit and general cards from the engine's state and finds the card under a point.
 * Positions arrive in cells of 8 by 4 pixels, so the roster's steps of 17 and 11 cells equal a
 * card's 136 by 44 pixels and the cards touch. RosterCardAt repeats that layout in reverse, so the
 * two must change together. UnitMark decides both the word on a card and, without `acted`, its
 * colour.
 */
#include "battle/BattleRoster.h"

#include <algorithm>

#include "battle/BattleEngine.h"
#include "battle/BattleTexts.h"
#include "core/Sprintf.h"
#include "core/World.h"
#include "platform/Brush.h"
#include "platform/DC.h"
#include "platform/text/Cp932.h"

namespace {

constexpr const char* kMarkWords[10] = {u8"壱"_sj, u8"弐"_sj, u8"参"_sj, u8"四"_sj, u8"伍"_sj,
                                        u8"別"_sj, u8"予"_sj, u8"負"_sj, u8"死"_sj, u8"敗"_sj};
constexpr TColor kBlue = RGB(0, 0, 255), kRed = RGB(255, 0, 0), kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0);
constexpr TColor kGreen = RGB(0, 255, 0), kCyan = RGB(0, 255, 255), kYellow = RGB(255, 255, 0);

void Fill(TDC& dc, int l, int t, int r, int b, TColor c) { dc.FillRect({l, t, r, b}, TBrush(c)); }

// A bar from x0 of `length` pixels, cut at `limit`.
void Bar(TDC& dc, int x0, int top, int length, int limit, int bottom, TColor c) {
    Fill(dc, x0, top, std::min(x0 + length, limit), bottom, c);
}

}  // namespace

// State goes before spirit, so a unit in state 2 with no spirit left gives 8 and not 9.
int UnitMark(const KassenUnit& u) {
    if (u.state == 1 || u.state == 2) return u.state + 6;
    if (u.spirit == 0) return 9;
    return u.position <= kReserve ? u.position : kReserve;
}

const char* UnitMarkWord(int mark) { return kMarkWords[mark >= 0 && mark < 10 ? mark : 6]; }

void DrawRosterGrid(TDC& dc, const BattleEngine& engine, int cellX, int cellY, int side, int unit, bool acted) {
    const int x = 8 * cellX, y = 4 * cellY;
    Fill(dc, x, y, x + kRosterCardWidth, y + kRosterCardHeight, side == 0 ? kBlue : kRed);
    dc.FrameRect({x, y, x + kRosterCardWidth, y + kRosterCardHeight}, TBrush(kWhite));
    // Goes over the frame's bottom and right edges again with the pen currently selected in the
    // device context.
    dc.MoveTo(x + 1, y + 43);
    dc.LineTo(x + 135, y + 43);
    dc.LineTo(x + 135, y);
    const KassenUnit& u = engine.State().units[side][unit];
    if (!HasGeneral(u)) return;
    const int mark = UnitMark(u);
    dc.SetBkMode(TRANSPARENT);
    // Red stands out on side 0's blue card; on side 1's red card the same text would vanish.
    const TColor marked = side == 0 ? kRed : kYellow;
    dc.SetTextColor(acted ? (u.acted ? marked : kWhite) : (mark == kReserve ? kWhite : marked));
    dc.TextOut(x + 8, y + 4, Sprintf("%14s %2s", engine.UnitLabel(side, unit).c_str(), UnitMarkWord(mark)).c_str());
    const int x0 = x + 8, y0 = y + 24, limit = x0 + 112;
    Fill(dc, x0, y0, x0 + 113, y0 + 16, kBlack);
    // One pixel stands for 5 stored soldiers, plus one so that the bar never vanishes: 300 gives
    // 61 pixels. The limit stops it at 111 pixels, reached at 550, which keeps the black border
    // visible.
    Bar(dc, x0 + 1, y0 + 1, u.soldiers / 5 + 1, limit, y0 + 5, kGreen);
    // The extra pixel would show guns where there are none, hence the test.
    if (u.guns) Bar(dc, x0 + 1, y0 + 6, u.guns / 5 + 1, limit, y0 + 10, kCyan);
    // The red maximum goes first and the yellow current value over it, so the red left showing is
    // lost spirit: 60 of 90 gives 21 yellow pixels and 10 red.
    Bar(dc, x0 + 1, y0 + 11, u.maxSpirit / 3 + 1, limit, y0 + 15, kRed);
    if (u.spirit) Bar(dc, x0 + 1, y0 + 11, u.spirit / 3 + 1, limit, y0 + 15, kYellow);
}

void DrawSideRoster(TDC& dc, const BattleEngine& engine, int cellX, int cellY, int side, bool acted) {
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(kWhite);
    dc.TextOut(8 * (cellX + 1), 4 * (cellY + 2), Sprintf(u8"%8s 武将一覧"_sj, engine.State().sides[side].name).c_str());
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j) DrawRosterGrid(dc, engine, cellX + 17 * j + 1, cellY + 11 * i + 7, side, 4 * i + j, acted);
}

int RosterCardAt(int cellX, int cellY, int px, int py) {
    const int x0 = 8 * (cellX + 1), y0 = 4 * (cellY + 7);
    // Refused before dividing, because integer division rounds toward zero and would put a point 5
    // pixels left of the roster in column 0.
    if (px < x0 || py < y0) return -1;
    const int j = (px - x0) / kRosterCardWidth, i = (py - y0) / kRosterCardHeight;
    return i < 3 && j < 4 ? 4 * i + j : -1;
}

void DrawBusyoCard(TDC& dc, const BattleEngine& engine, int side, int unit, int cellX, int cellY) {
    const int x = 8 * cellX, y = 4 * cellY;
    Fill(dc, x, y, x + kBusyoCardWidth, y + kBusyoCardHeight, kBlue);
    dc.FrameRect({x, y, x + kBusyoCardWidth, y + kBusyoCardHeight}, TBrush(kWhite));
    const KassenUnit& u = engine.State().units[side][unit];
    if (!HasGeneral(u)) return;
    const BusyoRecord& b = world.busyo[u.general];
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(kWhite);
    dc.TextOut(x + 8, y + 8, engine.UnitLabel(side, unit).c_str());
    dc.TextOut(x + 96, y + 8, kStandingWords[engine.StandingOf(side, unit)]);
    dc.TextOut(x + 8, y + 28, Sprintf(kOrderLine1, b.military / 10, b.intellect / 10, u.spirit).c_str());
    // Counts are stored in tens, so 300 is shown as 3000.
    dc.TextOut(x + 8, y + 48, Sprintf(u8"兵士%4d  鉄炮%4d"_sj, u.soldiers * 10, u.guns * 10).c_str());
}
