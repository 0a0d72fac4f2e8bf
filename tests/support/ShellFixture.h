// The shell started on the headless backend in a temporary program folder that holds the
// wallpapers, the three scenario headers and titles and five empty save slots; a fixture world
// whose tables the data check accepts.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/TR5App.h"
#include "app/TR5MDIClient.h"
#include "platform/FrameWindow.h"
#include "platform/headless/RecordingAudio.h"
#include "tests/support/TempFolder.h"

// A stand-in for the command palette: a popup owned by the main frame that clears its open
// flag and the client's pointer when it goes, as the palette does.
class PaletteStandIn : public TFrameWindow {
public:
    explicit PaletteStandIn(TWindow* owner);
    ~PaletteStandIn() override;
};

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Constructs the application and creates its (hidden) main window.
    void StartShell();
    TR5MDIClient& Client() const { return *client_; }
    TFrameWindow& Frame() const { return *app->GetMainWindow(); }
    // Whether the program has ended (its main window closed).
    bool Ended() const;

    // A game at the player's turn of the armaments phase: the frame shown, the command
    // palette open, the sequencer held on the wait for the player's input.
    void EnterPlayerTurn();

    // Runs `n` ticks of the game timer and answers the code handed out at each.
    std::vector<int32_t> Walk(int n);

    // An 8-bit picture of w x h pixels, every pixel `value`, as a host file.
    static void WritePicture(const std::string& hostPath, int w, int h, int value);

    std::unique_ptr<TempFolder> folder;
    std::unique_ptr<TR5App> app;
    headless::RecordingAudio* audio = nullptr;
    PaletteStandIn* commandPalette = nullptr;

private:
    TR5MDIClient* client_ = nullptr;
};

// Host file name of a sound of the program folder ("SOUND\\ERROR.WAV").
std::string SoundHostPath(const char* file);
