/*
 * Carries windows through creation, layout, repaint requests, default event handling and
 * destruction. A window object exists before Create and after DestroyNow; while it is not created,
 * changes mostly just land in Attr, and once created they also mark areas for painting and inform
 * the window manager. Top-level windows own a pixel surface, children do not. Handlers run through
 * the manager and may delete windows, so the code notes a serial first and looks it up afterwards
 * before it touches members again.
 */
#include "platform/Window.h"

#include <algorithm>
#include <cstring>

#include "platform/Application.h"
#include "platform/Chrome.h"
#include "platform/CommandEnabler.h"
#include "platform/DC.h"
#include "platform/Dib.h"
#include "platform/FrameWindow.h"
#include "platform/MenuTracker.h"
#include "platform/Palette.h"
#include "platform/Resources.h"
#include "platform/Scroller.h"
#include "platform/TextObserver.h"
#include "platform/WindowManager.h"

using platform::WindowManager;
namespace chrome = platform::chrome;

namespace {
// Limits a window's surface to 4096 by 4096 pixels.
constexpr int kMaxSize = 4096;
constexpr int kMaxCoord = 16384;
int ClampSize(int v) { return std::clamp(v, 0, kMaxSize); }
int ClampCoord(int v) { return std::clamp(v, -kMaxCoord, kMaxCoord); }
// Counts the windows placed by default; it is shared by all windows.
int cascade = 0;
// Geometry of a window not created yet may still hold CW_USEDEFAULT.
int UnsetAsZero(int v) { return v == CW_USEDEFAULT ? 0 : v; }
}  // namespace

// Only records the window with the manager and its parent; nothing is shown until Create. The
// parent's list owns the child, as the parent's destructor deletes what is in it.
TWindow::TWindow(TWindow* parent, const char* title) : parent_(parent), caption_(title ? title : "") {
    serial_ = WindowManager::Get().Register(this);
    if (parent) {
        Attr.Style = WS_CHILD | WS_VISIBLE;
        parent->children_.push_back(this);
    } else {
        Attr.Style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
        Attr.X = Attr.Y = Attr.W = Attr.H = CW_USEDEFAULT;
    }
}

// Derived parts are already gone here, so virtual calls made from this destructor reach TWindow's
// own versions. A class that relies on its CleanupWindow must be destroyed through Destroy before
// it is deleted.
TWindow::~TWindow() {
    if (created_) DestroyNow(0);
    while (!children_.empty()) delete children_.back();
    delete Scroller;
    Scroller = nullptr;
    delete realised_;
    if (parent_) {
        auto& c = parent_->children_;
        // Leaving the parent's list is also what ends the parent's loop that deletes its last
        // child until none is left.
        c.erase(std::remove(c.begin(), c.end(), this), c.end());
        parent_->ChildDeleted(this);
    }
    if (TApplication* app = TApplication::Current(); app && app->MainWindow == this) app->MainWindow = nullptr;
    // Comes last because DestroyNow above finds this window by its serial.
    WindowManager::Get().Unregister(this);
}

TApplication* TWindow::GetApplication() const { return TApplication::Current(); }

// Stops at the first window that is not a child; a child without a parent is its own top.
TWindow* TWindow::TopLevel() {
    TWindow* w = this;
    while (w->IsChild() && w->parent_) w = w->parent_;
    return w;
}

// Looks at direct children only; with duplicate ids the one added first wins.
TWindow* TWindow::ChildWithId(int id) const {
    for (TWindow* c : children_)
        if (c->Attr.Id == id) return c;
    return nullptr;
}

// Settles the geometry, marks the window created, then runs SetupWindow and EvSize and at last
// brings the window up. Answers true at once if it is already created, and false if a child's
// parent is not created or a handler did away with the window on the way.
bool TWindow::Create() {
    if (created_) return true;
    if (IsChild() && (!parent_ || !parent_->created_)) return false;
    WindowManager& wm = WindowManager::Get();
    if (!IsChild()) {
        const bool mainWindow = GetApplication() && GetApplication()->MainWindow == this;
        // One unset dimension replaces both, so a given width is lost if the height is left to
        // default.
        if (Attr.W == CW_USEDEFAULT || Attr.H == CW_USEDEFAULT) {
            Attr.W = mainWindow ? platform::kDesktopWidth : 640;
            Attr.H = mainWindow ? platform::kDesktopHeight : 480;
        }
        if (Attr.X == CW_USEDEFAULT || Attr.Y == CW_USEDEFAULT) {
            if (mainWindow) {
                Attr.X = Attr.Y = 0;
            } else {
                // Default positions step down the diagonal from 24 to 192 and then begin at 24
                // again.
                Attr.X = Attr.Y = 24 + 24 * (cascade++ % 8);
            }
        }
    } else {
        if (Attr.X == CW_USEDEFAULT) Attr.X = 0;
        if (Attr.Y == CW_USEDEFAULT) Attr.Y = 0;
        if (Attr.W == CW_USEDEFAULT) Attr.W = 0;
        if (Attr.H == CW_USEDEFAULT) Attr.H = 0;
    }
    Attr.X = ClampCoord(Attr.X);
    Attr.Y = ClampCoord(Attr.Y);
    Attr.W = ClampSize(Attr.W);
    Attr.H = ClampSize(Attr.H);
    // Must be set before SetupWindow, since a child's Create refuses a parent that is not created.
    created_ = true;
    // Set before the client area is measured below, because a shown bar takes space from it.
    hbar_ = {0, 100, 0, (Attr.Style & WS_HSCROLL) != 0};
    vbar_ = {0, 100, 0, (Attr.Style & WS_VSCROLL) != 0};
    if (!IsChild()) {
        surface_ = std::make_unique<platform::Surface32>(Attr.W, Attr.H, chrome::kFace);
        wm.AddTopLevel(this);
    }
    ncDirty_ = true;
    invalid_ = GetClientRect();
    erase_ = true;
    const uint64_t me = serial_;
    WindowManager::Get().RunHandler(this, [&] { SetupWindow(); });
    // The lookup has to come first: created_ may be read only once the object is known to be
    // alive.
    if (wm.Find(me) != this || !created_) return false;
    const TRect c = GetClientRect();
    wm.RunHandler(this, [&] { EvSize(SIZE_RESTORED, c.Size()); });
    if (wm.Find(me) != this) return false;
    if (IsChild()) {
        if (parent_) parent_->InvalidateRect(TRect{Attr.X, Attr.Y, Attr.X + Attr.W, Attr.Y + Attr.H}, true);
    } else if (Attr.Style & WS_VISIBLE) {
        wm.Raise(this);
        // A window outside the modal scope is raised but not activated.
        if (wm.InModalScope(this)) wm.Activate(this);
    }
    wm.ScreenChanged(GetWindowRect());
    return true;
}

void TWindow::SetupWindow() {
    // Create the children that are not created yet, in order.
    std::vector<uint64_t> serials;
    // Creating one child may delete another, so the loop keeps serials; a pointer could dangle.
    // Children added meanwhile are not in this list.
    for (TWindow* c : children_) serials.push_back(c->serial_);
    for (uint64_t s : serials) {
        TWindow* c = WindowManager::Get().Find(s);
        if (c && !c->created_ && c->IsChild()) c->Create();
    }
}

void TWindow::CleanupWindow() {}

void TWindow::Destroy(int retVal) {
    if (!created_ || destroying_) return;
    DestroyNow(retVal);
}

// Children are destroyed first, then the handlers run while the window still counts as created,
// then its timers, menus, capture, focus and surface are given up. The object itself stays, and
// Create accepts it again.
void TWindow::DestroyNow(int retVal) {
    WindowManager& wm = WindowManager::Get();
    // While this is set, a Destroy call from a handler returns at once, and children going down do
    // not report to this window through ChildDestroyed.
    destroying_ = true;
    const TRect screen = GetWindowRect();
    std::vector<uint64_t> serials;
    for (TWindow* c : children_) serials.push_back(c->serial_);
    for (uint64_t s : serials)
        if (TWindow* c = wm.Find(s); c && c->created_) c->DestroyNow(0);
    const uint64_t me = serial_;
    wm.RunHandler(this, [&] {
        CleanupWindow();
        EvDestroy();
    });
    // A handler may have deleted the window; its members must not be touched then.
    if (wm.Find(me) != this) return;
    wm.Timers().KillAll(serial_);
    wm.Menus().Forget(this);
    // Ends a modal run that is still waiting for this window; a result already set is kept.
    if (modal_ && !modalDone_) {
        modalDone_ = true;
        modalResult_ = retVal;
    }
    if (wm.Capture() == this) wm.SetCapture(nullptr);
    if (wm.Focus() == this) wm.SetFocus(nullptr);
    const bool wasTop = !IsChild();
    // Noted before the window leaves the manager; the next window is activated only after this
    // one's state is cleared.
    const bool wasActive = wm.Active() == this;
    if (wasTop) wm.RemoveTopLevel(this);
    surface_.reset();
    created_ = false;
    destroying_ = false;
    invalid_ = {};
    if (platform::TextObserver* texts = platform::GetTextObserver()) texts->Erased(serial_, {});
    // The parent has to paint the place the child covered.
    if (IsChild() && parent_ && parent_->created_) {
        parent_->InvalidateRect(TRect{Attr.X, Attr.Y, Attr.X + Attr.W, Attr.Y + Attr.H}, true);
    }
    wm.ScreenChanged(screen);
    if (wasActive) wm.ActivateNext(this);
    // A frame whose client is destroyed closes too.
    if (IsChild() && parent_ && parent_->created_ && !parent_->destroying_) parent_->ChildDestroyed(this);
}

// Creates the window if needed, runs it modally and destroys it afterwards, unless a handler has
// already done so. Answers -1 if it cannot be created.
int TWindow::Execute() {
    WindowManager& wm = WindowManager::Get();
    if (!created_ && !Create()) return -1;
    const uint64_t me = serial_;
    const int result = wm.RunModal(this);
    if (TWindow* w = wm.Find(me); w && w->created_) w->DestroyNow(result);
    return result;
}

void TWindow::EndModal(int result) { WindowManager::Get().EndModal(this, result); }

// Asks the children in order and stops at the first refusal. Overrides that still want the
// children asked must call this version.
bool TWindow::CanClose() {
    // A child's answer may delete its siblings (a client that closes the palettes).
    std::vector<uint64_t> serials;
    for (TWindow* c : children_) serials.push_back(c->serial_);
    for (uint64_t s : serials) {
        TWindow* c = WindowManager::Get().Find(s);
        if (c && c->created_ && !c->CanClose()) return false;
    }
    return true;
}

void TWindow::CloseWindow(int retVal) {
    if (CanClose()) ShutDownWindow(retVal);
}

// Closes without asking; CloseWindow is the one that asks first. A modal window just ends its run,
// and Execute destroys it once RunModal returns. Another window is hidden and then given to the
// manager's Condemn.
void TWindow::ShutDownWindow(int retVal) {
    WindowManager& wm = WindowManager::Get();
    if (modal_) {
        EndModal(retVal);  // a run that already ended keeps its result
        return;
    }
    modalResult_ = retVal;
    if (created_ && (Attr.Style & WS_VISIBLE)) ShowWindow(SW_HIDE);
    wm.Condemn(this);
}

void TWindow::ChildDestroyed(TWindow*) {}

void TWindow::AdoptChild(TWindow* child) {
    // Adopting a child it already has changes nothing, so the child is not listed twice.
    if (!child || child->parent_ == this) return;
    if (child->parent_) {
        auto& c = child->parent_->children_;
        c.erase(std::remove(c.begin(), c.end(), child), c.end());
    }
    // Ownership moves along with the pointer: from now on this window's destructor deletes the
    // child. Its Attr position stays the same number but counts from the new parent's client.
    child->parent_ = this;
    children_.push_back(child);
}

// --- geometry -------------------------------------------------------------------------

TRect TWindow::ClientInWindow() const {
    // Gives the client area relative to the window's own corner. With a frame of 4, a caption of
    // 19 and no menu, a 300 by 200 window has its client from (4, 23) to (296, 196); shown scroll
    // bars then cut into the right and bottom.
    const int f = chrome::FrameThickness(Attr.Style, Attr.ExStyle);
    const int c = chrome::CaptionHeight(Attr.Style, Attr.ExStyle);
    const int m = MenuBarHeight();
    TRect r{f, f + c + m, UnsetAsZero(Attr.W) - f, UnsetAsZero(Attr.H) - f};
    if (vbar_.shown) r.right -= chrome::kScrollBarSize;
    if (hbar_.shown) r.bottom -= chrome::kScrollBarSize;
    // A window smaller than its borders gets an empty client, not an inverted one.
    if (r.right < r.left) r.right = r.left;
    if (r.bottom < r.top) r.bottom = r.top;
    return r;
}

TRect TWindow::GetClientRect() const {
    const TRect r = ClientInWindow();
    return {0, 0, r.Width(), r.Height()};
}

TPoint TWindow::ClientOriginOnScreen() const {
    const TRect wr = GetWindowRect();
    const TRect c = ClientInWindow();
    return {wr.left + c.left, wr.top + c.top};
}

// A child's position counts from its parent's client, so this and ClientOriginOnScreen call each
// other up to the top-level window.
TRect TWindow::GetWindowRect() const {
    const int x = UnsetAsZero(Attr.X), y = UnsetAsZero(Attr.Y), w = UnsetAsZero(Attr.W), h = UnsetAsZero(Attr.H);
    if (IsChild() && parent_) {
        const TPoint o = parent_->ClientOriginOnScreen();
        return {o.x + x, o.y + y, o.x + x + w, o.y + y + h};
    }
    return {x, y, x + w, y + h};
}

void TWindow::ClientToScreen(TPoint& p) const {
    const TPoint o = ClientOriginOnScreen();
    p = {p.x + o.x, p.y + o.y};
}

void TWindow::ScreenToClient(TPoint& p) const {
    const TPoint o = ClientOriginOnScreen();
    p = {p.x - o.x, p.y - o.y};
}

TRect TWindow::CaptionRect() const {
    const int f = chrome::FrameThickness(Attr.Style, Attr.ExStyle);
    const int c = chrome::CaptionHeight(Attr.Style, Attr.ExStyle);
    if (c == 0) return {};
    // The last caption row is left out; PaintNonClient fills it with the face colour as a
    // separating line.
    return {f, f, Attr.W - f, f + c - 1};
}

TRect TWindow::CloseBoxRect() const {
    if (!(Attr.Style & WS_SYSMENU)) return {};
    const TRect cap = CaptionRect();
    if (cap.IsEmpty()) return {};
    // A caption rectangle 18 high gives a box 14 high and 16 wide, 2 pixels from the right edge.
    const int h = cap.Height() - 4;
    const int w = h + 2;
    return {cap.right - 2 - w, cap.top + 2, cap.right - 2, cap.top + 2 + h};
}

TRect TWindow::MenuBarRect() const {
    const int m = MenuBarHeight();
    if (m == 0) return {};
    const int f = chrome::FrameThickness(Attr.Style, Attr.ExStyle);
    const int c = chrome::CaptionHeight(Attr.Style, Attr.ExStyle);
    return {f, f + c, Attr.W - f, f + c + m};
}

TRect TWindow::ScrollBarRect(int bar) const {
    const TRect c = ClientInWindow();
    // The bars lie just outside the client. The corner where they meet belongs to neither, and
    // PaintNonClient fills it.
    if (bar == SB_VERT) return vbar_.shown ? TRect{c.right, c.top, c.right + chrome::kScrollBarSize, c.bottom} : TRect{};
    return hbar_.shown ? TRect{c.left, c.bottom, c.right, c.bottom + chrome::kScrollBarSize} : TRect{};
}

// Clamps and stores the geometry, repaints what the change uncovers or covers, then sends EvMove
// and EvSize as needed. Before creation it only stores.
void TWindow::MoveWindow(int x, int y, int w, int h, bool) {
    x = ClampCoord(x);
    y = ClampCoord(y);
    w = ClampSize(w);
    h = ClampSize(h);
    if (!created_) {
        Attr.X = x, Attr.Y = y, Attr.W = w, Attr.H = h;
        return;
    }
    WindowManager& wm = WindowManager::Get();
    // The old rectangles must be taken before Attr changes, or the place the window leaves would
    // not be painted again.
    const TRect oldScreen = GetWindowRect();
    const TRect oldInParent{Attr.X, Attr.Y, Attr.X + Attr.W, Attr.Y + Attr.H};
    const TSize oldClient = GetClientRect().Size();
    const bool moved = x != Attr.X || y != Attr.Y;
    const bool sized = w != Attr.W || h != Attr.H;
    Attr.X = x, Attr.Y = y, Attr.W = w, Attr.H = h;
    if (!moved && !sized) return;
    if (sized) {
        // Resizing wipes the surface, hence the full repaint of border and client.
        if (surface_) surface_->Resize(w, h, chrome::kFace);
        ncDirty_ = true;
        InvalidateRect(GetClientRect(), true);
    }
    if (IsChild()) {
        if (parent_) {
            parent_->InvalidateRect(oldInParent, true);
            parent_->InvalidateRect(TRect{x, y, x + w, y + h}, true);
        }
    }
    wm.ScreenChanged(oldScreen);
    wm.ScreenChanged(GetWindowRect());
    const uint64_t me = serial_;
    if (moved) {
        const TPoint tl = GetWindowRect().TopLeft();
        wm.RunHandler(this, [&] { EvMove(tl); });
        // EvMove may have deleted the window.
        if (!wm.Find(me)) return;
    }
    // A window too small to have a client can change size without its client changing; EvSize is
    // not sent then.
    if (sized && GetClientRect().Size() != oldClient) {
        const TSize cs = GetClientRect().Size();
        wm.RunHandler(this, [&] { EvSize(SIZE_RESTORED, cs); });
    }
}

bool TWindow::SetWindowPos(TWindow* after, int x, int y, int w, int h, uint flags) {
    if (after == HWND_TOPMOST) Attr.ExStyle |= WS_EX_TOPMOST;
    if (after == HWND_NOTOPMOST) Attr.ExStyle &= ~WS_EX_TOPMOST;
    int nx = Attr.X, ny = Attr.Y;
    // With SWP_NOMOVE or SWP_NOSIZE the current values go back into MoveWindow, which then sees no
    // change in them.
    if (!(flags & SWP_NOMOVE)) nx = x, ny = y;
    int nw = Attr.W, nh = Attr.H;
    if (!(flags & SWP_NOSIZE)) nw = w, nh = h;
    const uint64_t me = serial_;
    MoveWindow(nx, ny, nw, nh, !(flags & SWP_NOREDRAW));
    if (WindowManager::Get().Find(me) != this) return false;
    if (flags & SWP_HIDEWINDOW) ShowWindow(SW_HIDE);
    if (flags & SWP_SHOWWINDOW) ShowWindow((flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    // Any other value of after has no effect on this step.
    if (created_ && !IsChild() && !(flags & SWP_NOZORDER) && (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST))
        WindowManager::Get().Raise(this);
    return true;
}

// --- state ----------------------------------------------------------------------------

bool TWindow::ShowWindow(int cmd) {
    // The result is the earlier visibility, not success.
    const bool was = (Attr.Style & WS_VISIBLE) != 0;
    WindowManager& wm = WindowManager::Get();
    if (cmd == SW_HIDE) {
        if (!was) return false;
        Attr.Style &= ~WS_VISIBLE;
        if (!created_) return true;
        if (IsChild()) {
            if (parent_) parent_->InvalidateRect(TRect{Attr.X, Attr.Y, Attr.X + Attr.W, Attr.Y + Attr.H}, true);
        }
        TWindow* f = wm.Focus();
        // Walks up from the focused window, so hiding a parent also takes the focus from a control
        // inside it.
        for (TWindow* p = f; p; p = p->parent_)
            if (p == this) {
                wm.SetFocus(nullptr);
                break;
            }
        if (!IsChild() && wm.Active() == this) wm.ActivateNext(this);
        wm.ScreenChanged(GetWindowRect());
        return true;
    }
    Attr.Style |= WS_VISIBLE;
    // Before creation just the style bit changes; Create reads it later.
    if (!created_) return was;
    if (!was) {
        ncDirty_ = true;
        InvalidateRect(GetClientRect(), true);
        if (IsChild() && parent_) parent_->InvalidateRect(TRect{Attr.X, Attr.Y, Attr.X + Attr.W, Attr.Y + Attr.H}, true);
        wm.ScreenChanged(GetWindowRect());
    }
    // Showing a window that is already visible still raises it, except with SW_SHOWNA.
    if (!IsChild() && cmd != SW_SHOWNA) {
        wm.Raise(this);
        if (wm.InModalScope(this)) wm.Activate(this);
    }
    return was;
}

bool TWindow::IsWindowVisible() const {
    // Each parent up to the top-level window must be created and visible too; the parent of a
    // top-level window does not count.
    for (const TWindow* w = this; w; w = w->IsChild() ? w->parent_ : nullptr) {
        if (!w->created_ || !(w->Attr.Style & WS_VISIBLE)) return false;
        if (!w->IsChild()) break;
    }
    return true;
}

bool TWindow::EnableWindow(bool enable) {
    const bool wasDisabled = (Attr.Style & WS_DISABLED) != 0;
    if (enable) Attr.Style &= ~WS_DISABLED;
    else Attr.Style |= WS_DISABLED;
    // True exactly when the state changes: a disabled window being enabled compares true with
    // false.
    if (wasDisabled != !enable && created_) {
        ncDirty_ = true;
        Invalidate(true);
        // A window disabled in the middle of a drag must not keep the mouse.
        if (!enable && WindowManager::Get().Capture() == this) WindowManager::Get().SetCapture(nullptr);
    }
    return wasDisabled;
}

bool TWindow::IsActive() const { return WindowManager::Get().Active() == this; }

void TWindow::SetCaption(const char* title) {
    caption_ = title ? title : "";
    if (!created_) return;
    ncDirty_ = true;
    // A child may show its caption as its content, as TStatic does, so its client is painted
    // again.
    if (IsChild()) Invalidate(true);
    WindowManager::Get().ScreenChanged(GetWindowRect());
    if (TApplication* app = GetApplication(); app && app->MainWindow == this) WindowManager::Get().SetTitle(caption_);
}

int TWindow::GetWindowText(char* buffer, int size) const {
    if (!buffer || size <= 0) return 0;
    // One byte is kept for the terminator: with size 4, Hello is copied as Hel and 3 is returned.
    const int n = std::min<int>(size - 1, static_cast<int>(caption_.size()));
    std::memcpy(buffer, caption_.data(), static_cast<size_t>(n));
    buffer[n] = 0;
    return n;
}

TWindow* TWindow::SetFocus() {
    WindowManager& wm = WindowManager::Get();
    TWindow* old = wm.Focus();
    wm.SetFocus(this);
    return old;
}

TWindow* TWindow::GetFocus() { return WindowManager::Get().Focus(); }
void TWindow::SetCapture() { WindowManager::Get().SetCapture(this); }
// Lets go of the mouse whichever window holds it.
void TWindow::ReleaseCapture() { WindowManager::Get().SetCapture(nullptr); }
TWindow* TWindow::GetCapture() { return WindowManager::Get().Capture(); }
void TWindow::SetCursor(int id) { cursor_ = id; }

void TWindow::SetBkgndColor(TColor color) {
    bkgnd_ = color;
    if (created_) Invalidate(true);
}

// --- painting -------------------------------------------------------------------------

void TWindow::Invalidate(bool erase) { InvalidateRect(GetClientRect(), erase); }

// Clips the area to the client and adds it to the single pending rectangle, then passes it on to
// the children it touches. Does nothing for a window not created or an area outside the client.
void TWindow::InvalidateRect(const TRect& rect, bool erase) {
    if (!created_) return;
    const TRect r = rect.Intersect(GetClientRect());
    if (r.IsEmpty()) return;
    invalid_ = invalid_.Union(r);
    // Once an erase is asked for, a later call without one does not cancel it.
    erase_ = erase_ || erase;
    // What the parent paints there covers the children: they paint again. The parent paints
    // the whole bounding rectangle, which may have grown beyond r.
    for (TWindow* c : children_) {
        if (!c->created_ || !c->IsChild()) continue;
        const TRect cr{c->Attr.X, c->Attr.Y, c->Attr.X + c->Attr.W, c->Attr.Y + c->Attr.H};
        const TRect part = cr.Intersect(invalid_);
        if (part.IsEmpty()) continue;
        // Set even if only the child's border is touched, since the call below drops what lies
        // outside its client.
        c->ncDirty_ = true;
        // Goes from this client to the child's: for a child at (50, 40) whose client begins at (2,
        // 2), the point (60, 50) becomes (8, 8).
        const TRect inChild = part.Offset(-cr.left - c->ClientInWindow().left, -cr.top - c->ClientInWindow().top);
        c->InvalidateRect(inChild, true);
    }
    WindowManager::Get().ScreenChanged({});  // a paint is due
}

void TWindow::UpdateWindow() { WindowManager::Get().PaintAll(); }

void TWindow::PostMessage(uint message, uint32_t wParam, int32_t lParam) {
    WindowManager::Get().Post(this, message, wParam, lParam);
}

bool TWindow::SetTimer(uint id, uint ms) { return WindowManager::Get().SetTimer(this, id, ms); }
bool TWindow::KillTimer(uint id) { return WindowManager::Get().KillTimer(this, id); }

// --- scroll bars ----------------------------------------------------------------------

void TWindow::UpdateScrollBarsShown() {
    // A bar with an empty range is hidden even if the style asks for it.
    const bool h = (Attr.Style & WS_HSCROLL) && hbar_.max > hbar_.min;
    const bool v = (Attr.Style & WS_VSCROLL) && vbar_.max > vbar_.min;
    if (h == hbar_.shown && v == vbar_.shown) return;
    const TSize before = GetClientRect().Size();
    hbar_.shown = h;
    vbar_.shown = v;
    if (!created_) return;
    ncDirty_ = true;
    Invalidate(true);
    WindowManager::Get().ScreenChanged(GetWindowRect());
    const TSize after = GetClientRect().Size();
    // An EvSize handler may set a range again, as the Scroller does, and so flip a bar back. The
    // depth limit stops two layouts from chasing each other without end.
    if (after != before && sizeDepth_ < 2) {
        ++sizeDepth_;
        const uint64_t me = serial_;
        WindowManager::Get().RunHandler(this, [&] { EvSize(SIZE_RESTORED, after); });
        // The count is lowered through the looked-up pointer, because the handler may have deleted
        // the window.
        if (TWindow* w = WindowManager::Get().Find(me)) --w->sizeDepth_;
    }
}

void TWindow::SetScrollRange(int bar, int minPos, int maxPos, bool) {
    TScrollBarState& s = bar == SB_VERT ? vbar_ : hbar_;
    s.min = minPos;
    // A maximum below the minimum is raised to it, as std::clamp needs ordered bounds.
    s.max = std::max(minPos, maxPos);
    s.pos = std::clamp(s.pos, s.min, s.max);
    ncDirty_ = true;
    if (created_) WindowManager::Get().ScreenChanged(GetWindowRect());
    // Comes last because it can run EvSize handlers, after which the window may be gone.
    UpdateScrollBarsShown();
}

void TWindow::GetScrollRange(int bar, int& minPos, int& maxPos) const {
    const TScrollBarState& s = bar == SB_VERT ? vbar_ : hbar_;
    minPos = s.min;
    maxPos = s.max;
}

int TWindow::SetScrollPos(int bar, int pos, bool) {
    TScrollBarState& s = bar == SB_VERT ? vbar_ : hbar_;
    const int old = s.pos;
    s.pos = std::clamp(pos, s.min, s.max);
    // A position that is unchanged after clamping causes no repaint.
    if (s.pos != old && created_) {
        ncDirty_ = true;
        WindowManager::Get().ScreenChanged(GetWindowRect());
    }
    return old;
}

int TWindow::GetScrollPos(int bar) const { return bar == SB_VERT ? vbar_.pos : hbar_.pos; }

// --- default handlers -----------------------------------------------------------------

void TWindow::Paint(TDC&, bool, TRect&) {}

bool TWindow::EvEraseBkgnd(TDC& dc) {
    // False tells the caller that nothing was erased.
    if (bkgnd_ == kNoErase) return false;
    dc.FillRect(dc.GetClipBox(), TBrush(bkgnd_));
    return true;
}

void TWindow::EvLButtonDown(uint, const TPoint&) {}
void TWindow::EvLButtonUp(uint, const TPoint&) {}
// By default the second click of a double click acts as another press, so fast clicking loses
// none.
void TWindow::EvLButtonDblClk(uint modKeys, const TPoint& p) { EvLButtonDown(modKeys, p); }
void TWindow::EvRButtonDown(uint, const TPoint&) {}
void TWindow::EvRButtonUp(uint, const TPoint&) {}
void TWindow::EvMouseMove(uint, const TPoint&) {}
void TWindow::EvKeyDown(uint, uint, uint) {}
void TWindow::EvKeyUp(uint, uint, uint) {}
void TWindow::EvChar(uint, uint, uint) {}
void TWindow::EvTimer(uint) {}
// Brings the scroller's pages and bars in line with the new client size. An override that does not
// call this must do it itself.
void TWindow::EvSize(uint, const TSize&) {
    if (Scroller) Scroller->SetSBarRange();
}
void TWindow::EvMove(const TPoint&) {}
void TWindow::EvActivate(uint, bool, TWindow*) {}
void TWindow::EvSetFocus(TWindow*) {}
void TWindow::EvKillFocus(TWindow*) {}
void TWindow::EvPaletteChanged(TWindow*) {}
bool TWindow::EvQueryNewPalette() { return false; }
bool TWindow::EvCommand(uint, int, TWindow*) { return false; }
void TWindow::EvCommandEnable(TCommandEnabler&) {}

void TWindow::EvSysCommand(uint cmd, const TPoint&) {
    // The low four bits are masked off before the comparison, so 0xF063 still matches SC_CLOSE,
    // 0xF060.
    if ((cmd & 0xFFF0) == SC_CLOSE) WindowManager::Get().RunHandler(this, [&] { EvClose(); });
}

void TWindow::EvGetMinMaxInfo(MINMAXINFO&) {}

void TWindow::EvHScroll(uint code, uint pos, TWindow* bar) {
    // A null bar means the window's own bar. A TScrollBar control passes itself, and its requests
    // do not move the Scroller.
    if (!bar && Scroller) Scroller->HScroll(code, static_cast<int>(pos));
}

void TWindow::EvVScroll(uint code, uint pos, TWindow* bar) {
    if (!bar && Scroller) Scroller->VScroll(code, static_cast<int>(pos));
}

void TWindow::EvClose() {
    TApplication* app = GetApplication();
    if (app && app->MainWindow == this) {
        // For the main window the application decides whether to close; other windows ask
        // themselves through CloseWindow.
        if (app->CanClose()) ShutDownWindow(0);
        return;
    }
    CloseWindow();
}

void TWindow::EvDestroy() {}

// Paints border, caption, menu bar and scroll bars around the client. The member rectangles count
// from the window's corner, so each is shifted by win before it is drawn on s.
void TWindow::PaintNonClient(platform::Surface32& s, const TRect& win, const TRect& clip) {
    const int f = chrome::FrameThickness(Attr.Style, Attr.ExStyle);
    const TRect r = win;
    // From 3 pixels up, the frame is a raised edge with face-coloured rings inside it: a frame of
    // 4 adds rings 2 and 3.
    if (f >= 3) {
        chrome::Raised(s, clip, r, false);
        for (int i = 2; i < f; ++i)
            chrome::Frame(s, clip, {r.left + i, r.top + i, r.right - i, r.bottom - i}, chrome::kFace);
    } else if (f == 1) {
        chrome::Frame(s, clip, r, chrome::kDark);
    }
    const TRect cap = CaptionRect().Offset(win.left, win.top);
    if (!cap.IsEmpty()) {
        TWindow* self = const_cast<TWindow*>(this);
        // A child's caption follows its top-level window, as only that one can match the active
        // window here.
        const bool active = self->TopLevel()->IsActive();
        s.Fill(cap.Intersect(clip), active ? chrome::kActiveCaption : chrome::kInactiveCaption);
        s.Fill(TRect{cap.left, cap.bottom, cap.right, cap.bottom + 1}.Intersect(clip), chrome::kFace);
        int tx = cap.left + 3;
        if (const int icon = CaptionIconId()) {
            if (const TDib* dib = platform::Resources::Get().Icon(icon)) {
                const int size = std::min(16, cap.Height() - 2);
                for (int y = 0; y < size; ++y)
                    for (int x = 0; x < size; ++x) {
                        // Picks the nearest source pixel: for a 32-pixel icon drawn at 16, x 5
                        // reads column 10.
                        const int sx = x * dib->Width() / size, sy = y * dib->Height() / size;
                        const uint8_t i = dib->PixelRow(sy)[sx];
                        // Index 255 and indexes past the colour table are skipped, so the caption
                        // shows through there.
                        if (i == 255 || i >= dib->NumColors()) continue;
                        const TRgbQuad& q = dib->Colors()[i];
                        const TPoint p{cap.left + 1 + x, cap.top + (cap.Height() - size) / 2 + y};
                        // Row does not check its argument, so the point must lie on the surface as
                        // well as in the clip.
                        if (clip.Contains(p) && s.Bounds().Contains(p))
                            s.Row(p.y)[p.x] = platform::Rgb32(q.red, q.green, q.blue);
                    }
                tx = cap.left + size + 4;
            }
        }
        TRect textClip = cap.Intersect(clip);
        const TRect box = CloseBoxRect().Offset(win.left, win.top);
        // Keeps a long title 2 pixels clear of the close box.
        if (!box.IsEmpty()) textClip.right = std::min(textClip.right, box.left - 2);
        const int th = std::min(chrome::kUiFontHeight, cap.Height());
        chrome::Text(s, textClip, tx, cap.top + (cap.Height() - th) / 2, caption_.data(),
                     static_cast<int>(caption_.size()), active ? chrome::kCaptionText : chrome::kInactiveCaptionText, th);
        if (!box.IsEmpty()) chrome::CloseBox(s, clip, box, WindowManager::Get().NonClient().CloseBoxPressed(this), CloseBoxEnabled());
    }
    const TRect bar = MenuBarRect().Offset(win.left, win.top);
    if (!bar.IsEmpty()) PaintMenuBar(s, bar, clip);
    for (int b : {SB_HORZ, SB_VERT}) {
        const TRect sr = ScrollBarRect(b).Offset(win.left, win.top);
        if (sr.IsEmpty()) continue;
        const TScrollBarState& st = b == SB_VERT ? vbar_ : hbar_;
        const auto layout = chrome::LayoutScrollBar(sr, b == SB_VERT, st.min, st.max, st.pos);
        chrome::DrawScrollBar(s, clip, layout, WindowManager::Get().NonClient().ScrollPartPressed(this, b), IsWindowEnabled());
    }
    if (hbar_.shown && vbar_.shown) {
        const TRect c = ClientInWindow().Offset(win.left, win.top);
        s.Fill(TRect{c.right, c.bottom, c.right + chrome::kScrollBarSize, c.bottom + chrome::kScrollBarSize}.Intersect(clip),
               chrome::kFace);
    }
}

// --- free functions -------------------------------------------------------------------

bool AdjustWindowRectEx(TRect& rect, uint32_t style, bool menu, uint32_t exStyle) {
    // The reverse of ClientInWindow, but without room for scroll bars: with a frame of 4, a
    // caption of 19 and no menu, a client of (0, 0, 100, 100) becomes (-4, -23, 104, 104).
    const int f = chrome::FrameThickness(style, exStyle);
    const int c = chrome::CaptionHeight(style, exStyle);
    rect = {rect.left - f, rect.top - f - c - (menu ? chrome::kMenuBarHeight : 0), rect.right + f, rect.bottom + f};
    return true;
}

bool AdjustWindowRect(TRect& rect, uint32_t style, bool menu) { return AdjustWindowRectEx(rect, style, menu, 0); }

int GetSystemMetrics(int index) {
    switch (index) {
        case SM_CXSCREEN: return platform::kDesktopWidth;
        case SM_CYSCREEN: return platform::kDesktopHeight;
        case SM_CXVSCROLL:
        case SM_CYHSCROLL: return chrome::kScrollBarSize;
        case SM_CYCAPTION: return chrome::kCaptionHeight;
        case SM_CYMENU: return chrome::kMenuBarHeight;
        case SM_CYSMCAPTION: return chrome::kSmallCaptionHeight;
        // An index not listed answers 0.
        default: return 0;
    }
}

// A key held down gives a negative value, so callers can test the sign; the low toggle bit is
// never set.
short GetKeyState(uint vk) { return WindowManager::Get().KeyDown(vk) ? static_cast<short>(0x8000) : 0; }
