// The real program through the SDL backend on an X server, for screenshots: a director walks
// scenes on its own timer, dumps the screen with xwd into VESKA_SCREEN_DIR when a scene is
// ready and has settled, and acts. A test of this kind is skipped unless that variable names a
// folder and DISPLAY an X server (for instance Xvfb :99 -screen 0 1024x768x24).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "tests/support/GameShell.h"
#include "tests/support/RealFonts.h"

class TDialog;

struct Scene {
    std::string name;  // the dump's file name, empty: no dump
    std::function<bool()> ready;
    std::function<void()> act;
};

// Walks the scenes on a timer of `periodMs`: when a scene is ready and has stayed ready for
// `settleMs`, dumps the screen and acts. `everyTick`, when set, runs first on every tick.
class Director : public TWindow {
public:
    Director(std::string dir, std::vector<Scene> scenes, int periodMs = 100, int settleMs = 600);
    void SetupWindow() override;
    void EvTimer(uint timerId) override;
    bool Done() const { return next_ >= scenes_.size(); }

    std::function<void()> everyTick;
    std::vector<std::string> dumped;

private:
    std::string dir_;
    std::vector<Scene> scenes_;
    int periodMs_, settleTicks_;
    size_t next_ = 0;
    int settled_ = 0;
};

// The modal dialog of resource `id` that is open and shown, or null.
TDialog* ModalDialog(int id);
// Presses a button of that dialog when it is open.
void Press(int dialog, int button);
// A click of the left button at a screen point.
void ClickAt(TPoint screen);

class SdlScreenTest : public GameShellTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The head's province of the house.
    static int HomeProvince(int house);
    // From the start dialog to a running game of 1560 with the first house of rank 3: the
    // scenes of the dialogs, each dumped under its name when it is not empty.
    std::vector<Scene> NewGameScenes(int& house, const std::vector<std::string>& names);
    // Pumps the program until the director is done, at most `seconds` of real time.
    void Run(Director& director, int seconds);

    std::string dir_;

private:
    bool sdl_ = false;
    RealFonts fonts_;
};
