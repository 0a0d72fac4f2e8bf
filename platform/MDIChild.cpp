#include "platform/MDIChild.h"

#include "platform/MDIClient.h"
#include "platform/WindowManager.h"

namespace {
// The system menu of an MDI child; 閉じる is at position 6.
std::vector<TMenuItem> SystemMenu() {
    return {
        TMenuItem::Item(SC_RESTORE, "\x8c\xb3\x82\xcc\x83\x54\x83\x43\x83\x59\x82\xc9\x96\xdf\x82\xb7(&R)"),
        TMenuItem::Item(SC_MOVE, "\x88\xda\x93\xae(&M)"),
        TMenuItem::Item(SC_SIZE, "\x83\x54\x83\x43\x83\x59\x95\xcf\x8d\x58(&S)"),
        TMenuItem::Item(SC_MINIMIZE, "\x8d\xc5\x8f\xac\x89\xbb(&N)"),
        TMenuItem::Item(SC_MAXIMIZE, "\x8d\xc5\x91\xe5\x89\xbb(&X)"),
        TMenuItem::Line(),
        TMenuItem::Item(SC_CLOSE, "\x95\xc2\x82\xb6\x82\xe9(&C)\tCtrl+F4"),
        TMenuItem::Line(),
        TMenuItem::Item(SC_NEXTWINDOW, "\x8e\x9f\x82\xcc\x83\x45\x83\x42\x83\x93\x83\x68\x83\x45(&T)\tCtrl+F6"),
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
                it.grayed = (flags & (MF_GRAYED | MF_DISABLED)) != 0;
                Invalidate(false);
                return true;
            }
        return false;
    }
    if (item >= systemMenu_.size()) return false;
    systemMenu_[item].grayed = (flags & (MF_GRAYED | MF_DISABLED)) != 0;
    if (IsWindow()) platform::WindowManager::Get().ScreenChanged(GetWindowRect());
    return true;
}

bool TMDIChild::CloseBoxEnabled() const {
    for (const TMenuItem& it : systemMenu_)
        if (it.kind == TMenuItem::Command && it.id == SC_CLOSE) return !it.grayed;
    return true;
}

void TMDIChild::EvSysCommand(uint cmd, const TPoint& p) {
    if ((cmd & 0xFFF0) == SC_CLOSE && !CloseBoxEnabled()) return;
    TFrameWindow::EvSysCommand(cmd, p);
}
