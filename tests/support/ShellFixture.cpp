#include "tests/support/ShellFixture.h"

#include <cstring>

#include "core/ProgramDir.h"
#include "core/World.h"
#include "platform/Bmp.h"
#include "platform/Dib.h"
#include "platform/Path.h"
#include "platform/WindowManager.h"
#include "platform/headless/Headless.h"
#include "res/DefaultPalette.h"
#include "res/GameResources.h"
#include "tests/support/FixtureFiles.h"
#include "tests/support/FixtureWorld.h"

PaletteStandIn::PaletteStandIn(TWindow* owner) : TFrameWindow(owner, "command") {
    Attr.Style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
    Attr.X = Attr.Y = 40;
    Attr.W = 200;
    Attr.H = 100;
    world.ui.cmdOpen = 1;
}

PaletteStandIn::~PaletteStandIn() {
    world.ui.cmdOpen = 0;
    // The pointer is cleared only while it still names this window, so a palette registered since
    // then is kept.
    if (TR5MDIClient* c = MainClient(); c && c->cmdPalette == this) c->cmdPalette = nullptr;
}

void ShellTest::WritePicture(const std::string& hostPath, int w, int h, int value) {
    TDib dib(w, h);
    for (int i = 0; i < 256; ++i) dib.Colors()[i] = kDefaultPalette[static_cast<size_t>(i)];
    // `value` is a palette index, one byte per pixel, so memset can fill a whole row.
    for (int y = 0; y < h; ++y) std::memset(dib.PixelRow(y), value, static_cast<size_t>(w));
    ASSERT_TRUE(platform::WriteBmpFile(dib, hostPath));
}

void ShellTest::SetUp() {
    fixture::ResetAll();
    fixture::BuildEmptyMap();
    // Comes before the file writes below: their relative paths land in the temporary folder only
    // once it has been entered.
    folder = std::make_unique<TempFolder>();
    InitProgramDir();
    audio = &headless::InstallRecordingAudio();
    RegisterGameResources();
    WritePicture("WALL01.BMP", 32, 16, 241);
    WritePicture("WALL02.BMP", 24, 24, 242);
    WritePicture("WALL03.BMP", 8, 8, 244);
    fixture::LinkDataSet({"KMAP", "MAP000.BMP"});
    const SlotHeader header{};
    char title[60] = {};
    for (const char* dir : {"DA", "DB", "DC"}) {
        fixture::WriteBytes(std::string(dir) + "/SYSTEM.BIN", &header, sizeof header);
        fixture::WriteBytes(std::string(dir) + "/TITLE.BIN", title, sizeof title);
    }
    fixture::WriteEmptySlots();
}

void ShellTest::TearDown() {
    // The application goes first, while the headless backend and its program folder still exist.
    app.reset();
    client_ = nullptr;
    headless::Reset();
    folder.reset();
}

void ShellTest::StartShell() {
    app = std::make_unique<TR5App>();
    ASSERT_TRUE(app->Start());
    client_ = dynamic_cast<TR5MDIClient*>(Frame().GetClientWindow());
    ASSERT_NE(client_, nullptr);
}

bool ShellTest::Ended() const { return platform::WindowManager::Get().QuitRequested(); }

void ShellTest::EnterPlayerTurn() {
    GameBlock& g = world.game;
    g.startShown = g.gameStarted = g.gameRunning = 1;
    g.phase = 1;
    g.playerDaimyo = 0;
    Frame().ShowWindow(SW_SHOW);
    commandPalette = new PaletteStandIn(&Frame());
    ASSERT_TRUE(commandPalette->Create());
    Client().cmdPalette = commandPalette;
    // The script stands on the player's wait (0x0502.1), held.
    MainCommand& m = Client().mainCommand;
    m.Seek(StepCode(0x05, 0x02, 1));
    m.Step();
    m.Hold();
}

std::vector<int32_t> ShellTest::Walk(int n) {
    std::vector<int32_t> codes;
    for (int i = 0; i < n; ++i) {
        headless::RunTicks(1);
        // Tested before the client is read, so the list can be shorter than `n`: an end during the
        // third of five ticks leaves two codes.
        if (Ended()) break;
        codes.push_back(Client().mainCommand.current);
    }
    return codes;
}

std::string SoundHostPath(const char* file) { return platform::HostPath(PrependProgramDir(file)); }
