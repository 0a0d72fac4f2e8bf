/*
 * Decides how provinces are coloured for a map mode and applies that to the national map's canvas.
 * KuniMapState works out a state from castles, house control or partners; ColourKuniMap stores it
 * in the province record and draws it. Drawing goes through Canvas, which is null while the map is
 * closed, so these methods then change nothing. Base map, frame and overlays share one canvas, so
 * later drawing covers earlier drawing.
 */
#include "gfx/NationalMap.h"

#include "core/RuleHelpers.h"
#include "core/World.h"
#include "gfx/MainDib.h"
#include "gfx/TR5Window.h"

namespace {

constexpr const char* kBaseMapFile = ".\\MAP000.BMP";
constexpr int kCellsWide = MainDib::kWidth / R5BitMap::kCellWidth;    // 80
constexpr int kCellsHigh = MainDib::kHeight / R5BitMap::kCellHeight;  // 72

// The castles of a province, kept inside the castle table.
template <class F>
bool AnySiro(int province, F test) {
    const KuniRecord& k = world.kuni[province];
    // The range includes lastSiro; a first index above the last makes it empty and the answer
    // false.
    for (int c = k.firstSiro; c <= k.lastSiro && c < kSiroCount; ++c)
        if (test(world.siro[c])) return true;
    return false;
}

// Control 80 is full, 79 and 1 are partial, 0 is plain.
int ControlState(int control) { return control >= 80 ? kKuniFull : control >= 1 ? kKuniPartial : kKuniPlain; }

// Modes 2 and 5: the player's partners of one relation kind; full wins over partial.
int PartnerState(int province, int kind) {
    const int player = world.game.playerDaimyo;
    if (player >= kDaimyoCount) return kKuniPlain;
    const DaimyoRecord& d = world.daimyo[player];
    int state = kKuniPlain;
    for (int i = 0; i < 8; ++i) {
        // Unused partner slots are skipped before their value can reach KuniControl as a house
        // index.
        if (d.partner[i] >= kDaimyoCount || d.partnerKind[i] != kind) continue;
        const int s = ControlState(KuniControl(province, d.partner[i]));
        // The strongest partner decides and shares are not added up: 30 and 85 give full, but 50
        // and 40 stay partial.
        if (s == kKuniFull) state = kKuniFull;
        else if (s == kKuniPartial && state != kKuniFull) state = kKuniPartial;
    }
    return state;
}

}  // namespace

int KuniMapState(int province, int house, int mode) {
    switch (mode) {
        case 0:
            // Ownership alone is not enough in mode 0: the castle's first garrison slot must be
            // filled too.
            return AnySiro(province, [house](const SiroRecord& s) { return s.owner == house && s.gundan[0] != -1; })
                       ? kKuniMarked
                       : kKuniPlain;
        case 1: return ControlState(KuniControl(province, house));
        case 2: return PartnerState(province, 0);
        case 3: return kKuniPlain;
        case 4: return KuniControl(province, house) > 0 ? kKuniMarked : kKuniPlain;
        case 5: return PartnerState(province, 1);
        default: return -1;
    }
}

MainDib* NationalMap::Canvas() const { return world.ui.mapOpen && view_ ? &view_->Dib() : nullptr; }

void NationalMap::InvalidateView() {
    if (view_) view_->Invalidate(false);
}

void NationalMap::ColourKuni(int province, int state) {
    if (MainDib* dib = Canvas()) dib->DrawKuni(province, state);
}

void NationalMap::ColourKuniMap(int house, int mode) {
    MainDib* dib = Canvas();
    // Modes outside 0 to 5 stop here, because KuniMapState would answer -1 and the cast would
    // store 255 in mapState.
    if (!dib || mode < 0 || mode > 5) return;
    for (int p = 0; p < kKuniCount; ++p) {
        const int state = KuniMapState(p, house, mode);
        world.kuni[p].mapState = static_cast<uint8_t>(state);
        dib->DrawKuni(p, state);
    }
}

void NationalMap::RedrawNationalMap() {
    MainDib* dib = Canvas();
    // A nonzero mapHold keeps the present picture, overlays included.
    if (!dib || world.game.mapHold != 0) return;
    // The base map must be loaded before the overlays, which would otherwise be covered. It goes
    // in at (8, 8), inside the frame border. The stored mapState values are not reset here.
    dib->LoadBmp(kBaseMapFile, 8, 8, false);
    InvalidateView();
    for (int p = 0; p < kKuniCount; ++p) dib->DrawKuni(p, kKuniPlain);
}

void NationalMap::FillMapBackground() {
    MainDib* dib = Canvas();
    if (!dib) return;
    // Fills the whole 80 by 72 cell grid, map area included, with the pattern last remembered by
    // DrawPlayerFrame.
    dib->FillPattern(0, 0, kCellsWide, kCellsHigh, world.game.playerFrameColour);
    InvalidateView();
}

void NationalMap::DrawPlayerFrame() {
    MainDib* dib = Canvas();
    const int player = world.game.playerDaimyo;
    if (!dib || player >= kDaimyoCount) return;
    // A rank outside the pattern table draws nothing (FillPattern ignores it).
    const uint8_t pattern = world.daimyo[player].rank;
    // Remembered so that FillMapBackground can use the same pattern later.
    world.game.playerFrameColour = pattern;
    // Cells are 8 pixels wide and 4 high, so two rows at top and bottom match one column at the
    // sides: a border 8 pixels thick.
    dib->FillPattern(0, 0, kCellsWide, 2, pattern);
    dib->FillPattern(0, 0, 1, kCellsHigh, pattern);
    dib->FillPattern(kCellsWide - 1, 0, 1, kCellsHigh, pattern);
    dib->FillPattern(0, kCellsHigh - 2, kCellsWide, 2, pattern);
    InvalidateView();
}

void NationalMap::ShowSelectableKuni() {
    MainDib* dib = Canvas();
    if (!dib) return;
    for (int p = 0; p < kKuniCount; ++p) {
        // Plain goes down first for every province, which clears an earlier highlight from those
        // where no castle has an owner.
        dib->DrawKuni(p, kKuniPlain);
        world.kuni[p].mapState = kKuniPlain;
        if (AnySiro(p, [](const SiroRecord& s) { return s.owner != kNone8; })) {
            dib->DrawKuni(p, kKuniPartial);
            world.kuni[p].mapState = kKuniFull;
        }
    }
}
