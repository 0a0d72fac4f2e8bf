// What the battle engine asks the window to draw: sprites, panels, the combat panel, the
// weather pictures and the siege view.
#include <algorithm>
#include <cstring>

#include "battle/BattleClient.h"
#include "core/World.h"
#include "gfx/SharedPalette.h"
#include "platform/Dib.h"
#include "platform/Palette.h"

namespace {

// Carries out the engine's drawing requests without painting to the screen directly. Sprites,
// boxes and bars are drawn into field_, while texts and the combat panel are only stored for
// Paint; the areas touched are then invalidated. Panels and boxes are placed in cells of 8 × 4
// pixels, invalidated areas in pixels, so the two must be kept in step. Switching to a weather
// picture or to the siege view first removes the sprites, then lays the background, then draws the
// panels over it.
constexpr const char* kWeatherFiles[4] = {".\\FIELD\\HARE.BMP", ".\\FIELD\\AME.BMP", ".\\FIELD\\KIRI.BMP", ".\\FIELD\\YUKI.BMP"};
constexpr const char* kCastlesFile = ".\\FIELD\\SIROCG.BMP";
constexpr const char* kSiegeFile = ".\\FIELD\\KOJO.BMP";
constexpr int kCastleWidth = 144, kCastleHeight = 120;
constexpr TRect kInfoPanel{144, 60, 496, 340};
constexpr TRect kMessageBand{176, 168, 464, 232};

// A panel's rectangle: side 1's along the top, side 0's along the bottom.
TRect PanelRect(int side, int position) {
    // Side 0's position 3 gives {384, 356, 512, 400}.
    const int y = side == 1 ? 0 : 356;
    return {128 * position, y, 128 * position + 128, y + 44};
}

}  // namespace

void BattleClient::InvalidatePicture(const TRect& r) {
    const TRect shown = r.Intersect({0, 0, kWidth, kHeight});
    // Before the window exists only the picture changes; the first paint will show it.
    if (IsWindow() && !shown.IsEmpty()) InvalidateRect(shown, false);
}

void BattleClient::SetViewMode(int mode) {
    viewMode_ = mode == 1 ? 1 : 0;
    if (IsWindow()) Invalidate(false);
}

void BattleClient::DrawCell(int column, int row, int value) { InvalidatePicture(field_.DrawUnit(column, row, value)); }

void BattleClient::EraseCell(int column, int row, int value) { InvalidatePicture(field_.EraseUnit(column, row, value)); }

void BattleClient::EraseUnitPictures() {
    // Erases by the code that was actually drawn in the cell, not by what the engine's grid holds
    // now.
    for (int r = FieldDib::kRows - 1; r >= 0; --r)
        for (int c = 0; c < FieldDib::kColumns; ++c) EraseCell(c, r, field_.DrawnCode(c, r));
}

void BattleClient::SetUnitLabel(int index, const char* text, uint32_t colour) {
    // A text of 50 bytes or more is dropped and the old label stays.
    if (index < 0 || index >= 10 || !text || std::strlen(text) >= 50) return;
    labels_[index] = {text, colour};
    InvalidatePicture(PanelRect(index < 5 ? 1 : 0, index % 5));
}

void BattleClient::DrawUnitPanel(int side, int position) {
    if (side < 0 || side > 1 || position < 0 || position >= kFrontPositions) return;
    const TRect r = PanelRect(side, position);
    // Side 0's position 2 begins at pixel (256, 356), which is cell (32, 89); 16 × 11 cells make
    // the 128 × 44 pixels of the panel.
    const int cx = r.left / 8, cy = r.top / 4;
    InvalidatePicture(r);
    const KassenState& k = engine_.State();
    const uint8_t unit = k.positions[side][position].unit;
    if (unit >= kUnitsPerSide || !HasGeneral(k.units[side][unit])) {
        field_.FillDither(cx, cy, 16, 11, 0);
        // Without this the name of a unit that has left would still be painted over the empty
        // panel.
        labels_[side == 1 ? position : 5 + position].text.clear();
        return;
    }
    const KassenUnit& u = k.units[side][unit];
    field_.DrawShadowPanel(cx, cy, 16, 11, SideStyle(side));
    const int m = r.left + 8, y = r.top;
    // The cap of 110 leaves a pixel of the 112 pixel trough free at either end.
    auto bar = [&](int value, int top, int colour) { field_.FillBox(m + 1, y + top, m + 1 + std::min(value, 110), y + top + 3, colour); };
    field_.FillBox(m, y + 24, m + 112, y + 39, 0);
    bar(u.soldiers / 5, 25, 4);
    if (u.guns) bar(u.guns / 5, 30, 5);
    // The maximum goes first and the present spirit over it in the same rows: with 60 of 90, 20
    // pixels cover 30 and the last 10 show what is lost.
    bar(u.maxSpirit / 3, 35, 2);
    if (u.spirit) bar(u.spirit / 3, 35, 6);
}

void BattleClient::InvalidateUnitPanel(int cell) {
    if (cell < 0 || cell == kEmpty || (cell & 0x7F) >= kFrontPositions) return;
    // Bit 7 is the side and the low bits the position: 131 is side 1, position 3.
    InvalidatePicture(PanelRect(cell >> 7 & 1, cell & 0x7F));
}

void BattleClient::ShowInfoPanel(int kind) {
    // Any other kind hides the panel, which also keeps infoKind_ a valid index into the picture
    // strips.
    infoKind_ = kind >= 0 && kind <= 2 ? kind : -1;
    InvalidatePicture(kInfoPanel);
}

void BattleClient::SetInfoPanelUnits(int side0Unit, int side1Unit) {
    infoUnits_[0] = side0Unit;
    infoUnits_[1] = side1Unit;
    InvalidatePicture(kInfoPanel);
}

void BattleClient::DrawAllPanels() {
    for (int s = 0; s < 2; ++s)
        for (int p = 0; p < kFrontPositions; ++p) engine_.DrawPanel(s, p);
}

void BattleClient::LoadWeatherPicture(int weatherClass) {
    // The palette is dereferenced for the loading below, so its absence is reported before the
    // sprites are removed.
    if (!world.game.palette) throw TXBitmapLoad("no shared palette for the battle pictures");
    // The picture covers the whole view: no sprite keeps its place under it.
    field_.EraseAllUnits();
    LoadPicture64(field_, kWeatherFiles[weatherClass & 3], 0, 0, *world.game.palette);
    // The new picture has also covered the panel bands.
    DrawAllPanels();
    if (IsWindow()) Invalidate(false);
}

void BattleClient::RedrawField() {
    engine_.RefreshGridIfChanged(true);
    DrawAllPanels();
    if (IsWindow()) Invalidate(false);
}

void BattleClient::WalkDetachment(int side, int column, int fromRow, int toRow) {
    const int code = side * 128 + kDetachment;
    // The walk starts only if this very detachment is drawn at fromRow; otherwise it would erase
    // or duplicate another sprite.
    if (column < 0 || column >= FieldDib::kColumns || fromRow < 0 || fromRow >= FieldDib::kRows || toRow < 0 ||
        toRow >= FieldDib::kRows || field_.DrawnCode(column, fromRow) != code)
        return;
    const int step = toRow > fromRow ? 1 : -1;
    // From row 1 to 3 the sprite is erased at 1 and drawn at 2, then erased at 2 and drawn at 3.
    for (int r = fromRow; r != toRow; r += step) {
        EraseCell(column, r, code);
        DrawCell(column, r + step, code);
        // Paints this step now, before the pause, so that each row of the walk is seen.
        UpdateWindow();
        Pause(1);
    }
    // The sprite does not stay at toRow; a walk with equal rows only erases it.
    EraseCell(column, toRow, code);
}

void BattleClient::SetOrderInput(bool on) { input_ = orders_ = on; }

void BattleClient::ShowKojoScreen() {
    field_.EraseAllUnits();
    field_.FillPlayerPattern(world.game.playerFrameColour);
    DrawKojoCastle();
    DrawKojoPicture();
    const KassenState& k = engine_.State();
    for (int g = 0; g < kGroupsPerSide; ++g) DrawKojoGundanBox(k.defender, g);
    for (int g = 0; g < kGroupsPerSide; ++g) DrawKojoGundanBox(k.attacker, g);
    ClearKojoMessage();
    SetViewMode(1);
    // Shows the frame without activating it.
    if (TWindow* frame = TopLevel(); frame && frame != this && frame->IsWindow()) frame->ShowWindow(SW_SHOWNA);
}

void BattleClient::DrawKojoCastle() {
    const KassenState& k = engine_.State();
    field_.DrawShadowPanel(1, 2, 20, 56, SideStyle(k.defender));
    InvalidatePicture({8, 8, 168, 232});
    // Loaded at the first siege drawing and kept for later ones.
    if (!castles_) castles_ = std::make_unique<TDib>(kCastlesFile);
    // A picture number past the picture's columns leaves the castle's place empty.
    const int picture = world.siro[k.castle].picture;
    // Picture 3 needs a width of 144 × 4 = 576.
    if (kCastleWidth * (picture + 1) > castles_->Width() || castles_->Height() < kCastleHeight) return;
    field_.Blit(16, 104, *castles_, kCastleWidth * picture, 0, kCastleWidth, kCastleHeight, 0);
}

void BattleClient::DrawKojoPicture() {
    const TDib scenes(kSiegeFile);
    const bool playerDefends = engine_.State().mode == kModePlayerDefends;
    // Two scenes of 160 × 224 stand side by side, the second from column 163.
    field_.Blit(472, 168, scenes, playerDefends ? 0 : 163, 0, 160, 224, 0);
    InvalidatePicture({472, 168, 632, 392});
}

void BattleClient::DrawKojoGundanBox(int side, int group) {
    if (side < 0 || side > 1 || group < 0 || group >= kGroupsPerSide) return;
    const bool top = side == engine_.State().defender;
    // The defender's group 1 starts at cell 22 + 19 = 41, pixel 328. PaintGundanPanels and
    // ClickSiege rely on the same places.
    const int cx = top ? 22 + 19 * group : 1 + 19 * group, cy = top ? 2 : 60;
    InvalidatePicture({8 * cx, 4 * cy, 8 * cx + 152, 4 * cy + 152});
    field_.DrawShadowPanel(cx, cy, 19, 38, SideStyle(side));
}

void BattleClient::ClearKojoMessage() {
    // Cell (22, 42) with 36 × 16 cells is exactly kMessageBand: 176 to 464 by 168 to 232.
    field_.DrawShadowPanel(22, 42, 36, 16, 8);
    for (TextLine& line : lines_) line = {};
    InvalidatePicture(kMessageBand);
}

void BattleClient::SetTextLine(int index, int x, int y, const char* text) {
    if (index < 0 || index > 1 || !text || std::strlen(text) >= 160) return;
    TextLine& line = lines_[index];
    // Estimates 8 pixels a byte, so 20 bytes take 160 pixels.
    const auto extent = [](const TextLine& l) { return TRect{l.x, l.y, l.x + 8 * static_cast<int>(l.text.size()), l.y + 16}; };
    // The old extent is invalidated before the line is replaced, or the end of a longer text would
    // remain on the screen.
    InvalidatePicture(extent(line));
    line = {x, y, text};
    InvalidatePicture(extent(line));
    InvalidatePicture(kMessageBand);
}

void BattleClient::SetPickMode(bool on) {
    input_ = on;
    // Cleared both on and off, so that an old click cannot answer the next question.
    chosenBox_ = -1;
}

void BattleClient::ShrinkFrame() {
    if (TWindow* frame = TopLevel(); frame && frame->IsWindow())
        frame->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
