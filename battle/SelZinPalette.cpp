/*
 * Draws the five formations for the side's unit count and turns a button press into the side's
 * formation. The press then runs the deployment window to its end and closes this one, so the
 * opener continues with the units already placed.
 */
#include "battle/SelZinPalette.h"

#include "battle/BattleArt.h"
#include "battle/BattleEngine.h"
#include "battle/BattleFonts.h"
#include "battle/PostBPalette.h"
#include "gfx/CanvasWindow.h"
#include "platform/Button.h"
#include "platform/DC.h"
#include "platform/text/Cp932.h"

namespace {
// The order is the formation number: button 100 + i stores i and stands below preview i.
constexpr const char* kCaptions[5] = {u8"横陣"_sj, u8"鶴翼の陣"_sj, u8"魚鱗の陣"_sj, u8"右斜陣"_sj, u8"左斜陣"_sj};
constexpr int kFirstButton = 100;
}  // namespace

SelZinClient::SelZinClient(BattleEngine& engine, int side) : TWindow(nullptr), engine_(engine), side_(side) {
    Attr.W = kWidth;
    Attr.H = kHeight;
    SetBkgndColor(RGB(0, 0, 128));
    // Buttons repeat every 104 pixels; the fifth runs from 420 to 520, inside the width of 524.
    for (int i = 0; i < 5; ++i) new TButton(this, kFirstButton + i, kCaptions[i], 4 + 104 * i, 84, 100, 24);
}

void SelZinClient::Paint(TDC& dc, bool, TRect&) {
    RealiseSharedPalette(dc);
    dc.SelectObject(LargeFont());
    dc.SetBkMode(OPAQUE);
    dc.SetBkColor(RGB(0, 0, 128));
    dc.SetTextColor(RGB(255, 255, 255));
    dc.TextOut(172, 4, u8"陣形を選んで下さい"_sj);
    const TDib& tiles = PreviewTiles();
    for (int i = 0; i < 5; ++i) {
        uint8_t preview[5][3];
        // Worked out afresh into a local array for each formation, which leaves the engine's own
        // preview alone.
        BattleEngine::ComputeZinPreview(i, engine_.State().sides[side_].unitCount, preview);
        for (int c = 0; c < 5; ++c)
            for (int r = 0; r < 3; ++r) {
                const TPoint at{104 * i + 14 + kPreviewTile * c, 32 + kPreviewTile * r};
                dc.SetDIBitsToDevice({at, TSize{kPreviewTile, kPreviewTile}}, {kPreviewTile * preview[c][r], 0}, tiles);
            }
    }
}

bool SelZinClient::EvCommand(uint id, int notify, TWindow*) {
    if (notify != BN_CLICKED || id < kFirstButton || id >= kFirstButton + 5) return false;
    const int formation = static_cast<int>(id) - kFirstButton;
    // The player's formation is the side's, as the computer's is: the other side counters it.
    engine_.State().sides[side_].formation = static_cast<uint8_t>(formation);
    // The deployment window closes itself only after a placement, so a side without units must not
    // open it.
    if (engine_.State().sides[side_].unitCount > 0) {
        PostBPalette deployment(this, engine_, side_, formation);
        deployment.Execute();
    }
    TopLevel()->CloseWindow(0);
    return true;
}

void SelZinClient::EvPaletteChanged(TWindow* changer) {
    // A change made by this window itself is ignored, or its own refresh could set off another.
    if (changer != this) RefreshSharedPalette(*this);
}

bool SelZinClient::EvQueryNewPalette() { return RefreshSharedPalette(*this); }

SelZinPalette::SelZinPalette(TWindow* owner, BattleEngine& engine, int side)
    : BattleFrame(owner, nullptr, nullptr, WS_DLGFRAME | WS_VISIBLE, {SelZinClient::kWidth, SelZinClient::kHeight}),
      client_(new SelZinClient(engine, side)) {
    SetClientWindow(client_);
}
