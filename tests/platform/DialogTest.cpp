// Dialogs from templates: dialog units, frames sized from clients, keys and buttons.
#include <gtest/gtest.h>

#include "platform/Button.h"
#include "platform/Dialog.h"
#include "platform/FloatingFrame.h"
#include "platform/FrameWindow.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/Static.h"
#include "platform/TabControl.h"
#include "platform/headless/Headless.h"

namespace {

// "ＭＳ Ｐゴシック" in CP932.
const char kPGothic[] = "\x82\x6c\x82\x72 \x82\x6f\x83\x53\x83\x56\x83\x62\x83\x4e";

// Sizes are in dialog units. The four buttons start at x 4, 50, 96 and 142 with ids 101 to 104;
// the pixel checks on button 102 and on the 351 by 72 client depend on these numbers.
void AddPanelTemplate() {
    TDialogTemplate t;
    t.id = 6;
    t.caption = "cmd";
    t.face = kPGothic;
    t.pointSize = 9;
    t.cx = 234, t.cy = 48;
    for (int i = 0; i < 4; ++i) t.controls.push_back({TDialogControl::PushButton, 101 + i, "b", 4 + 46 * i, 30, 45, 15});
    t.controls.push_back({TDialogControl::TabControl, 105, "", 0, 14, 190, 34});
    t.controls.push_back({TDialogControl::PushButton, 106, "end", 194, 28, 38, 18});
    platform::Resources::Get().AddDialog(t);
}

// Puts dialog 6 in place before each test that uses the fixture, the key cases included. Other
// templates are registered by the tests that need them, under ids of their own.
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        headless::Reset();
        AddPanelTemplate();
    }
    void TearDown() override { headless::Reset(); }
};

TEST_F(DialogTest, DialogUnitsFollowTheNinePointFont) {
    EXPECT_EQ(TDialog::BaseUnits(9), TPoint(6, 12));
    TDialog d(nullptr, 6);
    // Known before the window exists: 234 * 6 / 4 = 351 and 48 * 12 / 8 = 72.
    EXPECT_EQ(d.PreferredSize(), TSize(351, 72));
    ASSERT_TRUE(d.Create());
    EXPECT_EQ(d.GetClientRect().Size(), TSize(351, 72));
    // Controls: x = MulDiv(x, 6, 4), y = MulDiv(y, 12, 8).
    TWindow* b = d.ChildWithId(102);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Attr.X, 75);   // 50 units
    EXPECT_EQ(b->Attr.Y, 45);   // 30 units
    EXPECT_EQ(b->Attr.W, 68);   // 45 units: 67.5 rounds up
    EXPECT_EQ(b->Attr.H, 23);   // 15 units: 22.5 rounds up
    EXPECT_NE(dynamic_cast<TTabControl*>(d.ChildWithId(105)), nullptr);
}

TEST_F(DialogTest, FramesSizedFromTheirClientsComeOutExactly) {
    struct Case {
        uint32_t style, exStyle;
        bool menu;
    };
    const Case cases[] = {
        {WS_POPUP | WS_CAPTION, WS_EX_TOOLWINDOW, false},                  // palette without close box
        {WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_TOOLWINDOW, false},     // palette
        {WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME, false},  // dialog
        {WS_OVERLAPPEDWINDOW, 0, false},
        {WS_POPUP | WS_DLGFRAME, 0, false},                                // captionless popup
        {WS_POPUP, 0, false},
        {WS_CHILD | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 0, false},   // MDI child
    };
    // A round trip: a 640 by 288 client is grown to its outer size for the style, and a window
    // made with that size must report the same client again. Both directions have to agree on
    // borders and captions.
    for (const Case& k : cases) {
        TRect r{0, 0, 640, 288};
        AdjustWindowRectEx(r, k.style, k.menu, k.exStyle);
        TWindow w(nullptr, "f");
        // The window has no parent, so the child style is swapped for a popup. The style bits for
        // caption and border stay as they were when the size was worked out.
        w.Attr.Style = (k.style & ~WS_CHILD) | WS_POPUP;
        w.Attr.ExStyle = k.exStyle;
        w.Attr.X = 10, w.Attr.Y = 10, w.Attr.W = r.Width(), w.Attr.H = r.Height();
        ASSERT_TRUE(w.Create());
        EXPECT_EQ(w.GetClientRect().Size(), TSize(640, 288)) << std::hex << k.style;
    }
    // A palette frame around the command dialog: the client is the dialog's size.
    auto* frame = new TFrameWindow(nullptr, "panel", new TDialog(nullptr, 6), true);
    // No width or height is given: the frame takes its size from the dialog it holds.
    frame->Attr.Style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
    frame->Attr.ExStyle = WS_EX_TOOLWINDOW;
    ASSERT_TRUE(frame->Create());
    EXPECT_EQ(frame->GetClientRect().Size(), TSize(351, 72));
    EXPECT_EQ(frame->GetClientWindow()->GetWindowRect().Size(), TSize(351, 72));
    TRect expect{0, 0, 351, 72};
    AdjustWindowRectEx(expect, frame->Attr.Style, false, frame->Attr.ExStyle);
    EXPECT_EQ(frame->GetWindowRect().Size(), expect.Size());
    // Esc does not close a dialog that is a frame's client.
    frame->GetClientWindow()->SetFocus();
    // The dialog has the focus, so Esc reaches its own key handling, which would otherwise be free
    // to end it.
    headless::PressKey(VK_ESCAPE);
    EXPECT_TRUE(frame->IsWindow());
    delete frame;
}

struct KeyCase {
    const char* name;
    // Adds a third button with the id IDCANCEL.
    bool cancelButton;
    // Makes button 101 the default one instead of a plain push button.
    bool defaultButton;
    unsigned key;
    int expected;  // the result; 0: still open
};

class DialogKeys : public DialogTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(DialogKeys, KeysEndTheDialogAsTheClassicPlatformDoes) {
    const KeyCase& k = GetParam();
    TDialogTemplate t;
    t.id = 20;
    t.caption = "keys";
    t.cx = 120, t.cy = 60;
    // Comes first in the template and so gets the focus on opening, which the cases that press the
    // focused button need.
    t.controls.push_back({k.defaultButton ? TDialogControl::DefPushButton : TDialogControl::PushButton, 101, "a", 4, 4, 40, 14});
    t.controls.push_back({TDialogControl::PushButton, 102, "b", 50, 4, 40, 14});
    if (k.cancelButton) t.controls.push_back({TDialogControl::PushButton, IDCANCEL, "c", 4, 30, 40, 14});
    platform::Resources::Get().AddDialog(t);
    struct D : TDialog {
        using TDialog::TDialog;
        // Adds 1000 to the button's id, so button 101 gives 1101 and can't be mistaken for IDOK or
        // IDCANCEL. Other ids, such as IDCANCEL, go to the base class.
        bool EvCommand(uint id, int n, TWindow* c) override {
            if (id == 101 || id == 102) {
                EndDialog(1000 + static_cast<int>(id));
                return true;
            }
            return TDialog::EvCommand(id, n, c);
        }
    };
    // Must be registered before Execute, which returns only when the dialog has ended. The closing
    // EndDialog(0) is what ends the run for a key that does nothing, such as 'Q'.
    headless::AnswerDialog(20, [&](TDialog& d) {
        headless::PressKey(k.key);
        d.EndDialog(0);  // does nothing when the key ended it
    });
    D d(nullptr, 20);
    EXPECT_EQ(d.Execute(), k.expected) << k.name;
}

// Esc must give IDCANCEL with or without a cancel button, since the result does not depend on such
// a control being there.
INSTANTIATE_TEST_SUITE_P(Cases, DialogKeys,
                         ::testing::Values(KeyCase{"esc-with-cancel", true, false, VK_ESCAPE, IDCANCEL},
                                           KeyCase{"esc-without-cancel", false, false, VK_ESCAPE, IDCANCEL},
                                           KeyCase{"enter-default", false, true, VK_RETURN, 1101},
                                           // No default button: Enter presses the focused one.
                                           KeyCase{"enter-focused", false, false, VK_RETURN, 1101},
                                           KeyCase{"space-focused", false, false, VK_SPACE, 1101},
                                           KeyCase{"mnemonic-less-letter", false, false, 'Q', 0}));

TEST_F(DialogTest, TabMovesTheFocusOverVisibleEnabledControlsAndEnterPressesIt) {
    TDialogTemplate t;
    t.id = 21;
    t.caption = "tab";
    t.cx = 200, t.cy = 60;
    t.controls.push_back({TDialogControl::PushButton, 101, "a", 4, 4, 40, 14});
    // The last two values are visible and enabled: this button is hidden, and the next one is
    // shown but disabled.
    t.controls.push_back({TDialogControl::PushButton, 102, "hidden", 50, 4, 40, 14, false, true});
    t.controls.push_back({TDialogControl::PushButton, 103, "off", 100, 4, 40, 14, true, false});
    t.controls.push_back({TDialogControl::PushButton, 104, "d", 150, 4, 40, 14});
    t.controls.push_back({TDialogControl::PushButton, IDOK, "ok", 4, 30, 40, 14});
    t.controls.push_back({TDialogControl::CText, 1000, "mid", 50, 30, 100, 10});
    platform::Resources::Get().AddDialog(t);
    int got = 0;
    struct D : TDialog {
        using TDialog::TDialog;
        // Has to be set before Execute, because the command handler writes through it without a
        // check.
        int* got = nullptr;
        bool EvCommand(uint id, int n, TWindow* c) override {
            // Records the button and leaves the dialog open, so several keys can be tried in one
            // run. IDOK falls through to the base class, which ends it.
            if (id >= 101 && id <= 104) {
                *got = static_cast<int>(id);
                return true;
            }
            return TDialog::EvCommand(id, n, c);
        }
    };
    D d(nullptr, 21);
    d.got = &got;
    headless::AnswerDialog(21, [&](TDialog& dlg) {
        EXPECT_EQ(TWindow::GetFocus(), dlg.ChildWithId(101));
        EXPECT_FALSE(dlg.ChildWithId(102)->IsWindowVisible());
        EXPECT_FALSE(dlg.ChildWithId(103)->IsWindowEnabled());
        headless::PressKey(VK_TAB);
        // Goes from 101 straight to 104, as 102 is hidden and 103 disabled.
        EXPECT_EQ(TWindow::GetFocus(), dlg.ChildWithId(104));
        headless::PressKey(VK_RETURN);
        EXPECT_EQ(got, 104);
        // Shift+Tab passes over the same two buttons on the way back.
        headless::PressKey(VK_TAB, {VK_SHIFT});
        EXPECT_EQ(TWindow::GetFocus(), dlg.ChildWithId(101));
        // The centred static: its text starts half the spare width in.
        auto texts = headless::TextsOf(*dlg.ChildWithId(1000));
        ASSERT_EQ(texts.size(), 1u);
        // The control is 100 units wide, 150 pixels, and "mid" takes 3 * 6 = 18, so the text
        // starts at 66.
        EXPECT_EQ(texts[0].pos.x, (150 - 18) / 2);
        EXPECT_FALSE(headless::PressButton(dlg, 103));  // disabled
        EXPECT_TRUE(headless::PressButton(dlg, IDOK));
    });
    EXPECT_EQ(d.Execute(), IDOK);
}

TEST_F(DialogTest, ButtonTwoEndsWithTwoAndAClickOnAButtonReachesTheParent) {
    TDialogTemplate t;
    t.id = 22;
    t.caption = "two";
    t.cx = 120, t.cy = 40;
    t.controls.push_back({TDialogControl::PushButton, 1, "one", 4, 4, 40, 14});
    t.controls.push_back({TDialogControl::PushButton, 2, "two", 50, 4, 40, 14});
    platform::Resources::Get().AddDialog(t);
    // The template is run three times, with a responder registered before each run. A plain
    // TDialog is enough: its own command handling ends the run with the id of button 1 or 2.
    headless::AnswerDialog(22, [](TDialog& d) {
        TWindow* two = d.ChildWithId(2);
        headless::ClickWindow(*two, {5, 5});
    }, 1);
    TDialog a(nullptr, 22);
    EXPECT_EQ(a.Execute(), 2);
    headless::AnswerDialog(22, [](TDialog& d) { headless::ClickWindow(*d.ChildWithId(1), {5, 5}); }, 1);
    TDialog b(nullptr, 22);
    EXPECT_EQ(b.Execute(), 1);
    // A press that leaves the button before the release does nothing.
    headless::AnswerDialog(22, [](TDialog& d) {
        TWindow* one = d.ChildWithId(1);
        // The button is 40 units wide, 60 pixels, so x 200 is well outside it when the mouse is
        // released.
        headless::Drag(headless::ScreenPoint(*one, {5, 5}), headless::ScreenPoint(*one, {200, 5}));
        EXPECT_TRUE(d.IsWindowVisible());
        // A result neither button can give, so getting 77 back shows that the drag pressed
        // nothing.
        d.EndDialog(77);
    }, 1);
    TDialog c(nullptr, 22);
    EXPECT_EQ(c.Execute(), 77);
}

TEST_F(DialogTest, AMissingTemplateFailsToCreate) {
    TDialog d(nullptr, 4242);
    EXPECT_FALSE(d.Create());
    // No responder is registered for this id: the run must fail with -1 before it would need one.
    EXPECT_EQ(d.Execute(), -1);
}

}  // namespace
