// A tour of the real program through the SDL backend on an X server: the start dialog, the
// scenario choice, the choice of a house on the map and its dialog, the main screen and the
// command panel of each phase, each dumped with xwd into VESKA_SCREEN_DIR. Skipped unless that variable names a folder and
// DISPLAY an X server (for instance Xvfb :99 -screen 0 1024x768x24).
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/HouseChoice.h"
#include "core/NameFormat.h"
#include "core/RuleHelpers.h"
#include "core/World.h"
#include "gfx/MainDib.h"
#include "gfx/TR5Window.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/Dialog.h"
#include "platform/WindowManager.h"
#include "platform/headless/Headless.h"
#include "platform/sdl/SdlBackend.h"
#include "res/DialogIds.h"
#include "rules/TableIndex.h"
#include "tests/support/GameShell.h"
#include "tests/support/RealFonts.h"
#include "ui/CmdPalette.h"
#include "ui/UsrCmd.h"

namespace {

struct Scene {
    std::string name;  // the dump's file name, empty: no dump
    std::function<bool()> ready;
    std::function<void()> act;
};

// Walks the scenes on its own timer: when a scene is ready and the screen has settled for
// half a second, dumps the screen and acts.
class Director : public TWindow {
public:
    Director(std::string dir, std::vector<Scene> scenes) : TWindow(nullptr), dir_(std::move(dir)), scenes_(std::move(scenes)) {
        Attr.Style = WS_POPUP;
    }
    void SetupWindow() override {
        TWindow::SetupWindow();
        SetTimer(5, 100);
    }
    void EvTimer(uint) override {
        if (Done()) return;
        Scene& s = scenes_[next_];
        if (!s.ready()) {
            settled_ = 0;
            return;
        }
        if (++settled_ < 6) return;
        if (!s.name.empty()) {
            const std::string command = "xwd -root -silent -out '" + dir_ + "/" + s.name + ".xwd'";
            EXPECT_EQ(std::system(command.c_str()), 0) << command;
            dumped.push_back(s.name);
        }
        settled_ = 0;
        ++next_;
        s.act();
    }
    bool Done() const { return next_ >= scenes_.size(); }
    std::vector<std::string> dumped;

private:
    std::string dir_;
    std::vector<Scene> scenes_;
    size_t next_ = 0;
    int settled_ = 0;
};

TDialog* ModalDialog(int id) {
    auto* d = dynamic_cast<TDialog*>(platform::WindowManager::Get().InnermostModal());
    return d && d->GetResId() == id && d->IsWindowVisible() ? d : nullptr;
}

void Press(int dialog, int button) {
    if (TDialog* d = ModalDialog(dialog))
        if (auto* b = dynamic_cast<TButton*>(d->ChildWithId(button))) b->Click();
}

void ClickAt(TPoint screen) {
    platform::InputEvent e;
    e.pos = screen;
    e.kind = platform::InputEvent::MouseMove;
    platform::WindowManager::Get().Input().Handle(e);
    e.kind = platform::InputEvent::ButtonDown;
    platform::WindowManager::Get().Input().Handle(e);
    e.kind = platform::InputEvent::ButtonUp;
    platform::WindowManager::Get().Input().Handle(e);
}

class ScreenTourTest : public GameShellTest {
protected:
    void SetUp() override {
        const char* dir = std::getenv("VESKA_SCREEN_DIR");
        if (!dir || !*dir) GTEST_SKIP() << "set VESKA_SCREEN_DIR to a folder and DISPLAY to an X server";
        dir_ = dir;
        std::string error;
        ASSERT_TRUE(platform::StartSdlBackend(error)) << error;
        sdl_ = true;
        GameShellTest::SetUp();
        ASSERT_TRUE(fonts_.Loaded()) << fonts_.Error();
    }
    void TearDown() override {
        if (!sdl_) return;
        GameShellTest::TearDown();
        platform::StopSdlBackend();
        headless::Install();
    }

    // The head's province of the first house of rank 3.
    static int HomeProvince(int house) {
        const int head = BusyoAt(world.daimyo[house].head);
        const int corps = head >= 0 ? CorpsAt(world.busyo[head].gundan) : -1;
        return corps >= 0 ? SiroKuni(world.gundan[corps].siro) : -1;
    }

    std::vector<Scene> NewGameScenes(int& house) {
        return {
            {"1-start-dialog", [] { return ModalDialog(kStartDialogId) != nullptr; }, [] { Press(kStartDialogId, 101); }},
            {"2-scenario-choice", [] { return ModalDialog(kNewDataDialogId) != nullptr; },
             [] { Press(kNewDataDialogId, kFirstLineButton + 1); }},
            {"3-house-on-the-map", [] { return world.ui.safePoint == 0 && world.ui.msgOpen; },
             [this, &house] {
                 house = HouseOfRank(3);
                 ClickAt(PointIn(HomeProvince(house)));
             }},
            {"4-house-choice", [] { return ModalDialog(kSelDaimyouDialogId) != nullptr; },
             [&house] {
                 TDialog* d = ModalDialog(kSelDaimyouDialogId);
                 for (int i = 0; d && i < 3; ++i)
                     if (d->ChildWithId(kFirstLineButton + i)->Caption().rfind(DaimyoName(house), 0) == 0)
                         Press(kSelDaimyouDialogId, kFirstLineButton + i);
             }},
            {"5-house-confirmation", [] { return ModalDialog(kConfirmDialogId) != nullptr; }, [] { Press(kConfirmDialogId, 1); }},
            {"", [] { return ModalDialog(kLevelDialogId) != nullptr; }, [] { Press(kLevelDialogId, 101); }},
        };
    }

    // Pumps the program until the director is done, at most `seconds` of real time.
    void Run(Director& director, int seconds) {
        const uint32_t end = platform::GetTickCount() + static_cast<uint32_t>(seconds) * 1000;
        while (!director.Done() && !Ended() && static_cast<int32_t>(platform::GetTickCount() - end) < 0)
            platform::PumpMessagesUntil(platform::GetTickCount() + 100);
        EXPECT_TRUE(director.Done()) << "the tour stopped after " << director.dumped.size() << " screens";
    }

    std::string dir_;
    bool sdl_ = false;
    RealFonts fonts_;
};

// The panel of the player's turn in `phase`, then its 終了.
Scene PanelScene(const char* name, int phase) {
    return {name,
            [phase] {
                TR5MDIClient* c = MainClient();
                return c && c->cmdPalette && c->cmdPalette->IsWindowVisible() && world.game.phase == phase;
            },
            [] {
                auto* palette = dynamic_cast<CmdPalette*>(MainClient()->cmdPalette);
                if (auto* end = dynamic_cast<TButton*>(palette->Panel().ChildWithId(kEndPhaseButton))) end->Click();
            }};
}

// The palettes where the player has moved them, off the menu bar and the map.
TEST_F(ScreenTourTest, FromTheStartDialogToThePanelOfEachPhase) {
    ArrangePalettes();
    StartShell();
    int house = -1;
    std::vector<Scene> scenes = NewGameScenes(house);
    scenes.push_back({"6-main-screen", [] { return world.game.gameRunning == 1 && world.game.phase == 1; }, [] {}});
    scenes.push_back(PanelScene("7-panel-armaments", 2));
    scenes.push_back(PanelScene("8-panel-policy", 3));
    scenes.push_back(PanelScene("9-panel-operations", 4));
    auto* director = new Director(dir_, scenes);
    ASSERT_TRUE(director->Create());
    Run(*director, 240);
    director->ShutDownWindow();
}

}  // namespace
