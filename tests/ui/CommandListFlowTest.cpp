// The command list windows as their commands drive them: what each class calls of the main
// client and in which order for the player's clicks, when a list closes, and that every path
// ends the command once; the castle picks of 32 and 44, the two-stage lists and the modal
// grids of houses.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/World.h"
#include "gfx/SenClient.h"
#include "gfx/TR5Window.h"
#include "gfx/StatusPalettes.h"
#include "platform/Button.h"
#include "platform/WindowManager.h"
#include "platform/headless/Headless.h"
#include "platform/text/Cp932.h"
#include "tests/ui/ListShell.h"
#include "ui/ComLists.h"
#include "ui/CommandLists.h"

namespace {

// What the recording host is to answer for one role, in the order of the calls: {"Select", {0, 1}}
// accepts the first row clicked and refuses the second.
struct Step {
    std::string role;
    std::vector<int> answers;
};

// Lists over a small fixed world, driven by short action words. The tests put a recording host in
// the place of the commands and compare the calls it notes.
class CommandListFlow : public ListShellTest {
public:
    void SetUp() override {
        ListShellTest::SetUp();
        PlayerCorps(3);
        world.daimyo[1].rank = 2;
        world.senzyutu.icon[0] = {18, 2, 2};
    }

    // The first list of `command` as its command opens it, filled with the fixture's corps,
    // generals or castles.
    ListPalette* OpenFirst(int command) {
        // OpenCommandList takes no argument, so the command has to stand in the world before it is
        // called.
        world.game.command = static_cast<uint8_t>(command);
        // For a byStart kind the list is built here and put into the client's slot before Create,
        // so it is already the current one while its window is made.
        if (const CommandList* kind = CommandListOf(command); kind && kind->byStart) {
            Client().listPalette = BuildCommandList(command, &Frame());
            Client().listPalette->Create();
        }
        Client().OpenCommandList();
        EXPECT_NE(List(), nullptr);
        return List();
    }

    // Asked by serial because a closed list may be deleted, and a pointer to it could then no
    // longer be used.
    static bool Alive(uint64_t serial) { return platform::WindowManager::Get().Find(serial) != nullptr; }

    // Rows are 20 pixels high and row 0 is hit at y 30, so row 2 is clicked at (40, 70) in the
    // list.
    static TPoint RowPoint(const ListClient& list, int row) { return headless::ScreenPoint(list, {40, 30 + 20 * row}); }

    // One of the player's actions on the current list: "L<row>" and "R<row>" clicks, a button
    // ("decide", "cancel", "finish"), its close box ("close"), a castle picked on the map
    // ("pick <castle>").
    void Act(const std::string& action) {
        // Fetched anew for every action, as the one before may have put another list in the
        // current one's place.
        ListPalette* palette = List();
        ASSERT_NE(palette, nullptr) << action;
        ListClient& list = palette->Client();
        // "R2" is a right click, button 1, on row 2. The words for the other actions begin with
        // small letters, so they do not come in here.
        if (action[0] == 'L' || action[0] == 'R') {
            headless::Click(RowPoint(list, std::stoi(action.substr(1))), action[0] == 'L' ? 0 : 1);
        } else if (action == "decide" || action == "cancel" || action == "finish") {
            const int id = action == "decide" ? ListClient::kDecideId
                           : action == "cancel" ? ListClient::kCancelId
                                                : ListClient::kFinishId;
            // A hidden button fails here by name, where a click at its place would miss it without
            // a word.
            ASSERT_TRUE(list.Button(id).IsWindowVisible()) << action;
            headless::Click(headless::ScreenPoint(list.Button(id), {20, 10}));
        } else if (action == "close") {
            // Posted and then run from the queue, so the list closes from its own message handler.
            palette->PostMessage(WM_CLOSE);
            headless::RunPending();
        } else if (action.rfind("pick ", 0) == 0) {
            // Five characters are skipped: "pick 19" gives castle 19.
            const int castle = std::stoi(action.substr(5));
            // As the province map's click handler hands it over.
            platform::WindowManager::Get().RunHandler(Map(), [&] { palette->PickCastle(castle); });
            // A list closed inside a handler outlives that call, so its end shows only once the
            // pending work has run.
            headless::RunPending();
        }
    }
};

// Each case opens a list, plays its actions and compares the whole sequence of calls, so a
// missing, extra or misplaced call fails it.
TEST_F(CommandListFlow, EachListCallsItsCommandsMethodsInOrderAndEndsTheCommandOnce) {
    struct Case {
        const char* what;
        int command;
        // Answers set before the list opens; the roles left out keep the host's own answer.
        std::vector<Step> script;
        std::vector<std::string> actions;
        std::vector<std::string> calls;
        // Whether the actions alone must have closed the list.
        bool closed;
    };
    const std::string prompt44 = std::string("Message ") + u8"どの軍団に命令しますか"_sj;
    // An answer of 1 from Select refuses the row. In 16 the refused row 1 brings no Execute, while
    // 17 executes in spite of the 1. In the first case of 32, ExecuteOn answers 1000 for castle
    // 19, which keeps the pick pending, and 1 for castle 20, which ends it. The first click on row
    // 1 therefore leaves no call, and the second reaches Select.
    const Case cases[] = {
        {"12 allots, takes back, carries out", 12, {}, {"L0", "R1", "decide"},
         {"Select 12 0", "Unselect 12 1", "Execute 12", "EndCommand"}, true},
        {"13 refused, then cancelled", 13, {{"Select", {1}}}, {"L1", "cancel"}, {"Select 13 1", "EndCommand"}, true},
        {"24 closed by its box", 24, {}, {"L0", "close"}, {"Select 24 0", "EndCommand"}, true},
        {"25 carried out at once", 25, {}, {"decide"}, {"Execute 25", "EndCommand"}, true},
        {"16 carries out accepted rows only", 16, {{"Select", {0, 1}}}, {"L0", "L1", "R0", "finish"},
         {"Select 16 0", "Execute 16", "Select 16 1", "Unselect 16 0", "EndCommand"}, true},
        {"17 carries out whatever Select answers", 17, {{"Select", {1}}}, {"L0", "finish"},
         {"Select 17 0", "Execute 17", "EndCommand"}, true},
        {"18 one row at a time", 18, {{"Select", {1, 0}}}, {"L0", "L2", "finish"},
         {"Select 18 0", "Select 18 2", "Execute 18", "EndCommand"}, true},
        {"19 stays open after a row", 19, {}, {"L1"}, {"Select 19 1", "Execute 19"}, false},
        {"28 stays open when declined, closes once carried out", 28, {{"Execute", {1, 0}}}, {"L0", "L1"},
         {"Select 28 0", "Execute 28", "Select 28 1", "Execute 28", "EndCommand"}, true},
        {"29 refused", 29, {{"Select", {1}}}, {"L0", "finish"}, {"Select 29 0", "EndCommand"}, true},
        {"30 carried out", 30, {}, {"L2"}, {"Select 30 2", "Execute 30", "EndCommand"}, true},
        {"42 carried out", 42, {}, {"L0"}, {"Select 42 0", "Execute 42", "EndCommand"}, true},
        {"33 nothing done in the grid, then done", 33, {{"Targets", {1, 0}}}, {"L0", "L1"},
         {"Select 33 0", "Targets 33", "OpenCommandList", "Select 33 1", "Targets 33", "EndCommand"}, true},
        {"36 refused", 36, {{"Select", {1}}}, {"L0", "R0", "finish"}, {"Select 36 0", "Unselect 36 0", "EndCommand"},
         true},
        {"37 done", 37, {}, {"L0"}, {"Select 37 0", "Targets 37", "EndCommand"}, true},
        {"38 done", 38, {}, {"L2"}, {"Select 38 2", "Targets 38", "EndCommand"}, true},
        {"39 done", 39, {}, {"L1"}, {"Select 39 1", "Targets 39", "EndCommand"}, true},
        {"32: another province, then the move; a row click while the pick is pending", 32,
         {{"ExecuteOn", {1000, 1}}}, {"L0", "L1", "pick 19", "pick 20", "L1", "finish"},
         {"Select 32 0", "ExecuteOn 32 19", "ExecuteOn 32 20", "BackToStartKuni", "ResetMove", "Select 32 1",
          "CloseMove", "EndCommand"},
         true},
        {"32: a right click during the pick", 32, {}, {"L0", "R2", "finish"},
         {"Select 32 0", "Unselect 32 2", "BackToStartKuni", "ResetMove", "CloseMove", "EndCommand"}, true},
        {"32: a refused corps leaves no pick", 32, {{"Select", {1}}}, {"L0", "pick 19", "finish"},
         {"Select 32 0", "CloseMove", "EndCommand"}, true},
        {"44: a refused pick, an order, a right click", 44, {{"ExecuteOn", {1, 0}}},
         {"L0", "L1", "pick 19", "pick 20", "R0", "finish"},
         {"Select 44 0", "Targets 44", "ExecuteOn 44 19", "ExecuteOn 44 20", "OpenCommandList", prompt44,
          "Unselect 44 0", "OpenCommandList", prompt44, "EndCommand"},
         true},
        {"40 refused", 40, {{"Select", {1}}}, {"L0", "R0", "finish"}, {"Select 40 0", "Unselect 40 0", "EndCommand"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new host for each case, so answers left over from one script do not reach the next.
        RecordingHost host;
        for (const Step& s : c.script) host.Script(s.role, s.answers);
        // Taken while the list is still open, for the checks after it has gone.
        const uint64_t serial = platform::SerialOf(OpenFirst(c.command));
        // Drops the calls made by the opening, so the flow starts with the player's first action.
        host.calls.clear();
        // Once the list has gone, the actions left in the case are skipped.
        for (const std::string& a : c.actions)
            if (Alive(serial)) Act(a);
        EXPECT_EQ(host.Flow(), c.calls);
        EXPECT_EQ(!Alive(serial), c.closed);
        // A list that stays open, as in 19, is closed by hand here, so the counts below hold for
        // it too.
        if (Alive(serial)) {
            List()->CloseWindow();
            headless::RunPending();
        }
        // Exactly one: a path that forgets to end the command fails as surely as one that ends it
        // twice.
        EXPECT_EQ(host.Calls("EndCommand").size(), 1u);
        EXPECT_EQ(world.ui.listOpen, 0);
        EXPECT_FALSE(world.ui.senOpen);  // the list opened the map, and closed it
    }
}

TEST_F(CommandListFlow, OnlyTheRepeatingListsPassSelectsAnswerOnForTheirRepeat) {
    RecordingHost host;
    // One answer for each of the two lists opened below. 5 and 7 differ from the usual 0 and 1, so
    // a value passed on can be told from one the list makes itself.
    host.Script("Select", {5});
    host.Script("Select", {5});
    host.Script("Unselect", {7});
    OpenFirst(12);
    EXPECT_EQ(List()->Client().SelectRow(0), 5);
    EXPECT_EQ(List()->Client().UnselectRow(0), 7);
    List()->CloseWindow();
    headless::RunPending();
    OpenFirst(16);
    // The same answer of 5 comes back as a plain 1 from a list that does not repeat.
    EXPECT_EQ(List()->Client().SelectRow(0), 1);
    List()->CloseWindow();
    headless::RunPending();
}

// Follows the map's click mode through a pick: kSenListGundan while the corps list waits for a
// row, kSenPickSiro once a corps is accepted.
TEST_F(CommandListFlow, APendingPickSetsTheMapsModeAndTheCommandsEndClearsTheMarks) {
    RecordingHost host;
    host.Script("ExecuteOn", {Com32ListClient::kOtherProvince, 1});
    // Set to the command's number, so the check after the finish shows that kSelectKuni was really
    // put back.
    Client().mapWindow->leftMode = 32;
    OpenFirst(32);
    SenClient* map = Map();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->ClickMode(), kSenListGundan);
    Act("L0");
    EXPECT_EQ(map->ClickMode(), kSenPickSiro);
    // While the pick is handled map clicks wait; another province's map keeps it pending,
    // without the rows framing their castles there.
    auto& list = static_cast<Com32ListClient&>(List()->Client());
    Act("pick 19");
    // ExecuteOn answered kOtherProvince, so the mode stays and the list still waits for a castle.
    EXPECT_EQ(map->ClickMode(), kSenPickSiro);
    EXPECT_EQ(list.awaitingGundan, 0);
    // The mouse over a row moves no frame onto the map while the pick is pending.
    headless::MoveMouse(RowPoint(list, 0));
    EXPECT_EQ(map->Highlight(), TPoint(-1, -1));
    Act("pick 20");
    // The answer 1 ended the pick, and the list takes a corps again.
    EXPECT_EQ(list.awaitingGundan, 1);
    // Every castle is marked, so the check below also finds a clearing that misses some.
    for (SiroRecord& s : world.siro) s.reach = 1;
    Act("finish");
    EXPECT_EQ(Client().mapWindow->leftMode, TR5Window::kSelectKuni);
    EXPECT_TRUE(std::all_of(std::begin(world.siro), std::end(world.siro), [](const SiroRecord& s) { return s.reach == 0; }));

    // 44 clears the marks of its targets with every new corps and at its end.
    OpenFirst(44);
    Act("L0");
    EXPECT_EQ(Map()->ClickMode(), kSenPickSiro);
    for (SiroRecord& s : world.siro) s.reach = 1;
    // An order that is carried out: it ends the pick, clears the marks and brings the corps list
    // back.
    host.Script("ExecuteOn", {0});
    Act("pick 19");
    EXPECT_EQ(world.siro[5].reach, 0);
    EXPECT_EQ(Map()->ClickMode(), kSenListGundan);  // the corps list again
    for (SiroRecord& s : world.siro) s.reach = 1;
    Act("finish");
    EXPECT_EQ(world.siro[5].reach, 0);
}

// The second list opens as a child of the first, which is shrunk to nothing but stays alive.
// Closing the second brings the first back and leaves the command running, while carrying out the
// command closes both.
TEST_F(CommandListFlow, ASecondListTakesTheFirstsPlaceAndGivesItBackOrEndsTheCommand) {
    struct Case {
        int command;
        const char* caption;
        // The map's click mode while the second list is open.
        int mapMode;
        // Whether the second list's page button is enabled.
        bool page;
        // What listAmount and listCost must be once the first list is back.
        int amount, cost;
    };
    const Case cases[] = {
        {40, u8"武将一覧(武将引抜)"_sj, kSenListBusyo, true, 0, 3},
        {41, u8"国一覧(隣国工作)"_sj, kSenIgnore, false, 90, 2},
        {52, u8"城一覧(城の破壊)"_sj, kSenListSiro, true, 60, 3},
        {53, u8"城一覧(兵糧減少)"_sj, kSenListSiro, true, 60, 3},
        {54, u8"城一覧(敵の混乱)"_sj, kSenListSiro, true, 60, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        RecordingHost host;
        // The first order is declined, which leaves the second list open. The next is carried out
        // and ends the command.
        host.Script("Execute", {1, 0});
        ListPalette* first = OpenFirst(c.command);
        // Read before the second list opens, because the first loses its size then.
        const TRect whole = first->GetWindowRect();
        // Set each time the targets are asked for. The click on L1 further down opens another
        // second list, and from then on this points to that one.
        ListPalette* second = nullptr;
        host.onTargets = [&](int command) -> uint16_t {
            // As the command does: the targets filled and drawn, the corps handed over.
            second = List();
            static_cast<SecondStageListClient&>(second->Client()).SetGundan(64);
            FillEntries(3, 3);
            second->Client().SetCount(3);
            Client().DrawList();
            return 0;
        };
        Act("L0");
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second->GetParent(), first);
        EXPECT_EQ(second->GetCaption(), std::string(c.caption));
        EXPECT_TRUE(second->IsWindowVisible());
        EXPECT_EQ(SecondStageListPalette::open, 1);
        // The first list is kept here while the second is current, to be put back when the second
        // closes.
        EXPECT_EQ(Client().savedListPalette, first);
        EXPECT_EQ(Map()->ClickMode(), c.mapMode);
        EXPECT_EQ(second->Client().Button(ListClient::kPageId).IsWindowEnabled(), c.page);
        EXPECT_EQ(second->Client().Button(ListClient::kFinishId).Caption(), u8"閉じる"_sj);
        // The first vanished in its place, whole, its rows deaf.
        EXPECT_TRUE(first->IsWindow());
        EXPECT_EQ(first->GetWindowRect().Size(), TSize(0, 0));
        host.calls.clear();
        // The 1 is the list's own answer: the host notes no call.
        EXPECT_EQ(first->Client().SelectRow(0), 1);
        EXPECT_TRUE(host.calls.empty());

        // Declined in the second list; then closed with 閉じる after the player moved it.
        Act("L0");
        Act("R1");
        // Moved by 40 and 30 with its size kept, so the first list's return can be told from its
        // old place.
        second->MoveWindow(whole.left + 40, whole.top + 30, second->GetWindowRect().Width(),
                           second->GetWindowRect().Height());
        // Spoilt on purpose, so the checks after the close show that page, amount and cost are set
        // anew and not merely left alone.
        world.game.listPage = 1;
        world.game.listAmount = world.game.listCost = 999;
        Act("finish");
        const std::string n = std::to_string(c.command);
        EXPECT_EQ(host.Flow(), (std::vector<std::string>{"TargetSelect " + n + " 0", "Execute " + n,
                                                          "TargetUnselect " + n + " 1"}));
        // The corps list is filled again exactly once. The call is counted on its own because Flow
        // leaves it out.
        EXPECT_EQ(host.Calls("MakeGundanList").size(), 1u);
        EXPECT_EQ(List(), first);
        EXPECT_EQ(Client().savedListPalette, nullptr);
        EXPECT_EQ(SecondStageListPalette::open, 0);
        EXPECT_EQ(world.ui.listOpen, 1);
        // The first list comes back at the second's place but in its own size: all four edges are
        // shifted by 40 and 30.
        EXPECT_EQ(first->GetWindowRect(), TRect(whole.left + 40, whole.top + 30, whole.right + 40, whole.bottom + 30));
        EXPECT_EQ(world.game.listPage, 0);
        EXPECT_EQ(world.game.listAmount, c.amount);
        EXPECT_EQ(world.game.listCost, c.cost);
        EXPECT_EQ(Map()->ClickMode(), kSenListGundan);
        EXPECT_TRUE(Map()->ListLinked());
        // Going back to the first list is not the end of the command.
        EXPECT_TRUE(host.Calls("EndCommand").empty());

        // Carried out in a second list: both go, the command ends once.
        const uint64_t firstSerial = platform::SerialOf(first);
        // Opens a new second list from the other corps, for the order that is carried out.
        Act("L1");
        const uint64_t secondSerial = platform::SerialOf(second);
        // Called outside any handler, the list goes at once as it closes: what its closing
        // reads must be set before.
        if (c.command == 54) second->Client().SelectRow(0);
        else Act("L0");
        EXPECT_FALSE(Alive(secondSerial));
        EXPECT_FALSE(Alive(firstSerial));
        // Two lists close here, yet only one may end the command.
        EXPECT_EQ(host.Calls("EndCommand").size(), 1u);
        EXPECT_EQ(world.ui.listOpen, 0);
        EXPECT_FALSE(world.ui.senOpen);
        EXPECT_EQ(Client().listPalette, nullptr);
        // Puts the stored place back to where this case began, so the move of 40 and 30 does not
        // carry over into the next one.
        world.palettePos[ListPalette::kPlace] = {whole.left, whole.top};
    }
}

// The grid runs modally inside the click on the corps list, so its responder does the player's
// part and has finished before Act returns.
TEST_F(CommandListFlow, TheCommandGridRefusesDeclinesOrCarriesOutAndItsCloseBoxLeavesTheListOpen) {
    RecordingHost host;
    // One answer for each house clicked: 2 is refused by Check and never reaches Execute, 3 passes
    // Check but Execute declines it with 1, and 4 passes both.
    host.Script("Check", {1, 0, 0});
    host.Script("Execute", {1, 0});
    // The grid's result becomes the answer to Targets, and so decides whether the corps list
    // closes.
    host.onTargets = [](int command) { return RunCommandGrid(command, 64, u8"どの大名に使者を送りますか"_sj); };
    ListPalette* corpsList = OpenFirst(36);
    const uint64_t listSerial = platform::SerialOf(corpsList);
    // A point 10 to the right of and 8 below the corner of the house's cell, in screen
    // coordinates.
    const auto cell = [](DaimListClient& grid, int house) {
        const TRect r = DaimListClient::CellRect(house);
        return headless::ScreenPoint(grid, {r.left + 10, r.top + 8});
    };
    std::vector<std::string> inside;
    headless::AnswerWindow(
        [](TWindow& w) { return dynamic_cast<Com36DaimListPalette*>(&w) != nullptr; },
        [&](TWindow& w) {
            auto& grid = static_cast<DaimListPalette&>(w);
            auto& client = static_cast<CommandGridClient&>(grid.Client());
            EXPECT_EQ(client.GetGundan(), 64);
            EXPECT_FALSE(client.RankButton(0).IsWindowVisible());
            // Set to 1 while the grid is open; only carrying out the command brings it to 0, as
            // checked after the click.
            EXPECT_EQ(world.selection, 1);
            headless::Click(cell(client, 2));  // refused
            headless::Click(cell(client, 3));  // declined
            // Neither a refusal nor a declined order closes the grid.
            EXPECT_TRUE(grid.IsWindowVisible());
            // The corps list's rows wait while the grid runs.
            const size_t before = host.calls.size();
            EXPECT_EQ(corpsList->Client().SelectRow(1), 1);
            EXPECT_EQ(host.calls.size(), before);
            // The outcome grid of an envoy over this one hands the flag and the slot back.
            auto* outcome = new Com36InfoDaimListPalette(&Frame(), u8"大名一覧(使者派遣結果)"_sj, new Com36InfoDaimListClient);
            // Registered before Execute, which returns only when the outcome grid has closed. It
            // matches this one window, so the grid below is left alone.
            headless::AnswerWindow([outcome](TWindow& x) { return &x == outcome; },
                                   [&](TWindow& x) {
                                       EXPECT_EQ(Client().daimListPalette, outcome);
                                       // No call may follow: the expected flow further down has no
                                       // Check for house 5.
                                       headless::Click(cell(outcome->Client(), 5));  // nothing
                                       x.PostMessage(WM_CLOSE);
                                   },
                                   1);
            outcome->Execute();
            // Deleted by hand after its modal run; the checks after it need the grid below to be
            // current again.
            delete outcome;
            EXPECT_TRUE(DaimListPalette::IsOpen());
            EXPECT_EQ(Client().daimListPalette, &grid);
            headless::Click(cell(client, 4));  // carried out
            inside = host.calls;
        },
        1);
    Act("L0");
    // The whole conversation in one flow: Check comes before every Execute, and EndCommand follows
    // only the Execute that was not declined.
    EXPECT_EQ(host.Flow(), (std::vector<std::string>{"Select 36 0", "Targets 36", "Check 0 2", "Check 0 3", "Execute 36",
                                                     "Check 0 4", "Execute 36", "EndCommand"}));
    EXPECT_EQ(world.selection, 0);
    EXPECT_FALSE(Alive(listSerial));
    EXPECT_FALSE(DaimListPalette::IsOpen());
    EXPECT_EQ(Client().daimListPalette, nullptr);

    // The grid's close box: the selection stays 1 and the corps list is filled again.
    host.calls.clear();
    corpsList = OpenFirst(38);
    headless::AnswerWindow([](TWindow& w) { return dynamic_cast<Com38DaimListPalette*>(&w) != nullptr; },
                           [](TWindow& w) { w.PostMessage(WM_CLOSE); }, 1);
    // Returns after the close box was answered. The flow then shows OpenCommandList in the place
    // of EndCommand.
    Act("L2");
    EXPECT_EQ(host.Flow(), (std::vector<std::string>{"Select 38 2", "Targets 38", "OpenCommandList"}));
    EXPECT_EQ(world.selection, 1);
    EXPECT_EQ(List(), corpsList);
    // A grid already open: no second one.
    DaimListPalette open(&Frame(), "grid");
    // A grid counts as open from its construction, here without being run. The 1 is the answer for
    // nothing done, which leaves a corps list open.
    EXPECT_EQ(RunCommandGrid(38, 64, nullptr), 1);
}

}  // namespace
