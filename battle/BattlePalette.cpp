/*
 * Sets up the battle window's frame and hands its base two variables that outlive the window, so
 * that one battle's position can serve the next.
 */
#include "battle/BattlePalette.h"

#include "platform/text/Cp932.h"

namespace {

// The frame's place, for every battle of the run.
int32_t placeX = kUnplaced, placeY = kUnplaced;

TPoint FirstPlace(const TWindow* parent) { return parent && parent->IsWindow() ? parent->GetWindowRect().TopLeft() : TPoint{0, 0}; }

}  // namespace

BattlePalette::BattlePalette(TWindow* parent, int castle)
    : TPlacedFrame<TFrameWindow>({placeX, placeY}, FirstPlace(parent), parent, u8"合戦"_sj, nullptr, true),
      client_(new BattleClient(this, castle)) {
    // The base starts with a null client because the client needs this frame as its parent.
    SetClientWindow(client_);
    Attr.Style = WS_POPUP | WS_CAPTION | WS_VISIBLE | WS_CLIPCHILDREN;
    Attr.ExStyle |= WS_EX_TOOLWINDOW;
}
