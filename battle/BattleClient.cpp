// The battle window itself: its timer, its paint and the player's clicks.
#include "battle/BattleClient.h"

#include <algorithm>

#include "battle/AllGunCmdWindow.h"
#include "battle/BattleFonts.h"
#include "core/NameFormat.h"
#include "core/RuleHelpers.h"
#include "core/Sprintf.h"
#include "core/World.h"
#include "gfx/BitMap.h"
#include "gfx/DCDibDevice.h"
#include "platform/Brush.h"
#include "platform/DC.h"
#include "platform/text/Cp932.h"

namespace {

// Drives the battle from a 100 ms timer: a tick runs one step of the engine's script, which
// changes the picture in field_ and the stored labels, lines and panel state. Paint puts these
// together, the picture first and the text over it, reading unit and castle figures from the state
// as it stands at that moment. viewMode_ selects the field or the siege view for both paint and
// clicks. In the field view a left click goes straight to the engine; in the siege view it is only
// kept in chosenBox_, where the script collects it later.
constexpr const char* kPanelFile = ".\\FIELD\\BATTLE.BMP";
constexpr TColor kWhite = RGB(255, 255, 255), kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255);
constexpr TColor kBlack = RGB(0, 0, 0), kGrey = RGB(128, 128, 128);
// The first source row of each picture strip of the panel picture, counted from its top:
// 0 attack, 1 charge, 2 guns.
constexpr int kStripRow[3] = {0, 260, 130};
// BattleClientView.cpp invalidates a rectangle with the same numbers; change both together, or
// part of the panel stays stale on the screen.
constexpr TRect kInfoPanel{144, 60, 496, 340};
// Where the ten unit labels stand: label i at (i mod 5 × 128 + 8, i div 5 × 356 + 4).
TPoint LabelAt(int i) { return {i % 5 * 128 + 8, i / 5 * 356 + 4}; }

void Fill(TDC& dc, const TRect& r, TColor c) { dc.FillRect(r, TBrush(c)); }

std::string DisplayName(int general) { return general >= 0 && general < kBusyoCount ? FormatBusyoName(BusyoName(general)) : ""; }

}  // namespace

// The engine receives this object while field_, the labels and the lines are not yet built, since
// engine_ is declared before them. Its constructor may keep the references but must not draw or
// ask through them.
BattleClient::BattleClient(TWindow* parent, int castle)
    : CanvasWindow<TWindow>(parent), engine_(castle, *this, *this, *this), panelPicture_(std::make_unique<BitMap>(kPanelFile)) {
    Attr.W = kWidth;
    Attr.H = kHeight;
    SetBkgndColor(kNoErase);
}

// Defined here because the header only declares BitMap and TDib, and deleting them through
// unique_ptr needs their full types.
BattleClient::~BattleClient() = default;

bool BattleClient::Create() {
    if (!TWindow::Create()) return false;
    SetTimer(1, 100);
    return true;
}

void BattleClient::Destroy(int retVal) {
    KillTimer(1);
    TWindow::Destroy(retVal);
}

void BattleClient::EvTimer(uint timerId) {
    TWindow::EvTimer(timerId);
    // A tick that arrives after the battle has closed must not step it again. So the close below
    // is requested only by the tick whose step ended the battle.
    if (timerId != 1 || engine_.Closed()) return;
    engine_.StepKassen();
    if (engine_.Closed()) TopLevel()->CloseWindow(0);
}

// --- paint ------------------------------------------------------------------------------

void BattleClient::Paint(TDC& dc, bool, TRect& rect) {
    RealiseSharedPalette(dc);
    dc.SetBkMode(TRANSPARENT);
    DCDibDevice device(dc);
    field_.DrawRect(device, rect.Intersect({0, 0, kWidth, kHeight}));
    if (viewMode_ == 0) {
        PaintLabels(dc);
        if (infoKind_ >= 0) PaintInfoPanel(dc);
    } else {
        PaintGundanPanels(dc);
        PaintCastlePanel(dc);
        PaintTextLines(dc);
    }
}

void BattleClient::PaintLabels(TDC& dc) {
    dc.SelectObject(SmallFont());
    for (int i = 0; i < 10; ++i) {
        if (labels_[i].text.empty()) continue;
        dc.SetTextColor(labels_[i].colour);
        // Label 7 stands at x = 2 × 128 + 8 = 264 and y = 356 + 4 = 360, in side 0's bottom band;
        // labels 0 to 4 are side 1's.
        const TPoint at = LabelAt(i);
        dc.TextOut(at.x, at.y, labels_[i].text.c_str());
    }
}

void BattleClient::PaintInfoPanel(TDC& dc) {
    Fill(dc, kInfoPanel, kGrey);
    // The white frame lies one pixel up and left of the black one, which gives the panel an
    // engraved edge.
    dc.FrameRect({145, 61, 496, 340}, TBrush(kBlack));
    dc.FrameRect({144, 60, 495, 339}, TBrush(kWhite));
    dc.SetDIBitsToDevice({160, 76, 480, 204}, {0, kStripRow[infoKind_]}, *panelPicture_);
    dc.SelectObject(LargeFont());
    PaintInfoUnit(dc, 1, infoUnits_[1], 212);
    PaintInfoUnit(dc, 0, infoUnits_[0], 276);
}

// An entry that names no unit, such as kEmpty, leaves its block of the panel blank.
void BattleClient::PaintInfoUnit(TDC& dc, int side, int unit, int top) {
    if (unit < 0 || unit >= kUnitsPerSide) return;
    const KassenUnit& u = engine_.State().units[side][unit];
    if (!HasGeneral(u)) return;
    const TColor bar = side == 0 ? kBlue : kRed;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(kWhite);
    dc.TextOut(152, top, engine_.UnitLabel(side, unit).c_str());
    Fill(dc, {152, top + 20, 224, top + 36}, kGrey);
    dc.TextOut(152, top + 20, Sprintf(u8"兵士 %4d"_sj, u.soldiers * 10).c_str());
    Fill(dc, {231, top + 19, 482, top + 36}, kBlack);
    // Soldiers are counted in tens: 120 prints as 1200 and gives a bar of 60 pixels. The cap of
    // 250 keeps the bar inside its black trough, which is full from 500, that is 5000 men.
    Fill(dc, {232, top + 20, 232 + std::min(u.soldiers / 2, 250), top + 36}, bar);
    Fill(dc, {152, top + 40, side == 0 ? 224 : 200, top + 56}, kGrey);
    dc.TextOut(152, top + 40, Sprintf(u8"戦意 %4d"_sj, u.spirit).c_str());
    Fill(dc, {231, top + 39, 482, top + 56}, kBlack);
    if (u.spirit) Fill(dc, {232, top + 40, 232 + std::min<int>(u.spirit, 250), top + 56}, bar);
}

void BattleClient::PaintCastlePanel(TDC& dc) {
    const KassenState& k = engine_.State();
    const SiroRecord& castle = world.siro[k.castle];
    const std::string province = k.province < kKuniCount ? std::string(FieldText(world.kuni[k.province].name)) : "";
    dc.SetTextColor(kWhite);
    dc.SelectObject(SmallFont());
    dc.TextOut(16, 16, Sprintf(u8"%10s 対 %10s"_sj, k.sides[k.defender].name, k.sides[k.attacker].name).c_str());
    dc.SelectObject(LargeFont());
    dc.TextOut(16, 40, Sprintf(u8"%6s国  %6s城"_sj, province.c_str(), std::string(FieldText(castle.name)).c_str()).c_str());
    dc.TextOut(16, 64, Sprintf(u8"Ｌｖ  %2d 地形  +%2d"_sj, castle.level, castle.terrain).c_str());
    dc.TextOut(16, 84, Sprintf(u8"兵糧 %3d 城下町%3d"_sj, castle.food, castle.town).c_str());
}

// The text starts 8 pixels inside the boxes that DrawKojoGundanBox draws: the defender's first box
// begins at (176, 8), its text at (184, 16). Move both together.
void BattleClient::PaintGundanPanels(TDC& dc) {
    const KassenState& k = engine_.State();
    for (int g = 0; g < kGroupsPerSide; ++g) {
        PaintGundanPanel(dc, k.defender, g, 184 + 152 * g, 16);
        PaintGundanPanel(dc, k.attacker, g, 16 + 152 * g, 248);
    }
}

void BattleClient::PaintGundanPanel(TDC& dc, int side, int group, int x, int y) {
    // A corps is four consecutive units and the first is its leader; without a general there, the
    // whole box stays without text.
    const KassenUnit* units = &engine_.State().units[side][group * 4];
    if (!HasGeneral(units[0])) return;
    const int corps = world.busyo[units[0].general].gundan;
    const bool isCorps = corps >= 0 && corps < kGundanCount;
    dc.SelectObject(SmallFont());
    dc.SetTextColor(units[0].spirit ? kWhite : kRed);
    dc.TextOut(x, y, Sprintf(u8"%12s 軍団"_sj, DisplayName(units[0].general).c_str()).c_str());
    dc.SelectObject(LargeFont());
    dc.SetTextColor(kWhite);
    dc.TextOut(x, y + 20, Sprintf(u8"戦意 %3d"_sj, units[0].spirit).c_str());
    dc.TextOut(x, y + 40, Sprintf(u8"軍事 %2d   知謀 %2d"_sj, isCorps ? GundanMilitary(corps) : 0, isCorps ? GundanIntellect(corps) : 0).c_str());
    dc.SelectObject(SmallFont());
    for (int m = 0; m < 4; ++m) {
        if (!HasGeneral(units[m])) continue;
        dc.SetTextColor(units[m].state == 2 ? kRed : kWhite);
        dc.TextOut(x, y + 60 + 20 * m, Sprintf("%12s %4d", DisplayName(units[m].general).c_str(), units[m].soldiers * 10).c_str());
    }
}

void BattleClient::PaintTextLines(TDC& dc) {
    dc.SelectObject(LargeFont());
    dc.SetTextColor(kWhite);
    for (const TextLine& line : lines_)
        if (!line.text.empty()) dc.TextOut(line.x, line.y, line.text.c_str());
}

// --- clicks -----------------------------------------------------------------------------

void BattleClient::EvLButtonUp(uint modKeys, const TPoint& point) {
    TWindow::EvLButtonUp(modKeys, point);
    if (!input_) return;
    if (viewMode_ == 0) {
        if (const int cell = CellAt(point); cell != kEmpty) engine_.OnUnitClick(cell);
    } else {
        ClickSiege(point);
    }
}

int BattleClient::CellAt(const TPoint& p) const {
    const KassenState& k = engine_.State();
    int code = field_.UnitAt(p.x, p.y);
    // Side 1's detachment counts as no hit, so the click can still fall through to the panel bands
    // below.
    if (code == 128 + kDetachment) code = kEmpty;
    if (code == kEmpty && p.x >= 0 && p.x < kWidth) {
        const int position = p.x / 128;
        // Side 1's codes carry 128: a click at (300, 20) that hits no sprite gives position 300 /
        // 128 = 2 and the code 130, provided that position holds a unit.
        if (p.y < 44 && k.positions[1][position].unit != kEmpty) code = 128 + position;
        if (p.y > 352 && k.positions[0][position].unit != kEmpty) code = position;
    }
    return code;
}

void BattleClient::ClickSiege(const TPoint& p) {
    // One choice waits at a time: further clicks are ignored until PickAssaultGroup takes this one
    // or SetPickMode clears it.
    if (chosenBox_ >= 0 || p.x < 0 || p.y < 0) return;
    const int cx = p.x / 8, cy = p.y / 4;
    if (cx < 1 || cx > 57 || cy < 60 || cy > 97) return;
    // The bottom row of boxes in cells of 8 × 4 pixels, 19 cells to a box: a click at (200, 300)
    // is cell (25, 75) and box 24 / 19 = 1.
    const int box = (cx - 1) / 19;
    if (engine_.State().units[0][box * 4].acted != 0) return;
    field_.FillBox(152 * box + 9, 241, 152 * box + 157, 389, 4);
    chosenBox_ = box;
    // The fill above went into the picture only; repainting the whole box shows it and puts the
    // corps' text back on top.
    InvalidateRect({152 * box + 8, 240, 152 * box + 160, 392}, false);
}

void BattleClient::EvRButtonUp(uint modKeys, const TPoint& point) {
    TWindow::EvRButtonUp(modKeys, point);
    // Only SetOrderInput changes orders_, so the right click stays without effect while the player
    // merely picks assault corps.
    if (viewMode_ != 0 || !orders_) return;
    AllGunCmdWindow orders(this, engine_);
    orders.Execute();
}
