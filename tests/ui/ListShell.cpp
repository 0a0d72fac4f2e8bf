/*
 * Starts the application on fixture data and logs what the list windows ask of their host. Every
 * request becomes one text line in `calls`, in the order made. Requests that open, fill or draw a
 * list, and messages, then go on to MainClientHost, so the windows really change; command steps
 * get a scripted number instead. The loaders and fillers write to the global `world`, which SetUp
 * resets first, so they belong after it.
 */
#include "tests/ui/ListShell.h"

#include "core/GameFiles.h"
#include "core/GameHooks.h"
#include "core/World.h"
#include "gfx/SenClient.h"
#include "gfx/SenPalette.h"
#include "platform/headless/Headless.h"
#include "tests/support/FixtureWorld.h"
#include "tests/support/ProgramFolder.h"
#include "ui/ListPalette.h"

// --- the recording host ------------------------------------------------------------------------

uint16_t RecordingHost::Answer(const std::string& role, int command, int arg) {
    // A negative `arg` is left out: command 12 with entry 0 logs "Select 12 0", but Execute logs
    // just "Execute 12".
    calls.push_back(role + " " + std::to_string(command) + (arg >= 0 ? " " + std::to_string(arg) : ""));
    // The first queue of the role with answers left is used, so a second Script call for that role
    // continues where the first runs out.
    for (auto& [r, answers] : script_)
        if (r == role && !answers.empty()) {
            const int a = answers.front();
            answers.pop_front();
            return static_cast<uint16_t>(a);
        }
    return 0;
}

uint16_t RecordingHost::Targets(int command) {
    // Asked even when `onTargets` is set, so the call is still logged and its scripted answer used
    // up.
    const uint16_t answer = Answer("Targets", command);
    return onTargets ? onTargets(command) : answer;
}

void RecordingHost::OpenCommandList() {
    calls.push_back("OpenCommandList");
    MainClientHost::OpenCommandList();
}

void RecordingHost::MakeGundanList() {
    calls.push_back("MakeGundanList");
    MainClientHost::MakeGundanList();
}

void RecordingHost::DrawList(ListRows rows) {
    calls.push_back("DrawList");
    MainClientHost::DrawList(rows);
}

void RecordingHost::DrawRows(ListRows rows) {
    calls.push_back("DrawRows");
    MainClientHost::DrawRows(rows);
}

uint16_t RecordingHost::CheckDaimyoChoice(int house) { return Answer("Check", 0, house); }

void RecordingHost::ShowMessage(const char* text) {
    calls.push_back(std::string("Message ") + text);
    MainClientHost::ShowMessage(text);
}

// Logged only; the base class is not called.
void RecordingHost::EndCommand() { calls.push_back("EndCommand"); }

void RecordingHost::Script(const std::string& role, const std::vector<int>& answers) {
    script_.push_back({role, std::deque<int>(answers.begin(), answers.end())});
}

std::vector<std::string> RecordingHost::Calls(const std::string& role) const {
    std::vector<std::string> out;
    for (const std::string& c : calls)
        if (c.compare(0, role.size(), role) == 0) out.push_back(c);
    return out;
}

std::vector<std::string> RecordingHost::Flow() const {
    std::vector<std::string> out;
    for (const std::string& c : calls)
        if (c != "DrawList" && c != "DrawRows" && c != "MakeGundanList") out.push_back(c);
    return out;
}

// --- the shell ---------------------------------------------------------------------------------

void ListShellTest::SetUp() {
    fixture::ResetAll();
    fixture::BuildEmptyMap();
    folder_ = std::make_unique<TempFolder>();
    audio_ = &fixture::PrepareProgramFolder();
    app_ = std::make_unique<TR5App>();
    ASSERT_TRUE(app_->Start());
    client_ = MainClient();
    ASSERT_NE(client_, nullptr);
    Frame().ShowWindow(SW_SHOW);
    client_->mainCommand.Suspend();  // the main script stays put
    world.game.currentKuni = 3;
}

void ListShellTest::TearDown() {
    // The ticker is a window with a running timer, so it goes before the application and the
    // backend reset.
    ticker_.reset();
    app_.reset();
    client_ = nullptr;
    headless::Reset();
    folder_.reset();
}

SenClient* ListShellTest::Map() const {
    auto* palette = world.ui.senOpen ? dynamic_cast<SenPalette*>(Client().senPalette) : nullptr;
    return palette ? &palette->View() : nullptr;
}

ListPalette* ListShellTest::List() const { return dynamic_cast<ListPalette*>(Client().listPalette); }

void ListShellTest::LoadScenario(int folder, int rank) {
    // The hook stays installed after this function returns, so it holds `rank` by value.
    gameHooks.pickPlayerDaimyo = [rank] {
        for (int h = 0; h < kDaimyoCount; ++h)
            if (world.daimyo[h].head != -1 && world.daimyo[h].rank == rank) return h;
        return -1;
    };
    gameHooks.chooseLevel = [] { return 0; };
    LoadGameFolder(&Client().mainCommand, folder);
}

void ListShellTest::PlayerCorps(int corps) {
    world.game.playerDaimyo = 1;
    world.siro[18].owner = world.siro[19].owner = 1;
    world.daimyo[1].head = 100;
    world.daimyo[1].master = 1;
    for (int i = 0; i < corps; ++i) {
        fixture::SetGeneral(100 + i, "FAM", ("G" + std::to_string(i)).c_str());
        // With `corps` 5, corps 64 to 66 stand in castle 18 and 67 and 68 in castle 19.
        fixture::PlaceCorps(64 + i, i < 3 ? 18 : 19, {100 + i});
    }
}

void ListShellTest::FillEntries(int count, int first) {
    for (int i = 0; i < kListEntryCount; ++i) {
        world.game.listEntries[i] = {};
        // Readers stop at id -1: a count of 3 gives 100, 101, 102, then -1 to the end of the
        // buffer.
        world.game.listEntries[i].id = static_cast<int16_t>(i < count ? first + i : -1);
    }
}

namespace {

class Ticker : public TWindow {
public:
    Ticker() : TWindow(nullptr, "ticker") {
        Attr.Style = WS_POPUP;
        Attr.X = Attr.Y = 0, Attr.W = Attr.H = 1;
    }
    void EvTimer(uint) override {
        // The list is looked up afresh at each tick, so lists may open and close while the timer
        // runs.
        if (world.ui.listOpen)
            if (ListClient* list = CurrentListClient()) list->RepeatTick();
    }
};

}  // namespace

void ListShellTest::StartTicker() {
    ticker_ = std::make_unique<Ticker>();
    // The timer belongs to the window, so the window is created first.
    ticker_->Create();
    ticker_->SetTimer(7, 100);
}
