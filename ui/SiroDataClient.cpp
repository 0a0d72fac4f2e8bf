/*
 * Shows one castle's data from texts that SetSiro copies in before the window exists. SetupWindow
 * then carries the stored captions and enabled states over to the button controls, and Paint draws
 * the picture and the lines. A corps button leads through EvCommand to ShowGundan, which looks the
 * corps up in the world tables at that moment and runs its window modally.
 */
#include "ui/SiroDataClient.h"

#include <cstring>
#include <memory>

#include "app/TR5MDIClient.h"
#include "core/World.h"
#include "platform/Button.h"
#include "platform/DC.h"
#include "platform/Dib.h"
#include "platform/Resources.h"
#include "platform/text/Cp932.h"
#include "rules/SiroDataTexts.h"
#include "ui/GunDataPalette.h"

namespace {

// The limit counts the closing zero, so the longest text stored has 159 bytes.
constexpr int kTextBytes = 160;

}  // namespace

// Marks other than 1 to 3 fall to navy.
TColor SiroDataBackground(int relMark) {
    switch (relMark) {
        case 1: return RGB(128, 0, 0);
        case 2: return RGB(0, 128, 0);
        case 3: return RGB(146, 146, 0);
        default: return RGB(0, 0, 128);
    }
}

SiroDataClient::SiroDataClient() {
    Attr.W = kWidth;
    Attr.H = kHeight;
    const char* const captions[] = {"g1", "g2", "g3"};
    for (int i = 0; i < 3; ++i) {
        // The ids run from 100 to 102 and the tops are 96, 120 and 144, so the last button ends at
        // 168, inside the height of 170.
        buttons_[static_cast<size_t>(i)] = new TButton(this, kFirstCorpsId + i, captions[i], 2, 96 + 24 * i, 248, 24);
        corps_[static_cast<size_t>(i)].caption = captions[i];
    }
}

// The castle number goes to SiroDataOf before anything here checks it; ShowGundan makes its own
// range check later.
void SiroDataClient::SetSiro(int castle) {
    const SiroDataTexts texts = SiroDataOf(castle);
    castle_ = castle;
    SetBkgndColor(SiroDataBackground(texts.relMark));
    picture_ = texts.picture;
    for (int i = 0; i < 4; ++i) SetLine(i, texts.lines[static_cast<size_t>(i)].c_str());
    for (int i = 0; i < 3; ++i) {
        const SiroDataTexts::Button& b = texts.buttons[static_cast<size_t>(i)];
        SetGundanLine(i, b.caption.c_str(), b.enabled, 7);
    }
}

// A rejected text leaves the line as it was, rather than cutting it short or clearing it.
void SiroDataClient::SetLine(int line, const char* text) {
    if (line < 0 || line > 3 || !text || std::strlen(text) >= kTextBytes) return;
    lines_[static_cast<size_t>(line)] = text;
}

// Only stores the values: a call after SetupWindow does not change the button on the screen. The
// last argument is ignored, so the 7 passed by SetSiro has no effect.
void SiroDataClient::SetGundanLine(int button, const char* text, bool enabled, int) {
    if (button < 0 || button > 2 || !text || std::strlen(text) >= kTextBytes) return;
    corps_[static_cast<size_t>(button)] = {enabled, text};
}

// The base call comes first, since the fonts, captions and states are meant for controls that
// exist.
void SiroDataClient::SetupWindow() {
    CanvasWindow<TWindow>::SetupWindow();
    for (size_t i = 0; i < buttons_.size(); ++i) {
        if (const TFont* font = world.game.largeFont) buttons_[i]->SetWindowFont(*font);
        buttons_[i]->SetCaption(corps_[i].caption.c_str());
        buttons_[i]->EnableWindow(corps_[i].enabled);
    }
}

void SiroDataClient::Paint(TDC& dc, bool, TRect&) {
    RealiseSharedPalette(dc);
    if (const TFont* font = world.game.largeFont) dc.SelectObject(*font);
    dc.SetBkMode(TRANSPARENT);
    // A column past the sheet (a data folder may hold more pictures than it) draws nothing.
    const TDib* sheet = platform::Resources::Get().Bitmap(kPictureId);
    // The sheet is one row of pictures, each 64 wide. On a sheet 640 wide column 9 ends at 640 and
    // is drawn, while column 10 would end at 704 and is skipped.
    if (sheet && picture_ >= 0 && (picture_ + 1) * kPictureWidth <= sheet->Width()) {
        const TRect source{picture_ * kPictureWidth, 0, (picture_ + 1) * kPictureWidth, kPictureHeight};
        dc.StretchDIBits({4, 4, 4 + kPictureWidth, 4 + kPictureHeight}, source, *sheet);
    }
    dc.SetTextColor(RGB(255, 255, 255));
    dc.TextOut(88, 4, lines_[0].c_str());
    dc.TextOut(88, 26, lines_[1].c_str());
    dc.TextOut(88, 48, lines_[2].c_str());
    dc.TextOut(16, 70, lines_[3].c_str());
}

// The castle is checked before it indexes the table, and a corps number outside 0 to kGundanCount
// - 1, such as -1, opens nothing. The slot is not checked: the callers pass 0, 1 or 2.
void SiroDataClient::ShowGundan(int slot) {
    const int corps = castle_ >= 0 && castle_ < kSiroCount ? world.siro[castle_].gundan[slot] : -1;
    TR5MDIClient* main = MainClient();
    if (corps < 0 || corps >= kGundanCount || !main) return;
    // Declared before the palette so that it is destroyed after it: the main command stays
    // suspended until the modal window's object has gone.
    SuspendGuard suspend(&main->mainCommand);
    std::unique_ptr<GunDataPalette> palette(new GunDataPalette(this, u8"軍団情報"_sj));
    palette->View().SetGundan(castle_, corps);
    palette->Execute();
}

// The cases follow the ids given out in the constructor; other commands go to the base class.
bool SiroDataClient::EvCommand(uint id, int notifyCode, TWindow* control) {
    switch (id) {
        case kFirstCorpsId: CmGundan1(); return true;
        case kFirstCorpsId + 1: CmGundan2(); return true;
        case kFirstCorpsId + 2: CmGundan3(); return true;
        default: return CanvasWindow<TWindow>::EvCommand(id, notifyCode, control);
    }
}
