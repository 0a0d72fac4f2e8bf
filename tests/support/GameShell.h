// The whole program on the headless backend over the generated data set: the scenarios, the
// maps and the wallpapers linked into a temporary program folder with five empty save slots
// of its own. A game is begun as a player begins one, through the dialogs and a click on the
// national map, each answered by a responder.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/TR5App.h"
#include "app/TR5MDIClient.h"
#include "platform/FrameWindow.h"
#include "platform/Geometry.h"
#include "tests/support/BattleWindowSupport.h"
#include "tests/support/TempFolder.h"

// Plays the player's turns as a player who ends each phase at once: whenever the command
// panel is open and no command runs, it notes what the panel shows and presses 終了. It also
// notes every computer house announced on the message line. Created and destroyed by the test.
class TurnCloser : public TWindow {
public:
    struct Panel {
        int year, season, phase;
        std::vector<std::string> tabs;
        std::vector<std::string> buttons;  // of the first tab, as captioned
        std::vector<bool> enabled;
        bool agrees = true;  // every button enabled exactly when its command has no refusal
    };
    struct Announcement {
        int phase, house;
    };

    TurnCloser();
    void SetupWindow() override;
    void EvTimer(uint timerId) override;

    std::vector<Panel> panels;
    std::vector<Announcement> announced;
    bool closing = true;  // false: notes the panel but leaves it open
    std::function<bool()> keepOpen;  // when set and true: leaves the panel open

private:
    void NoteMessage();
};

class GameShellTest : public ::testing::Test {
protected:
    static constexpr int kScenario1560 = 6;  // DB

    void SetUp() override;
    void TearDown() override;

    void StartShell();
    TR5MDIClient& Client() const { return *client_; }
    TFrameWindow& Frame() const { return *app_->GetMainWindow(); }
    bool Ended() const;

    // From the start dialog: a new game of scenario folder 5..7 with the house that `house`
    // names once the scenario is loaded, picked by a click on its province and confirmed, and
    // the difficulty `level`. Runs until the game runs; answers the house.
    int BeginNewGame(int folder, const std::function<int()>& house, int level = 0);
    // The palettes where a player would have moved them, off the main window's menu bar:
    // the message line under the map, the house and province beside it, the panel below.
    static void ArrangePalettes();
    // The first house of the loaded tables whose head serves and whose rank is `rank`.
    static int HouseOfRank(int rank);
    // A screen point inside the province on the national map.
    TPoint PointIn(int province) const;

    // Every battle window that opens from now on is played to its end through its windows,
    // with a plan of plain choices.
    void LetBattlesRun();

    // Runs ticks until `done` holds, at most `maxTicks`; answers whether it held.
    bool TicksUntil(const std::function<bool()>& done, int maxTicks);

    std::unique_ptr<TempFolder> folder;
    std::unique_ptr<battletest::BattlePlan> battlePlan;
    std::unique_ptr<battletest::WindowPlayer> battlePlayer;

private:
    std::unique_ptr<TR5App> app_;
    TR5MDIClient* client_ = nullptr;
};
