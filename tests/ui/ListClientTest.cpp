// The list window: the held press and its repeat on the game's 100 ms tick, clicks on release,
// scrolling and its ranges, the limits of its texts, rows cleared before they are drawn, the
// buttons, the hover and the province map it opens or leaves open.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/World.h"
#include "gfx/SenClient.h"
#include "platform/Button.h"
#include "platform/MessageBox.h"
#include "platform/ScrollBar.h"
#include "platform/Surface.h"
#include "platform/WindowManager.h"
#include "platform/headless/Headless.h"
#include "platform/text/Cp932.h"
#include "tests/ui/ListShell.h"
#include "ui/ListPalette.h"

namespace {

// A list whose hooks log themselves and answer from a script (0 when it runs out).
class LogClient : public ListClient {
public:
    LogClient() : ListClient(ListRows::Busyo) {}
    int SelectRow(int entry) override { return Hook("select " + std::to_string(entry)); }
    int UnselectRow(int entry) override { return Hook("unselect " + std::to_string(entry)); }
    void Decide() override { Hook("decide"); }
    void Cancel() override { Hook("cancel"); }
    void Finish() override { Hook("finish"); }
    void TogglePage() override { log.push_back("page"); }
    void DrawRows() override { log.push_back("rows " + std::to_string(world.game.listTop)); }
    void PickCastle(int castle) override { log.push_back("pick " + std::to_string(castle)); }

    std::vector<std::string> log;
    std::vector<std::string>* sink = nullptr;  // a copy that outlives the list
    std::deque<int> answers;

private:
    int Hook(const std::string& what) {
        log.push_back(what);
        if (sink) sink->push_back(what);
        if (answers.empty()) return 0;
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
};

class ListClientTest : public ListShellTest {
public:
    LogClient& Open(bool repeat, int entries = 10) {
        FillEntries(entries);
        client_ = new LogClient;
        client_->SetAutoRepeat(repeat);
        palette_ = new ListPalette(&Frame(), "list", client_);
        Client().listPalette = palette_;
        EXPECT_TRUE(palette_->Create());
        client_->SetCount(entries);
        headless::RunPending();
        return *client_;
    }
    TPoint OnRow(int row, int x = 40) const { return headless::ScreenPoint(*client_, {x, 30 + 20 * row}); }

    LogClient* client_ = nullptr;
    ListPalette* palette_ = nullptr;
};

TEST_F(ListClientTest, AHeldRowActsAtThePressThenOnTheFifthTickAndEveryTickUntilLetGo) {
    StartTicker();
    struct Case {
        const char* what;
        std::function<void(ListClientTest&)> end;  // how the hold ends, after tick 7
    };
    const Case cases[] = {
        {"released on the row", [](ListClientTest& t) { headless::MouseUp(t.OnRow(2)); }},
        {"moved off the rows", [](ListClientTest& t) { headless::MoveMouse(t.OnRow(2, 290)); }},
        {"released outside every window", [](ListClientTest& t) { headless::MouseUp({1020, 760}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogClient& list = Open(true);
        headless::MouseDown(OnRow(2));
        EXPECT_EQ(list.log, std::vector<std::string>{"select 2"});
        std::vector<size_t> counts;
        for (int tick = 1; tick <= 7; ++tick) {
            headless::RunFor(100);
            counts.push_back(list.log.size());
        }
        EXPECT_EQ(counts, (std::vector<size_t>{1, 1, 1, 1, 2, 3, 4}));
        c.end(*this);
        headless::RunFor(500);
        EXPECT_EQ(list.log.size(), 4u);
        EXPECT_EQ(list.RepeatState(), ListClient::kNoRepeat);
        headless::MouseUp(OnRow(2));
        palette_->CloseWindow();
        headless::RunPending();
    }

    // The right button repeats the right-button action; a refused first action starts nothing;
    // the refusals of later ticks do not stop it.
    LogClient& list = Open(true);
    list.answers = {0, 1, 1};
    headless::MouseDown(OnRow(0), 1);
    headless::RunFor(700);
    EXPECT_EQ(list.log, (std::vector<std::string>{"unselect 0", "unselect 0", "unselect 0", "unselect 0"}));
    headless::MouseUp(OnRow(0), 1);
    list.log.clear();
    list.answers = {1};
    headless::MouseDown(OnRow(1));
    headless::RunFor(1000);
    headless::MouseUp(OnRow(1));
    EXPECT_EQ(list.log, std::vector<std::string>{"select 1"});
}

TEST_F(ListClientTest, ANormalListActsOnTheReleaseAtTheReleasePointAndIgnoresRowsWithoutEntries) {
    LogClient& list = Open(false, 4);
    headless::MouseDown(OnRow(0));
    EXPECT_TRUE(list.log.empty());
    headless::MouseUp(OnRow(3));
    headless::Click(OnRow(1), 1);
    headless::Click(OnRow(4));                              // no entry there
    headless::Click(headless::ScreenPoint(list, {2, 30}));  // beside the rows
    headless::Click(headless::ScreenPoint(list, {40, 42}));  // the edge of rows 0 and 1: row 0
    StartTicker();
    headless::RunFor(1000);
    EXPECT_EQ(list.log, (std::vector<std::string>{"select 3", "unselect 1", "select 0"}));

    // Rows show entry listTop + row.
    list.log.clear();
    world.game.listTop = 2;
    headless::Click(OnRow(1));
    EXPECT_EQ(list.log, std::vector<std::string>{"select 3"});
}

TEST_F(ListClientTest, TheScrollRangeFollowsTheCountAndNoRowReadsPastTheBuffer) {
    struct Case {
        int count, highest;
    };
    for (const Case& c : {Case{0, 0}, Case{10, 9}, Case{256, 255}}) {
        SCOPED_TRACE(c.count);
        LogClient& list = Open(false, c.count);
        int lo = -1, hi = -1;
        list.ScrollBar().GetRange(lo, hi);
        EXPECT_EQ(lo, 0);
        EXPECT_EQ(hi, c.highest);
        // A line, a page, the thumb to the end and past it, a line up: listTop follows the bar
        // and each request draws the rows once.
        const TPoint down = headless::ScreenPoint(list.ScrollBar(), {10, 195});
        const TPoint up = headless::ScreenPoint(list.ScrollBar(), {10, 5});
        headless::Click(down);
        EXPECT_EQ(world.game.listTop, std::min(1, c.highest));
        EXPECT_EQ(list.log, std::vector<std::string>{"rows " + std::to_string(world.game.listTop)});
        headless::Click(headless::ScreenPoint(list.ScrollBar(), {10, 170}));
        EXPECT_EQ(world.game.listTop, std::min(11, c.highest));
        if (c.highest > 0) {
            const TPoint thumb = headless::ScreenPoint(list.ScrollBar(), {10, 20 + 1 + 160 * world.game.listTop / c.highest});
            headless::Drag(thumb, {thumb.x, thumb.y + 400});
        }
        EXPECT_EQ(world.game.listTop, c.highest);
        headless::Click(down);
        EXPECT_EQ(world.game.listTop, c.highest);
        headless::Click(up);
        EXPECT_EQ(world.game.listTop, std::max(c.highest - 1, 0));
        palette_->CloseWindow();
        headless::RunPending();
    }

    // At the last position of 256 entries only row 0 shows one; the others are empty lines and
    // take no clicks.
    PlayerCorps(1);
    world.game.command = 17;
    LogClient& list = Open(false, 256);
    for (int i = 0; i < kListEntryCount; ++i) world.game.listEntries[i].id = 100;
    world.game.listTop = 255;
    Client().DrawBusyoRows();
    EXPECT_NE(list.Row(0).text.find("FAM"), std::string::npos);
    for (int r = 1; r < ListClient::kRows; ++r) EXPECT_EQ(list.Row(r).text, "-------------- -- -- -- ---- ----") << r;
    list.log.clear();
    headless::Click(OnRow(1));
    headless::Click(OnRow(0));
    EXPECT_EQ(list.log, std::vector<std::string>{"select 255"});
}

TEST_F(ListClientTest, TextsAtTheirLimitsAreKeptAndLongerOnesRefused) {
    LogClient& list = Open(false);
    const std::string h119(119, 'h'), h120(120, 'x');
    list.SetHeader(h119.c_str());
    list.SetHeader(h120.c_str());
    list.SetLeftFooter(h119.c_str());
    list.SetLeftFooter(h120.c_str());
    list.SetRightFooter(h120.c_str());
    EXPECT_EQ(list.Header(), h119);
    EXPECT_EQ(list.LeftFooter(), h119);
    EXPECT_EQ(list.RightFooter(), "");

    headless::AnswerMessageBox("Error : ListClient::Item()", IDOK);
    const std::string t159(159, 'r'), t160(160, 'y');
    list.Item(0, t159.c_str(), 6);
    EXPECT_TRUE(headless::MessageBoxLog().empty());
    list.Item(0, t160.c_str(), 2);
    list.Item(10, "row ten", 2);
    list.Item(-1, "row minus one", 2);
    EXPECT_EQ(headless::MessageBoxLog().size(), 3u);
    EXPECT_EQ(list.Row(0).text, t159);
    EXPECT_EQ(list.Row(0).colour, RGB(255, 255, 0));
    list.Item(1, "c", 5);
    EXPECT_EQ(list.Row(1).colour, RGB(0, 255, 255));  // any other code
}

TEST_F(ListClientTest, AShorterRowLeavesNoTailOfTheOldOne) {
    LogClient& list = Open(false);
    headless::RunPending();
    list.Item(3, "------  -----  ---  ---  -----+", 7);
    headless::RunPending();
    // The cell of the 31st character.
    const TPoint tail = headless::ScreenPoint(list, {8 + 8 * 30, 24 + 20 * 3});
    const auto drawn = [&] {
        const platform::Surface32& screen = platform::WindowManager::Get().ComposedScreen();
        int n = 0;
        for (int dx = 0; dx < 8; ++dx)
            for (int dy = 0; dy < 16; ++dy) n += screen.At(tail.x + dx, tail.y + dy) != 0x000080u;
        return n;
    };
    EXPECT_GT(drawn(), 0);
    list.Item(3, "------  -----  ---  ---  -----", 7);
    headless::RunPending();
    EXPECT_EQ(drawn(), 0);
}

TEST_F(ListClientTest, ButtonsRunTheirHookOnceAndCloseTheList) {
    struct Case {
        bool single;
        int id;
        const char* hook;
    };
    for (const Case& c : {Case{false, ListClient::kDecideId, "decide"}, Case{false, ListClient::kCancelId, "cancel"},
                          Case{true, ListClient::kFinishId, "finish"}}) {
        SCOPED_TRACE(c.hook);
        FillEntries(3);
        auto* list = new LogClient;
        list->SetSingleButton(c.single, c.single ? u8"閉じる"_sj : nullptr);
        auto* palette = new ListPalette(&Frame(), "list", list);
        ASSERT_TRUE(palette->Create());
        EXPECT_EQ(list->Button(ListClient::kFinishId).IsWindowVisible(), c.single);
        EXPECT_EQ(list->Button(ListClient::kDecideId).IsWindowVisible(), !c.single);
        if (c.single) {
            EXPECT_EQ(list->Button(ListClient::kFinishId).Caption(), u8"閉じる"_sj);
        }
        const uint64_t serial = platform::SerialOf(palette);
        std::vector<std::string> log;
        list->sink = &log;
        headless::Click(headless::ScreenPoint(list->Button(c.id), {10, 10}));
        EXPECT_EQ(log, std::vector<std::string>{c.hook});
        EXPECT_EQ(platform::WindowManager::Get().Find(serial), nullptr);
        EXPECT_EQ(world.ui.listOpen, 0);
    }

    // "[頁切替]" toggles and stays; a second press of a closing button while the list closes
    // does nothing.
    LogClient& list = Open(false);
    headless::Click(headless::ScreenPoint(list.Button(ListClient::kPageId), {10, 10}));
    EXPECT_EQ(list.log, std::vector<std::string>{"page"});
    list.log.clear();
    list.EnablePageButton(false);
    headless::Click(headless::ScreenPoint(list.Button(ListClient::kPageId), {10, 10}));
    EXPECT_TRUE(list.log.empty());
    std::vector<std::string> seen;
    list.sink = &seen;
    // Presses that reach it while its handlers run, before it has gone.
    platform::WindowManager::Get().RunHandler(&list, [&list] {
        list.CmFinish();
        list.CmFinish();
        list.CmDecide();
        list.CmPage();
    });
    headless::RunPending();
    EXPECT_EQ(seen, std::vector<std::string>{"finish"});
    EXPECT_EQ(world.ui.listOpen, 0);
}

TEST_F(ListClientTest, AListOpensTheMapAndClosesItOrLeavesAnOpenMapReset) {
    // The map closed: the list opens it, linked, and closes it with itself.
    EXPECT_FALSE(world.ui.senOpen);
    LogClient& first = Open(false);
    ASSERT_NE(Map(), nullptr);
    EXPECT_TRUE(palette_->OpenedMap());
    EXPECT_TRUE(Map()->ListLinked());
    first.SetMapMode(kMapSiro);
    EXPECT_EQ(Map()->ClickMode(), kSenListSiro);
    palette_->CloseWindow();
    headless::RunPending();
    EXPECT_FALSE(world.ui.senOpen);

    // The map open: the list leaves it open in mode 0, unlinked and without the frame.
    Client().OpenKuniMap();
    ASSERT_NE(Map(), nullptr);
    PlayerCorps(2);
    world.senzyutu.icon[0] = {18, 2, 2};
    LogClient& second = Open(false, 2);
    for (int i = 0; i < 2; ++i) world.game.listEntries[i].id = static_cast<int16_t>(64 + i);
    EXPECT_FALSE(palette_->OpenedMap());
    second.SetMapMode(kMapGundan);
    headless::MoveMouse(OnRow(1));
    EXPECT_EQ(Map()->Highlight(), TPoint(16, 16));  // the castle of the hovered row's corps
    second.SetMapHighlight(false);
    EXPECT_EQ(Map()->Highlight(), TPoint(-1, -1));
    second.SetMapHighlight(true);
    headless::MoveMouse(OnRow(0));
    EXPECT_EQ(Map()->Highlight(), TPoint(16, 16));
    palette_->CloseWindow();
    headless::RunPending();
    ASSERT_NE(Map(), nullptr);
    EXPECT_EQ(Map()->ClickMode(), kSenShowSiro);
    EXPECT_EQ(Map()->Highlight(), TPoint(-1, -1));
    EXPECT_FALSE(Map()->ListLinked());
}

}  // namespace
