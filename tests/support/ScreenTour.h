// Tours of the real program through the SDL backend on an X server: a director on its own
// timer walks a list of scenes; when a scene is ready and the screen has settled for half a
// second it dumps the screen with xwd into VESKA_SCREEN_DIR (unless the scene has no name) and
// acts. The fixture skips its tests unless that variable names a folder and DISPLAY an X
// server (for instance Xvfb :99 -screen 0 1024x768x24).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Window.h"
#include "tests/support/GameShell.h"
#include "tests/support/RealFonts.h"

class TDialog;

struct Scene {
    std::string name;  // the dump's file name, empty: no dump
    std::function<bool()> ready;
    std::function<void()> act;
};

// Acts run on the director's timer; an act that runs a modal loop lets the next scenes play
// inside it (the timer goes on), so a scene may dump a question and answer it.
class Director : public TWindow {
public:
    Director(std::string dir, std::vector<Scene> scenes);
    void SetupWindow() override;
    void EvTimer(uint timerId) override;
    bool Done() const { return next_ >= scenes_.size(); }
    std::vector<std::string> dumped;
    // When set, a confirmation whose question it refuses is answered 中止 at once (the
    // questions of the season update that no scene waits for).
    std::function<bool(const std::string& question)> awaited;

private:
    std::string dir_;
    std::vector<Scene> scenes_;
    size_t next_ = 0;
    int settled_ = 0;
};

// The innermost modal dialog when it is shown and comes from resource `id`, else null.
TDialog* ModalDialog(int id);
// Presses button `button` of that dialog.
void Press(int dialog, int button);
// A click of the left button at a screen point, as the SDL backend hands it on.
void ClickAt(TPoint screen);

class ScreenTourTestBase : public GameShellTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The palettes placed and the shell started; the scenes from the start dialog to the game
    // running with the first house of rank 3 (`house`).
    std::vector<Scene> NewGameScenes(int& house);
    // The panel of the player's turn in `phase`, dumped as `name` when named, then `act`, by
    // default its 終了.
    static Scene PanelScene(const char* name, int phase, std::function<void()> act = nullptr);
    // Walks the scenes, at most `seconds` of real time; `awaited` as the director's.
    void Tour(std::vector<Scene> scenes, int seconds, std::function<bool(const std::string&)> awaited = nullptr);

    std::string dir_;
    bool sdl_ = false;
    RealFonts fonts_;
};
