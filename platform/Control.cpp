/*
 * Base for child controls: sets style, id and place, takes font and background from the parent on
 * creation, and lets derived classes draw straight into the window surface.
 */
#include "platform/Control.h"

#include "platform/DC.h"
#include "platform/Dialog.h"
#include "platform/WindowManager.h"

TControl::TControl(TWindow* parent, int id, const char* title, int x, int y, int w, int h)
    : TWindow(parent, title), font_("", 12) {
    Attr.Style = WS_CHILD | WS_VISIBLE;
    Attr.Id = id;
    Attr.X = x, Attr.Y = y, Attr.W = w, Attr.H = h;
}

TControl::TControl(TWindow* parent, int resourceId) : TWindow(parent, nullptr), font_("", 12), fromTemplate_(true) {
    Attr.Style = WS_CHILD | WS_VISIBLE;
    Attr.Id = resourceId;
}

void TControl::SetWindowFont(const TFont& font, bool redraw) {
    font_ = font;
    fontSet_ = true;
    if (redraw && IsWindow()) Invalidate(true);
}

bool TControl::Create() {
    // A font given through SetWindowFont before creation wins over the dialog's.
    if (!fontSet_)
        if (auto* d = dynamic_cast<TDialog*>(GetParent())) font_ = d->GetDialogFont();
    // A parent that does not erase has no colour to pass on, so grey is used.
    if (GetParent()) SetBkgndColor(GetParent()->GetBkgndColor() == kNoErase ? RGB(192, 192, 192) : GetParent()->GetBkgndColor());
    return TWindow::Create();
}

void TControl::PaintSurface(TDC& dc,
                            const std::function<void(platform::Surface32&, const TRect&, const TRect&)>& draw) {
    platform::Surface32* s = nullptr;
    TPoint origin, screen;
    TRect clip;
    if (!platform::WindowSurface(this, true, s, origin, clip, screen)) return;
    // The DC's clip box is in client coordinates; adding the origin makes it comparable with the
    // surface clip.
    clip = clip.Intersect(dc.GetClipBox().Offset(origin.x, origin.y));
    draw(*s, TRect{origin, GetClientRect().Size()}, clip);
    // `draw` writes to the surface directly, so the changed area is reported here, in screen
    // coordinates.
    platform::WindowManager::Get().ScreenChanged(clip.Offset(screen.x, screen.y));
}
