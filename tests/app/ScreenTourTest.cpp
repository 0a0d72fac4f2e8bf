// A tour of the real program through the SDL backend on an X server: the start dialog, the
// scenario choice, the choice of a house on the map and its dialog, the main screen and the
// command panel of each phase, each dumped with xwd into VESKA_SCREEN_DIR. Skipped unless
// that variable names a folder and DISPLAY an X server (for instance Xvfb :99 -screen 0
// 1024x768x24).
#include <gtest/gtest.h>

#include <vector>

#include "core/World.h"
#include "tests/support/ScreenTour.h"

namespace {

using ScreenTourTest = ScreenTourTestBase;

TEST_F(ScreenTourTest, FromTheStartDialogToThePanelOfEachPhase) {
    int house = -1;
    std::vector<Scene> scenes = NewGameScenes(house);
    scenes.push_back({"6-main-screen", [] { return world.game.gameRunning == 1 && world.game.phase == 1; }, [] {}});
    scenes.push_back(PanelScene("7-panel-armaments", 2));
    scenes.push_back(PanelScene("8-panel-policy", 3));
    scenes.push_back(PanelScene("9-panel-operations", 4));
    Tour(scenes, 240);
}

}  // namespace
