/*
 * Starts the whole application for each map test and takes it down again: fixture tables and
 * program folder come first, then the app, whose client and map child must exist before a test
 * runs. Scenario loading answers the choices of house and level through game hooks, using the rank
 * search below.
 */
#include "tests/gfx/MapShell.h"

#include <sys/stat.h>

#include "core/GameFiles.h"
#include "core/GameHooks.h"
#include "core/World.h"
#include "res/DefaultPalette.h"
#include "gfx/TR5Window.h"
#include "platform/Bmp.h"
#include "platform/Dib.h"
#include "platform/headless/Headless.h"
#include "tests/support/FixtureFiles.h"
#include "tests/support/FixtureWorld.h"
#include "tests/support/ProgramFolder.h"

void MapShellTest::SetUp() {
    fixture::ResetAll();
    fixture::BuildEmptyMap();
    folder_ = std::make_unique<TempFolder>();
    fixture::PrepareProgramFolder();
    app_ = std::make_unique<TR5App>();
    ASSERT_TRUE(app_->Start());
    client_ = MainClient();
    ASSERT_NE(client_, nullptr);
    ASSERT_NE(client_->mapWindow, nullptr);
}

void MapShellTest::TearDown() {
    // The client pointer belongs to the app, so it is cleared once the app is gone; the folder is
    // released last.
    app_.reset();
    client_ = nullptr;
    headless::Reset();
    folder_.reset();
}

MainDib& MapShellTest::Canvas() const { return Map().Dib(); }

void MapShellTest::LoadScenario(int folder, int rank) {
    // The search runs when the hook is called, not here, so it reads the tables as they stand
    // then.
    gameHooks.pickPlayerDaimyo = [rank] { return HouseOfRank(rank); };
    gameHooks.chooseLevel = [] { return 0; };
    LoadGameFolder(&Client().mainCommand, folder);
}

int MapShellTest::HouseOfRank(int rank) {
    for (int h = 0; h < kDaimyoCount; ++h)
        if (world.daimyo[h].head != -1 && world.daimyo[h].rank == rank) return h;
    return -1;
}

void MapShellTest::WriteEventPictures(const char* file, int w, int h, int frameValue) {
    fixture::WriteEventPicture(file, w, h, frameValue);
}
