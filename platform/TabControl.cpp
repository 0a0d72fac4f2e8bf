/*
 * Draws a row of tabs above a page frame and moves the selection by mouse and arrow keys. Painting
 * and hit testing both take their geometry from TabRect, so they agree. User input goes through
 * Choose, which notifies the parent; Add, SetSel and DeleteAll change the selection silently.
 */
#include "platform/TabControl.h"

#include "platform/Chrome.h"
#include "platform/DC.h"
#include "platform/TextObserver.h"
#include "platform/WindowManager.h"

namespace chrome = platform::chrome;

TTabControl::TTabControl(TWindow* parent, int id, int x, int y, int w, int h)
    : TControl(parent, id, nullptr, x, y, w, h) {
    Attr.Style |= WS_TABSTOP;
}

TTabControl::TTabControl(TWindow* parent, int resourceId) : TControl(parent, resourceId) { Attr.Style |= WS_TABSTOP; }

int TTabControl::Add(const char* text) {
    tabs_.emplace_back(text ? text : "");
    // The first tab added becomes the selected one.
    if (sel_ < 0) sel_ = 0;
    if (IsWindow()) Invalidate(true);
    return static_cast<int>(tabs_.size()) - 1;
}

void TTabControl::DeleteAll() {
    tabs_.clear();
    sel_ = -1;
    if (IsWindow()) Invalidate(true);
}

int TTabControl::SetSel(int index) {
    const int old = sel_;
    // -1 clears the selection; an index out of range leaves it as it was.
    if (index >= -1 && index < GetCount()) sel_ = index;
    if (IsWindow()) Invalidate(true);
    return old;
}

TRect TTabControl::TabRect(int index) const {
    const int h = font_.Height() + 6;
    int x = 2;
    for (int i = 0; i < GetCount(); ++i) {
        const std::string& t = tabs_[static_cast<size_t>(i)];
        platform::Surface32 none;
        // Measures the label on an empty surface. The 12 pixels are the 6 on either side that
        // Paint leaves: a label 30 wide makes a tab 42 wide, so the first spans 2 to 44 and the
        // next starts at 44.
        const int w = chrome::MnemonicText(none, {}, 0, 0, t.data(), static_cast<int>(t.size()), 0, true, font_.Height()) + 12;
        if (i == index) return {x, 2, x + w, 2 + h};
        x += w;
    }
    return {};
}

void TTabControl::Paint(TDC& dc, bool, TRect&) {
    PaintSurface(dc, [&](platform::Surface32& s, const TRect& c, const TRect& clip) {
        const int rowH = font_.Height() + 6;
        // The page: a raised frame below the tabs.
        chrome::Raised(s, clip, {c.left, c.top + rowH + 2, c.right, c.bottom}, true);
        for (int i = 0; i < GetCount(); ++i) {
            TRect r = TabRect(i).Offset(c.left, c.top);
            const bool selected = i == sel_;
            // The selected tab grows by 2 pixels on each side; at the bottom it covers the top
            // edge of the page frame and so joins the page.
            if (selected) r = {r.left - 2, r.top - 2, r.right + 2, r.bottom + 2};
            s.Fill(r.Intersect(clip), chrome::kFace);
            s.Fill(TRect{r.left, r.top + 1, r.left + 1, r.bottom}.Intersect(clip), chrome::kLight);
            s.Fill(TRect{r.left + 1, r.top, r.right - 1, r.top + 1}.Intersect(clip), chrome::kLight);
            s.Fill(TRect{r.right - 1, r.top + 1, r.right, r.bottom}.Intersect(clip), chrome::kDark);
            s.Fill(TRect{r.right - 2, r.top + 1, r.right - 1, r.bottom}.Intersect(clip), chrome::kShadow);
            const std::string& t = tabs_[static_cast<size_t>(i)];
            const int w = chrome::MnemonicText(s, clip, r.left + 6, r.top + 3, t.data(), static_cast<int>(t.size()),
                                               IsWindowEnabled() ? chrome::kDark : chrome::kGrayText, false, font_.Height());
            // The observer expects client coordinates, so the client's place on the surface is
            // taken off again.
            const TPoint at{r.left + 6 - c.left, r.top + 3 - c.top};
            platform::NoteText(*this, at, RGB(0, 0, 0), t, TRect{at, TSize{w, font_.Height()}});
            if (!selected) s.Fill(TRect{r.left, r.bottom, r.right, r.bottom + 1}.Intersect(clip), chrome::kLight);
        }
    });
}

void TTabControl::Choose(int index) {
    // Clicking the tab that is already selected sends no notice.
    if (index < 0 || index >= GetCount() || index == sel_) return;
    SetSel(index);
    if (TWindow* parent = GetParent()) {
        const int id = Attr.Id;
        // The notice comes last: the parent's handler may change the tabs, and no member is read
        // after it.
        platform::WindowManager::Get().RunHandler(parent, [&] { parent->EvCommand(static_cast<uint>(id), TCN_SELCHANGE, this); });
    }
}

void TTabControl::EvLButtonDown(uint, const TPoint& p) {
    for (int i = 0; i < GetCount(); ++i)
        if (TabRect(i).Contains(p)) {
            Choose(i);
            return;
        }
}

void TTabControl::EvKeyDown(uint key, uint, uint) {
    // The arrows stop at the ends. With nothing selected (-1), the right arrow chooses tab 0.
    if (key == VK_LEFT && sel_ > 0) Choose(sel_ - 1);
    else if (key == VK_RIGHT && sel_ + 1 < GetCount()) Choose(sel_ + 1);
}
