// The MDI frame's menu bar: enablers, marks, keyboard use, accelerators, command routing.
#include <gtest/gtest.h>

#include <vector>

#include "platform/Application.h"
#include "platform/CommandEnabler.h"
#include "platform/DecoratedMDIFrame.h"
#include "platform/MDIChild.h"
#include "platform/MDIClient.h"
#include "platform/Resources.h"
#include "platform/WindowManager.h"
#include "platform/headless/Headless.h"

namespace {

// The frame's constructor takes this number instead of a menu object, so the menu has to be
// registered under it before the frame is created.
constexpr int kMenu = 100;

// The order of popups and items matters to the keyboard tests: they step by arrow keys, so Right
// from File must give Options, and Down must land on Sound and then on Pattern 1. Moving an item
// here changes which command those tests choose.
void AddMenu() {
    TMenu m;
    m.items.push_back(TMenuItem::Sub("&File", {TMenuItem::Item(55532, "&Save"), TMenuItem::Line(),
                                               TMenuItem::Item(CM_EXIT, "E&xit\tAlt+F4")}));
    m.items.push_back(TMenuItem::Sub("&Options", {TMenuItem::Item(1, "&Sound"), TMenuItem::Radio(55534, "Pattern &1"),
                                                  TMenuItem::Radio(55533, "Pattern &2")}));
    platform::Resources::Get().AddMenu(kMenu, m);
}

// The client decides the items' states from its fields, as the game's does.
class Client : public TMDIClient {
public:
    bool EvCommand(uint id, int, TWindow*) override {
        // Recorded before the return value is decided, so the exit command shows up in the log
        // even though the client passes it on.
        commands.push_back(id);
        return id != CM_EXIT;  // the exit command goes on to the frame
    }
    void EvCommandEnable(TCommandEnabler& ce) override {
        // Counts items asked about, not popups opened. An id without a case below is counted too,
        // and its enabler is left as it came.
        ++asked;
        switch (ce.GetId()) {
            case 55532: ce.Enable(saveEnabled); break;
            case 1: ce.SetCheck(sound ? TCommandEnabler::Checked : TCommandEnabler::Unchecked); break;
            // The two patterns compare one field with different values, so at most one is marked;
            // a wallpaper other than 0 or 1 would mark neither.
            case 55534: ce.SetCheck(wallpaper == 0); break;
            case 55533: ce.SetCheck(wallpaper == 1); break;
            default: break;
        }
    }
    std::vector<uint> commands;
    int asked = 0;
    bool saveEnabled = true;
    bool sound = false;
    int wallpaper = 0;
};

class App : public TApplication {
public:
    // Returning true keeps the message from going further. F1 is taken whether or not an item is
    // highlighted, but highlightedAtF1 changes only when there is one, so 0 means that no
    // highlight was seen.
    bool ProcessAppMsg(TMsg& msg) override {
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_F1) {
            uint id = 0;
            if (platform::GetMenuHighlight(id)) highlightedAtF1 = id;
            return true;
        }
        return false;
    }
    uint highlightedAtF1 = 0;
};

class MenuTest : public ::testing::Test {
protected:
    // The menu is registered first, then the frame is built around the client, made the main
    // window and created. The fixture doesn't delete client or frame itself. TearDown runs before
    // the members are destroyed, so app is still alive during the reset.
    void SetUp() override {
        headless::Reset();
        AddMenu();
        client = new Client;
        frame = new TDecoratedMDIFrame("main", kMenu, *client);
        app.SetMainWindow(frame);
        ASSERT_TRUE(frame->Create());
    }
    void TearDown() override { headless::Reset(); }
    App app;
    Client* client = nullptr;
    TDecoratedMDIFrame* frame = nullptr;
};

TEST_F(MenuTest, EnablersDecideEachTimeThePopupOpens) {
    struct Case {
        bool save, sound;
        int wallpaper;
    };
    // The middle case turns Save off and moves the mark to the second pattern; the last one turns
    // both back, so a state kept from an earlier opening would fail.
    for (const Case k : {Case{true, false, 0}, Case{false, true, 1}, Case{true, true, 0}}) {
        client->saveEnabled = k.save;
        client->sound = k.sound;
        client->wallpaper = k.wallpaper;
        const auto save = headless::MenuState(*frame, 55532);
        EXPECT_EQ(save.enabled, k.save);
        EXPECT_EQ(headless::MenuState(*frame, 1).check, k.sound ? 1 : 0);
        EXPECT_EQ(headless::MenuState(*frame, 55534).check, k.wallpaper == 0 ? 1 : 0);
        EXPECT_EQ(headless::MenuState(*frame, 55533).check, k.wallpaper == 1 ? 1 : 0);
        // Choosing a greyed item does nothing; an enabled one reaches the client.
        client->commands.clear();
        // PickMenu tells whether the item could be chosen. In the second case it must return false
        // and leave the command list empty.
        EXPECT_EQ(headless::PickMenu(*frame, 55532), k.save);
        EXPECT_EQ(client->commands, k.save ? std::vector<uint>{55532} : std::vector<uint>{});
    }
    // The popup asks again every time it opens.
    const int before = client->asked;
    headless::PickMenu(*frame, 1);
    headless::PickMenu(*frame, 1);
    // Options has three items, so two openings ask at least 2 * 3 = 6 times. The bound is a lower
    // one because further questions do no harm.
    EXPECT_GE(client->asked - before, 6);
}

TEST_F(MenuTest, TheKeyboardOpensMenusAndTheFilterSeesTheHighlightedItem) {
    // Alt alone, then Right, Down: the Options popup with Sound highlighted.
    headless::PressKey(VK_MENU);
    headless::PressKey(VK_RIGHT);
    headless::PressKey(VK_DOWN);
    uint id = 0;
    ASSERT_TRUE(platform::GetMenuHighlight(id));
    EXPECT_EQ(id, 1u);
    headless::PressKey(VK_F1);
    EXPECT_EQ(app.highlightedAtF1, 1u);
    // F1 was taken by the filter and left the popup open, so Down goes on from Sound to Pattern 1,
    // which is 55534.
    headless::PressKey(VK_DOWN);
    headless::PressKey(VK_RETURN);
    EXPECT_EQ(client->commands, std::vector<uint>{55534});
    EXPECT_FALSE(platform::GetMenuHighlight(id));
    // Alt+O opens by mnemonic, S chooses; Esc twice closes without a command.
    headless::PressKey('O', {VK_MENU});
    headless::PressKey('S');
    EXPECT_EQ(client->commands.back(), 1u);
    headless::PressKey(VK_F10);
    headless::PressKey(VK_DOWN);
    headless::PressKey(VK_ESCAPE);
    headless::PressKey(VK_ESCAPE);
    EXPECT_FALSE(platform::GetMenuHighlight(id));
    // The two commands are 55534 and 1 from the earlier steps; opening by F10 and leaving by Esc
    // must add none.
    EXPECT_EQ(client->commands.size(), 2u);
}

TEST_F(MenuTest, AltF4ReachesTheExitCommandAndThenClosesTheFrame) {
    headless::PressKey(VK_F4, {VK_MENU});
    // The client sees the command first and returns false for it, which lets the frame act on it
    // and request the quit checked next.
    EXPECT_EQ(client->commands, std::vector<uint>{CM_EXIT});
    EXPECT_TRUE(platform::WindowManager::Get().QuitRequested());
    // The window manager is shared beyond this test, so the request is withdrawn instead of being
    // left standing.
    platform::WindowManager::Get().ResetQuit();
}

TEST_F(MenuTest, TheMDIChildCanSwallowItsCloseAndHasItsCloseItemGreyed) {
    struct Map : TMDIChild {
        using TMDIChild::TMDIChild;
        void EvSysCommand(uint cmd, const TPoint& p) override {
            // The low four bits of a system command are used by the system itself and have to be
            // masked off before comparing: 0xF063 & 0xFFF0 gives 0xF060, which is SC_CLOSE.
            if ((cmd & 0xFFF0) == SC_CLOSE) {
                ++swallowed;
                // Leaving without the base call is what keeps the child open; other system
                // commands still reach the base class.
                return;
            }
            TMDIChild::EvSysCommand(cmd, p);
        }
        int swallowed = 0;
    };
    auto* child = new Map(*client, "map");
    TRect r{0, 0, 640, 288};
    // Grows the wanted client area to the window size for this style. The corner may become
    // negative, so only width and height are taken over, and the client area then comes out as 640
    // by 288 again.
    AdjustWindowRectEx(r, child->Attr.Style, false, child->Attr.ExStyle);
    child->Attr.W = r.Width();
    child->Attr.H = r.Height();
    ASSERT_TRUE(child->Create());
    EXPECT_EQ(child->GetClientRect().Size(), TSize(640, 288));
    child->PostMessage(WM_SYSCOMMAND, SC_CLOSE);
    // A posted message waits in the queue, so nothing has been swallowed until the queue is run.
    headless::RunPending();
    EXPECT_EQ(child->swallowed, 1);
    EXPECT_TRUE(child->IsWindow());
    // MF_BYPOSITION makes 6 a position counted from zero, not a command id.
    child->GetSystemMenu()->EnableMenuItem(6, MF_BYPOSITION | MF_GRAYED);
    // Its close box no longer reacts.
    const TRect box = child->CloseBoxRect().Offset(child->GetWindowRect().left, child->GetWindowRect().top);
    // The close box is given relative to the window and was shifted by the window's corner, since
    // clicks are in screen coordinates. The count must stay at the 1 left by the posted command.
    headless::Click({box.left + 3, box.top + 3});
    EXPECT_EQ(child->swallowed, 1);
}

}  // namespace

namespace {

// The help flow of the shell: F1 on a highlighted item posts Enter to the main window; the
// command that follows passes the filter, which takes it instead of the client.
class HelpApp : public TApplication {
public:
    bool ProcessAppMsg(TMsg& msg) override {
        uint id = 0;
        // The highlight is queried last, so the call is made only for F1. Unlike in App above, F1
        // without a highlighted item passes through.
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_F1 && platform::GetMenuHighlight(id)) {
            contextHelp = true;
            MainWindow->PostMessage(WM_KEYDOWN, VK_RETURN);
            return true;
        }
        if (msg.message == WM_COMMAND && contextHelp) {
            // Cleared at once, so one F1 takes exactly one command; later ones go to the client as
            // usual.
            contextHelp = false;
            helpFor = msg.wParam;
            return true;
        }
        return false;
    }
    bool contextHelp = false;
    uint helpFor = 0;
};

TEST(MenuFilterTest, AKeyPostedToTheMainWindowChoosesTheHighlightedItem) {
    headless::Reset();
    AddMenu();
    HelpApp app;
    auto* client = new Client;
    auto* frame = new TDecoratedMDIFrame("main", kMenu, *client);
    app.SetMainWindow(frame);
    ASSERT_TRUE(frame->Create());
    headless::PressKey(VK_F10);
    headless::PressKey(VK_DOWN);  // File: Save highlighted
    headless::PressKey(VK_F1);
    EXPECT_EQ(app.helpFor, 55532u);
    // The posted Enter did choose Save, but the filter took the resulting command before it could
    // reach the client.
    EXPECT_TRUE(client->commands.empty());
    // Without F1 the same item runs.
    headless::PressKey(VK_F10);
    headless::PressKey(VK_DOWN);
    headless::PressKey(VK_RETURN);
    // Reaching the client here also shows that contextHelp was switched off again by the first
    // command.
    EXPECT_EQ(client->commands, std::vector<uint>{55532});
}

}  // namespace
