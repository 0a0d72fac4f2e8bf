/*
 * Turns a dialog template into a window with controls and handles its keyboard use. Create takes
 * font, caption and size from the template, places the dialog, has BuildControls fill in the
 * children and then creates the window. Keys reach PreProcessKey, which moves the focus or clicks
 * buttons, and OK or Cancel commands end the dialog through EvCommand. Without a template Create
 * fails, and Execute then answers -1.
 */
#include "platform/Dialog.h"

#include <algorithm>
#include <cstdlib>

#include "platform/Button.h"
#include "platform/MessageBox.h"
#include "platform/FrameWindow.h"
#include "platform/MenuTracker.h"
#include "platform/ScrollBar.h"
#include "platform/Static.h"
#include "platform/TabControl.h"
#include "platform/WindowManager.h"

// Multiplies in 64 bits so the product cannot overflow, then rounds halves away from zero: 7 * 6 /
// 4 gives 11 and -7 * 6 / 4 gives -11. A zero denominator answers -1.
int MulDiv(int number, int numerator, int denominator) {
    if (denominator == 0) return -1;
    const long long p = static_cast<long long>(number) * numerator;
    const long long half = std::llabs(denominator) / 2;
    const long long q = (p >= 0) == (denominator > 0) ? (std::llabs(p) + half) / std::llabs(denominator)
                                                       : -((std::llabs(p) + half) / std::llabs(denominator));
    return static_cast<int>(q);
}

// A dialog unit is a quarter of this width and an eighth of this height. For a font 12 pixels high
// the base is 6 by 12, so 10 units are 15 pixels either way. A size of 0 or less counts as 9
// points.
TPoint TDialog::BaseUnits(int points) {
    const int h = TFont::PointsToPixels(points > 0 ? points : 9);
    return {h / 2, h};
}

int TDialog::DluToPixelsX(int x, int points) { return MulDiv(x, BaseUnits(points).x, 4); }
int TDialog::DluToPixelsY(int y, int points) { return MulDiv(y, BaseUnits(points).y, 8); }

TDialog::TDialog(TWindow* parent, int resId) : TWindow(parent, nullptr), resId_(resId), font_("", 12) {
    Attr.Style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
    Attr.X = Attr.Y = CW_USEDEFAULT;
    SetBkgndColor(RGB(192, 192, 192));
    if (const TDialogTemplate* t = Template()) font_ = TFont(t->face.c_str(), TFont::PointsToPixels(t->pointSize));
}

const TDialogTemplate* TDialog::Template() const { return platform::Resources::Get().Dialog(resId_); }

// Tells a dialog that serves as a frame's client area from one that pops up by itself; this
// decides its style and place, and whether Escape cancels it.
bool TDialog::IsFrameClient() const {
    auto* frame = dynamic_cast<TFrameWindow*>(GetParent());
    return frame && frame->ClientWnd == this;
}

// The size of the client area, without caption or borders, which Create adds for a popup.
TSize TDialog::PreferredSize() {
    const TDialogTemplate* t = Template();
    if (!t) return {Attr.W, Attr.H};
    return {DluToPixelsX(t->cx, t->pointSize), DluToPixelsY(t->cy, t->pointSize)};
}

void TDialog::BuildControls(const TDialogTemplate& t) {
    for (const TDialogControl& c : t.controls) {
        // A control the program already made under this id is kept and takes its place from the
        // template; only missing ones are created here.
        TWindow* w = ChildWithId(c.id);
        if (!w) {
            switch (c.kind) {
                case TDialogControl::PushButton:
                case TDialogControl::DefPushButton: w = new TButton(this, c.id); break;
                case TDialogControl::LText:
                case TDialogControl::CText:
                case TDialogControl::RText: w = new TStatic(this, c.id); break;
                case TDialogControl::HScrollBar:
                case TDialogControl::VScrollBar: w = new TScrollBar(this, c.id); break;
                case TDialogControl::TabControl: w = new TTabControl(this, c.id); break;
            }
        }
        w->Attr.X = DluToPixelsX(c.x, t.pointSize);
        w->Attr.Y = DluToPixelsY(c.y, t.pointSize);
        w->Attr.W = DluToPixelsX(c.cx, t.pointSize);
        w->Attr.H = DluToPixelsY(c.cy, t.pointSize);
        // A caption set by the program wins over the template's text.
        if (w->Caption().empty() && !c.text.empty()) w->SetCaption(c.text.c_str());
        if (!c.visible) w->Attr.Style &= ~WS_VISIBLE;
        if (!c.enabled) w->Attr.Style |= WS_DISABLED;
        if (c.kind == TDialogControl::CText) w->Attr.Style |= SS_CENTER;
        if (c.kind == TDialogControl::RText) w->Attr.Style |= SS_RIGHT;
        if (auto* b = dynamic_cast<TButton*>(w); b && c.kind == TDialogControl::DefPushButton) b->SetDefault(true);
        if (auto* sb = dynamic_cast<TScrollBar*>(w)) sb->SetHorizontal(c.kind == TDialogControl::HScrollBar);
    }
    // Tab controls lie under the other controls.
    auto& kids = const_cast<std::vector<TWindow*>&>(Children());
    // The partition is stable because focus movement follows the order of the children: OK, tab
    // control, text becomes tab control, OK, text. Only the order changes; no child is added or
    // removed.
    std::stable_partition(kids.begin(), kids.end(), [](TWindow* w) { return dynamic_cast<TTabControl*>(w) != nullptr; });
}

bool TDialog::Create() {
    if (IsWindow()) return true;
    const TDialogTemplate* t = Template();
    if (!t) return false;
    font_ = TFont(t->face.c_str(), TFont::PointsToPixels(t->pointSize));
    if (Caption().empty()) SetCaption(t->caption.c_str());
    const TSize client = PreferredSize();
    if (IsFrameClient()) {
        Attr.Style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
        Attr.X = Attr.Y = 0;
        Attr.W = client.cx;
        Attr.H = client.cy;
    } else {
        // The dialog-only bits are removed before the rest serves as a window style, and the modal
        // frame is carried over as an extended style. Both must be settled before
        // AdjustWindowRectEx works out the border.
        Attr.Style = (t->style & ~(DS_MODALFRAME | DS_CENTER | DS_SETFONT | WS_CHILD)) | WS_POPUP | WS_VISIBLE;
        if (t->style & DS_MODALFRAME) Attr.ExStyle |= WS_EX_DLGMODALFRAME;
        TRect r{0, 0, client.cx, client.cy};
        AdjustWindowRectEx(r, Attr.Style, false, Attr.ExStyle);
        Attr.W = r.Width();
        Attr.H = r.Height();
        TWindow* owner = GetParent() ? GetParent()->TopLevel() : nullptr;
        // The dialog is centred when asked for, when the template's position is 0, 0, or when it
        // has no owner. An owner without a window yet is replaced by the desktop.
        if ((t->style & DS_CENTER) || (t->x == 0 && t->y == 0) || !owner) {
            const TRect o = owner && owner->IsWindow() ? owner->GetWindowRect() : TRect{0, 0, platform::kDesktopWidth, platform::kDesktopHeight};
            // With the owner at 100 and 600 wide, a dialog 200 wide starts at 100 + 300 - 100 =
            // 300.
            Attr.X = o.left + o.Width() / 2 - Attr.W / 2;
            Attr.Y = o.top + o.Height() / 2 - Attr.H / 2;
        } else {
            const TPoint o = owner->ClientOriginOnScreen();
            Attr.X = o.x + DluToPixelsX(t->x, t->pointSize);
            Attr.Y = o.y + DluToPixelsY(t->y, t->pointSize);
        }
    }
    // The controls come before the window's creation, so their places, captions and styles are
    // already set by then.
    BuildControls(*t);
    return TWindow::Create();
}

int TDialog::Execute() {
    if (!IsWindow() && !Create()) return -1;
    return TWindow::Execute();
}

void TDialog::CmOk() { CloseWindow(IDOK); }
void TDialog::CmCancel() { EndDialog(IDCANCEL); }

// Handles clicks on OK and Cancel; false means the command was not used here.
bool TDialog::EvCommand(uint id, int notify, TWindow*) {
    if (notify != BN_CLICKED) return false;
    if (id == IDOK) {
        CmOk();
        return true;
    }
    if (id == IDCANCEL) {
        CmCancel();
        return true;
    }
    return false;
}

void TDialog::EvClose() { CmCancel(); }

TButton* TDialog::DefaultButton() const {
    for (TWindow* w : Children())
        if (auto* b = dynamic_cast<TButton*>(w); b && b->IsDefault()) return b;
    return nullptr;
}

// Tab controls stand first among the children, so the first pass has to skip them or they would
// take the focus from the real fields. They are accepted in the second pass, and the dialog itself
// is the last resort.
TWindow* TDialog::FocusTarget() {
    if (TButton* b = DefaultButton(); b && b->IsWindowVisible() && b->IsWindowEnabled()) return b;
    for (TWindow* w : Children())
        if (w->WantsTabFocus() && w->IsWindowVisible() && w->IsWindowEnabled() && !dynamic_cast<TTabControl*>(w)) return w;
    for (TWindow* w : Children())
        if (w->WantsTabFocus() && w->IsWindowVisible() && w->IsWindowEnabled()) return w;
    return this;
}

void TDialog::MoveFocus(bool backwards) {
    std::vector<TWindow*> stops;
    for (TWindow* w : Children())
        if (w->WantsTabFocus() && w->IsWindowVisible() && w->IsWindowEnabled()) stops.push_back(w);
    if (stops.empty()) return;
    auto it = std::find(stops.begin(), stops.end(), GetFocus());
    size_t i = it == stops.end() ? 0 : static_cast<size_t>(it - stops.begin());
    // Adding the size first keeps the unsigned index from going below zero: with 3 stops, going
    // back from 0 gives 2. When the focus is on no stop, either direction starts at the first one.
    if (it != stops.end()) i = backwards ? (i + stops.size() - 1) % stops.size() : (i + 1) % stops.size();
    stops[i]->SetFocus();
}

// Answers the first visible match even if it is disabled; the caller checks that before clicking.
TButton* TDialog::ButtonWithMnemonic(uint vk) const {
    for (TWindow* w : Children())
        if (auto* b = dynamic_cast<TButton*>(w); b && b->IsWindowVisible() && platform::MenuTracker::Mnemonic(b->Caption()) == vk)
            return b;
    return nullptr;
}

// True means the key is used up, false passes it on. Return is used up even when no button can be
// clicked, and Space whenever one of this dialog's buttons has the focus.
bool TDialog::PreProcessKey(uint key) {
    TWindow* focus = GetFocus();
    auto* focusedButton = dynamic_cast<TButton*>(focus);
    // A focused button that belongs to another window, such as a nested dialog, must not be
    // clicked from here.
    if (focusedButton && focusedButton->GetParent() != this) focusedButton = nullptr;
    switch (key) {
        case VK_TAB:
            MoveFocus(GetKeyState(VK_SHIFT) < 0);
            return true;
        case VK_RETURN: {
            // The focused button, else the default one, else the OK button if there is one.
            TButton* b = focusedButton;
            if (!b) b = DefaultButton();
            if (!b) b = dynamic_cast<TButton*>(ChildWithId(IDOK));
            if (b && b->IsWindowVisible() && b->IsWindowEnabled()) b->Click();
            return true;
        }
        case VK_SPACE:
            if (focusedButton && focusedButton->IsWindowEnabled()) focusedButton->Click();
            return focusedButton != nullptr;
        case VK_ESCAPE: {
            if (IsFrameClient()) return false;
            auto* cancel = dynamic_cast<TButton*>(ChildWithId(IDCANCEL));
            // A disabled Cancel button blocks Escape, while a dialog with no such button can still
            // be cancelled.
            if (cancel && !cancel->IsWindowEnabled()) return true;
            EvCommand(IDCANCEL, BN_CLICKED, cancel);
            return true;
        }
        default:
            break;
    }
    // The key codes of letters and digits equal their upper-case characters, so they can be
    // compared with the mnemonic directly. Ctrl combinations are passed on.
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) {
        if (GetKeyState(VK_CONTROL) < 0) return false;
        if (TButton* b = ButtonWithMnemonic(key); b && b->IsWindowEnabled()) {
            b->Click();
            return true;
        }
    }
    return false;
}
