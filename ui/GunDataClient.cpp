/*
 * Fills and draws the corps data window. SetGundan fetches the texts for one corps, takes the
 * background from the relation mark and stores the lines through SetLine, and Paint draws whatever
 * is stored.
 */
#include "ui/GunDataClient.h"

#include <cstring>

#include "core/World.h"
#include "platform/DC.h"
#include "rules/SiroDataTexts.h"
#include "ui/SiroDataClient.h"

namespace {

constexpr int kTextBytes = 160;

TColor LineColourOf(int code) {
    switch (code) {
        case 5: return RGB(0, 255, 255);
        case 6: return RGB(255, 255, 0);
        default: return RGB(255, 255, 255);
    }
}

}  // namespace

GunDataClient::GunDataClient() {
    Attr.W = kWidth;
    Attr.H = kHeight;
}

void GunDataClient::SetGundan(int castle, int corps) {
    const GunDataTexts texts = GunDataOf(castle, corps);
    SetBkgndColor(SiroDataBackground(texts.relMark));
    for (int i = 0; i < kLines; ++i)
        SetLine(i, texts.lines[static_cast<size_t>(i)].text.c_str(), texts.lines[static_cast<size_t>(i)].colour);
}

void GunDataClient::SetLine(int line, const char* text, int colourCode) {
    // A refused call leaves the line's former text and colour in place. The limit counts bytes,
    // not characters: 159 pass, 160 do not.
    if (line < 0 || line >= kLines || !text || std::strlen(text) >= kTextBytes) return;
    lines_[static_cast<size_t>(line)] = {text, LineColourOf(colourCode)};
}

void GunDataClient::Paint(TDC& dc, bool, TRect&) {
    RealiseSharedPalette(dc);
    if (const TFont* font = world.game.largeFont) dc.SelectObject(*font);
    dc.SetBkMode(TRANSPARENT);
    for (int i = 0; i < kLines; ++i) {
        dc.SetTextColor(lines_[static_cast<size_t>(i)].colour);
        dc.TextOut(4, 6 + 20 * i, lines_[static_cast<size_t>(i)].text.c_str());
    }
}
