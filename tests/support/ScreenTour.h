// Tours of the real program through the SDL backend on an X server, for screenshots: a
// director on its own timer walks a list of scenes; when a scene is ready and the screen has
// settled it dumps the screen with xwd into VESKA_SCREEN_DIR (unless the scene has no name)
// and acts. The fixture skips its tests as SdlScreenTest does.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Window.h"
#include "tests/support/GameShell.h"
#include "tests/support/SdlScreenTest.h"

class TDialog;

struct Scene {
    std::string name;  // the dump's file name, empty: no dump
    std::function<bool()> ready;
    std::function<void()> act;
};

// Walks the scenes on a timer of `periodMs`: when a scene is ready and has stayed ready for
// `settleMs`, dumps the screen and acts. An act that runs a modal loop lets the next scenes
// play inside it (the timer goes on), so a scene may dump a question and answer it.
class Director : public TWindow {
public:
    Director(std::string dir, std::vector<Scene> scenes, int periodMs = 100, int settleMs = 600);
    void SetupWindow() override;
    void EvTimer(uint timerId) override;
    bool Done() const { return next_ >= scenes_.size(); }
    // Pumps the program until the director is done or the program ends, at most `seconds` of
    // real time; a failure when it is not done.
    void RunFor(int seconds);

    std::vector<std::string> dumped;
    // When set, runs first on every tick.
    std::function<void()> everyTick;
    // When set, a confirmation whose question it refuses is answered 中止 at once (the
    // questions of the season update that no scene waits for).
    std::function<bool(const std::string& question)> awaited;

private:
    std::string dir_;
    std::vector<Scene> scenes_;
    int periodMs_, settleTicks_;
    size_t next_ = 0;
    int settled_ = 0;
};

// The innermost modal dialog when it is shown and comes from resource `id`, else null.
TDialog* ModalDialog(int id);
// Presses button `button` of that dialog.
void Press(int dialog, int button);
// The pointer moved to a screen point, and a click of the left button there, as the SDL
// backend hands them on.
void MoveTo(TPoint screen);
void ClickAt(TPoint screen);

class ScreenTourTestBase : public SdlScreenTest<GameShellTest> {
protected:
    // The head's province of a house.
    static int HomeProvince(int house);
    // From the start dialog (the shell started) to the game running with the house that
    // `choose` names once the scenario is loaded, by default the first of rank 3 (`house`): the
    // scenes of the dialogs, dumped under `names` where one is given.
    std::vector<Scene> NewGameScenes(int& house,
                                     const std::vector<std::string>& names = {"1-start-dialog", "2-scenario-choice",
                                                                              "3-house-on-the-map", "4-house-choice",
                                                                              "5-house-confirmation"},
                                     std::function<int()> choose = nullptr);
    // The panel of the player's turn in `phase`, dumped as `name` when named, then `act`, by
    // default its 終了.
    static Scene PanelScene(const char* name, int phase, std::function<void()> act = nullptr);
    // Pumps the program until the director is done, at most `seconds` of real time.
    void Run(Director& director, int seconds);
    // Walks the scenes with a director of the default pace; `awaited` as the director's.
    void Tour(std::vector<Scene> scenes, int seconds, std::function<bool(const std::string&)> awaited = nullptr);
};
