// The province map and an open command list, linked both ways: a castle clicked on the map
// scrolls the list to its row or hands the castle to the list's pick, and the row under the
// pointer frames its castle on the map.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/World.h"
#include "gfx/InfoSenPalette.h"
#include "gfx/SenClient.h"
#include "gfx/SenPalette.h"
#include "platform/ScrollBar.h"
#include "platform/headless/Headless.h"
#include "tests/gfx/MapShell.h"
#include "tests/support/FixtureWorld.h"
#include "ui/CommandLists.h"
#include "ui/ListPalette.h"

namespace {

class ListLinkTest : public MapShellTest {
protected:
    void SetUp() override {
        MapShellTest::SetUp();
        Client().mainCommand.Suspend();
        Frame().ShowWindow(SW_SHOW);
        world.game.currentKuni = 3;
        world.game.playerDaimyo = 1;
        world.daimyo[1].head = 100;
        for (SenzyutuIcon& e : world.senzyutu.icon) e = {kNone16, 255, 255};
        const int castles[] = {18, 19, 20};
        for (int i = 0; i < 3; ++i) {
            world.siro[castles[i]].owner = 1;
            world.senzyutu.icon[i] = {static_cast<uint16_t>(castles[i]), static_cast<uint8_t>(2 + 10 * i), 2};
        }
        fixture::SetGeneral(100, "A", "a");
        fixture::SetGeneral(101, "B", "b");
        fixture::SetGeneral(102, "C", "c");
        fixture::SetGeneral(103, "D", "d");
        fixture::PlaceCorps(64, 18, {100});
        fixture::PlaceCorps(65, 19, {101, 102});
        fixture::PlaceCorps(66, 20, {103});
    }

    SenClient& Map() const { return static_cast<SenPalette*>(Client().senPalette)->View(); }
    ListPalette& List() const { return *static_cast<ListPalette*>(Client().listPalette); }
    // The centre of castle c's icon, in the map's client.
    static TPoint Icon(int c) { return {8 * (2 + 10 * (c - 18)) + 12, 8 * 2 + 12}; }
    static TPoint Corner(int c) { return {8 * (2 + 10 * (c - 18)), 16}; }

    void Open(int command) {
        world.game.command = static_cast<uint8_t>(command);
        Client().OpenCommandList();
        ASSERT_NE(Client().listPalette, nullptr);
        headless::RunPending();
    }
    void Close() {
        List().CloseWindow();
        headless::RunPending();
    }
};

TEST_F(ListLinkTest, ACastleClickedOnTheMapScrollsTheListToItsRowAndFramesIt) {
    struct Case {
        int command, mode, castle, top;
        const char* first;  // what row 0 shows then
    };
    const Case cases[] = {
        {17, kSenListBusyo, 19, 1, "  B     b"},  // the first general of the corps there
        {17, kSenListBusyo, 20, 3, "  D     d"},
        {16, kSenListSiro, 20, 2, "  S020"},
        {28, kSenListGundan, 19, 1, "  B     b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        Open(c.command);
        EXPECT_EQ(Map().ClickMode(), c.mode);
        headless::ClickWindow(Map(), Icon(c.castle));
        EXPECT_EQ(world.game.listTop, c.top);
        EXPECT_EQ(List().Client().ScrollBar().GetPosition(), c.top);
        EXPECT_EQ(List().Client().Row(0).text.substr(0, std::string(c.first).size()), c.first);
        EXPECT_TRUE(List().Client().Row(0).hovered);
        EXPECT_EQ(Map().Highlight(), Corner(c.castle));
        // A click beside the icons changes nothing.
        headless::ClickWindow(Map(), {340, 340});
        EXPECT_EQ(world.game.listTop, c.top);
        Close();
        EXPECT_FALSE(world.ui.senOpen);
    }
}

TEST_F(ListLinkTest, TheRowUnderThePointerFramesItsCastleAndAPickGoesToTheList) {
    Client().OpenKuniMap();
    Open(17);
    ListClient& list = List().Client();
    const auto row = [&](int r) { return headless::ScreenPoint(list, {60, 30 + 20 * r}); };
    headless::MoveMouse(row(3));
    EXPECT_EQ(Map().Highlight(), Corner(20));
    headless::MoveMouse(row(1));
    EXPECT_EQ(Map().Highlight(), Corner(19));
    const TPoint s = headless::ScreenPoint(Map(), {Corner(19).x + 2, Corner(19).y + 10});
    EXPECT_EQ(headless::ScreenPixel(s.x, s.y), 0xFFFFFFu);  // the white frame on screen
    headless::MoveMouse(row(4));  // an empty row frames nothing
    EXPECT_EQ(Map().Highlight(), TPoint(-1, -1));
    list.SetMapHighlight(false);
    headless::MoveMouse(row(2));
    EXPECT_EQ(Map().Highlight(), TPoint(-1, -1));
    list.SetMapHighlight(true);

    // In pick mode the castle goes to the list; a view that no list is linked to sends none.
    struct Picker : ListClient {
        void PickCastle(int castle) override { picked.push_back(castle); }
        std::vector<int> picked;
    };
    Close();
    auto* picker = new Picker;
    Client().listPalette = new ListPalette(&Frame(), "pick", picker);
    ASSERT_TRUE(Client().listPalette->Create());
    picker->SetMapMode(kMapPick);
    EXPECT_EQ(Map().ClickMode(), kSenPickSiro);
    headless::ClickWindow(Map(), Icon(20));
    EXPECT_EQ(picker->picked, std::vector<int>{20});
    auto* info = new InfoSenPalette(&Frame(), "info");
    ASSERT_TRUE(info->Create());
    info->View().SetClickMode(kSenPickSiro);
    headless::ClickWindow(info->View(), Icon(19));
    EXPECT_EQ(picker->picked, std::vector<int>{20});
    info->CloseWindow();
    Close();
    EXPECT_TRUE(world.ui.senOpen);  // it was open before the list
    EXPECT_EQ(Map().ClickMode(), kSenShowSiro);
    EXPECT_FALSE(Map().ListLinked());
}

}  // namespace
