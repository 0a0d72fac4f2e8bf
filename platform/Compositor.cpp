/*
 * Brings window damage to the screen in two stages: PaintAll has windows paint into their
 * top-level window's surface, then Compose copies those surfaces and the open menu into one screen
 * image and presents the dirty part. Changed links the two by collecting the dirty rectangle.
 * Handlers may destroy windows, so the walks keep serials and look each window up again before
 * using it. Palette writes are just noted by PaletteWritten and sent out later by
 * BroadcastPalette.
 */
#include "platform/Compositor.h"

#include <algorithm>

#include "platform/Chrome.h"
#include "platform/DC.h"
#include "platform/MenuTracker.h"
#include "platform/Palette.h"
#include "platform/Scroller.h"
#include "platform/TextObserver.h"
#include "platform/Window.h"
#include "platform/WindowManager.h"

namespace platform {

Compositor::Compositor(WindowManager& wm)
    : wm_(wm), screen_(kDesktopWidth, kDesktopHeight, chrome::kDesktop), dirty_(screen_.Bounds()) {}

bool WindowSurface(TWindow* w, bool client, Surface32*& surface, TPoint& origin, TRect& clip, TPoint& screenOffset) {
    // The output arguments are written only on success; after false they hold nothing usable.
    if (!w || !w->created_) return false;
    TWindow* top = w->TopLevel();
    if (!top->surface_) return false;
    surface = top->surface_.get();
    screenOffset = top->GetWindowRect().TopLeft();
    // w's window rectangle in the top-level surface.
    const TRect wr = w->GetWindowRect().Offset(-screenOffset.x, -screenOffset.y);
    const TRect cw = w->ClientInWindow();
    if (client) {
        origin = {wr.left + cw.left, wr.top + cw.top};
        clip = TRect{origin, TSize{cw.Width(), cw.Height()}};
    } else {
        origin = wr.TopLeft();
        clip = wr;
    }
    // A child may reach beyond its parent, so the clip is cut by the client area of each ancestor
    // up to the top-level window.
    for (TWindow* p = w; p->IsChild() && p->parent_; p = p->parent_) {
        TWindow* par = p->parent_;
        const TRect pr = par->GetWindowRect().Offset(-screenOffset.x, -screenOffset.y);
        const TRect pc = par->ClientInWindow().Offset(pr.left, pr.top);
        clip = clip.Intersect(pc);
    }
    clip = clip.Intersect(surface->Bounds());
    return true;
}

void Compositor::Changed(const TRect& r) {
    // Set even for an empty rectangle: the screen is then composed again, but nothing is presented
    // unless `dirty_` has an area.
    composeNeeded_ = true;
    dirty_ = dirty_.Union(r.Intersect(screen_.Bounds()));
}

void Compositor::PaintWindow(TWindow* w) {
    if (!w->IsWindowVisible()) return;
    const uint64_t serial = w->serial_;
    Surface32* s = nullptr;
    TPoint origin, screenOffset;
    TRect clip;
    if (w->ncDirty_) {
        w->ncDirty_ = false;
        if (WindowSurface(w, false, s, origin, clip, screenOffset)) {
            // The non-client area of a child lies within its parent's client.
            w->PaintNonClient(*s, TRect{origin, TSize{w->Attr.W, w->Attr.H}}, clip);
            Changed(clip.Offset(screenOffset.x, screenOffset.y));
        }
    }
    if (w->invalid_.IsEmpty()) return;
    const TRect r = w->invalid_;
    const bool erase = w->erase_;
    // Cleared before the handlers run, so that an area invalidated during painting is kept for the
    // next pass instead of being wiped afterwards.
    w->invalid_ = {};
    w->erase_ = false;
    if (TextObserver* texts = GetTextObserver()) texts->Erased(serial, r);
    if (erase) {
        TPaintDC dc(*w, r);
        wm_.RunHandler(w, [&] { w->EvEraseBkgnd(dc); });
        // The erase handler may have destroyed the window, and `w` is used again below.
        if (!wm_.Find(serial)) return;
    }
    TPaintDC dc(*w, r);
    TRect rect = r;
    if (w->Scroller) {
        w->Scroller->BeginView(dc);
        // Paint gets its rectangle in scrolled coordinates: XPos 3 with XUnit 8 moves it right by
        // 24.
        if (w->Scroller->AutoOrg)
            rect = r.Offset(static_cast<int>(w->Scroller->XPos * w->Scroller->XUnit),
                            static_cast<int>(w->Scroller->YPos * w->Scroller->YUnit));
    }
    wm_.RunHandler(w, [&] { w->Paint(dc, erase, rect); });
}

void Compositor::VisitTree(TWindow* w, const std::function<void(TWindow*)>& visit) {
    const uint64_t s = w->serial_;
    visit(w);
    w = wm_.Find(s);  // the visit may have destroyed it, or its children
    if (!w) return;
    // The serials are copied first because a visit may change `children_` during the loop.
    std::vector<uint64_t> kids;
    for (TWindow* c : w->children_)
        if (c->IsChild() && c->created_) kids.push_back(c->serial_);
    for (uint64_t k : kids)
        if (TWindow* c = wm_.Find(k)) VisitTree(c, visit);
}

bool Compositor::PaintAll() {
    bool any = false;
    std::vector<uint64_t> tops;
    for (TWindow* t : wm_.TopLevels()) tops.push_back(t->serial_);
    // A hidden window ends the search, so damage below it waits until it is shown. One damaged
    // descendant is enough to visit the whole tree; PaintWindow passes over the undamaged windows.
    std::function<bool(TWindow*)> needs = [&](TWindow* w) {
        if (!w->created_ || !(w->Attr.Style & WS_VISIBLE)) return false;
        if (w->ncDirty_ || !w->invalid_.IsEmpty()) return true;
        for (TWindow* c : w->children_)
            if (c->IsChild() && needs(c)) return true;
        return false;
    };
    for (uint64_t s : tops) {
        TWindow* t = wm_.Find(s);
        if (!t || !needs(t)) continue;
        any = true;
        VisitTree(t, [this](TWindow* v) { PaintWindow(v); });
    }
    return any;
}

void Compositor::Compose() {
    if (!composeNeeded_) return;
    composeNeeded_ = false;
    screen_.Fill(screen_.Bounds(), chrome::kDesktop);
    // Later windows overwrite earlier ones, so the list has to run from bottom to top.
    for (TWindow* t : wm_.TopLevels()) {
        if (!t->created_ || !(t->Attr.Style & WS_VISIBLE) || !t->surface_) continue;
        const TRect wr = t->GetWindowRect();
        const TRect vis = wr.Intersect(screen_.Bounds());
        for (int y = vis.top; y < vis.bottom; ++y) {
            // Skips the columns left of the screen: a window at x = -10 is read from its column
            // 10.
            const uint32_t* src = t->surface_->Row(y - wr.top) + (vis.left - wr.left);
            std::copy(src, src + vis.Width(), screen_.Row(y) + vis.left);
        }
    }
    // Drawn after the windows so that an open menu covers them.
    wm_.Menus().Draw(screen_);
    const TRect dirty = dirty_;
    dirty_ = {};
    if (HasBackend() && !dirty.IsEmpty()) GetBackend().Present(screen_, dirty);
}

const Surface32& Compositor::ComposedScreen() {
    PaintAll();
    // Forces a full composition and presentation even if nothing was painted.
    Changed(screen_.Bounds());
    Compose();
    return screen_;
}

void Compositor::PaletteWritten() {
    const uint64_t changer = SerialOf(wm_.CurrentHandlerWindow());
    // The first writer is remembered. A write from a different one before the broadcast sets the
    // changer to 0, where it stays until the broadcast.
    if (paletteChanged_ && paletteChanger_ != changer) paletteChanger_ = 0;
    else if (!paletteChanged_) paletteChanger_ = changer;
    paletteChanged_ = true;
}

bool Compositor::BroadcastPalette() {
    if (!paletteChanged_) return false;
    // Cleared before sending, so entries written by a handler during the broadcast cause another
    // one on a later call.
    paletteChanged_ = false;
    const uint64_t changerSerial = paletteChanger_;
    std::vector<uint64_t> tops;
    for (TWindow* t : wm_.TopLevels()) tops.push_back(t->serial_);
    for (uint64_t s : tops) {
        TWindow* t = wm_.Find(s);
        if (!t) continue;
        // A palette write during the broadcast can overwrite this member, so it is set back for
        // each top-level window.
        paletteChanger_ = changerSerial;
        bool first = true;
        TWindow* changer = wm_.Find(changerSerial);
        VisitTree(t, [&](TWindow* v) {
            // Below the first window the changer is looked up again: a handler may have destroyed it.
            TWindow* from = first ? changer : wm_.Find(paletteChanger_);
            first = false;
            wm_.RunHandler(v, [&] { v->EvPaletteChanged(from); });
        });
    }
    return true;
}

}  // namespace platform
