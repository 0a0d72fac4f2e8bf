// The policy, diplomacy and operations commands on the generated 1560 scenario, each given as
// a player gives it: its button on the command panel, its rows, second lists, grids of houses
// and castle picks clicked, its questions answered. The player plays the first house of rank
// 3 (house 16) from province 10. Outcomes are forced by table edits and the dice scripted, so
// that the costs, the draws and the effects match figures worked out by hand below; 中止 at a
// command's first question leaves the tables as they were and throws no die.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "app/Confirm.h"
#include "battle/WaitWindow.h"
#include "core/GameFiles.h"
#include "core/RuleHelpers.h"
#include "core/World.h"
#include "core/WorldSnapshot.h"
#include "gfx/MainDib.h"
#include "gfx/SenClient.h"
#include "gfx/TR5Window.h"
#include "platform/Button.h"
#include "platform/Dialog.h"
#include "platform/PostTask.h"
#include "platform/TabControl.h"
#include "platform/WindowManager.h"
#include "platform/headless/Headless.h"
#include "platform/text/Cp932.h"
#include "res/CommandNames.h"
#include "res/DialogIds.h"
#include "rules/CorpsOperations.h"
#include "tests/support/DrawScript.h"
#include "tests/ui/ListShell.h"
#include "ui/CmdPalette.h"
#include "ui/ComLists.h"
#include "ui/ListPalette.h"
#include "ui/UsrCmd.h"

namespace {

constexpr int kScenario1560 = 6;  // DB
constexpr int kPlayer = 16;
constexpr int kHome = 10;
constexpr int kPolicy = 3, kOperations = 4;

class CommandsOnScenario : public ListShellTest {
public:
    void SetUp() override {
        ListShellTest::SetUp();
        LoadScenario(kScenario1560, 3);
        ASSERT_EQ(world.game.playerDaimyo, kPlayer) << "the generated scenario's first house of rank 3";
        world.game.currentKuni = kHome;
        LoadSenzyutu(&Client().mainCommand, kHome);
        MarkSiroRelations(kPlayer);
        Player().money = 5000;
        Player().cp = 50;
        headless::AnswerDialog(
            kConfirmDialogId,
            [this](TDialog& d) {
                questions.push_back(static_cast<Confirm&>(d).Question());
                if (onQuestion) onQuestion();
                ASSERT_FALSE(answers.empty()) << "a question no answer was scripted for: " << questions.back();
                const int button = answers.front() == 0 ? 1 : 2;
                answers.pop_front();
                EXPECT_TRUE(headless::PressButton(d, button));
            },
            -1);
        // What stays on screen through each pause.
        headless::AnswerWindow([](TWindow& w) { return dynamic_cast<WaitWindow*>(&w) != nullptr; },
                               [this](TWindow&) {
                                   ++pauses;
                                   const TWindow* grid = Client().daimListPalette;
                                   shown.push_back({List() && List()->IsWindowVisible(),
                                                    world.ui.senOpen && Client().senPalette->IsWindowVisible(),
                                                    grid ? grid->GetWindowRect().Width() : -1});
                               },
                               -1);
        // A grid of houses: the house of `grid` clicked; a grid still open after it (a question
        // declined) closed by its box.
        headless::AnswerWindow(
            [](TWindow& w) {
                auto* palette = dynamic_cast<DaimListPalette*>(&w);
                return palette && dynamic_cast<CommandGridClient*>(&palette->Client());
            },
            [this](TWindow& w) {
                DaimListClient& cells = static_cast<DaimListPalette&>(w).Client();
                const uint64_t serial = platform::SerialOf(&w);
                const TRect cell = DaimListClient::CellRect(grid);
                headless::Click(headless::ScreenPoint(cells, {cell.left + 20, cell.top + 8}));
                if (platform::WindowManager::Get().Find(serial)) cells.CloseGrid();
            },
            -1);
        headless::AnswerWindow(
            [](TWindow& w) {
                auto* palette = dynamic_cast<DaimListPalette*>(&w);
                return palette && dynamic_cast<Com36InfoDaimListClient*>(&palette->Client());
            },
            [this](TWindow& w) {
                ++resultGrids;
                static_cast<DaimListPalette&>(w).Client().CloseGrid();
            },
            -1);
    }
    void TearDown() override {
        EXPECT_TRUE(answers.empty()) << "answers left over";
        ListShellTest::TearDown();
    }

    static DaimyoRecord& Player() { return world.daimyo[kPlayer]; }
    static DaimyoRecord& House(int h) { return world.daimyo[h]; }
    static KuniRecord& Kuni(int k) { return world.kuni[k]; }
    static SiroRecord& Siro(int c) { return world.siro[c]; }
    static GundanRecord& Corps(int c) { return world.gundan[c]; }
    static BusyoRecord& General(int b) { return world.busyo[b]; }
    static void SetRelation(int a, int b, int value) {
        world.daimyo[a].relation[b] = world.daimyo[b].relation[a] = static_cast<uint8_t>(value);
    }
    // House h serves the player as a subordinate.
    static void MakeSubordinate(int h) {
        const int slot = FindDaimyoPartner(kPlayer, kNone8);
        Player().partner[slot] = static_cast<uint8_t>(h);
        Player().partnerKind[slot] = 1;
        House(h).master = kPlayer;
        MarkSiroRelations(kPlayer);
    }
    // The first free record of the player's range: where a corps that joins him lands.
    static int FirstFreeRecord() {
        for (int c = kPlayerGundanFirst; c <= kPlayerGundanLast; ++c)
            if (world.gundan[c].busyo[0] == -1) return c;
        return -1;
    }

    // The panel of the player's turn of `phase`.
    void OpenPanel(int phase) {
        world.game.phase = static_cast<uint8_t>(phase);
        Client().BeginPlayerInput();
        headless::RunPending();
        ASSERT_NE(Client().cmdPalette, nullptr);
    }
    UsrCmd& Panel() const { return dynamic_cast<CmdPalette*>(Client().cmdPalette)->Panel(); }

    // Runs `action` inside the game's loop, with time to run its questions and pauses.
    void Act(const std::function<void()>& action, int ticks = 400) {
        bool done = false;
        platform::PostTask([&] {
            action();
            done = true;
        });
        headless::RunTicks(ticks);
        ASSERT_TRUE(done);
    }

    // The command's button, on its tab of the panel.
    void Press(int command) {
        UsrCmd& panel = Panel();
        auto& tabs = *dynamic_cast<TTabControl*>(panel.ChildWithId(kCommandTabs));
        for (int t = 0; t < panel.TabCount(); ++t) {
            const int g = TabGroup(world.game.phase, t);
            if (g < 0 || command < kCommandGroups[g].first || command >= kCommandGroups[g].first + kCommandGroups[g].count)
                continue;
            tabs.SetSel(t);
            panel.TabSelChange();
            EXPECT_TRUE(headless::PressButton(panel, kCommandButton1 + command - kCommandGroups[g].first))
                << "the button of " << command << " is disabled";
            return;
        }
        ADD_FAILURE() << "no tab shows " << command;
    }

    // A click on the row of the current list that shows record `id`, scrolled to it first.
    void ClickRow(int id) {
        ListPalette* palette = List();
        ASSERT_NE(palette, nullptr);
        ListClient& list = palette->Client();
        int entry = -1;
        for (int i = 0; i < kListEntryCount && world.game.listEntries[i].id != -1; ++i)
            if (world.game.listEntries[i].id == id) entry = i;
        ASSERT_GE(entry, 0) << "no row shows " << id;
        if (entry < world.game.listTop || entry >= world.game.listTop + ListClient::kRows) {
            world.game.listTop = static_cast<uint16_t>(entry);
            list.SetScrollPosition(entry);
            list.DrawRows();
        }
        const TRect row = ListClient::RowRect(entry - world.game.listTop);
        headless::Click(headless::ScreenPoint(list, {row.left + 40, row.top + 8}));
    }
    // A click on a castle's icon on the province map.
    void ClickIcon(int castle) {
        SenClient* map = Map();
        ASSERT_NE(map, nullptr);
        TPoint corner{-1, -1};
        ASSERT_EQ(map->Dib().GetSiroPos(castle, corner), 0) << "no icon for " << castle;
        headless::ClickWindow(*map, {corner.x + 12, corner.y + 12});
    }
    // A click on a province of the national map, where no other window covers it.
    void ClickProvince(int province) {
        TR5Window& map = *Client().mapWindow;
        const MainDib& dib = map.Dib();
        const auto covered = [&](TPoint screen) {
            for (TWindow* w : platform::WindowManager::Get().TopLevels())
                if (w != &Frame() && w->IsWindowVisible() && w->GetWindowRect().Contains(screen)) return true;
            return false;
        };
        for (int y = 0; y < MainDib::kHeight; y += 2)
            for (int x = 0; x < MainDib::kWidth; x += 2)
                if (dib.KuniAt(x, y) == province && !covered(headless::ScreenPoint(map, {x, y})))
                    return headless::ClickWindow(map, {x, y});
        ADD_FAILURE() << "province " << province << " is nowhere to be clicked on the map";
    }
    // The single button of the current list (終了 or 閉じる).
    void Finish() {
        ListPalette* palette = List();
        ASSERT_NE(palette, nullptr);
        headless::Click(headless::ScreenPoint(palette->Client().Button(ListClient::kFinishId), {20, 10}));
        headless::RunPending();
    }
    bool Ended() const { return world.ui.busy == 0 && world.ui.listOpen == 0; }

    // The tables with the marks the windows keep for the player's eyes (castle reach, province
    // colour states) left out.
    static std::vector<uint8_t> Tables() {
        WorldSnapshot marks;
        for (SiroRecord& s : world.siro) s.reach = 0;
        for (KuniRecord& k : world.kuni) k.mapState = 0;
        std::vector<uint8_t> bytes = TableBytes();
        const RandomGenerator random = world.random;
        marks.Restore();
        world.random = random;
        return bytes;
    }

    // The draws of the return of an envoy (36 to 38): three members trained, three slots for
    // loyalty, the head's politics; all failing.
    static std::vector<Draw> Return(int members = 3, bool head = true) {
        std::vector<Draw> d;
        for (int i = 0; i < members; ++i) d.push_back({99, 99});
        for (int i = 0; i < members; ++i) d.push_back({100, 100});
        if (head) d.push_back({99, 99});
        return d;
    }
    static std::vector<Draw> Then(std::vector<Draw> first, const std::vector<Draw>& more) {
        first.insert(first.end(), more.begin(), more.end());
        return first;
    }

    std::deque<int> answers;                // 0 決定, 1 中止, in order
    std::vector<std::string> questions;     // as asked
    std::function<void()> onQuestion;       // run as each question opens
    int grid = -1;                          // the house the grids click
    int pauses = 0;
    int resultGrids = 0;
    struct Shown {
        bool list, provinceMap;
        int gridWidth;  // -1 without a grid
        bool operator==(const Shown&) const = default;
    };
    std::vector<Shown> shown;
};

// --- the policy phase: development ---------------------------------------------------------------

TEST_F(CommandsOnScenario, LandMarketsAndMinesThroughTheirLists) {
    // Province 10 (83 % the player's): koku 400 of 1000 and mines 10 of 50 for the test.
    Kuni(kHome).koku = 400;
    Kuni(kHome).kokuMax = 1000;
    Kuni(kHome).mine = 10;
    Kuni(kHome).mineMax = 50;
    OpenPanel(kPolicy);

    // 28 by corps 2 (politics rating 8): f = (5 + 10) x 8 x 50 x 2 / 1000 = 12, people 65 + 12 x
    // (10 + 10) / 100 + 1 = 68; 50 in money and 2 CP.
    {
        Act([&] { Press(28); });
        answers = {0};
        DrawScript dice(Then({{20, 5}, {20, 10}}, Return(3, false)));
        Act([&] { ClickRow(2); });
        EXPECT_TRUE(dice.Kept()) << dice.Report();
        EXPECT_EQ(dice.Seen().size(), 8u);
        EXPECT_EQ(+Kuni(kHome).koku, 412);
        EXPECT_EQ(Kuni(kHome).people, 68);
        EXPECT_EQ(Kuni(kHome).floodWorkDone, 1);
        EXPECT_EQ(Corps(2).flags & 1, 1);
        EXPECT_EQ(+Player().money, 4950);
        EXPECT_EQ(Player().cp, 48);
        // Hidden for the pause: the list, and the province map it opened.
        EXPECT_EQ(shown, (std::vector<Shown>{{false, false, -1}}));
        EXPECT_TRUE(Ended());
    }
    // 29 in castle 110 by corps 5 (rating 8): 5 x 8 >= 14 costs 1; the town grows by (0 + 10) x
    // 8 / 50 = 1 to 15; people + Random(2) + 1 = 70.
    {
        Act([&] { Press(29); });
        answers = {0};
        DrawScript dice(Then({{10, 0}, {2, 1}}, Return(3, false)));
        Act([&] { ClickRow(5); });
        EXPECT_TRUE(dice.Kept()) << dice.Report();
        EXPECT_EQ(Siro(110).town, 15);
        EXPECT_EQ(Siro(110).phaseMarkA, 1);
        EXPECT_EQ(Kuni(kHome).people, 70);
        EXPECT_EQ(+Player().money, 4949);
        EXPECT_EQ(Player().cp, 47);
        EXPECT_TRUE(Ended());
    }
    // 30 by corps 7 (rating 9): (10 + 10) x 9 x 50 / 1000 = 9, mines 19; 20 and 1 CP.
    {
        Act([&] { Press(30); });
        answers = {0};
        DrawScript dice(Then({{20, 10}}, Return(3, false)));
        Act([&] { ClickRow(7); });
        EXPECT_TRUE(dice.Kept()) << dice.Report();
        EXPECT_EQ(dice.Seen().size(), 7u);
        EXPECT_EQ(Kuni(kHome).mine, 19);
        EXPECT_EQ(Kuni(kHome).mineWorkDone, 1);
        EXPECT_EQ(Kuni(kHome).people, 70);
        EXPECT_EQ(+Player().money, 4929);
        EXPECT_EQ(Player().cp, 46);
        EXPECT_TRUE(Ended());
    }
    EXPECT_EQ(questions, (std::vector<std::string>{u8"  狩野  春頼  軍団に、実行させます"_sj,
                                                    u8"  多目  勝之  軍団に  深谷城で、\n実行させます"_sj,
                                                    u8"  北条  宗方  軍団に、実行させます"_sj}));
}

// --- the policy phase: a move ----------------------------------------------------------------

TEST_F(CommandsOnScenario, AMoveIntoAnotherProvincePickedOnBothMaps) {
    // Mobilisation 1: a move costs its roads' distances, 112 to 115 to 108 (3 + 3) and on to 119
    // in province 11 (4), 10 in all; 1 CP and MovePriceByRank[3] = 5 in money.
    Player().mobilize = 1;
    OpenPanel(kPolicy);
    Act([&] { Press(32); });
    Act([&] { ClickRow(8); });
    EXPECT_EQ(Client().mapWindow->leftMode, TR5Window::kMoveKuni);
    EXPECT_EQ(Kuni(11).mapState, 6);
    // The player moves the list and the province map off the national map, and clicks there.
    List()->SetWindowPos(nullptr, 660, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    Client().senPalette->SetWindowPos(nullptr, 660, 360, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    Act([&] { ClickProvince(11); });
    EXPECT_EQ(world.game.currentKuni, 11);
    answers = {0};
    Act([&] { ClickIcon(119); });
    EXPECT_EQ(questions, std::vector<std::string>{u8"津久井城に移動します(疲労 10)"_sj});
    EXPECT_EQ(+Corps(8).siro, 119);
    EXPECT_EQ(+Siro(119).gundan[0], 8);
    EXPECT_EQ(+Siro(112).gundan[0], -1);
    EXPECT_EQ(Corps(8).fatigue, 10);
    EXPECT_EQ(Corps(8).flags & 1, 1);
    EXPECT_EQ(Player().cp, 49);
    EXPECT_EQ(+Player().money, 4995);
    // Back to the corps of the province it started in, for the next move.
    EXPECT_EQ(world.game.currentKuni, kHome);
    for (const SiroRecord& s : world.siro) EXPECT_EQ(s.reach, 0);
    EXPECT_EQ(Client().mapWindow->leftMode, TR5Window::kNoClick);
    Finish();
    EXPECT_TRUE(Ended());
    EXPECT_EQ(Client().mapWindow->leftMode, TR5Window::kSelectKuni);
}

// --- the policy phase: diplomacy ---------------------------------------------------------------

TEST_F(CommandsOnScenario, ASubordinateSendsItsRetainersCorps) {
    MakeSubordinate(15);
    const int record = FirstFreeRecord();
    OpenPanel(kPolicy);
    Act([&] { Press(33); });
    grid = 15;
    answers = {0};
    DrawScript dice({{5, 2}});
    Act([&] { ClickRow(2); });
    EXPECT_TRUE(dice.Kept()) << dice.Report();
    EXPECT_EQ(dice.Seen().size(), 1u);
    // House 15's corps 103, led by a retainer, the only one; beside the head in castle 116.
    const GundanRecord& lent = Corps(record);
    EXPECT_EQ(+lent.busyo[0], 152);
    EXPECT_EQ(+lent.siro, 116);
    EXPECT_EQ(lent.lender, 15);
    EXPECT_EQ(lent.flags & 1, 0);
    EXPECT_EQ(+lent.target, -1);
    EXPECT_EQ(+General(152).gundan, record);
    EXPECT_EQ(FindDaimyoCorps(15, 103), -1);
    EXPECT_GE(FindDaimyoCorps(kPlayer, record), 0);
    EXPECT_EQ(+Siro(98).gundan[0], -1);
    EXPECT_EQ(+Player().relation[15], 42 - 7);
    EXPECT_EQ(Player().cp, 49);
    EXPECT_EQ(House(15).diplomacyDone, 1);
    EXPECT_EQ(Corps(2).flags & 1, 1);
    // The grid out of sight and the corps list hidden for the pause.
    EXPECT_EQ(shown, (std::vector<Shown>{{false, false, 0}}));
    EXPECT_TRUE(Ended());
}

TEST_F(CommandsOnScenario, AnEnvoyWinsGoodwillAndShowsTheHousesAfter) {
    // Gain (8 + 117 / 10 + 11) x 10 / (0 + 30) = 10: 48 to 58. The offer's die (v 60 at least,
    // so 100 + 300 against 5 x (20 + 58) at most) brings none.
    OpenPanel(kPolicy);
    Act([&] { Press(36); });
    grid = 7;
    answers = {0};
    DrawScript dice(Then({{30, 0}, {100, 100}}, Return()));
    Act([&] { ClickRow(2); });
    EXPECT_TRUE(dice.Kept()) << dice.Report();
    EXPECT_EQ(dice.Seen().size(), 9u);
    EXPECT_EQ(questions, std::vector<std::string>{u8"  蘆名  家に使者を送ります(費用  60)"_sj});
    EXPECT_EQ(+Player().relation[7], 58);
    EXPECT_EQ(+House(7).relation[kPlayer], 58);
    EXPECT_EQ(+Player().money, 5000 - 50 - 10);
    EXPECT_EQ(Player().cp, 49);
    EXPECT_EQ(resultGrids, 1);
    EXPECT_TRUE(Ended());
}

TEST_F(CommandsOnScenario, DemandsOfSubordinationAndVassalage) {
    // Province 10's koku raised to 5000 makes the player's 4834 and the strongest house's class
    // 3. Envoy corps 2: 250 - 3 x (8 + 11) + 0 + 1 = 194.
    Kuni(kHome).koku = Kuni(kHome).kokuMax = 5000;
    UpdateDaimyoKokudaka(kPlayer);
    ASSERT_EQ(+Player().koku, 4834);
    MakeSubordinate(27);
    SetRelation(kPlayer, 8, 90);
    SetRelation(kPlayer, 27, 70);
    OpenPanel(kPolicy);

    // 37 on house 8 (226): 3 x 226 x 194 / 100 = 1315 < 4834, relation 90 above 80: it serves.
    // The relation falls by 0 + 10; 0 + 11 < 15 raises prestige.
    Act([&] { Press(37); });
    grid = 8;
    answers = {0};
    {
        DrawScript dice(Then({{199, 0}, {10, 0}, {9, 0}}, Return()));
        Act([&] { ClickRow(2); });
        EXPECT_TRUE(dice.Kept()) << dice.Report();
        EXPECT_EQ(dice.Seen().size(), 10u);
    }
    EXPECT_EQ(House(8).master, kPlayer);
    EXPECT_EQ(Player().partnerKind[FindDaimyoPartner(kPlayer, 8)], 1);
    EXPECT_EQ(+Player().relation[8], 80);
    EXPECT_EQ(Player().prestige, 12);
    EXPECT_EQ(+Player().money, 5000 - 120);
    EXPECT_EQ(Player().cp, 49);
    EXPECT_TRUE(Ended());

    // 38 on house 27 (216): 216 x 2 x 3 x 194 / 100 = 2514 < 4834 and 70 above 60: absorbed;
    // every other house likes the player 1 less; 14 + 12 < 19 fails.
    const int first = FirstFreeRecord();
    const int sevens = Player().relation[7];
    Act([&] { Press(38); });
    grid = 27;
    answers = {0};
    {
        std::vector<Draw> draws = {{199, 0}};
        for (int j = 0; j < 60; ++j) draws.push_back({4, 0});
        draws.push_back({14, 14});
        DrawScript dice(Then(draws, Return()));
        Act([&] { ClickRow(5); });
        EXPECT_TRUE(dice.Kept()) << dice.Report();
        EXPECT_EQ(dice.Seen().size(), 62u + 7);
    }
    EXPECT_EQ(House(27).head, -1);
    for (const SiroRecord& s : world.siro) EXPECT_NE(s.owner, 27);
    EXPECT_EQ(+Corps(first).busyo[0], 316);  // its head's corps, a vassal corps of the player's
    EXPECT_EQ(Corps(first).flags, 129);
    EXPECT_EQ(General(316).status, 0);
    EXPECT_EQ(+Player().relation[7], sevens - 1);
    EXPECT_EQ(Player().prestige, 12);
    EXPECT_EQ(+Player().money, 5000 - 120 - 120);
    EXPECT_EQ(Player().cp, 48);
    EXPECT_TRUE(Ended());
}

TEST_F(CommandsOnScenario, BreakingTheAllianceWithHouse17) {
    // s = 93 - 30 = 63: prestige 11 - 63 / 20; the ally 93 - 930 / 15; house 22 95 - 65 / 10;
    // every retainer of the player's loses 63 / 10.
    std::vector<int> retainers;
    for (int16_t slot : Player().gundan)
        if (slot != -1)
            for (int16_t b : Corps(slot).busyo)
                if (b != -1 && General(b).status == 0) retainers.push_back(b);
    std::vector<int> loyalty;
    for (int b : retainers) loyalty.push_back(General(b).loyalty);
    OpenPanel(kPolicy);
    Act([&] { Press(39); });
    grid = 17;
    answers = {0};
    std::vector<Draw> draws = {{20, 0}, {15, 0}};
    for (int j = 0; j < 59; ++j) draws.push_back({10, 0});
    for (int i = 0; i < 3; ++i) draws.push_back({100, 100});
    for (size_t i = 0; i < retainers.size(); ++i) draws.push_back({10, 0});
    DrawScript dice(draws);
    Act([&] { ClickRow(2); });
    EXPECT_TRUE(dice.Kept()) << dice.Report();
    EXPECT_EQ(dice.Seen().size(), draws.size());
    EXPECT_EQ(questions, std::vector<std::string>{u8"  今川  家との同盟を破棄します(費用  50)"_sj});
    EXPECT_EQ(Player().prestige, 8);
    EXPECT_EQ(+Player().relation[17], 31);
    EXPECT_EQ(+Player().relation[22], 89);
    EXPECT_EQ(FindDaimyoPartner(kPlayer, 17), kNone16);
    EXPECT_EQ(FindDaimyoPartner(17, kPlayer), kNone16);
    for (size_t i = 0; i < retainers.size(); ++i) EXPECT_EQ(General(retainers[i]).loyalty, loyalty[i] - 6);
    EXPECT_EQ(+Player().money, 4950);
    EXPECT_EQ(Player().cp, 48);
    EXPECT_EQ(pauses, 0);
    EXPECT_TRUE(Ended());
}

// --- the policy phase: intrigue and the court ------------------------------------------------------

TEST_F(CommandsOnScenario, PoachingTheIndependentOfCastle113) {
    // Corps 7 (intellect 12) in castle 106 against general 683, alone in corps 327 of the
    // independents next door, his loyalty forced to 1: 1 x 115 / 100 < 30 of Random(50).
    General(683).loyalty = 1;
    const int record = FirstFreeRecord();
    const int stipend = General(683).stipend + BusyoWorth(683) * 4;
    OpenPanel(kPolicy);
    Act([&] { Press(40); });
    Act([&] { ClickRow(7); });
    EXPECT_EQ(List()->GetCaption(), std::string(u8"武将一覧(武将引抜)"_sj));
    answers = {0};
    DrawScript dice(Then({{12, 0}, {50, 30}, {99, 9}}, Return(3, false)));
    Act([&] { ClickRow(683); });
    EXPECT_TRUE(dice.Kept()) << dice.Report();
    EXPECT_EQ(dice.Seen().size(), 9u);
    EXPECT_EQ(+General(683).gundan, record);
    EXPECT_EQ(General(683).loyalty, 39);
    EXPECT_EQ(General(683).stipend, stipend);
    EXPECT_EQ(+Corps(record).siro, 106);
    EXPECT_EQ(Corps(record).flags, 1);
    EXPECT_EQ(+Siro(106).gundan[1], record);
    EXPECT_EQ(+Siro(113).gundan[0], -1);
    EXPECT_EQ(Player().cp, 47);
    EXPECT_EQ(+Player().money, 5000);
    EXPECT_EQ(Corps(7).flags & 1, 1);
    EXPECT_TRUE(Ended());
}

TEST_F(CommandsOnScenario, SchemingInProvince9AndCourtingTheCapital) {
    OpenPanel(kPolicy);
    // 41 by corps 8 (intellect 8): 0 < 8; province 9 without a ruler sours nobody; its mood
    // 47 - (5 + 8) = 34; 2 CP and 10 x 4 x 4.
    Act([&] { Press(41); });
    Act([&] { ClickRow(8); });
    answers = {0};
    {
        DrawScript dice(Then({{30, 0}, {20, 5}}, Return(3, false)));
        Act([&] { ClickRow(9); });
        EXPECT_TRUE(dice.Kept()) << dice.Report();
    }
    EXPECT_EQ(Kuni(9).people, 34);
    EXPECT_EQ(Player().cp, 48);
    EXPECT_EQ(+Player().money, 4840);
    // The second list hidden with the province map that the first list opened.
    EXPECT_EQ(shown, (std::vector<Shown>{{false, false, -1}, {false, false, -1}}));
    EXPECT_EQ(pauses, 2);
    EXPECT_TRUE(Ended());

    // 42 by corps 5 (intellect 9, politics 8) at prestige 9: 10 x 81 in money; 0 < 17; prestige
    // 10 and title 4 x 1 + 1 + 2 = 7 in place of 21.
    Player().prestige = 9;
    Act([&] { Press(42); });
    answers = {0};
    {
        DrawScript dice(Then({{50, 0}, {3, 2}}, Return(3, false)));
        Act([&] { ClickRow(5); });
        EXPECT_TRUE(dice.Kept()) << dice.Report();
    }
    EXPECT_EQ(Player().prestige, 10);
    EXPECT_EQ(Player().title, 7);
    EXPECT_EQ(Player().cp, 47);
    EXPECT_EQ(+Player().money, 4840 - 810);
    EXPECT_EQ(pauses, 2 + 3);
    EXPECT_TRUE(Ended());
}

// --- the operations phase ----------------------------------------------------------------------

TEST_F(CommandsOnScenario, AnAttackOrderPickedOnTheProvinceMap) {
    // Corps 7 (144 soldiers) from castle 106: 144 x 15 / 100 = 21 in money; castle 176 is an
    // ally's; castle 113 four away tires by 4 x (120 - 23) / 30 = 12.
    OpenPanel(kOperations);
    Act([&] { Press(44); });
    Act([&] { ClickRow(7); });
    EXPECT_EQ(Siro(113).reach, 0);
    answers = {0};
    Act([&] { ClickIcon(113); });
    EXPECT_EQ(questions, std::vector<std::string>{u8"  北条  宗方  軍団に、\n  松谷城を攻めさせます"_sj});
    EXPECT_EQ(+Corps(7).target, 113);
    EXPECT_EQ(Corps(7).flags & 1, 1);
    EXPECT_EQ(Corps(7).fatigue, 0);
    EXPECT_EQ(Siro(113).phaseMarkA, 1);
    EXPECT_EQ(+Player().money, 4979);
    EXPECT_EQ(Player().cp, 50);
    // The corps list again, corps 7 among the acted; the marks gone with the list.
    EXPECT_EQ(world.ui.listOpen, 1);
    Finish();
    EXPECT_TRUE(Ended());
    for (const SiroRecord& s : world.siro) EXPECT_EQ(s.reach, 0);
}

TEST_F(CommandsOnScenario, TheGeneralMobilisation) {
    // Spring; rate 23: 5 CP, d = (3 + 5) x 77 x 40 / 1000 = 24.
    world.game.season = 0;
    OpenPanel(kOperations);
    answers = {0};
    Act([&] { Press(48); });
    EXPECT_EQ(questions, std::vector<std::string>{u8"全兵力を動員しますか(CP 5)"_sj});
    EXPECT_EQ(Player().cp, 45);
    EXPECT_EQ(Player().totalMobilize, 1);
    const struct {
        int province, people, harvest;
    } expected[] = {{6, 55, 88}, {9, 46, 88}, {10, 63, 76}, {11, 70, 76}, {12, 63, 76}, {5, 53, 100}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.province);
        EXPECT_EQ(Kuni(e.province).people, e.people);
        EXPECT_EQ(Kuni(e.province).harvest, e.harvest);
    }
    EXPECT_EQ(world.ui.busy, 0);
}

TEST_F(CommandsOnScenario, SchemesAgainstTheCastlesNextDoor) {
    Siro(97).level = 10;
    Corps(327).fatigue = 90;
    OpenPanel(kOperations);
    const struct {
        int command, corps, castle;
        std::vector<Draw> roll;
    } schemes[] = {
        // 52 by corps 5 (intellect 9) on castle 97: (9 + 20) / 6 = 4 levels, 0 < 29.
        {52, 5, 97, {{20, 20}, {50, 0}}},
        // 53 by corps 8 (intellect 8) on castle 69: 0 < 28, (8 + 20) / 2 = 14 of its 84.
        {53, 8, 69, {{50, 0}, {20, 20}}},
        // 54 by corps 7 (intellect 12) on castle 113: corps 327 from 90 by 12 + 5, to 99.
        {54, 7, 113, {{50, 0}, {20, 5}}},
    };
    int32_t money = 5000;
    int cp = 50;
    for (const auto& s : schemes) {
        SCOPED_TRACE(s.command);
        Act([&] { Press(s.command); });
        Act([&] { ClickRow(s.corps); });
        answers = {0};
        DrawScript dice(Then(s.roll, Return(3, false)));
        Act([&] { ClickRow(s.castle); });
        EXPECT_TRUE(dice.Kept()) << dice.Report();
        EXPECT_EQ(dice.Seen().size(), s.roll.size() + 6);
        money -= 80;  // 20 x 4
        cp -= 3;
        EXPECT_EQ(+Player().money, money);
        EXPECT_EQ(Player().cp, cp);
        EXPECT_EQ(Siro(s.castle).phaseMarkB, 1);
        EXPECT_EQ(Corps(s.corps).flags & 1, 1);
        EXPECT_TRUE(Ended());
    }
    EXPECT_EQ(Siro(97).level, 6);
    EXPECT_EQ(Siro(69).food, 70);
    EXPECT_EQ(Corps(327).fatigue, 99);
}

// --- 中止 ------------------------------------------------------------------------------------------

TEST_F(CommandsOnScenario, CancellingTheFirstQuestionChangesNoTableAndThrowsNoDice) {
    struct Case {
        int command;
        int phase;
        std::vector<std::function<void(CommandsOnScenario&)>> steps;  // up to the question
    };
    const auto row = [](int id) { return [id](CommandsOnScenario& t) { t.ClickRow(id); }; };
    const auto icon = [](int castle) { return [castle](CommandsOnScenario& t) { t.ClickIcon(castle); }; };
    const auto house = [](int h) { return [h](CommandsOnScenario& t) { t.grid = h; }; };
    const std::vector<Case> cases = {
        {28, kPolicy, {row(2)}},
        {29, kPolicy, {row(5)}},
        {30, kPolicy, {row(7)}},
        {32, kPolicy, {row(8), icon(115)}},
        {33, kPolicy, {house(15), row(2)}},
        {36, kPolicy, {house(7), row(2)}},
        {37, kPolicy, {house(8), row(2)}},
        {38, kPolicy, {house(27), row(2)}},
        {39, kPolicy, {house(17), row(2)}},
        {40, kPolicy, {row(7), row(683)}},
        {41, kPolicy, {row(8), row(9)}},
        {42, kPolicy, {row(5)}},
        {44, kOperations, {row(7), icon(113)}},
        {48, kOperations, {}},
        {52, kOperations, {row(7), row(113)}},  // castle 97 is a subordinate's here
        {53, kOperations, {row(8), row(69)}},
        {54, kOperations, {row(7), row(113)}},
    };
    // What makes every command available: mines, subordinates, spring, the koku to demand.
    Kuni(kHome).mine = 10;
    Kuni(kHome).mineMax = 50;
    Kuni(kHome).koku = 5000;
    Kuni(kHome).kokuMax = 6000;
    UpdateDaimyoKokudaka(kPlayer);
    MakeSubordinate(15);
    MakeSubordinate(27);
    world.game.season = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        if (world.ui.cmdOpen == 0 || world.game.phase != c.phase) {
            if (Client().cmdPalette) Client().cmdPalette->ShutDownWindow();
            headless::RunPending();
            OpenPanel(c.phase);
        }
        questions.clear();
        std::vector<uint8_t> asked;
        onQuestion = [&asked] { asked = Tables(); };
        answers = {1};
        DrawScript dice;
        Act([&] { Press(c.command); });
        for (const auto& step : c.steps) Act([&] { step(*this); });
        ASSERT_EQ(questions.size(), 1u);
        EXPECT_EQ(Tables(), asked);
        EXPECT_TRUE(dice.Seen().empty());
        // Then the command is left: its lists closed.
        while (world.ui.listOpen) Finish();
        EXPECT_EQ(world.ui.busy, 0);
        onQuestion = nullptr;
    }
}

}  // namespace
