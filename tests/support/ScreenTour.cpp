/*
 * Drives the real windows through a list of scenes by polling. On a timer tick the director asks
 * the current scene whether it is ready, waits for it to stay so, dumps the screen and runs the
 * scene's act, which clicks buttons or feeds pointer input to the window manager. The fixture's
 * helpers build the scenes that start a game and play a phase panel. Tour creates a director over
 * such a list, pumps messages until it is used up, the program quits or time runs out, and shuts
 * it down.
 */
#include "tests/support/ScreenTour.h"

#include <algorithm>
#include <cstdlib>

#include "app/Confirm.h"
#include "core/NameFormat.h"
#include "core/RuleHelpers.h"
#include "core/World.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/Dialog.h"
#include "platform/WindowManager.h"
#include "res/DialogIds.h"
#include "rules/TableIndex.h"
#include "ui/CmdPalette.h"
#include "ui/UsrCmd.h"

// The settling time becomes a count of ticks, at least one: 600 ms at a period of 100 ms gives 6.
// `periodMs` must not be zero.
Director::Director(std::string dir, std::vector<Scene> scenes, int periodMs, int settleMs)
    : TWindow(nullptr),
      dir_(std::move(dir)),
      scenes_(std::move(scenes)),
      periodMs_(periodMs),
      settleTicks_(std::max(1, settleMs / periodMs)) {
    Attr.Style = WS_POPUP;
}

void Director::SetupWindow() {
    TWindow::SetupWindow();
    SetTimer(5, static_cast<uint>(periodMs_));
}

void Director::EvTimer(uint) {
    // Runs even after the last scene, for as long as the timer goes on.
    if (everyTick) everyTick();
    if (Done()) return;
    // Looked at before the scenes, because an unexpected question is modal and would hold up the
    // scene being waited for. Button 2 refuses it, and the tick ends without touching the settling
    // count.
    if (auto* question = dynamic_cast<Confirm*>(ModalDialog(kConfirmDialogId)); question && awaited && !awaited(question->Question())) {
        Press(kConfirmDialogId, 2);
        return;
    }
    Scene& s = scenes_[next_];
    if (!s.ready()) {
        // Readiness must be unbroken: one tick without it starts the count again.
        settled_ = 0;
        return;
    }
    // With 6 settling ticks, the first five ready ticks return here and the sixth goes on to dump
    // and act.
    if (++settled_ < settleTicks_) return;
    if (!s.name.empty()) {
        const std::string command = "xwd -root -silent -out '" + dir_ + "/" + s.name + ".xwd'";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        dumped.push_back(s.name);
    }
    // The director moves on before acting, since an act that opens a modal dialog returns only
    // after it closes, and timer ticks re-enter this method meanwhile. Advancing afterwards would
    // play the same scene again inside its own act.
    settled_ = 0;
    ++next_;
    s.act();
}

void Director::RunFor(int seconds) {
    const uint32_t end = platform::GetTickCount() + static_cast<uint32_t>(seconds) * 1000;
    // The signed difference keeps the deadline right when the 32-bit tick counter wraps: now
    // 0xFFFFFFF0 and end 0x10 give -32, still before the end. Pumping in slices of 100 ms lets the
    // other two conditions be checked regularly.
    while (!Done() && !platform::WindowManager::Get().QuitRequested() && static_cast<int32_t>(platform::GetTickCount() - end) < 0)
        platform::PumpMessagesUntil(platform::GetTickCount() + 100);
    EXPECT_TRUE(Done()) << "the tour stopped after " << dumped.size() << " screens";
}

TDialog* ModalDialog(int id) {
    auto* d = dynamic_cast<TDialog*>(platform::WindowManager::Get().InnermostModal());
    return d && d->GetResId() == id && d->IsWindowVisible() ? d : nullptr;
}

// Does nothing when the dialog isn't up or has no such button, so a caller sees a missed press
// only by the tour not going on.
void Press(int dialog, int button) {
    if (TDialog* d = ModalDialog(dialog))
        if (auto* b = dynamic_cast<TButton*>(d->ChildWithId(button))) b->Click();
}

namespace {

void Pointer(TPoint screen, platform::InputEvent::Kind kind) {
    platform::InputEvent e;
    e.pos = screen;
    e.kind = kind;
    platform::WindowManager::Get().Input().Handle(e);
}

}  // namespace

void MoveTo(TPoint screen) { Pointer(screen, platform::InputEvent::MouseMove); }

void ClickAt(TPoint screen) {
    MoveTo(screen);
    Pointer(screen, platform::InputEvent::ButtonDown);
    Pointer(screen, platform::InputEvent::ButtonUp);
}

// Follows the house to its head, the head to his corps and the corps to the province of its
// castle; -1 when the head or the corps is missing.
int ScreenTourTestBase::HomeProvince(int house) {
    const int head = BusyoAt(world.daimyo[house].head);
    const int corps = head >= 0 ? CorpsAt(world.busyo[head].gundan) : -1;
    return corps >= 0 ? SiroKuni(world.gundan[corps].siro) : -1;
}

// The scenes keep a reference to `house`: the map scene writes it and the house dialog's scene
// reads it, so the caller's variable must outlive the tour. `names` is read only while the list is
// built.
std::vector<Scene> ScreenTourTestBase::NewGameScenes(int& house, const std::vector<std::string>& names,
                                                     std::function<int()> choose) {
    const auto name = [&names](size_t i) { return i < names.size() ? names[i] : std::string(); };
    return {
        {name(0), [] { return ModalDialog(kStartDialogId) != nullptr; }, [] { Press(kStartDialogId, 101); }},
        {name(1), [] { return ModalDialog(kNewDataDialogId) != nullptr; },
         [] { Press(kNewDataDialogId, kFirstLineButton + kScenario1560 - 5); }},
        {name(2), [] { return world.ui.safePoint == 0 && world.ui.msgOpen; },
         [this, &house, choose] {
             house = choose ? choose() : HouseOfRank(3);
             ClickAt(PointIn(HomeProvince(house)));
         }},
        {name(3), [] { return ModalDialog(kSelDaimyouDialogId) != nullptr; },
         [&house] {
             TDialog* d = ModalDialog(kSelDaimyouDialogId);
             // rfind at position 0 tests for a prefix, so the caption may go on after the house's
             // name.
             for (int i = 0; d && i < 3; ++i)
                 if (d->ChildWithId(kFirstLineButton + i)->Caption().rfind(DaimyoName(house), 0) == 0)
                     Press(kSelDaimyouDialogId, kFirstLineButton + i);
         }},
        {name(4), [] { return ModalDialog(kConfirmDialogId) != nullptr; }, [] { Press(kConfirmDialogId, 1); }},
        {"", [] { return ModalDialog(kLevelDialogId) != nullptr; }, [] { Press(kLevelDialogId, 101); }},
    };
}

Scene ScreenTourTestBase::PanelScene(const char* name, int phase, std::function<void()> act) {
    if (!act)
        act = [] {
            auto* palette = dynamic_cast<CmdPalette*>(MainClient()->cmdPalette);
            if (auto* end = dynamic_cast<TButton*>(palette->Panel().ChildWithId(kEndPhaseButton))) end->Click();
        };
    return {name,
            [phase] {
                // Polled at moments when the client or the palette may not exist yet, hence the
                // null checks before the phase is compared.
                TR5MDIClient* c = MainClient();
                return c && c->cmdPalette && c->cmdPalette->IsWindowVisible() && world.game.phase == phase && !world.ui.busy;
            },
            act};
}

void ScreenTourTestBase::Run(Director& director, int seconds) { director.RunFor(seconds); }

void ScreenTourTestBase::Tour(std::vector<Scene> scenes, int seconds, std::function<bool(const std::string&)> awaited) {
    auto* director = new Director(dir_, std::move(scenes));
    director->awaited = std::move(awaited);
    ASSERT_TRUE(director->Create());
    Run(*director, seconds);
    // Reached after an unfinished tour too, since RunFor only records the failure and returns.
    director->ShutDownWindow();
}
