/*
 * Drives the real application without a screen: it starts the shell in a temporary folder, begins
 * a new game through its dialogs and the map, and closes the player's phases. Answers to dialogs
 * are registered ahead and take effect while TicksUntil runs the ticks. Two helper windows work
 * from timers: one clicks the province to begin in, the other records messages and command panels
 * and presses the end button. StartShell must come before whatever uses the client window, such as
 * PointIn and BeginNewGame.
 */
#include "tests/support/GameShell.h"

#include <cstdio>
#include <filesystem>

#include "app/HouseChoice.h"
#include "battle/BattlePalette.h"
#include "core/NameFormat.h"
#include "core/RuleHelpers.h"
#include "core/World.h"
#include "gfx/MainDib.h"
#include "gfx/MsgClient.h"
#include "gfx/MsgPalette.h"
#include "gfx/TR5Window.h"
#include "platform/Button.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"
#include "platform/TabControl.h"
#include "platform/text/Cp932.h"
#include "platform/WindowManager.h"
#include "platform/headless/Headless.h"
#include "res/DialogIds.h"
#include "rules/CommandAvailability.h"
#include "rules/TableIndex.h"
#include "tests/support/FixtureFiles.h"
#include "tests/support/FixtureWorld.h"
#include "tests/support/ProgramFolder.h"
#include "ui/CmdPalette.h"
#include "ui/UsrCmd.h"

namespace {

// Clicks the house's province once the map offers the provinces to begin in.
class PickClicker : public TWindow {
public:
    // The house comes as a function because it is asked for on the timer, once the new game's
    // tables can be in place, and not when the clicker is built.
    PickClicker(std::function<int()> house, std::function<TPoint(int)> pointIn)
        : TWindow(nullptr), house_(std::move(house)), pointIn_(std::move(pointIn)) {
        Attr.Style = WS_POPUP;
    }
    void SetupWindow() override {
        TWindow::SetupWindow();
        SetTimer(9, 200);
    }
    // Polls until the map is ready. A house without a head, or a head without a corps, gives
    // province -1, and the next timer event tries again.
    void EvTimer(uint) override {
        if (done_ || world.ui.safePoint != 0) return;  // the pick holds the safe point
        const int h = house_();
        const int head = BusyoAt(world.daimyo[h].head);
        const int corps = head >= 0 ? CorpsAt(world.busyo[head].gundan) : -1;
        const int province = corps >= 0 ? SiroKuni(world.gundan[corps].siro) : -1;
        if (KuniAt(province) < 0 || world.kuni[province].mapState != kKuniFull) return;
        // Set before the click is queued, because the answer to the house dialog that follows
        // looks up this house's name.
        chosen = h;
        headless::QueueClick(pointIn_(province));
        done_ = true;
    }
    // Stays -1 until the click is queued; BeginNewGame returns it.
    int chosen = -1;

private:
    std::function<int()> house_;
    std::function<TPoint(int)> pointIn_;
    bool done_ = false;
};

}  // namespace

TurnCloser::TurnCloser() : TWindow(nullptr) { Attr.Style = WS_POPUP; }

void TurnCloser::SetupWindow() {
    TWindow::SetupWindow();
    SetTimer(8, 50);
}

// Records which house the message line shows as thinking. Phases 2, 3 and 4 pick the three texts
// by phase - 2, and the line must match the whole formatted text. A line that stays up over
// several timer events is recorded once, since only a change of phase or house from the last entry
// adds a new one.
void TurnCloser::NoteMessage() {
    const int house = world.game.currentDaimyo;
    const int phase = world.game.phase;
    if (HouseAt(house) < 0 || phase < 2 || phase > 4) return;
    static const char* const kThinking[] = {u8"%8s家の軍備思考中"_sj, u8"%8s家の政略思考中"_sj, u8"%8s家の作戦思考中"_sj};
    char line[64];
    std::snprintf(line, sizeof line, kThinking[phase - 2], DaimyoName(house).c_str());
    if (MessageLine() != line) return;
    if (!announced.empty() && announced.back().phase == phase && announced.back().house == house) return;
    announced.push_back({phase, house});
}

// The message is noted first, because the returns below leave early whenever the command palette
// is not ready, as while the computer's houses think.
void TurnCloser::EvTimer(uint) {
    NoteMessage();
    TR5MDIClient* client = MainClient();
    auto* palette = client ? dynamic_cast<CmdPalette*>(client->cmdPalette) : nullptr;
    if (!palette || world.ui.busy || !palette->IsWindowVisible()) return;
    UsrCmd& panel = palette->Panel();
    // Comparing with the last entry is enough, as the date and phase move forward: each phase
    // gives one record however many timer events it lasts.
    const bool noted = !panels.empty() && panels.back().year == world.game.year &&
                       panels.back().season == world.game.season && panels.back().phase == world.game.phase;
    if (!noted) {
        Panel seen{world.game.year, world.game.season, world.game.phase, {}, {}, {}};
        if (auto* tabs = dynamic_cast<TTabControl*>(panel.ChildWithId(kCommandTabs)))
            for (int t = 0; t < tabs->GetCount(); ++t) seen.tabs.push_back(tabs->GetTabText(t));
        for (int i = 0; i < 4; ++i) {
            TWindow* b = panel.ChildWithId(kCommandButton1 + i);
            if (!b || !b->IsWindowVisible()) continue;
            seen.buttons.push_back(b->Caption());
            seen.enabled.push_back(b->IsWindowEnabled());
            // An enabled button must go with an empty refusal text and a disabled one with a
            // reason; a single visible button that breaks this clears `agrees` for the whole
            // panel.
            if (b->IsWindowEnabled() != (*RefusalText(panel.CommandNumber(i)) == '\0')) seen.agrees = false;
        }
        panels.push_back(seen);
    }
    // Comes after the recording, since the click can end the phase and change what the panel
    // shows. `keepOpen` may be unset; when set, it is asked on each timer event and holds the
    // phase open while it returns true.
    if (auto* end = dynamic_cast<TButton*>(panel.ChildWithId(kEndPhaseButton)); closing && end && !(keepOpen && keepOpen())) end->Click();
}

void GameShellTest::SetUp() {
    fixture::ResetAll();
    folder = std::make_unique<TempFolder>();
    fixture::PrepareProgramFolder({"EVENT", "FIELD", "ENDING", "SOUND"});
    fixture::WriteEmptySlots();
    // A new game draws its seed from the calendar time, so a fixed time gives each run the same
    // game.
    headless::SetCalendarTime(1234567);
}

// The application goes first, while the battle player and the folder it may still use exist. The
// player goes before the plan it was built on, and the folder goes last.
void GameShellTest::TearDown() {
    app_.reset();
    battlePlayer.reset();
    battlePlan.reset();
    client_ = nullptr;
    headless::Reset();
    folder.reset();
}

// A failed ASSERT returns from here only, so a caller that needs the client must check for the
// failure itself. `client_` is borrowed from the application and is cleared in TearDown.
void GameShellTest::StartShell() {
    app_ = std::make_unique<TR5App>();
    ASSERT_TRUE(app_->Start());
    client_ = MainClient();
    ASSERT_NE(client_, nullptr);
}

bool GameShellTest::Ended() const { return platform::WindowManager::Get().QuitRequested(); }

void GameShellTest::ArrangePalettes() {
    world.palettePos[0] = {6, 372};    // the message palette
    world.palettePos[1] = {420, 510};  // the province palette
    world.palettePos[2] = {420, 420};  // the daimyo palette
    world.palettePos[CmdPalette::kPlace] = {6, 440};
}

// Takes the lowest-numbered match, or -1. The head must be in a corps because PickClicker finds
// the province through that corps.
int GameShellTest::HouseOfRank(int rank) {
    for (int h = 0; h < kDaimyoCount; ++h) {
        const int head = BusyoAt(world.daimyo[h].head);
        if (head >= 0 && CorpsAt(world.busyo[head].gundan) >= 0 && world.daimyo[h].rank == rank) return h;
    }
    return -1;
}

// Finds a screen point that surely hits the province, sampling every second pixel of its rectangle
// clipped to the canvas. The mean is tried first; for a province in two parts, x 10 to 20 and 50
// to 60, it is 35 and lies in neither, so the first sampled pixel that belongs to the province is
// taken.
TPoint GameShellTest::PointIn(int province) const {
    const MainDib& map = Client().mapWindow->Dib();
    const TRect r = map.KuniRect(province);
    // The middle of the province's pixels on the canvas.
    long sx = 0, sy = 0, n = 0;
    for (int y = std::max(0, r.top); y < std::min<int>(MainDib::kHeight, r.bottom); y += 2)
        for (int x = std::max(0, r.left); x < std::min<int>(MainDib::kWidth, r.right); x += 2)
            if (map.KuniAt(x, y) == province) sx += x, sy += y, ++n;
    // The max guards the division when no sampled pixel belongs to the province; the point is then
    // 0, 0.
    TPoint p{static_cast<int>(sx / std::max(1L, n)), static_cast<int>(sy / std::max(1L, n))};
    if (map.KuniAt(p.x, p.y) != province) {
        for (int y = std::max(0, r.top); y < std::min<int>(MainDib::kHeight, r.bottom); y += 2)
            for (int x = std::max(0, r.left); x < std::min<int>(MainDib::kWidth, r.right); x += 2)
                if (map.KuniAt(x, y) == province) return headless::ScreenPoint(*Client().mapWindow, {x, y});
    }
    return headless::ScreenPoint(*Client().mapWindow, p);
}

// Empty while the main client or its message palette does not exist, so it can be polled at any
// time.
std::string MessageLine() {
    TR5MDIClient* client = MainClient();
    auto* palette = dynamic_cast<MsgPalette*>(client ? client->msgPalette : nullptr);
    return palette ? palette->Client().Text() : std::string();
}

// The answer keeps `this` and uses `battlePlayer` when a battle palette opens, so both must live
// as long as battles can start.
void GameShellTest::LetBattlesRun() {
    battlePlan = std::make_unique<battletest::BattlePlan>();
    battlePlayer = std::make_unique<battletest::WindowPlayer>(*battlePlan);
    headless::AnswerWindow([](TWindow& w) { return dynamic_cast<BattlePalette*>(&w) != nullptr; },
                           [this](TWindow& w) { battlePlayer->Drive(static_cast<BattlePalette&>(w)); });
}

// The condition is tested before each tick, so one that already holds costs none. The last test
// covers a condition met by the final tick or by the application's end.
bool GameShellTest::TicksUntil(const std::function<bool()>& done, int maxTicks) {
    for (int i = 0; i < maxTicks && !Ended(); ++i) {
        if (done()) return true;
        headless::RunTicks(1);
    }
    return done();
}

// Registers an answer for every dialog of the way into a game before a tick runs. The house dialog
// appears after the map click, so its answer can rely on `chosen`. On failure the test is marked
// but the call still returns, with -1 if no province was clicked.
int GameShellTest::BeginNewGame(int folderIndex, const std::function<int()>& house, int level) {
    auto* clicker = new PickClicker(house, [this](int p) { return PointIn(p); });
    EXPECT_TRUE(clicker->Create());
    headless::AnswerDialog(kStartDialogId, [](TDialog& d) { EXPECT_TRUE(headless::PressButton(d, 101)); }, 1);
    headless::AnswerDialog(
        kNewDataDialogId, [folderIndex](TDialog& d) { EXPECT_TRUE(headless::PressButton(d, kFirstLineButton + folderIndex - 5)); },
        1);
    headless::AnswerDialog(
        kSelDaimyouDialogId,
        [clicker](TDialog& d) {
            const std::string name = DaimyoName(clicker->chosen);
            for (int i = 0; i < 3; ++i)
                if (d.ChildWithId(kFirstLineButton + i)->Caption().rfind(name, 0) == 0) {
                    EXPECT_TRUE(headless::PressButton(d, kFirstLineButton + i));
                    return;
                }
            ADD_FAILURE() << "the house is not offered";
            headless::PressButton(d, IDCANCEL);
        },
        1);
    headless::AnswerDialog(kConfirmDialogId, [](TDialog& d) { EXPECT_TRUE(headless::PressButton(d, 1)); }, 1);
    headless::AnswerDialog(kLevelDialogId, [level](TDialog& d) { EXPECT_TRUE(headless::PressButton(d, 101 + level)); }, 1);
    const bool running = TicksUntil([] { return world.game.gameRunning == 1; }, 50);
    EXPECT_TRUE(running);
    // Read before the window is shut down, after which the clicker is not touched again.
    const int chosen = clicker->chosen;
    clicker->ShutDownWindow();
    return chosen;
}
