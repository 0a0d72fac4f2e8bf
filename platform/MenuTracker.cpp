/*
 * Turns key and mouse events into menu state and, once an item is chosen, into a posted command.
 * The state is the window's serial, the bar index, the system-menu flag and a popup holding its
 * own copy of the items; a serial of 0 means no menu is in use. The entry methods store the serial
 * first, because opening, layout and redraw find the window through Frame(). OpenPopup refreshes a
 * bar menu's items, ShowPopup sizes and places them, and Key and Mouse then steer until Choose or
 * Close. Drawing and hit testing share ItemRects, so both see the same rows.
 */
#include "platform/MenuTracker.h"

#include <algorithm>
#include <cctype>

#include "platform/Application.h"
#include "platform/Chrome.h"
#include "platform/CommandEnabler.h"
#include "platform/CommandRoute.h"
#include "platform/Window.h"
#include "platform/WindowManager.h"

namespace platform {
namespace {

constexpr int kItemHeight = 18;
constexpr int kSeparatorHeight = 8;
// Room left of the labels for a check or radio mark, reserved even when no item is checked.
constexpr int kCheckColumn = 18;

int TextWidth(const std::string& t) {
    Surface32 none;
    return chrome::MnemonicText(none, {}, 0, 0, t.data(), static_cast<int>(t.size()), 0, true);
}

// Splits at the first tab: "Open\tCtrl+O" gives "Open" and "Ctrl+O". Without a tab the whole text
// is the label and the accelerator is empty.
void SplitText(const std::string& text, std::string& label, std::string& accel) {
    const size_t tab = text.find('\t');
    label = text.substr(0, tab);
    accel = tab == std::string::npos ? std::string() : text.substr(tab + 1);
}

}  // namespace

void MenuTracker::Forget(const TWindow* w) {
    if (frame_ && frame_ == SerialOf(w)) Close();
}

bool GetMenuHighlight(uint& id) { return WindowManager::Get().Menus().Highlighted(id); }

// Answers the upper-case character after the first single '&', which for letters and digits equals
// the virtual key code, or 0 when there is none. "A&&B &c" gives 'C', since "&&" is skipped as a
// pair. The bound i + 1 < size() keeps text[i + 1] valid and copes with empty text.
uint MenuTracker::Mnemonic(const std::string& text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '&') {
            if (text[i + 1] == '&') {
                ++i;
                continue;
            }
            const unsigned char c = static_cast<unsigned char>(text[i + 1]);
            return c < 0x80 ? static_cast<uint>(std::toupper(c)) : 0;
        }
        // A CP932 lead byte takes its trail byte along, so the scan stays on character boundaries.
        if (static_cast<unsigned char>(text[i]) >= 0x81 && static_cast<unsigned char>(text[i]) <= 0x9F) ++i;
        else if (static_cast<unsigned char>(text[i]) >= 0xE0 && static_cast<unsigned char>(text[i]) <= 0xFC) ++i;
    }
    return 0;
}

// Places the items side by side from 2 pixels inside the bar, each 14 wider than its text. With
// bar.left 0 and text widths 30 and 40 they span 2 to 46 and 46 to 100.
std::vector<TRect> MenuTracker::BarLayout(const std::vector<TMenuItem>& items, const TRect& bar) {
    std::vector<TRect> out;
    int x = bar.left + 2;
    for (const TMenuItem& it : items) {
        const int w = TextWidth(it.text) + 14;
        out.push_back({x, bar.top + 1, x + w, bar.bottom - 1});
        x += w;
    }
    return out;
}

// Looks the window up by serial on each call instead of keeping a pointer; callers treat null as a
// window that is gone.
TWindow* MenuTracker::Frame() const { return wm_.Find(frame_); }

TRect MenuTracker::BarOnScreen() const {
    TWindow* f = Frame();
    if (!f) return {};
    const TPoint tl = f->GetWindowRect().TopLeft();
    return f->MenuBarRect().Offset(tl.x, tl.y);
}

// The frame's non-client area is marked for the bar highlight, and the whole screen because a
// popup can reach outside the frame.
void MenuTracker::Changed() {
    if (TWindow* f = Frame()) {
        f->ncDirty_ = true;
        wm_.ScreenChanged(f->GetWindowRect());
    }
    wm_.ScreenChangedAll();
}

// Overwrites the gray and check state of the command items with what the command route answers.
// OpenPopup passes a copy, so the frame's own list is not altered.
void MenuTracker::AskEnablers(std::vector<TMenuItem>& items) {
    for (TMenuItem& it : items) {
        if (it.kind != TMenuItem::Command) continue;
        TCommandEnabler ce(it.id);
        RouteCommandEnable(Frame(), ce);
        it.grayed = !ce.Enabled();
        it.check = ce.Check();
    }
}

void MenuTracker::ShowPopup(std::vector<TMenuItem> items, TPoint at, bool highlightFirst) {
    int labelW = 0, accelW = 0, h = 4;
    for (const TMenuItem& it : items) {
        std::string label, accel;
        SplitText(it.text, label, accel);
        labelW = std::max(labelW, TextWidth(label));
        accelW = std::max(accelW, TextWidth(accel));
        h += it.kind == TMenuItem::Separator ? kSeparatorHeight : kItemHeight;
    }
    // A label width of 60 and an accelerator width of 40 give 4 + 18 + 60 + 24 + 40 + 16 = 162;
    // without accelerators the 24 gap drops out too.
    const int w = 4 + kCheckColumn + labelW + (accelW ? 24 + accelW : 0) + 16;
    TRect r{at, TSize{w, h}};
    // Right and bottom are corrected before left and top, so a popup larger than the desktop keeps
    // its top left corner on screen.
    if (r.right > kDesktopWidth) r = r.Offset(kDesktopWidth - r.right, 0);
    if (r.bottom > kDesktopHeight) r = r.Offset(0, kDesktopHeight - r.bottom);
    if (r.left < 0) r = r.Offset(-r.left, 0);
    if (r.top < 0) r = r.Offset(0, -r.top);
    popup_.items = std::move(items);
    popup_.rect = r;
    popup_.open = true;
    // The highlight is reset after the new items are in place, so MoveHighlight(1) starts from
    // none and lands on the first item that is no separator.
    popup_.highlight = -1;
    if (highlightFirst) MoveHighlight(1);
    Changed();
}

// Needs frame_ to be set already. An index outside the bar leaves the current state as it is.
void MenuTracker::OpenPopup(int index, bool highlightFirst) {
    TWindow* f = Frame();
    auto* items = f ? f->MenuBarItems() : nullptr;
    if (!items || index < 0 || index >= static_cast<int>(items->size())) return;
    bar_ = index;
    std::vector<TMenuItem> copy = (*items)[static_cast<size_t>(index)].items;
    AskEnablers(copy);
    const TRect bar = BarOnScreen();
    const auto rects = BarLayout(*items, bar);
    ShowPopup(std::move(copy), {rects[static_cast<size_t>(index)].left, bar.bottom}, highlightFirst);
}

void MenuTracker::BarPress(TWindow* frame, TPoint screen) {
    auto* items = frame->MenuBarItems();
    if (!items) return;
    const TPoint tl = frame->GetWindowRect().TopLeft();
    // The bar is placed from `frame` itself, not through BarOnScreen, because frame_ is not set
    // until an item is hit. A press beside the items changes nothing.
    const auto rects = BarLayout(*items, frame->MenuBarRect().Offset(tl.x, tl.y));
    for (size_t i = 0; i < rects.size(); ++i)
        if (rects[i].Contains(screen)) {
            frame_ = SerialOf(frame);
            system_ = false;
            OpenPopup(static_cast<int>(i), false);
            return;
        }
}

// Highlights the first bar item with no popup open; Key opens one on Up, Down, Enter or a
// mnemonic.
void MenuTracker::EnterKeyboard(TWindow* frame) {
    auto* items = frame->MenuBarItems();
    if (!items || items->empty()) return;
    frame_ = SerialOf(frame);
    system_ = false;
    bar_ = 0;
    popup_ = {};
    Changed();
}

// The first item with a matching mnemonic wins. Without a match the answer is false and the state
// is untouched, so the key can be used otherwise.
bool MenuTracker::OpenByMnemonic(TWindow* frame, uint vk) {
    auto* items = frame->MenuBarItems();
    if (!items) return false;
    for (size_t i = 0; i < items->size(); ++i)
        if (Mnemonic((*items)[i].text) == vk) {
            frame_ = SerialOf(frame);
            system_ = false;
            OpenPopup(static_cast<int>(i), true);
            return true;
        }
    return false;
}

// The owner's items are shown with the gray and check state they carry, as AskEnablers is not run
// here. system_ makes Choose post WM_SYSCOMMAND and keeps the bar keys and bar hit tests out.
void MenuTracker::OpenSystemMenu(TWindow* owner) {
    auto* items = owner->SystemMenuItems();
    if (!items) return;
    frame_ = SerialOf(owner);
    system_ = true;
    bar_ = -1;
    const TPoint tl = owner->GetWindowRect().TopLeft();
    const TRect cap = owner->CaptionRect().Offset(tl.x, tl.y);
    ShowPopup(*items, {cap.left, cap.bottom + 1}, false);
}

void MenuTracker::Close() {
    if (!frame_) return;
    // Must come before frame_ is cleared, or Changed could no longer find the frame whose bar
    // needs redrawing.
    Changed();
    frame_ = 0;
    bar_ = -1;
    popup_ = {};
    system_ = false;
}

// The 2 pixel inset and the row heights must agree with the height sum in ShowPopup, which starts
// at 4 for the top and bottom edges.
std::vector<TRect> MenuTracker::ItemRects() const {
    std::vector<TRect> out;
    int y = popup_.rect.top + 2;
    for (const TMenuItem& it : popup_.items) {
        const int h = it.kind == TMenuItem::Separator ? kSeparatorHeight : kItemHeight;
        out.push_back({popup_.rect.left + 2, y, popup_.rect.right - 2, y + h});
        y += h;
    }
    return out;
}

// Separators count as no item. Grayed items are still returned, and Choose turns them down.
int MenuTracker::ItemAt(TPoint p) const {
    if (!popup_.open) return -1;
    const auto rects = ItemRects();
    for (size_t i = 0; i < rects.size(); ++i)
        if (rects[i].Contains(p)) return popup_.items[i].kind == TMenuItem::Separator ? -1 : static_cast<int>(i);
    return -1;
}

void MenuTracker::MoveHighlight(int step) {
    const int n = static_cast<int>(popup_.items.size());
    if (n == 0) return;
    int i = popup_.highlight;
    for (int tries = 0; tries < n; ++tries) {
        // Adding n keeps the remainder from going negative: with 5 items, a step of -1 from 0
        // gives 4. From no highlight, the walk starts at the first or the last item. The n tries
        // end the loop when there are only separators.
        i = i < 0 ? (step > 0 ? 0 : n - 1) : (i + step + n) % n;
        if (popup_.items[static_cast<size_t>(i)].kind != TMenuItem::Separator) {
            popup_.highlight = i;
            Changed();
            return;
        }
    }
}

void MenuTracker::Choose(int index) {
    if (index < 0 || index >= static_cast<int>(popup_.items.size())) return;
    const TMenuItem& it = popup_.items[static_cast<size_t>(index)];
    if (it.kind != TMenuItem::Command || it.grayed) return;
    // The id, the system flag and the window are taken before Close, which empties popup_ and so
    // invalidates `it`. A grayed item has returned earlier, leaving the menu open.
    const uint id = it.id;
    const bool system = system_;
    TWindow* f = Frame();
    Close();
    if (!f) return;
    wm_.Post(f, system ? WM_SYSCOMMAND : WM_COMMAND, id, 0);
}

// `id` is written only when the answer is true.
bool MenuTracker::Highlighted(uint& id) const {
    if (!frame_ || !popup_.open || popup_.highlight < 0) return false;
    const TMenuItem& it = popup_.items[static_cast<size_t>(popup_.highlight)];
    if (it.kind != TMenuItem::Command) return false;
    id = it.id;
    return true;
}

int MenuTracker::BarHighlight(const TWindow* frame) const {
    return (frame_ && !system_ && frame_ == SerialOf(frame)) ? bar_ : -1;
}

void MenuTracker::Key(uint vk) {
    TWindow* f = Frame();
    if (!f) {
        Close();
        return;
    }
    auto* items = system_ ? nullptr : f->MenuBarItems();
    const int n = items ? static_cast<int>(items->size()) : 0;
    switch (vk) {
        // Esc steps back one level: from a bar popup to the bar alone, and from there, or from a
        // system menu, out of the menus.
        case VK_ESCAPE:
            if (popup_.open && !system_) {
                popup_ = {};
                Changed();
            } else {
                Close();
            }
            return;
        case VK_MENU:
        case VK_F10:
            Close();
            return;
        case VK_LEFT:
        case VK_RIGHT:
            if (n > 0) {
                // Going left adds n - 1 instead of subtracting, so with 4 items index 0 wraps to
                // 3. An open popup moves along to the neighbour.
                const int next = ((bar_ < 0 ? 0 : bar_) + (vk == VK_RIGHT ? 1 : n - 1)) % n;
                if (popup_.open) OpenPopup(next, true);
                else {
                    bar_ = next;
                    Changed();
                }
            }
            return;
        case VK_UP:
        case VK_DOWN:
            if (popup_.open) MoveHighlight(vk == VK_DOWN ? 1 : -1);
            else if (n > 0) OpenPopup(bar_ < 0 ? 0 : bar_, true);
            return;
        case VK_RETURN:
            if (popup_.open) Choose(popup_.highlight);
            else if (n > 0) OpenPopup(bar_ < 0 ? 0 : bar_, true);
            return;
        default:
            break;
    }
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) {
        if (popup_.open) {
            for (size_t i = 0; i < popup_.items.size(); ++i)
                if (Mnemonic(popup_.items[i].text) == vk) {
                    // The loop has to end here, since a successful Choose has emptied
                    // popup_.items.
                    Choose(static_cast<int>(i));
                    return;
                }
        } else if (items) {
            for (int i = 0; i < n; ++i)
                if (Mnemonic((*items)[static_cast<size_t>(i)].text) == vk) {
                    OpenPopup(i, true);
                    return;
                }
        }
    }
}

void MenuTracker::Mouse(const InputEvent& ev) {
    TWindow* f = Frame();
    if (!f) {
        Close();
        return;
    }
    int barItem = -1;
    if (!system_) {
        if (auto* items = f->MenuBarItems()) {
            const auto rects = BarLayout(*items, BarOnScreen());
            for (size_t i = 0; i < rects.size(); ++i)
                if (rects[i].Contains(ev.pos)) barItem = static_cast<int>(i);
        }
    }
    const int item = ItemAt(ev.pos);
    switch (ev.kind) {
        case InputEvent::MouseMove:
            if (barItem >= 0 && barItem != bar_ && popup_.open) OpenPopup(barItem, false);
            else if (popup_.open && popup_.rect.Contains(ev.pos) && item != popup_.highlight) {
                popup_.highlight = item;
                Changed();
            }
            break;
        case InputEvent::ButtonDown:
            // Pressing the bar item whose popup is open closes it. A press inside the popup does
            // nothing yet, because the choice is made on release, which also lets a drag from the
            // bar pick an item.
            if (barItem >= 0) {
                if (barItem == bar_ && popup_.open) Close();
                else OpenPopup(barItem, false);
            } else if (!(popup_.open && popup_.rect.Contains(ev.pos))) {
                Close();
            }
            break;
        case InputEvent::ButtonUp:
            if (item >= 0) Choose(item);
            break;
        default:
            break;
    }
}

void MenuTracker::Draw(Surface32& s) const {
    if (!frame_ || !popup_.open) return;
    const TRect clip = s.Bounds();
    chrome::Raised(s, clip, popup_.rect, true);
    const auto rects = ItemRects();
    for (size_t i = 0; i < popup_.items.size(); ++i) {
        const TMenuItem& it = popup_.items[i];
        const TRect r = rects[i];
        if (it.kind == TMenuItem::Separator) {
            // Two one-pixel lines, dark above light, look like a groove: in a row of 8 they lie at
            // offsets 3 and 4.
            const int y = r.top + r.Height() / 2 - 1;
            s.Fill(TRect{r.left + 1, y, r.right - 1, y + 1}, chrome::kShadow);
            s.Fill(TRect{r.left + 1, y + 1, r.right - 1, y + 2}, chrome::kLight);
            continue;
        }
        const bool hi = static_cast<int>(i) == popup_.highlight;
        if (hi) s.Fill(r, chrome::kHighlight);
        std::string label, accel;
        SplitText(it.text, label, accel);
        const int ty = r.top + (r.Height() - chrome::kUiFontHeight) / 2;
        const uint32_t colour = hi ? chrome::kHighlightText : chrome::kDark;
        const int lx = r.left + kCheckColumn;
        // Accelerators are aligned by their right ends, 12 pixels from the row's edge.
        const int ax = r.right - 12 - TextWidth(accel);
        if (it.grayed && !hi) {
            chrome::GrayText(s, clip, lx, ty, label.data(), static_cast<int>(label.size()));
            chrome::GrayText(s, clip, ax, ty, accel.data(), static_cast<int>(accel.size()));
        } else {
            // A grayed item under the highlight is drawn in plain gray text instead of through
            // GrayText.
            const uint32_t c = it.grayed ? chrome::kGrayText : colour;
            chrome::MnemonicText(s, clip, lx, ty, label.data(), static_cast<int>(label.size()), c);
            chrome::MnemonicText(s, clip, ax, ty, accel.data(), static_cast<int>(accel.size()), c);
        }
        if (it.check) {
            const uint32_t c = it.grayed ? chrome::kGrayText : colour;
            if (it.radio) chrome::RadioMark(s, clip, r.left + 6, r.top + 6, c);
            else chrome::CheckMark(s, clip, r.left + 5, r.top + 5, c);
        }
    }
}

}  // namespace platform
