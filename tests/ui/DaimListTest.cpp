// The daimyo grid: its cells and their hit test, the hovered cell shown inverted, clicks on the
// cells only, the classes of the information and outcome grids, and the main client's answer
// to a house chosen in a command grid.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/World.h"
#include "gfx/StatusPalettes.h"
#include "platform/Button.h"
#include "platform/WindowManager.h"
#include "platform/headless/Headless.h"
#include "platform/headless/RecordingAudio.h"
#include "platform/text/Cp932.h"
#include "rules/CommandTables.h"
#include "tests/support/FixtureWorld.h"
#include "tests/ui/ListShell.h"
#include "ui/ComLists.h"

namespace {

using DaimListTest = ListShellTest;

// HitCell turns a client point into a house number, or -1 where no cell lies. The cases pin down
// the layout: four columns 152 apart starting at x 14, rows 20 apart starting at y 0.
TEST_F(DaimListTest, CellsAreHitEdgesIncludedAndTheGapsBetweenThemHitNothing) {
    struct Case {
        TPoint p;
        int cell;
    };
    // Cell 0 spans x 14 to 158 and y 0 to 16, both ends counted, so 159 is already in the gap
    // before cell 1 at 166. Point (20, 300) is row 15, column 0, hence 15 * 4 + 0 = 60. Point
    // (470, 300) would be 63, past the last cell, and gives -1.
    const Case cases[] = {
        {{14, 0}, 0},    {{158, 16}, 0},  {{159, 16}, -1}, {{166, 0}, 1},  {{13, 5}, -1}, {{14, 17}, -1},
        {{14, 20}, 4},   {{20, 300}, 60}, {{20, 320}, -1}, {{470, 300}, -1},  // cell 60 is the last
    };
    for (const Case& c : cases) EXPECT_EQ(DaimListClient::HitCell(c.p), c.cell) << c.p.x << "," << c.p.y;
    // A number above 60 is held to the last cell, while -1 asks for the rectangle around the whole
    // grid: 14 + 3 * 152 + 144 = 614 and 15 * 20 + 16 = 316.
    EXPECT_EQ(DaimListClient::CellRect(99), DaimListClient::CellRect(60));
    EXPECT_EQ(DaimListClient::CellRect(-1), TRect(14, 0, 614, 316));
}

TEST_F(DaimListTest, AClickOnACellChoosesItsHouseAndTheHoveredCellShowsInverted) {
    // Overriding SelectDaimyo records the chosen houses in click order, without running a command.
    struct Grid : DaimListClient {
        int SelectDaimyo(int house) override {
            chosen.push_back(house);
            return 0;
        }
        std::vector<int> chosen;
    };
    auto* grid = new Grid;
    grid->HideRankButtons(true);
    auto* palette = new DaimListPalette(&Frame(), "grid", grid);
    ASSERT_TRUE(palette->Create());
    EXPECT_EQ(grid->GetClientRect().Size(), TSize(626, 360));
    EXPECT_FALSE(grid->RankButton(5).IsWindowVisible());
    EXPECT_EQ(grid->Cell(7).text, u8"－－－－－ －－ －"_sj);
    grid->Item(7, "cell seven", 2);
    // 61 and -1 lie just outside the cells 0 to 60; writing to them must leave cell 7 with its own
    // text and colour.
    grid->Item(61, "no such house", 2);
    grid->Item(-1, "nor this", 2);
    EXPECT_EQ(grid->Cell(7).text, "cell seven");
    EXPECT_EQ(grid->Cell(7).colour, RGB(255, 0, 0));

    // Gives a screen point inside a cell, halfway down its 16 pixels; dx is counted from the
    // cell's left edge.
    const auto at = [&](int cell, int dx = 100) {
        const TRect r = DaimListClient::CellRect(cell);
        return headless::ScreenPoint(*grid, {r.left + dx, r.top + 8});
    };
    // Pending painting has to be done before the plain pixel is read, or there is no sound colour
    // to compare with.
    headless::RunPending();
    const TPoint probe = at(7, 140);  // beyond the text, inside the cell
    const uint32_t plain = headless::ScreenPixel(probe.x, probe.y);
    headless::MoveMouse(at(7));
    EXPECT_EQ(DaimListClient::HoveredCell(), 7);
    // Inversion flips the 24 colour bits, so a pixel of 0x123456 would become 0xEDCBA9. Moving on
    // to cell 8 must bring the plain colour back.
    EXPECT_EQ(headless::ScreenPixel(probe.x, probe.y), plain ^ 0xFFFFFFu);
    headless::MoveMouse(at(8));
    EXPECT_EQ(headless::ScreenPixel(probe.x, probe.y), plain);

    headless::Click(at(3));
    // x 160 falls in the gap from 159 to 165. The next click, at y 340, is below the last row but
    // still inside the client area, which is 360 high.
    headless::Click(headless::ScreenPoint(*grid, {160, 8}));  // between two cells
    headless::Click(headless::ScreenPoint(*grid, {300, 340}));  // below the grid
    EXPECT_EQ(grid->chosen, std::vector<int>{3});
    palette->CloseWindow();
    headless::RunPending();
    EXPECT_FALSE(DaimListPalette::IsOpen());
}

TEST_F(DaimListTest, TheInformationGridAsksForAHouseAndTheOutcomeGridOnlyShows) {
    RecordingHost host;
    auto* info = new Com08DaimListPalette(&Frame(), u8"大名一覧(諜報)"_sj, new Com08DaimListClient);
    ASSERT_TRUE(info->Create());
    EXPECT_TRUE(info->Client().RankButton(0).IsWindowVisible());
    // House 9 is row 2, column 1, so its cell starts at (166, 40); the same point is clicked in
    // both grids.
    const TRect r = DaimListClient::CellRect(9);
    headless::Click(headless::ScreenPoint(info->Client(), {r.left + 4, r.top + 4}));
    info->CloseWindow();
    headless::RunPending();
    auto* outcome = new Com36InfoDaimListPalette(&Frame(), "outcome", new Com36InfoDaimListClient);
    ASSERT_TRUE(outcome->Create());
    EXPECT_FALSE(outcome->Client().RankButton(0).IsWindowVisible());
    headless::Click(headless::ScreenPoint(outcome->Client(), {r.left + 4, r.top + 4}));
    outcome->CloseWindow();
    headless::RunPending();
    // Checked after both grids have been clicked: the single entry shows that the information grid
    // sent command 8 for house 9 and that the outcome grid added nothing.
    EXPECT_EQ(host.calls, std::vector<std::string>{"ExecuteOn 8 9"});
}

TEST_F(DaimListTest, AChosenHouseIsMarkedAndARefusedOneToldWhy) {
    world.game.playerDaimyo = 1;
    fixture::SetGeneral(401, u8"北条"_sj, u8"氏康"_sj);
    fixture::SetGeneral(402, u8"里見"_sj, u8"義堯"_sj);
    fixture::SetGeneral(403, u8"太田"_sj, u8"資正"_sj);
    fixture::MakeHouse(1, 401, 18, 64);
    fixture::MakeHouse(2, 402, 30, 68);
    fixture::MakeHouse(3, 403, 36, 72);
    // House 3 serves house 2, which is why the refusal for state 125 must name both families.
    world.daimyo[3].master = 2;
    struct Case {
        uint8_t state;
        uint16_t result;
        std::string error;
    };
    // The top bit marks a house chosen before, and the lower seven bits hold the reason for
    // refusal. 0x80 | 49 is therefore refused with text 49, while 0x80 alone has no reason and is
    // accepted.
    const Case cases[] = {
        {0, 0, ""},
        {0x80, 0, ""},  // chosen before and the question declined: may be chosen again
        {125, 1, u8"  太田  家は、  里見  家に従属しています"_sj},
        {126, 1, u8"既に滅亡しています"_sj},
        {127, 1, u8"当家です"_sj},
        {48, 1, kReasonTexts[48]},
        {0x80 | 49, 1, kReasonTexts[49]},
        {100, 1, ""},  // no reason text of its own
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        world.game.listEntries[3].state = c.state;
        // Clears the kept message, so that text left by the previous case cannot satisfy this one.
        Client().ShowMessage("");
        const size_t sounds = audio_->Calls().size();
        EXPECT_EQ(Client().CheckDaimyoChoice(3), c.result);
        if (c.result == 0) {
            EXPECT_EQ(world.game.listEntries[3].state, 0x80);
            EXPECT_EQ(Client().statusPalettes->KeptText(), "");
        } else {
            EXPECT_EQ(Client().statusPalettes->KeptText(), c.error);
            // A refusal must not touch the entry, not even its top bit; only an accepted choice
            // writes 0x80.
            EXPECT_EQ(world.game.listEntries[3].state, c.state);
            EXPECT_GT(audio_->Calls().size(), sounds);  // the error sound
        }
    }
    // Numbers on either side of the valid houses are refused like a barred house.
    EXPECT_EQ(Client().CheckDaimyoChoice(61), 1);
    EXPECT_EQ(Client().CheckDaimyoChoice(-1), 1);
}

}  // namespace
