// The classic look, on one scene: the main frame with its menu bar, an MDI child with
// scroll bars, palettes with small captions, a tabbed panel and a message box over all.
// The capture is left in the test's temporary folder as look.png for a person to see.
#include <gtest/gtest.h>

#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Chrome.h"
#include "platform/DecoratedMDIFrame.h"
#include "platform/Dialog.h"
#include "platform/FloatingFrame.h"
#include "platform/MDIChild.h"
#include "platform/MDIClient.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/Scroller.h"
#include "platform/TabControl.h"
#include "platform/headless/Headless.h"

namespace {

namespace chrome = platform::chrome;

// Builds the scene from the back to the front, then opens a message box. The checks sit in the
// box's responder, because only during that modal run are all the windows up with the box active
// above them.
TEST(LookTest, ASceneOfEveryKindOfWindow) {
    headless::Reset();
    TMenu menu;
    menu.items.push_back(TMenuItem::Sub("File(&F)", {TMenuItem::Item(10, "Save(&S)"), TMenuItem::Line(),
                                                     TMenuItem::Item(CM_EXIT, "Exit(&X)\tAlt+F4")}));
    menu.items.push_back(TMenuItem::Sub("Options(&O)", {TMenuItem::Item(1, "Sound(&S)")}));
    // Registered under the id that the main frame is given below, so it has to be there before the
    // frame is created.
    platform::Resources::Get().AddMenu(300, menu);
    TDialogTemplate panel;
    panel.id = 301;
    panel.caption = "panel";
    panel.cx = 234, panel.cy = 48;
    for (int i = 0; i < 4; ++i) panel.controls.push_back({TDialogControl::PushButton, 101 + i, "cmd", 4 + 46 * i, 30, 45, 15});
    panel.controls.push_back({TDialogControl::TabControl, 105, "", 0, 14, 190, 34});
    panel.controls.push_back({TDialogControl::PushButton, 106, "end", 194, 28, 38, 18});
    platform::Resources::Get().AddDialog(panel);

    TApplication app("look");
    auto* client = new TMDIClient;
    auto* frame = new TDecoratedMDIFrame("main", 300, *client);
    app.SetMainWindow(frame);
    ASSERT_TRUE(frame->Create());

    struct View : TWindow {
        View() : TWindow(nullptr) {
            Attr.Style = WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL;
            // Scrolls in steps of one pixel over a 640 by 288 area.
            Scroller = new TScroller(this, 1, 1, 640, 288);
        }
        void EvSize(uint t, const TSize& s) override {
            TWindow::EvSize(t, s);
            // The range is the part of the area that does not fit, plus 100 across: a client 600
            // wide gets 640 - 600 + 100 = 140. Without the extra, a client of the full width would
            // have nothing to scroll sideways.
            Scroller->SetRange(640 - s.cx + 100, 288 - s.cy);
        }
    };
    auto* map = new TMDIChild(*client, "map", new View);
    // Works back from the wanted client to the outer size, using the child's own style, and must
    // be done before Create.
    TRect r{0, 0, 640, 288};
    AdjustWindowRectEx(r, map->Attr.Style, false, 0);
    map->Attr.W = r.Width(), map->Attr.H = r.Height();
    ASSERT_TRUE(map->Create());

    auto* palette = new TFloatingFrame(frame, "palette", new TWindow(nullptr));
    // Only the client is given a size; the floating frame adds its borders and caption round it.
    // The height of 60 is used again in the caption check.
    palette->GetClientWindow()->Attr.W = 368;
    palette->GetClientWindow()->Attr.H = 60;
    palette->Attr.X = 20, palette->Attr.Y = 420;
    ASSERT_TRUE(palette->Create());

    auto* dlg = new TDialog(nullptr, 301);
    auto* cmd = new TFrameWindow(frame, "panel", dlg, true);
    cmd->Attr.Style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
    cmd->Attr.ExStyle = WS_EX_TOOLWINDOW;
    cmd->Attr.X = 500, cmd->Attr.Y = 420;
    ASSERT_TRUE(cmd->Create());
    // The dialog's controls can be looked up once the frame, and the dialog with it, has been
    // created.
    auto* tabs = dynamic_cast<TTabControl*>(dlg->ChildWithId(105));
    ASSERT_NE(tabs, nullptr);
    for (const char* t : {" A ", " B ", " C "}) tabs->Add(t);
    // Puts a disabled button into the picture beside the enabled ones.
    dlg->ChildWithId(104)->EnableWindow(false);

    // Registered before the call to MessageBox, which does not return until the box is answered.
    headless::AnswerWindow([](TWindow& w) { return w.Caption() == "note"; },
                           [&](TWindow& box) {
                               const std::string path = ::testing::TempDir() + "look.png";
                               // The picture is taken before the pixel checks, so it is there to
                               // look at when one of them fails.
                               ASSERT_TRUE(headless::CaptureScreen(path));
                               // The box is active (navy caption); the frame under it is not.
                               const TRect b = box.GetWindowRect();
                               EXPECT_EQ(headless::ScreenPixel(b.left + 30, b.top + 8), chrome::kActiveCaption);
                               const TRect f = frame->GetWindowRect();
                               EXPECT_EQ(headless::ScreenPixel(f.left + 300, f.top + 8), chrome::kInactiveCaption);
                               // The menu bar, the MDI workspace and a palette's small caption.
                               EXPECT_EQ(headless::ScreenPixel(f.left + 600, frame->MenuBarRect().top + f.top + 3), chrome::kFace);
                               EXPECT_EQ(headless::ScreenPixel(900, 500), chrome::kWorkspace);
                               const TRect p = palette->GetWindowRect();
                               // What is left after the client's 60 rows is a 3 pixel border above
                               // and below, plus the small caption.
                               EXPECT_EQ(p.Height() - 60, 3 + chrome::kSmallCaptionHeight + 3);
                               // Enter presses the box's default button, OK, which ends the run
                               // and gives the IDOK expected below.
                               headless::PressKey(VK_RETURN);
                           });
    EXPECT_EQ(MessageBox(frame, "A message box over every kind of window.", "note", MB_OKCANCEL | MB_ICONINFORMATION),
              IDOK);
    headless::Reset();
}

}  // namespace
