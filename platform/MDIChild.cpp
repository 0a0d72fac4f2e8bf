/*
 * Gives an MDI child its default frame and a system menu whose item states can be changed. The
 * grayed flag of the SC_CLOSE item is the single source for both the close box and the close
 * command.
 */
#include "platform/MDIChild.h"

#include "platform/MDIClient.h"
#include "platform/WindowManager.h"
#include "platform/text/Cp932.h"

namespace {
// The system menu of an MDI child; 閉じる is at position 6.
std::vector<TMenuItem> SystemMenu() {
    // Separators count as positions. The constructor greys 0, 2, 3 and 4, which are restore, size,
    // minimise and maximise, so a change of order here must be matched there.
    return {
        TMenuItem::Item(SC_RESTORE, u8"元のサイズに戻す(&R)"_sj),
        TMenuItem::Item(SC_MOVE, u8"移動(&M)"_sj),
        TMenuItem::Item(SC_SIZE, u8"サイズ変更(&S)"_sj),
        TMenuItem::Item(SC_MINIMIZE, u8"最小化(&N)"_sj),
        TMenuItem::Item(SC_MAXIMIZE, u8"最大化(&X)"_sj),
        TMenuItem::Line(),
        TMenuItem::Item(SC_CLOSE, u8"閉じる(&C)\tCtrl+F4"_sj),
        TMenuItem::Line(),
        TMenuItem::Item(SC_NEXTWINDOW, u8"次のウィンドウ(&T)\tCtrl+F6"_sj),
    };
}
}  // namespace

TMDIChild::TMDIChild(TMDIClient& parent, const char* title, TWindow* clientWnd, bool shrinkToClient)
    : TFrameWindow(&parent, title, clientWnd, shrinkToClient), systemMenu_(SystemMenu()) {
    Attr.Style = WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN;
    Attr.X = Attr.Y = 0;
    Attr.W = 400;
    Attr.H = 300;
    // The move, size, minimise and maximise commands are not offered.
    for (int i : {0, 2, 3, 4}) systemMenu_[static_cast<size_t>(i)].grayed = true;
}

bool TSystemMenu::EnableMenuItem(uint item, uint flags) { return owner_.EnableSystemMenuItem(item, flags); }

bool TMDIChild::EnableSystemMenuItem(uint item, uint flags) {
    if (!(flags & MF_BYPOSITION)) {
        for (TMenuItem& it : systemMenu_)
            if (it.kind == TMenuItem::Command && it.id == item) {
                // MF_GRAYED and MF_DISABLED have the same effect; flags with neither enable the
                // item.
                it.grayed = (flags & (MF_GRAYED | MF_DISABLED)) != 0;
                Invalidate(false);
                return true;
            }
        return false;
    }
    // Positions start at 0, so the item count itself is already out of range.
    if (item >= systemMenu_.size()) return false;
    systemMenu_[item].grayed = (flags & (MF_GRAYED | MF_DISABLED)) != 0;
    if (IsWindow()) platform::WindowManager::Get().ScreenChanged(GetWindowRect());
    return true;
}

bool TMDIChild::CloseBoxEnabled() const {
    for (const TMenuItem& it : systemMenu_)
        if (it.kind == TMenuItem::Command && it.id == SC_CLOSE) return !it.grayed;
    // A menu without a close command leaves the close box enabled.
    return true;
}

void TMDIChild::EvSysCommand(uint cmd, const TPoint& p) {
    // The low four bits of a system command are reserved for the system's use, so they are masked
    // off before comparing.
    if ((cmd & 0xFFF0) == SC_CLOSE && !CloseBoxEnabled()) return;
    TFrameWindow::EvSysCommand(cmd, p);
}
