/*
 * Shows the province picture with its castle icons and turns clicks on icons into actions. A click
 * is resolved to a castle by the canvas, recorded, and then handled by the click mode: it opens
 * the castle data window or goes to the linked target list. The list modes translate both ways
 * between castles and rows of the shared list buffer. The highlight frame is painted over the
 * canvas and not stored in it, so invalidating the icon is enough to remove it.
 */
#include "gfx/SenClient.h"

#include <algorithm>

#include "app/TR5MDIClient.h"
#include "core/World.h"
#include "gfx/ArtResources.h"
#include "gfx/DCDibDevice.h"
#include "gfx/MapListLink.h"
#include "platform/DC.h"
#include "platform/Font.h"
#include "ui/SiroDataPalette.h"

namespace {

constexpr TColor kFrameColour = RGB(255, 255, 255);
constexpr int kLineX = 36, kFirstLineY = MapDib::kSize + 2, kLineStep = 20;

}  // namespace

SenClient::SiroDataMaker SenClient::siroDataMaker = &SiroDataPalette::Open;

int ListRowSiro(int mode, int entry) {
    if (entry < 0 || entry >= kListEntryCount) return -1;
    const int id = world.game.listEntries[entry].id;
    if (id < 0) return -1;
    switch (mode) {
        case kSenListBusyo: {
            if (id >= kBusyoCount) return -1;
            // A general is found through his corps: general 12 in corps 4 stands at the castle of
            // corps 4.
            const int corps = world.busyo[id].gundan;
            return corps >= 0 && corps < kGundanCount ? world.gundan[corps].siro : -1;
        }
        case kSenListSiro: return id < kSiroCount ? id : -1;
        case kSenListGundan: return id < kGundanCount ? world.gundan[id].siro : -1;
        default: return -1;
    }
}

// The castle must not be negative: a general without a corps yields -1 and would count as a match
// for -1. The table size ends the search when there is no end marker.
int FindListRow(int mode, int castle) {
    for (int row = 0; row < kListEntryCount && world.game.listEntries[row].id != -1; ++row)
        if (ListRowSiro(mode, row) == castle) return row;
    return -1;
}

SenClient::SenClient(bool infoStrip) : infoStrip_(infoStrip) {
    Attr.W = MapDib::kSize;
    Attr.H = MapDib::kSize + (infoStrip ? kStripHeight : 0);
    dib_.LoadKuniMap();
    dib_.DrawSiroIcons();
}

SenClient::~SenClient() = default;  // the castle data window is owned, and goes with the view

// Two linked lists count 2, and closing one leaves 1, still linked. The floor at 0 keeps a surplus
// unlink from cancelling the next link.
void SenClient::SetListLinked(bool linked) { listLinks_ = linked ? listLinks_ + 1 : std::max(listLinks_ - 1, 0); }

MapListLink* SenClient::OpenList() {
    TR5MDIClient* client = MainClient();
    // The cast gives null for a list window that does not take castle clicks, so callers test the
    // result.
    return world.ui.listOpen && client ? dynamic_cast<MapListLink*>(client->listPalette) : nullptr;
}

void SenClient::RedrawKuniMap() {
    // The picture has to be loaded before the icons, which are drawn onto it.
    dib_.LoadKuniMap();
    dib_.DrawSiroIcons();
    Invalidate(false);
}

void SenClient::RedrawIcons() {
    dib_.DrawSiroIcons();
    Invalidate(false);
}

void SenClient::Redraw() {
    RedrawKuniMap();
    // A corps data window running modally (the sequencer suspended) keeps its owner.
    const TR5MDIClient* client = MainClient();
    if (client && client->mainCommand.IsState(R5Command::kSuspended)) return;
    // A click beside the icons sets lastSiro_ to -1, so a data window still open then is left as
    // it is.
    if (lastSiro_ >= 0 && siroData_ && clickMode_ == kSenShowSiro) ShowSiroData(lastSiro_);
}

void SenClient::InvalidateIcon(TPoint corner) {
    InvalidateRect({corner.x, corner.y, corner.x + kIconSize, corner.y + kIconSize}, false);
}

void SenClient::HighlightRow(int row) {
    // The old frame goes in every mode, so that no frame outlives the list that set it.
    if (highlight_.x >= 0) {
        InvalidateIcon(highlight_);
        highlight_ = {-1, -1};
    }
    if (clickMode_ < kSenListBusyo || clickMode_ > kSenListGundan || row < 0) return;
    // Rows count from the top of the visible list: row 3 with listTop 10 is entry 13.
    const int castle = ListRowSiro(clickMode_, world.game.listTop + row);
    TPoint corner;
    // A castle without a position on this map leaves no highlight, the old one being already
    // cleared.
    if (castle < 0 || dib_.GetSiroPos(castle, corner) != 0) return;
    highlight_ = corner;
    InvalidateIcon(corner);
}

void SenClient::CloseSiroData() {
    TWindow* old = siroData_;
    // Cleared before the shutdown, so that a ChildDeleted call during it no longer finds the
    // pointer.
    siroData_ = nullptr;
    if (old) old->ShutDownWindow();
}

void SenClient::ShowSiroData(int castle) {
    CloseSiroData();
    // Without a maker the old window is still closed and none replaces it.
    if (siroDataMaker) siroData_ = siroDataMaker(*this, castle);
}

void SenClient::ChildDeleted(TWindow* child) {
    // Covers a data window that goes by another way than CloseSiroData, which would otherwise
    // later shut down a deleted window.
    if (child == siroData_) siroData_ = nullptr;
    CanvasWindow<TWindow>::ChildDeleted(child);
}

void SenClient::UpdateInfoLines() {
    // Formatting runs even without a strip, because it also updates the province's stored ruler
    // and shownControl.
    infoLines_ = FormatKuniLines(world.game.currentKuni, world.game.currentDaimyo);
    if (infoStrip_) InvalidateRect({0, MapDib::kSize, MapDib::kSize, MapDib::kSize + kStripHeight}, false);
}

void SenClient::EvLButtonDown(uint modKeys, const TPoint& point) {
    CanvasWindow<TWindow>::EvLButtonDown(modKeys, point);
    const int castle = dib_.SiroAt(point.x, point.y);
    // Recorded in every mode, and as -1 for a click beside the icons.
    lastSiro_ = castle;
    if (castle < 0) return;
    switch (clickMode_) {
        case kSenShowSiro:
        case kSenInfo: {
            // An open castle data window is not replaced while a modal run or a file access holds
            // the sequencer.
            const TR5MDIClient* client = MainClient();
            if (siroData_ && client && client->mainCommand.IsState(R5Command::kSuspended)) return;
            ShowSiroData(castle);
            break;
        }
        case kSenPickSiro:
            if (MapListLink* list = ListLinked() ? OpenList() : nullptr) list->PickCastle(castle);
            break;
        case kSenListBusyo:
        case kSenListSiro:
        case kSenListGundan:
            if (MapListLink* list = ListLinked() ? OpenList() : nullptr) {
                const int row = FindListRow(clickMode_, castle);
                // A castle that no row stands for leaves the list where it is.
                if (row >= 0) list->ShowRow(row);
            }
            break;
        default: break;
    }
}

void SenClient::Paint(TDC& dc, bool, TRect& rect) {
    RealiseSharedPalette(dc);
    DCDibDevice device(dc);
    dib_.DrawRect(device, rect);
    if (highlight_.x >= 0) {
        const TBrush white(kFrameColour);
        const TPoint h = highlight_;
        // An icon at (40, 60) gets frames (42, 62)-(62, 82) and (44, 64)-(60, 80). Both must stay
        // inside the square that InvalidateIcon repaints, or remains of an old frame would stay
        // visible.
        dc.FrameRect({h.x + 2, h.y + 2, h.x + 22, h.y + 22}, white);
        dc.FrameRect({h.x + 4, h.y + 4, h.x + 20, h.y + 20}, white);
    }
    if (clickMode_ != kSenInfo || !infoStrip_) return;
    dc.FillRect({0, MapDib::kSize, MapDib::kSize, MapDib::kSize + kStripHeight}, PanelBrush());
    if (const TFont* font = world.game.largeFont) dc.SelectObject(*font);
    dc.SetBkMode(TRANSPARENT);
    for (int i = 0; i < 3; ++i) dc.TextOut(kLineX, kFirstLineY + kLineStep * i, infoLines_[static_cast<size_t>(i)].c_str());
}
