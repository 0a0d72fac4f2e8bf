#include "battle/BattlePalette.h"

#include "platform/Color.h"
#include "platform/Messages.h"
#include "platform/text/Cp932.h"

namespace {

TPoint remembered{CW_USEDEFAULT, CW_USEDEFAULT};

}  // namespace

BattleClient::BattleClient(TWindow* parent, int castle)
    : TWindow(parent), engine_(castle, *this, *this, *this) {
    Attr.W = 640;
    Attr.H = 400;
    SetBkgndColor(RGB(0, 0, 0));
}

bool BattleClient::Create() {
    if (!TWindow::Create()) return false;
    SetTimer(1, 100);
    return true;
}

void BattleClient::Destroy(int retVal) {
    TWindow::Destroy(retVal);
    KillTimer(1);
}

void BattleClient::EvTimer(uint timerId) {
    TWindow::EvTimer(timerId);
    if (timerId != 1 || engine_.Closed()) return;
    engine_.StepKassen();
    if (engine_.Closed()) TopLevel()->CloseWindow(0);
}

BattlePalette::BattlePalette(TWindow* parent, int castle)
    : TFrameWindow(parent, u8"合戦"_sj, nullptr, true), client_(new BattleClient(this, castle)) {
    SetClientWindow(client_);
    Attr.Style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
    Attr.ExStyle = WS_EX_TOOLWINDOW;
    if (remembered.x == CW_USEDEFAULT && parent) remembered = parent->GetWindowRect().TopLeft();
    if (remembered.x != CW_USEDEFAULT) {
        Attr.X = remembered.x;
        Attr.Y = remembered.y;
    }
}

void BattlePalette::EvMove(const TPoint& topLeft) {
    TFrameWindow::EvMove(topLeft);
    remembered = topLeft;
}
