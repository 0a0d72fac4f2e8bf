// A tour of the real program through the SDL backend on an X server (tests/app/ScreenDirector.h):
// the start dialog, the scenario choice, the choice of a house on the map and its dialog, the
// main screen and the command panel of each phase.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/World.h"
#include "platform/Button.h"
#include "res/DialogIds.h"
#include "tests/app/ScreenDirector.h"
#include "ui/CmdPalette.h"
#include "ui/UsrCmd.h"

namespace {

using ScreenTourTest = SdlScreenTest;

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
    std::vector<Scene> scenes = NewGameScenes(
        house, {"1-start-dialog", "2-scenario-choice", "3-house-on-the-map", "4-house-choice", "5-house-confirmation"});
    scenes.push_back({"6-main-screen", [] { return world.game.gameRunning == 1 && world.game.phase == 1; }, [] {}});
    scenes.push_back(PanelScene("7-panel-armaments", 2));
    scenes.push_back(PanelScene("8-panel-policy", 3));
    scenes.push_back(PanelScene("9-panel-operations", 4));
    auto* director = new Director(dir_, scenes);
    // Generals who appear at the house in the season's update are declined.
    director->everyTick = [] {
        if (world.game.gameRunning == 1) Press(kConfirmDialogId, 2);
    };
    ASSERT_TRUE(director->Create());
    Run(*director, 480);
    director->ShutDownWindow();
}

}  // namespace
