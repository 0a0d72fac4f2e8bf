// The battle window's views: sprites through the fog, clicks on units, bands and corps
// boxes, the panels and labels, the combat panel's picture and bars, the pictures under
// FIELD\ and the frame shrunk at the end.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "battle/BattlePalette.h"
#include "core/World.h"
#include "platform/Dib.h"
#include "platform/Palette.h"
#include "platform/WindowManager.h"
#include "platform/headless/Headless.h"
#include "tests/support/BattleWindowSupport.h"

namespace {

using namespace battletest;

std::vector<uint8_t> View(const FieldDib& f) {
    std::vector<uint8_t> v;
    for (int y = 0; y < FieldDib::kViewHeight; ++y) v.insert(v.end(), f.PixelRow(y), f.PixelRow(y) + FieldDib::kWidth);
    return v;
}

uint32_t ScreenColour(const TPaletteEntry& e) { return static_cast<uint32_t>(e.red << 16 | e.green << 8 | e.blue); }

class BattleView : public ::testing::Test, public ClientFixture {};

TEST_F(BattleView, FogHidesEnemiesAndTheirClearingErasesOnlyWhatWasDrawn) {
    KassenState& k = State();
    BattleEngine& e = Client().Engine();
    FieldDib& f = Client().Field();
    Client().LoadWeatherPicture(kFog);
    const std::vector<uint8_t> field = View(f);
    k.weatherClass = kFog;
    Unit(0, 0);
    Unit(1, 0);
    Unit(1, 1);
    Put(0, 2, 0, 3, 7);
    Put(1, 2, 0, 3, 2);  // nobody of side 0 stands before it
    Put(1, 3, 1, 4, 6);  // side 0 stands right before it, one column over
    e.RefreshGridIfChanged(true);
    EXPECT_EQ(f.DrawnCode(3, 7), 2);
    EXPECT_EQ(f.DrawnCode(3, 2), 255);
    EXPECT_EQ(f.DrawnCode(4, 6), 128 + 3);
    // The fog lifts: the unit that was hidden is drawn now; nothing was erased in its place.
    k.weatherClass = kClear;
    e.RefreshGridIfChanged(true);
    EXPECT_EQ(f.DrawnCode(3, 2), 128 + 2);
    // Fog again, the enemy moves out of sight, then everyone leaves: the field comes back.
    k.weatherClass = kFog;
    k.Cell(3, 2) = kEmpty;
    k.Cell(3, 1) = 128 + 2;
    e.RefreshGridIfChanged(false);
    EXPECT_EQ(f.DrawnCode(3, 1), 255);
    std::memset(k.grid, kEmpty, sizeof k.grid);
    e.RefreshGridIfChanged(false);
    EXPECT_EQ(View(f), field);
}

TEST_F(BattleView, AClickNamesTheSpriteUnderItOrThePanelOfItsBand) {
    for (int u = 0; u < 3; ++u) Unit(0, u), Unit(1, u);
    Put(0, 2, 0, 3, 7);
    Put(0, 4, 1, 5, 6);
    Put(0, kDetachment, 2, 0, 6);
    Put(1, 1, 0, 2, 1);
    Put(1, kDetachment, 1, 6, 7);  // the enemy's detachment: never drawn, never clicked
    Client().Engine().RefreshGridIfChanged(true);
    Client().DrawCell(6, 7, 128 + kDetachment);  // even if a picture of it were there
    const struct {
        const char* what;
        TPoint at;
        int cell;
    } cases[] = {
        {"a sprite", {300, 300}, 2},
        {"the detachment's sprite", {40, 260}, kDetachment},
        {"an enemy's sprite", {260, 150}, 128 + 1},
        {"the enemy's detachment counts as nothing", {600, 300}, 255},
        {"the bottom band: an own unit's panel", {128 * 4 + 5, 380}, 4},
        {"the bottom band over an empty position", {10, 390}, 255},
        {"the top band: an enemy's panel", {128 + 64, 10}, 128 + 1},
        {"the top band over an empty position", {600, 10}, 255},
        {"between the bands and the sprites", {620, 100}, 255},
    };
    for (const auto& c : cases) EXPECT_EQ(Client().CellAt(c.at), c.cell) << c.what;
}

TEST_F(BattleView, ACorpsBoxIsChosenOnceUntilTheEngineTakesIt) {
    KassenState& k = State();
    for (int g = 0; g < 3; ++g) Unit(0, 4 * g).acted = 0;
    k.units[0][4].acted = 255;  // group 1 may not be chosen
    Client().ShowKojoScreen();
    Client().SetPickMode(true);
    const int green = 240 + 4;
    Client().EvLButtonUp(0, {152 * 1 + 84, 316});
    EXPECT_EQ(Client().ChosenBox(), -1) << "a group that may not be chosen";
    Client().EvLButtonUp(0, {4, 316});
    EXPECT_EQ(Client().ChosenBox(), -1) << "left of the boxes";
    Client().EvLButtonUp(0, {152 * 2 + 84, 316});
    EXPECT_EQ(Client().ChosenBox(), 2);
    EXPECT_EQ(Client().Field().PixelRow(300)[152 * 2 + 84], green);
    Client().EvLButtonUp(0, {84, 316});
    EXPECT_EQ(Client().ChosenBox(), 2) << "a second click before the engine took the first";
    EXPECT_EQ(Client().PickAssaultGroup(0), 2);
    EXPECT_EQ(Client().ChosenBox(), -1);
    EXPECT_EQ(Client().PickAssaultGroup(1), -1);
    Client().EvLButtonUp(0, {84, 316});
    EXPECT_EQ(Client().ChosenBox(), 0);
}

TEST_F(BattleView, PanelsLabelsAndTextLinesKeepToTheirPlaces) {
    FieldDib& f = Client().Field();
    Unit(0, 0);
    Put(0, kDetachment, 0, 0, 7);
    const std::vector<uint8_t> before = View(f);
    // The detachment has no panel: there is no eleventh label or panel to draw.
    Client().DrawUnitPanel(0, kDetachment);
    Client().Engine().DrawPanel(0, kDetachment);
    EXPECT_EQ(View(f), before);
    Client().SetUnitLabel(10, "x", 0);
    Client().SetUnitLabel(-1, "x", 0);
    Client().SetUnitLabel(3, std::string(50, 'a').c_str(), 0);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Client().UnitLabelText(i).text, "") << i;
    Client().SetUnitLabel(3, std::string(49, 'a').c_str(), 0);
    EXPECT_EQ(Client().UnitLabelText(3).text.size(), 49u);
    Client().SetTextLine(2, 1, 1, "x");
    Client().SetTextLine(0, 5, 6, std::string(160, 'b').c_str());
    EXPECT_EQ(Client().Line(0).text, "");
    Client().SetTextLine(1, 5, 6, std::string(159, 'b').c_str());
    EXPECT_EQ(Client().Line(1).x, 5);
    EXPECT_EQ(Client().Line(1).text.size(), 159u);
}

TEST_F(BattleView, TheCombatPanelShowsTheOrdersPictureAndBarsThatStopAtTheirField) {
    Unit(0, 0, 600, 300);
    Unit(1, 0, 500, 40);
    Put(0, 2, 0, 3, 6);
    Put(1, 2, 0, 3, 5);
    Show();
    const TDib strips(".\\FIELD\\BATTLE.BMP");
    const TPalette& palette = *world.game.palette;
    // The strips count from the picture's top: attack from row 0, charge from 260, guns from 130.
    for (const auto& [kind, row] : {std::pair{0, 0}, {1, 260}, {2, 130}}) {
        Client().SetInfoPanelUnits(0, 0);
        Client().ShowInfoPanel(kind);
        headless::RunPending();
        const TPoint at = headless::ScreenPoint(Client(), {160 + 7, 76 + 9});
        EXPECT_EQ(headless::ScreenPixel(at.x, at.y), ScreenColour(palette.Entry(strips.PixelRow(row + 9)[7]))) << "kind " << kind;
    }
    // 500 soldiers and more fill the bar to x 482; the black field ends there.
    auto pixel = [&](int x, int y) {
        const TPoint at = headless::ScreenPoint(Client(), {x, y});
        return headless::ScreenPixel(at.x, at.y);
    };
    EXPECT_EQ(pixel(481, 240), 0xFF0000u);  // side 1's soldiers, red
    EXPECT_EQ(pixel(482, 240), 0x808080u);
    EXPECT_EQ(pixel(481, 304), 0x0000FFu);  // side 0's 600 soldiers, blue, cut at the field's end
    EXPECT_EQ(pixel(481, 324), 0x0000FFu);  // side 0's spirit 300, cut too
    EXPECT_EQ(pixel(232 + 40, 260), 0x000000u);  // side 1's spirit 40: black past x 272
    EXPECT_EQ(pixel(232 + 39, 260), 0xFF0000u);
    // Hidden again: the field shows through.
    Client().ShowInfoPanel(-1);
    headless::RunPending();
    EXPECT_NE(pixel(481, 240), 0xFF0000u);
}

TEST_F(BattleView, TheFieldIsTheWeatherPicturesPixelsAndItsColoursGoToTheSharedPalette) {
    const TDib rain(".\\FIELD\\AME.BMP");
    Client().LoadWeatherPicture(kRain);
    EXPECT_EQ(Client().Field().PixelRow(200)[320], rain.PixelRow(200)[320] + 128);
    const TPaletteEntry& e = world.game.palette->Entry(128 + 5);
    EXPECT_EQ((std::array<int, 3>{e.red, e.green, e.blue}), (std::array<int, 3>{rain.Colors()[5].red, rain.Colors()[5].green, rain.Colors()[5].blue}));
}

TEST_F(BattleView, AMissingOrBrokenFieldPictureTakesTheLoadersErrorPathNamingIt) {
    auto fails = [](const std::function<void()>& action, const char* file) {
        try {
            action();
            ADD_FAILURE() << file << " loaded";
        } catch (const TXBitmapLoad& e) {
            EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
        }
    };
    std::filesystem::remove("FIELD/KIRI.BMP");
    fails([&] { Client().LoadWeatherPicture(kFog); }, "KIRI.BMP");
    { std::FILE* broken = std::fopen("FIELD/KOJO.BMP", "wb"); std::fputs("BM not a picture", broken); std::fclose(broken); }
    fails([&] { Client().ShowKojoScreen(); }, "KOJO.BMP");
    std::filesystem::remove("FIELD/BATTLE.BMP");
    fails([] { BattlePalette frame(nullptr, 12); }, "BATTLE.BMP");
}

TEST_F(BattleView, ACastlePictureNumberPastTheCastlesPictureLeavesItsPlaceEmpty) {
    FieldDib& f = Client().Field();
    const TDib castles(".\\FIELD\\SIROCG.BMP");
    const int columns = castles.Width() / 144;
    world.siro[12].picture = 0;
    Client().DrawKojoCastle();
    const uint8_t drawn = f.PixelRow(104 + 60)[16 + 72];
    EXPECT_EQ(drawn, castles.PixelRow(60)[72]);
    world.siro[12].picture = static_cast<uint8_t>(columns);
    Client().DrawKojoCastle();
    EXPECT_NE(f.PixelRow(104 + 60)[16 + 72], drawn);
    // The panel's own fill is there instead: the same as far inside it, where no castle goes.
    EXPECT_EQ(f.PixelRow(104 + 60)[16 + 72], f.PixelRow(104 + 61)[16 + 73 - 2]);
}

TEST_F(BattleView, AtTheEndTheFrameShrinksToNothingWhereItStandsWithoutTakingTheFocus) {
    Show();
    TWindow other(nullptr, "other");
    other.Attr.Style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
    other.Attr.X = other.Attr.Y = 300;
    other.Attr.W = other.Attr.H = 100;
    ASSERT_TRUE(other.Create());
    headless::RunPending();
    ASSERT_TRUE(other.IsActive());
    const TPoint corner = Frame().GetWindowRect().TopLeft();
    Client().ShrinkFrame();
    headless::RunPending();
    EXPECT_EQ(Frame().GetWindowRect(), TRect(corner, TSize(0, 0)));
    EXPECT_TRUE(other.IsActive());
}

}  // namespace

namespace {

// A picture missing in the middle of a battle ends the battle window's run with the error
// naming it, as every fatal file error ends a step of the game; nothing stays modal.
TEST_F(BattleView, APictureMissingDuringTheBattleEndsTheRunWithTheErrorNamingIt) {
    for (const char* name : {"HARE.BMP", "AME.BMP", "KIRI.BMP", "YUKI.BMP", "SIROCG.BMP", "KOJO.BMP"})
        std::filesystem::remove(std::filesystem::path("FIELD") / name);
    LetPopupsRun();
    headless::AnswerWindow([&](TWindow& w) { return &w == &Frame(); }, [](TWindow&) { headless::RunFor(600000); });
    try {
        Frame().Execute();
        ADD_FAILURE() << "the battle ran without its pictures";
    } catch (const TXBitmapLoad& e) {
        EXPECT_NE(std::string(e.what()).find("FIELD"), std::string::npos) << e.what();
    }
    EXPECT_EQ(platform::WindowManager::Get().ModalDepth(), 0);
    EXPECT_EQ(TWindow::GetCapture(), nullptr);
}

}  // namespace
