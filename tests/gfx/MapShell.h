// The shell on the headless backend in a temporary program folder that links the generated
// data set's pictures and scenarios: the national map child exists, the tables are those of a
// fixture world until a test loads a scenario.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/TR5App.h"
#include "app/TR5MDIClient.h"
#include "platform/FrameWindow.h"
#include "tests/support/TempFolder.h"

class TR5Window;
class MainDib;

class MapShellTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    TR5MDIClient& Client() const { return *client_; }
    TFrameWindow& Frame() const { return *app_->GetMainWindow(); }
    TR5Window& Map() const { return *Client().mapWindow; }
    MainDib& Canvas() const;

    // Loads scenario folder 5-7 (DA-DC); the player takes the first house of `rank` there.
    void LoadScenario(int folder, int rank);
    // The first house of the loaded tables with a head and the given rank.
    static int HouseOfRank(int rank);

    // A frame picture of EVENT\EWAKU.BMP (400 x 163, every pixel `frameValue`) and the event
    // picture `file` (w x h, pixel (x, y) = (x + y) % 64, colour i = (i, 2i, 3i)).
    static void WriteEventPictures(const char* file, int w, int h, int frameValue);

    std::unique_ptr<TempFolder> folder_;

private:
    std::unique_ptr<TR5App> app_;
    TR5MDIClient* client_ = nullptr;
};
