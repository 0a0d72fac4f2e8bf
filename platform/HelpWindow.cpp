/*
 * Shows parsed help topics in a popup frame whose client is a scrolling view. The view's topic
 * index selects the page: -1 for the list of titles, otherwise one topic. Each change of page or
 * size rebuilds the laid-out lines, which painting then draws and the scroll range is computed
 * from. The newest window is remembered by serial number, not by pointer.
 */
#include "platform/HelpWindow.h"

#include <algorithm>

#include "platform/Button.h"
#include "platform/DC.h"
#include "platform/Scroller.h"
#include "platform/TextLayout.h"
#include "platform/WindowManager.h"
#include "platform/text/Cp932.h"

namespace {
constexpr int kLine = 16;
constexpr int kTop = 30;
uint64_t current = 0;
constexpr const char* kCaption = u8"ヘルプ"_sj;
constexpr const char* kContents = u8"目次(&C)"_sj;
}  // namespace

class THelpWindow::View : public TWindow {
public:
    explicit View(std::vector<platform::HelpTopic> topics) : TWindow(nullptr), topics_(std::move(topics)) {
        Attr.Style = WS_CHILD | WS_VISIBLE | WS_VSCROLL;
        SetBkgndColor(RGB(255, 255, 255));
        // One vertical scroll unit is one text row, so YPos counts rows, as the click and range
        // calculations assume.
        Scroller = new TScroller(this, 1, kLine, 0, 0);
        new TButton(this, 1, kContents, 4, 4, 84, 22);
    }
    void Show(int topic) {
        // The topic must be set before Layout, which chooses its lines by it.
        topic_ = topic;
        Scroller->ScrollTo(0, 0);
        Layout();
        Invalidate(true);
    }
    int Topic() const { return topic_; }
    const std::vector<platform::HelpTopic>& Topics() const { return topics_; }

    void EvSize(uint t, const TSize& s) override {
        TWindow::EvSize(t, s);
        Layout();
    }
    bool EvCommand(uint id, int n, TWindow*) override {
        if (id == 1 && n == BN_CLICKED) {
            Show(-1);
            return true;
        }
        return false;
    }
    void EvLButtonDown(uint, const TPoint& p) override {
        // Clicks above the list are refused first, because the division rounds toward zero and
        // would turn a small negative offset into row 0.
        if (topic_ >= 0 || p.y < kTop) return;
        // Each title takes one unwrapped row, so the row is the topic index: y = 65 with YPos 3
        // gives 35 / 16 + 3 = 5.
        const long row = (p.y - kTop) / kLine + Scroller->YPos;
        if (row >= 0 && row < static_cast<long>(topics_.size())) Show(static_cast<int>(row));
    }
    void Paint(TDC& dc, bool, TRect&) override {
        TFont font("", 16);
        dc.SelectObject(font);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(topic_ < 0 ? RGB(0, 0, 128) : RGB(0, 0, 0));
        int y = kTop;
        for (const std::string& l : lines_) {
            dc.TextOut(8, y, l.data(), static_cast<int>(l.size()));
            y += kLine;
        }
    }

private:
    void Layout() {
        lines_.clear();
        // Leaves 8 pixels on each side of the text, and keeps at least 64 to wrap into when the
        // window is very narrow.
        const int width = std::max(64, GetClientRect().Width() - 16);
        if (topic_ < 0) {
            for (const auto& t : topics_) lines_.push_back(t.title);
        } else {
            const auto& t = topics_[static_cast<size_t>(topic_)];
            lines_.push_back(t.title);
            lines_.emplace_back();
            for (const std::string& l : t.lines)
                for (const std::string& w : platform::WrapText(l, width, 16)) lines_.push_back(w);
        }
        // A client height of 350 shows (350 - 30) / 16 = 20 rows, so 50 lines give a scroll range
        // of 0 to 30.
        const int visible = std::max(1, (GetClientRect().Height() - kTop) / kLine);
        Scroller->SetRange(0, std::max(0, static_cast<int>(lines_.size()) - visible));
    }
    // Rows scroll, the button stays: the paint origin moves the text only.
    std::vector<platform::HelpTopic> topics_;
    std::vector<std::string> lines_;
    int topic_ = -1;
};

THelpWindow::THelpWindow(TWindow* owner, std::vector<platform::HelpTopic> topics)
    : TFrameWindow(owner, kCaption, nullptr, false) {
    Attr.Style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
    Attr.W = 520;
    Attr.H = 420;
    TWindow* top = owner ? owner->TopLevel() : nullptr;
    const TRect o = top && top->IsWindow() ? top->GetWindowRect() : TRect{0, 0, platform::kDesktopWidth, platform::kDesktopHeight};
    // Centres on the owner's top-level window, or on the desktop without one: left 100 and width
    // 800 give 100 + 400 - 260 = 240.
    Attr.X = o.left + o.Width() / 2 - Attr.W / 2;
    Attr.Y = o.top + o.Height() / 2 - Attr.H / 2;
    view_ = new View(std::move(topics));
    SetClientWindow(view_);
    current = platform::SerialOf(this);
}

THelpWindow* THelpWindow::Current() {
    return dynamic_cast<THelpWindow*>(platform::WindowManager::Get().Find(current));
}

void THelpWindow::ShowContents() { view_->Show(-1); }

bool THelpWindow::ShowTopic(uint32_t context) {
    // When several topics share a context number, the first in file order is shown.
    const auto& t = view_->Topics();
    for (size_t i = 0; i < t.size(); ++i)
        if (t[i].context == context) {
            view_->Show(static_cast<int>(i));
            return true;
        }
    return false;
}

int THelpWindow::ShownTopic() const { return view_->Topic(); }
