// A tour of the real program through the SDL backend on an X server (tests/support/ScreenTour.h):
// the start dialog, the scenario choice, the choice of a house on the map and its dialog, the
// main screen and the command panel of each phase.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/World.h"
#include "platform/text/Cp932.h"
#include "tests/support/ScreenTour.h"

namespace {

using ScreenTourTest = ScreenTourTestBase;

TEST_F(ScreenTourTest, FromTheStartDialogToThePanelOfEachPhase) {
    ArrangePalettes();
    StartShell();
    int house = -1;
    std::vector<Scene> scenes = NewGameScenes(house);
    scenes.push_back({"6-main-screen", [] { return world.game.gameRunning == 1 && world.game.phase == 1; }, [] {}});
    scenes.push_back(PanelScene("7-panel-armaments", 2));
    scenes.push_back(PanelScene("8-panel-policy", 3));
    scenes.push_back(PanelScene("9-panel-operations", 4));
    // Generals who appear at the house in the season's update are declined.
    Tour(scenes, 480, [](const std::string& q) { return q.find(u8"家で始めます"_sj) != std::string::npos; });
}

}  // namespace
