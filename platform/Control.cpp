#include "platform/Control.h"

#include "platform/Dialog.h"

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
    if (!fontSet_)
        if (auto* d = dynamic_cast<TDialog*>(GetParent())) font_ = d->GetDialogFont();
    if (GetParent()) SetBkgndColor(GetParent()->GetBkgndColor() == kNoErase ? RGB(192, 192, 192) : GetParent()->GetBkgndColor());
    return TWindow::Create();
}
