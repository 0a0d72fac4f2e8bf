// What the computer houses ask of the player and show him, in a game of 1560 begun from the
// start dialog: at the player's turn a neighbouring house takes the step of its own turn that
// asks (a reinforcement, an alliance, subordination) or plots against one of his castles, and
// the question comes in the main window's confirmation dialog, answered there; a plot's
// message plays on the message line when the player's turn ends. Under an X server, the
// three questions and the plot through the SDL backend.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/NameFormat.h"
#include "core/RuleHelpers.h"
#include "core/World.h"
#include "core/WorldSnapshot.h"
#include "platform/Button.h"
#include "ui/CmdPalette.h"
#include "platform/headless/Headless.h"
#include "platform/text/Cp932.h"
#include "res/DialogIds.h"
#include "rules/ComputerCommon.h"
#include "rules/ComputerOperation.h"
#include "rules/ComputerPolicy.h"
#include "season/SeasonHelpers.h"
#include "tests/support/DrawScript.h"
#include "tests/support/ScreenTour.h"
#include "tests/support/TurnShell.h"
#include "app/Confirm.h"
#include "ui/UsrCmd.h"

namespace {

// A road between a castle of the player's and one of another house.
struct Border {
    int house = -1;
    int own = -1;    // the player's castle
    int other = -1;  // the other house's
};

// The first house of rank 2 or more, its head serving, with a castle on a road from one of the
// player's; `garrisoned` asks for a corps in that castle.
Border Neighbour(int player, bool garrisoned) {
    for (int own = 0; own < kSiroCount; ++own) {
        if (world.siro[own].owner != player) continue;
        for (uint16_t link : world.siro[own].link) {
            const int other = SiroAt(SiroLinkTarget(link));
            if (other < 0) continue;
            const int h = HouseAt(world.siro[other].owner);
            if (h < 0 || h == player || world.daimyo[h].rank < 2 || !HeadServes(h)) continue;
            if (garrisoned && CorpsAt(world.siro[other].gundan[0]) < 0) continue;
            return {h, own, other};
        }
    }
    return {};
}

// Relation both ways.
void Relate(int a, int b, int relation) {
    world.daimyo[a].relation[b] = world.daimyo[b].relation[a] = static_cast<uint8_t>(relation);
}

int PartnerKind(int house, int other) {
    const DaimyoRecord& d = world.daimyo[house];
    for (int i = 0; i < 8; ++i)
        if (d.partner[i] == other) return d.partnerKind[i];
    return -1;
}

void Partner(int house, int other, int kind) {
    DaimyoRecord& d = world.daimyo[house];
    for (int i = 0; i < 8; ++i)
        if (d.partner[i] == kNone8) {
            d.partner[i] = static_cast<uint8_t>(other);
            d.partnerKind[i] = static_cast<uint8_t>(kind);
            return;
        }
    ADD_FAILURE() << "house " << house << " has no free partner slot";
}

// House `house` courts only the player this turn.
void Courts(int house, int player) {
    DaimyoRecord& d = world.daimyo[house];
    std::fill(std::begin(d.aiDiploList), std::end(d.aiDiploList), kNone8);
    d.aiDiploList[0] = static_cast<uint8_t>(player);
}

// The player serves house `house`, which has a target this turn and asks its subordinates.
void ServesAndIsAsked(int house, int player) {
    Partner(house, player, 1);
    world.daimyo[player].master = static_cast<uint8_t>(house);
    Relate(house, player, 60);
    world.daimyo[house].aiPosture = 0;
    world.daimyo[house].aiTargets[0] = 0;
    Courts(house, player);
}

// House `house`, independent, likes the player well enough to propose an alliance.
void ProposesAlliance(int house, int player) {
    Relate(house, player, 95);
    Courts(house, player);
}

// The player is allied to house `house`, grown far larger than he.
void AlliedToALargerHouse(int house, int player) {
    Partner(house, player, 0);
    Partner(player, house, 0);
    Relate(house, player, 60);
    world.daimyo[house].koku = 60000;
}

// The corps of the player's led by a retainer with the most soldiers, as the request offers it.
int OfferedCorps(int player) {
    int best = -1, most = -1;
    for (int16_t entry : world.daimyo[player].gundan) {
        if (entry < 0 || entry >= kGundanCount) continue;
        const int leader = world.gundan[entry].busyo[0];
        if (leader < 0 || world.busyo[leader].status != 0) continue;
        if (GundanSoldiers(entry) > most) best = entry, most = GundanSoldiers(entry);
    }
    return best;
}

// A plot of house `border.house` at the hardest level against the player's castle on the
// border: an idle corps of the house's on the road as the agent, and another of its corps
// ordered onto the castle, its only order. Runs the plots; the orders and the level come back.
struct Plot {
    int agent = -1;
    int intellect = 0;  // the agent's, before the plot trains it
};
Plot PlotAgainst(const Border& border) {
    DaimyoRecord& d = world.daimyo[border.house];
    Plot plot;
    int ordered = -1;
    for (int16_t slot : world.siro[border.other].gundan)
        if (slot != -1 && plot.agent < 0) plot.agent = slot;
    for (int16_t entry : d.gundan)
        if (entry >= 0 && entry < kGundanCount && entry != plot.agent && world.gundan[entry].busyo[0] != -1 && ordered < 0)
            ordered = entry;
    if (plot.agent < 0 || ordered < 0) return {};
    std::vector<int16_t> orders(kGundanCount);
    for (int16_t entry : d.gundan)
        if (entry >= 0 && entry < kGundanCount) orders[entry] = std::exchange(world.gundan[entry].target, int16_t{-1});
    world.gundan[plot.agent].flags &= ~kActedFlag;
    world.gundan[ordered].target = static_cast<int16_t>(border.own);
    const uint8_t difficulty = world.game.difficulty;
    world.game.difficulty = 2;
    d.cp = 3;
    d.money = 20 * d.rank + 20;
    plot.intellect = GundanIntellect(plot.agent);
    const int16_t current = world.game.currentDaimyo;
    world.game.currentDaimyo = static_cast<int16_t>(border.house);
    OpsAiPlots(border.house);
    world.game.currentDaimyo = current;
    world.game.difficulty = difficulty;
    for (int16_t entry : d.gundan)
        if (entry >= 0 && entry < kGundanCount) world.gundan[entry].target = orders[entry];
    return plot;
}

// One step of house `house`'s turn, as its turn runs it.
void RunAs(int house, void (*step)(int)) {
    const int16_t current = world.game.currentDaimyo;
    world.game.currentDaimyo = static_cast<int16_t>(house);
    step(house);
    world.game.currentDaimyo = current;
}

class ComputerQuestionsTest : public TurnShellTest {
protected:
    // Runs one step of house `house`'s turn inside the game's loop.
    void TurnStep(int house, void (*step)(int)) {
        Do([house, step] { RunAs(house, step); });
    }
};

TEST_F(ComputerQuestionsTest, AReinforcementAgreedAndRefusedAnAllianceAndSubordinationAsked) {
    BeginGame();
    PlayToTurn(3);
    const Border border = Neighbour(player, false);
    ASSERT_GE(border.house, 0);
    const int h = border.house;
    const std::string name = DaimyoName(h);
    const WorldSnapshot start;
    const uint16_t koku = world.daimyo[h].koku;

    // --- the player serves house h, which asks him for a corps --------------------------------------
    for (const bool agree : {true, false}) {
        SCOPED_TRACE(agree ? "agreed" : "refused");
        start.Restore();
        ServesAndIsAsked(h, player);
        DaimyoRecord& d = world.daimyo[h];
        const int castle = CorpsCastle(world.busyo[d.head].gundan);
        ASSERT_GE(castle, 0);
        ASSERT_EQ(world.siro[castle].gundan[2], -1) << "the head's castle has no room";
        const int corps = OfferedCorps(player);
        ASSERT_GE(corps, 0);
        const GundanRecord offered = world.gundan[corps];
        const int record = FindFreeGundan(h);
        AnswerNext(agree ? 1 : 2, Say(u8"%8s家が、援軍の要請をして来ました\n%14s軍団を送りますか？"_sj, name,
                                        GeneralName(offered.busyo[0])));
        DrawRecorder dice;
        TurnStep(h, PolAiRequestReinforcement);
        ASSERT_EQ(asked.size(), agree ? 1u : 2u);
        // Agreed or not, the relation falls by 5 + Random(5) on both sides.
        ASSERT_EQ(DrawSizes(dice.seen), std::vector<int>{5});
        EXPECT_EQ(d.relation[player], 60 - 5 - dice.seen[0].result);
        EXPECT_EQ(world.daimyo[player].relation[h], d.relation[player]);
        if (agree) {
            // The corps serves h in the head's castle, lent, under its new record.
            const GundanRecord& lent = world.gundan[record];
            EXPECT_EQ(std::vector<int>(lent.busyo, lent.busyo + 4), std::vector<int>(offered.busyo, offered.busyo + 4));
            EXPECT_EQ(lent.lender, player);
            EXPECT_EQ(+lent.siro, castle);
            EXPECT_EQ(+lent.target, -1);
            EXPECT_EQ(+world.gundan[corps].busyo[0], -1);
            const auto& list = world.daimyo[h].gundan;
            EXPECT_NE(std::find(std::begin(list), std::end(list), record), std::end(list));
            const auto& own = world.daimyo[player].gundan;
            EXPECT_EQ(std::find(std::begin(own), std::end(own), corps), std::end(own));
            for (int16_t b : offered.busyo)
                if (b != -1) EXPECT_EQ(+world.busyo[b].gundan, record);
        } else {
            EXPECT_EQ(std::vector<int>(world.gundan[corps].busyo, world.gundan[corps].busyo + 4),
                      std::vector<int>(offered.busyo, offered.busyo + 4));
            EXPECT_EQ(+world.gundan[corps].siro, offered.siro);
            EXPECT_EQ(+world.gundan[record].busyo[0], -1);
        }
    }

    // --- an independent house that likes the player at 91 or more proposes an alliance ------------
    for (const bool agree : {false, true}) {
        SCOPED_TRACE(agree ? "allied" : "declined");
        start.Restore();
        ASSERT_EQ(world.daimyo[h].master, h);
        ASSERT_EQ(world.daimyo[player].master, player);
        ASSERT_EQ(PartnerKind(h, player), -1);
        ProposesAlliance(h, player);
        DaimyoRecord& d = world.daimyo[h];
        const size_t questions = asked.size();
        AnswerNext(agree ? 1 : 2, Say(u8"%8s家から、同盟締結の申し込みがありました\n同盟を結びますか"_sj, name));
        DrawRecorder dice;
        TurnStep(h, PolAiProposeAlliance);
        ASSERT_EQ(asked.size(), questions + 1);
        if (agree) {
            EXPECT_TRUE(dice.seen.empty());
            EXPECT_EQ(PartnerKind(h, player), 0);
            EXPECT_EQ(PartnerKind(player, h), 0);
            EXPECT_EQ(world.daimyo[player].diplomacyDone, 1);
        } else {
            ASSERT_EQ(DrawSizes(dice.seen), std::vector<int>{10});
            EXPECT_EQ(d.relation[player], 95 - 5 - dice.seen[0].result);
            EXPECT_EQ(PartnerKind(h, player), -1);
        }
    }

    // --- a far larger ally demands that the player serve it ----------------------------------------
    for (const bool agree : {false, true}) {
        SCOPED_TRACE(agree ? "serves" : "refuses");
        start.Restore();
        AlliedToALargerHouse(h, player);
        const int prestige = world.daimyo[h].prestige;
        const size_t questions = asked.size();
        AnswerNext(agree ? 1 : 2, Say(u8"%8s家から、我が家に従属せよとの使者が来ました\n従属しますか"_sj, name));
        DrawRecorder dice;
        TurnStep(h, PolAiDemandSubordination);
        ASSERT_EQ(asked.size(), questions + 1);
        ASSERT_FALSE(dice.seen.empty());
        EXPECT_EQ(dice.seen[0].n, 200);  // the size test is thrown before the question
        EXPECT_EQ(drawsBefore.back(), world.random.draws - dice.seen.size() + 1);
        if (agree) {
            ASSERT_EQ(DrawSizes(dice.seen), (std::vector<int>{200, 10}));
            EXPECT_EQ(world.daimyo[player].master, h);
            EXPECT_EQ(PartnerKind(h, player), 1);
            EXPECT_EQ(PartnerKind(player, h), -1);
            EXPECT_EQ(world.daimyo[h].prestige, dice.seen[1].result + prestige < 15 ? prestige + 1 : prestige);
        } else {
            ASSERT_EQ(DrawSizes(dice.seen), (std::vector<int>{200, 10}));
            EXPECT_EQ(world.daimyo[h].relation[player], 60 - 10 - dice.seen[1].result);
            EXPECT_EQ(world.daimyo[player].master, player);
            EXPECT_EQ(PartnerKind(h, player), 0);
        }
    }
    EXPECT_EQ(asked.size(), 6u);
    world.daimyo[h].koku = koku;
    // The tables as the last answer left them pass the check between the phases.
    PlayToTurn(4);
}

// A plot of a neighbour's at the hardest level on a garrisoned castle of the player's: its
// display steps play when the player's turn ends.
TEST_F(ComputerQuestionsTest, APlotOnThePlayersCastleShowsOnTheMessageLine) {
    BeginGame();
    PlayToTurn(4);
    const Border border = Neighbour(player, true);
    ASSERT_GE(border.house, 0);
    const int h = border.house;
    const DaimyoRecord& d = world.daimyo[h];
    const bool garrisoned = world.siro[border.own].gundan[0] != -1;
    std::vector<int> fatigue;
    for (int16_t slot : world.siro[border.own].gundan)
        if (slot != -1) fatigue.push_back(world.gundan[slot].fatigue);
    DrawRecorder dice;
    Plot plot;
    Do([&] { plot = PlotAgainst(border); });
    ASSERT_GE(plot.agent, 0);
    const int intellect = plot.intellect;
    // The kind only for an empty castle, then the roll of success and, on success, the harm.
    const std::vector<int> draws = DrawSizes(dice.seen);
    ASSERT_GE(draws.size(), garrisoned ? 1u : 2u);
    const bool success = dice.seen[garrisoned ? 0 : 1].result < intellect + 20;
    if (success && garrisoned) {
        // Confusion: every garrison corps tires by intellect + Random(20), stopping at 99.
        ASSERT_EQ(std::vector<int>(draws.begin(), draws.begin() + 2), (std::vector<int>{50, 20}));
        const int harm = intellect + dice.seen[1].result;
        for (size_t i = 0; i < fatigue.size(); ++i)
            EXPECT_EQ(world.gundan[world.siro[border.own].gundan[i]].fatigue, std::min(fatigue[i] + harm, 99));
    }
    EXPECT_EQ(d.cp, 0);
    EXPECT_EQ(+d.money, 0);
    const std::string house = DaimyoName(h), castle(FieldText(world.siro[border.own].name));
    std::string text = Say(u8"%6s城に対する%8s家の謀略を防ぎました"_sj, castle, house);
    if (success && garrisoned) text = Say(u8"%8s家の謀略により%6s城の軍団が混乱しました"_sj, house, castle);
    else if (success && dice.seen[0].result > 49) text = Say(u8"%8s家の謀略により%6s城の兵糧が焼かれました"_sj, house, castle);
    else if (success) text = Say(u8"%8s家の謀略により%6s城が破壊されました"_sj, house, castle);

    // The steps wait for the end of the player's turn; then the message line shows the plot.
    EXPECT_NE(MessageLine(), text);

    ASSERT_TRUE(headless::PressButton(Panel(), kEndPhaseButton));
    bool shown = false;
    for (int i = 0; i < 200 && !shown; ++i) {
        headless::RunTicks(1);
        shown = MessageLine() == text;
    }
    EXPECT_TRUE(shown) << "the plot's message never showed";
}

using ComputerScreensTest = ScreenTourTestBase;

TEST_F(ComputerScreensTest, TheThreeQuestionsAndAPlotOnThePlayersCastle) {
    ArrangePalettes();
    StartShell();
    int house = -1;
    std::vector<Scene> scenes = NewGameScenes(house);
    scenes.push_back(PanelScene("", 2));
    // At the policy turn a neighbour asks the three questions, each dumped and answered by the
    // scenes that follow while its dialog runs; the tables come back after each.
    scenes.push_back(PanelScene("", 3, [] {
        const int player = world.game.playerDaimyo;
        const Border b = Neighbour(player, false);
        if (b.house < 0) return ADD_FAILURE() << "no neighbour of rank 2 or more";
        const WorldSnapshot before;
        ServesAndIsAsked(b.house, player);
        RunAs(b.house, PolAiRequestReinforcement);
        before.Restore();
        ProposesAlliance(b.house, player);
        RunAs(b.house, PolAiProposeAlliance);
        before.Restore();
        AlliedToALargerHouse(b.house, player);
        RunAs(b.house, PolAiDemandSubordination);
        before.Restore();
    }));
    const auto asking = [] { return ModalDialog(kConfirmDialogId) != nullptr; };
    scenes.push_back({"20-question-reinforcement", asking, [] { Press(kConfirmDialogId, 1); }});
    scenes.push_back({"21-question-alliance", asking, [] { Press(kConfirmDialogId, 2); }});
    scenes.push_back({"22-question-subordination", asking, [] { Press(kConfirmDialogId, 2); }});
    scenes.push_back(PanelScene("", 3));
    // At the operations turn a neighbour plots; its steps play once the turn ends.
    scenes.push_back(PanelScene("", 4, [] {
        const Border b = Neighbour(world.game.playerDaimyo, true);
        if (b.house < 0 || PlotAgainst(b).agent < 0) ADD_FAILURE() << "no plot";
        auto* palette = dynamic_cast<CmdPalette*>(MainClient()->cmdPalette);
        if (auto* end = dynamic_cast<TButton*>(palette->Panel().ChildWithId(kEndPhaseButton))) end->Click();
    }));
    scenes.push_back({"23-plot-on-the-players-castle", [] { return MessageLine().find(u8"謀略"_sj) != std::string::npos; }, [] {}});
    Tour(scenes, 400, [](const std::string& q) {
        for (const char* words : {u8"家で始めます"_sj, u8"援軍の要請"_sj, u8"同盟締結の申し込み"_sj, u8"従属せよ"_sj})
            if (q.find(words) != std::string::npos) return true;
        return false;
    });
}

}  // namespace
