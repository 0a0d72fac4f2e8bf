/*
 * Keeps one client window fitted to the inside of a frame and lets the two share their fate.
 * SetClientWindow adopts the client, Create may derive the frame's size from it, and SetupWindow
 * and EvSize run LayoutClient to fit it again. Focus and palette queries are passed on to the
 * client once it is a window. When the client is destroyed the frame shuts down, and when it is
 * deleted the pointer to it is cleared.
 */
#include "platform/FrameWindow.h"

#include <algorithm>

#include "platform/Chrome.h"
#include "platform/MenuTracker.h"
#include "platform/WindowManager.h"

namespace chrome = platform::chrome;

TFrameWindow::TFrameWindow(TWindow* parent, const char* title, TWindow* clientWnd, bool shrinkToClient)
    : TWindow(parent, title), shrinkToClient_(shrinkToClient) {
    // A frame is a top-level window even when it has a parent (its owner).
    Attr.Style = WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN;
    Attr.X = Attr.Y = Attr.W = Attr.H = CW_USEDEFAULT;
    SetBkgndColor(RGB(192, 192, 192));
    if (clientWnd) SetClientWindow(clientWnd);
}

TWindow* TFrameWindow::SetClientWindow(TWindow* client) {
    TWindow* old = ClientWnd;
    ClientWnd = client;
    if (client) {
        if (client->GetParent() != this) {
            // Adopt it as a child.
            AdoptChild(client);
        }
        // A client gives up its own caption, border and popup style, since the frame supplies
        // these and the client has to sit inside it as a child.
        client->Attr.Style = (client->Attr.Style & ~(WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU)) | WS_CHILD;
        client->Attr.X = client->Attr.Y = 0;
        // The default-size marker is no usable extent for a child; 0 stands in until LayoutClient
        // sets the real size.
        if (client->Attr.W == CW_USEDEFAULT) client->Attr.W = 0;
        if (client->Attr.H == CW_USEDEFAULT) client->Attr.H = 0;
        // With the frame already created, the client must be created and fitted now. Otherwise
        // SetupWindow does the fitting later.
        if (IsWindow()) {
            if (!client->IsWindow()) client->Create();
            LayoutClient();
        }
    }
    return old;
}

bool TFrameWindow::AssignMenu(int menuResId) {
    const TMenu* m = platform::Resources::Get().Menu(menuResId);
    // The frame holds its own copy of the menu, so changes made through MenuBarItems stay with
    // this frame. An unknown id leaves an empty menu, hence no bar, and answers false.
    menu_ = m ? *m : TMenu{};
    if (IsWindow()) {
        MoveWindow(Attr.X, Attr.Y, Attr.W, Attr.H);
        // The height of the menu bar may have changed, so the client is fitted again.
        LayoutClient();
        Invalidate(true);
    }
    return m != nullptr;
}

void TFrameWindow::SetIconSm(int iconResId) {
    iconSm_ = iconResId;
    if (IsWindow()) {
        ncDirty_ = true;
        platform::WindowManager::Get().ScreenChanged(GetWindowRect());
    }
}

// An unknown id leaves the earlier table in force.
void TFrameWindow::SetAcceleratorTable(int resId) {
    if (const auto* t = platform::Resources::Get().Accelerators(resId)) {
        accelerators_ = *t;
        hasAccelerators_ = true;
    }
}

const std::vector<TAccelerator>* TFrameWindow::Accelerators() const {
    return hasAccelerators_ ? &accelerators_ : nullptr;
}

int TFrameWindow::MenuBarHeight() const { return menu_.items.empty() ? 0 : chrome::kMenuBarHeight; }

bool TFrameWindow::Create() {
    if (shrinkToClient_ && ClientWnd) {
        // The client's own size decides the frame's.
        const TSize cs = ClientWnd->PreferredSize();
        // A client without a definite size leaves the frame's own width and height untouched.
        if (cs.cx > 0 && cs.cy > 0 && cs.cx != CW_USEDEFAULT && cs.cy != CW_USEDEFAULT) {
            TRect r{0, 0, cs.cx, cs.cy};
            // Grows the client's size to the outer size, counting the menu bar, so this has to run
            // before the base class creates the window.
            AdjustWindowRectEx(r, Attr.Style, MenuBarHeight() > 0, Attr.ExStyle);
            Attr.W = r.Width();
            Attr.H = r.Height();
        }
    }
    return TWindow::Create();
}

void TFrameWindow::SetupWindow() {
    TWindow::SetupWindow();
    // Comes after the base setup because LayoutClient does nothing while the client is not yet a
    // window.
    LayoutClient();
}

void TFrameWindow::LayoutClient() {
    if (!ClientWnd || !ClientWnd->IsWindow()) return;
    const TRect c = GetClientRect();
    ClientWnd->MoveWindow(0, 0, c.Width(), c.Height(), true);
}

void TFrameWindow::EvSize(uint sizeType, const TSize& size) {
    TWindow::EvSize(sizeType, size);
    LayoutClient();
}

bool TFrameWindow::EvQueryNewPalette() { return ClientWnd && ClientWnd->IsWindow() ? ClientWnd->EvQueryNewPalette() : false; }

void TFrameWindow::EvPaletteChanged(TWindow*) {}

bool TFrameWindow::EvCommand(uint id, int, TWindow*) {
    if (id == CM_EXIT) {
        // Posted rather than carried out here, so the frame is not closed in the middle of
        // handling the command.
        PostMessage(WM_CLOSE);
        return true;
    }
    return false;
}

TWindow* TFrameWindow::FocusTarget() {
    return ClientWnd && ClientWnd->IsWindow() ? ClientWnd->FocusTarget() : this;
}

void TFrameWindow::ChildDestroyed(TWindow* child) {
    // The IsWindow test keeps a frame that is no longer a window from being shut down again.
    if (child == ClientWnd && IsWindow()) ShutDownWindow(0);
}

void TFrameWindow::ChildDeleted(TWindow* child) {
    if (child == ClientWnd) ClientWnd = nullptr;
}

void TFrameWindow::PaintMenuBar(platform::Surface32& s, const TRect& bar, const TRect& clip) {
    s.Fill(bar.Intersect(clip), chrome::kFace);
    s.Fill(TRect{bar.left, bar.bottom - 1, bar.right, bar.bottom}.Intersect(clip), chrome::kFace);
    // The rectangles match the menu items by index.
    const auto rects = platform::MenuTracker::BarLayout(menu_.items, bar);
    const int hi = platform::WindowManager::Get().Menus().BarHighlight(this);
    for (size_t i = 0; i < menu_.items.size(); ++i) {
        const TRect r = rects[i];
        const std::string& t = menu_.items[i].text;
        const int ty = r.top + (r.Height() - chrome::kUiFontHeight) / 2;
        // Highlighting is tested first, so a highlighted item is drawn as such even in a disabled
        // frame.
        if (static_cast<int>(i) == hi) {
            s.Fill(r.Intersect(clip), chrome::kHighlight);
            chrome::MnemonicText(s, clip, r.left + 7, ty, t.data(), static_cast<int>(t.size()), chrome::kHighlightText);
        } else if (!IsWindowEnabled()) {
            chrome::GrayText(s, clip, r.left + 7, ty, t.data(), static_cast<int>(t.size()));
        } else {
            chrome::MnemonicText(s, clip, r.left + 7, ty, t.data(), static_cast<int>(t.size()), chrome::kDark);
        }
    }
}
