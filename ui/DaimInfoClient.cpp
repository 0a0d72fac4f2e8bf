#include "ui/DaimInfoClient.h"

#include <cstring>

#include "app/TR5MDIClient.h"
#include "core/World.h"
#include "gfx/ArtResources.h"
#include "platform/Brush.h"
#include "platform/Button.h"
#include "platform/DC.h"
#include "platform/text/Cp932.h"

namespace {

// Counted in bytes with the closing zero, so 159 bytes fit, or 79 two-byte characters.
constexpr int kLineBytes = 160;
constexpr int kLineStep = 20;

}  // namespace

DaimInfoClient::DaimInfoClient() {
    Attr.W = kWidth;
    Attr.H = kHeight;
    buttons_[0] = new TButton(this, kOwnId, u8"自国領"_sj, 220, 64, 100, 24);
    buttons_[1] = new TButton(this, kAlliesId, u8"同盟国"_sj, 324, 64, 100, 24);
    buttons_[2] = new TButton(this, kSubordinatesId, u8"従属国"_sj, 428, 64, 100, 24);
}

// Needs an id from 100 to 102, which becomes the index: 101 gives buttons_[1].
TButton& DaimInfoClient::Button(int id) const { return *buttons_[static_cast<size_t>(id - kOwnId)]; }

void DaimInfoClient::SetLine(int line, const char* text) {
    if (line >= 0 && line < 4 && text && std::strlen(text) < kLineBytes) lines_[static_cast<size_t>(line)] = text;
    if (setUp_) Invalidate(true);
}

void DaimInfoClient::SetupWindow() {
    CanvasWindow<TWindow>::SetupWindow();
    setUp_ = true;
    // The caption is settled once, here, so SetHasMaster must come before the window is created.
    buttons_[2]->SetCaption(hasMaster_ ? u8"[主家国]"_sj : u8"[従属国]"_sj);
    if (TR5MDIClient* main = MainClient()) main->ShowMessage((lines_[3] + u8"   [自国領]"_sj).c_str());
}

void DaimInfoClient::ShowView(int mode, const char* tag) {
    TR5MDIClient* main = MainClient();
    if (!main) return;
    main->ColorKuniByShare(mode);
    main->ShowMessage((lines_[3] + tag).c_str());
}

void DaimInfoClient::CmOwn() { ShowView(0, u8"   [自国領]"_sj); }
void DaimInfoClient::CmAllies() { ShowView(2, u8"   [同盟国]"_sj); }
void DaimInfoClient::CmSubordinates() { ShowView(3, hasMaster_ ? u8"   [主家国]"_sj : u8"   [従属国]"_sj); }

bool DaimInfoClient::EvCommand(uint id, int notifyCode, TWindow* control) {
    switch (id) {
        case kOwnId: CmOwn(); return true;
        case kAlliesId: CmAllies(); return true;
        case kSubordinatesId: CmSubordinates(); return true;
        default: return CanvasWindow<TWindow>::EvCommand(id, notifyCode, control);
    }
}

void DaimInfoClient::Paint(TDC& dc, bool, TRect& rect) {
    RealiseSharedPalette(dc);
    dc.FillRect(rect, PanelBrush());
    if (const TFont* font = world.game.largeFont) dc.SelectObject(*font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    for (int i = 0; i < 3; ++i) dc.TextOut(0, kLineStep * i, lines_[static_cast<size_t>(i)].c_str());
}
