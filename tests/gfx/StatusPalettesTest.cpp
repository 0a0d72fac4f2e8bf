// The status palettes: their lines as exact CP932 bytes with their side effects on the
// tables, the message line and its guard, the remembered places, and the event picture.
#include <gtest/gtest.h>

#include <string>

#include "core/EventAccess.h"
#include "core/R5Command.h"
#include "core/World.h"
#include "gfx/DaimClient.h"
#include "gfx/DaimPalette.h"
#include "gfx/EvClient.h"
#include "gfx/EvPalette.h"
#include "gfx/KuniPalette.h"
#include "gfx/MsgClient.h"
#include "gfx/MsgPalette.h"
#include "gfx/StatusLines.h"
#include "platform/Bmp.h"
#include "platform/Dib.h"
#include "platform/MessageBox.h"
#include "platform/Palette.h"
#include "platform/headless/Headless.h"
#include "platform/text/Cp932.h"
#include "tests/gfx/GfxTestUtil.h"
#include "tests/gfx/MapShell.h"
#include "tests/support/FixtureWorld.h"

namespace {

using gfxtest::Px;

// Makes a std::string so that pieces can be joined with +. Lengths count bytes: a kanji takes two,
// the same as two blanks.
std::string S(const char* cp932) { return cp932; }
// Pads a column to its byte width: the four bytes of the untitled text and 8 blanks fill the 12
// byte title column.
std::string Blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

// Two different houses, so that a test can tell values of the house being shown from values of the
// player's house.
constexpr int kHouse = 3, kPlayer = 5;

// House 3 ("山辺", rank 3) holds half of provinces 0 and 1 and two thirds of province 2, with two
// corps of three generals; the player's house 5 holds one castle of province 16.
void BuildHouses() {
    fixture::SetGeneral(30, u8"山辺  "_sj, u8"太郎  "_sj);
    fixture::MakeHouse(kHouse, 30, 0, 64);
    fixture::PlaceCorps(65, 1, {31, 32});
    fixture::ListCorps(kHouse, 65);
    // Provinces have six castles in a row, so 12-15 are four of province 2's six: 4 * 100 / 6
    // gives the 66 % that the tests expect.
    for (int c : {1, 2, 6, 7, 8, 12, 13, 14, 15}) world.siro[c].owner = kHouse;
    // The sums are 255 soldiers and 30 guns, which the house lines show times ten as 2550 and 300.
    const int soldiers[3] = {120, 80, 55}, guns[3] = {10, 20, 0};
    for (int i = 0; i < 3; ++i) {
        world.busyo[30 + i].soldiers = static_cast<uint16_t>(soldiers[i]);
        world.busyo[30 + i].guns = static_cast<uint16_t>(guns[i]);
    }
    DaimyoRecord& d = world.daimyo[kHouse];
    d.rank = 3;
    d.cp = 12;
    d.prestige = 20;
    d.money = 4321;
    d.koku = 1234;
    d.mobilize = 30;
    // Chosen so that the order of rounding shows. Cut per province the total is 39, displayed in
    // tens as 3; adding first would give 40.98 and display 4.
    world.kuni[0].mine = 39;
    world.kuni[1].mine = 39;
    world.kuni[2].mine = 3;
    // Castle 96 is the first of province 16, since 96 / 6 = 16.
    fixture::MakeHouse(kPlayer, 50, 96, 66);
    world.daimyo[kPlayer].koku = 999;
    world.game.playerDaimyo = kPlayer;
}

class StatusPalettesTest : public MapShellTest {
protected:
    // The base class goes first because Frame() is used below. The houses are in place before the
    // frame is shown.
    void SetUp() override {
        MapShellTest::SetUp();
        BuildHouses();
        world.game.currentDaimyo = kHouse;
        world.game.currentKuni = 2;
        Frame().ShowWindow(SW_SHOW);
    }
    // Valid only while the message palette is open: the pointer is null once it has closed.
    MsgClient& Message() const { return static_cast<MsgPalette*>(Client().msgPalette)->Client(); }
};

TEST_F(StatusPalettesTest, TheDaimyoLinesAndWhatFormattingThemWrites) {
    struct Case {
        const char* what;
        int title, prestige, totalMobilize;
        std::string titleColumn;  // 12 bytes
        std::string mobilize;
    };
    // Title 30 needs prestige 17 and title 29 needs 16. Below that the two leading blanks give way
    // to the two byte mark for a former holder, so the column stays 12 bytes wide. Title 24 keeps
    // its plain form even at prestige 5. With total mobilisation the line shows 100 whatever the
    // stored 30 says.
    const Case cases[] = {
        {"no title", 255, 20, 0, S(u8"なし"_sj) + Blanks(8), " 30"},
        {"a low title", 24, 5, 0, S(u8"  左近衛中将"_sj), " 30"},
        {"a high title the prestige reaches", 30, 17, 0, S(u8"  参議"_sj) + Blanks(6), " 30"},
        {"a high title the prestige no longer reaches", 30, 16, 0, S(u8"前参議"_sj) + Blanks(6), " 30"},
        {"grade 16 above the prestige", 29, 15, 0, S(u8"前管領"_sj) + Blanks(6), " 30"},
        {"total mobilisation", 255, 20, 1, S(u8"なし"_sj) + Blanks(8), "100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DaimyoRecord& d = world.daimyo[kHouse];
        d.title = static_cast<uint8_t>(c.title);
        d.prestige = static_cast<uint8_t>(c.prestige);
        d.totalMobilize = static_cast<uint8_t>(c.totalMobilize);
        // Formatting writes this field and the player's koku. Both are put back to wrong values
        // for each case, so a result left by the previous case cannot pass.
        d.soldiers = 0;
        world.daimyo[kPlayer].koku = 999;
        // Room for two digits and the terminator, enough for the prestige values in the table. A
        // single digit is padded on the left.
        char prestige[4];
        std::snprintf(prestige, sizeof prestige, "%2d", c.prestige);
        const StatusLines lines = FormatDaimyoLines(kHouse);
        EXPECT_EQ(lines[0], S(u8"  山辺  家 戦国大名 "_sj) + c.titleColumn + S(u8" 威信 "_sj) + prestige);
        // The mines are cut per province: 39 * 50 % twice and 3 * 66 % give 19 + 19 + 1.
        EXPECT_EQ(lines[1], S(u8"総石 123 ＣＰ  12 残金    4321 総鉱山       3"_sj));
        EXPECT_EQ(lines[2], S(u8"動員 "_sj) + c.mobilize + S(u8" 軍団   2 総兵    2550 総鉄炮     300"_sj));
        // 120 + 80 + 55, summed over both corps and stored unscaled, unlike the 2550 in the line.
        EXPECT_EQ(static_cast<uint32_t>(d.soldiers), 255u);
        EXPECT_EQ(static_cast<int>(world.daimyo[kPlayer].koku), 16);  // the player's, brought up to date
        EXPECT_EQ(static_cast<int>(d.koku), 1234);                    // the shown house's as stored
    }
    // No house gives three empty lines instead of an index below the table.
    EXPECT_EQ(FormatDaimyoLines(-1), StatusLines{});
}

TEST_F(StatusPalettesTest, TheProvinceLinesShowTheShownHousesControlAndThePlayersCastles) {
    KuniRecord& k = world.kuni[2];
    // Displayed in tens like the other mine figures: 40 appears as 4, and the province's mine of 3
    // as 0.
    k.mineMax = 40;
    k.people = 70;
    k.troopQuality = 55;
    world.siro[16].owner = kPlayer;
    struct Case {
        const char* what;
        bool houseRules;
        std::string ruler;  // 10 bytes
        int control;
    };
    for (const Case& c : {Case{"no house holds 80 %", false, S(u8"  勢力混在"_sj), 66},
                          Case{"the shown house rules", true, S(u8"    山辺  "_sj), 83}}) {
        SCOPED_TRACE(c.what);
        // Castles 16 and 17 decide the case. Without 16 the house holds 4 of 6, 66 %, and nobody
        // rules; with it 5 of 6, 83 %, which passes the 80 % mark. The player has one castle of
        // the six either way, so the castle count in the third line stays 1/ 6.
        world.siro[16].owner = c.houseRules ? kHouse : kPlayer;
        world.siro[17].owner = c.houseRules ? kPlayer : kNone8;
        // Neither of the two results expected below, so the check on the ruler proves that
        // formatting stored one.
        k.ruler = 9;
        k.shownControl = 0;
        const StatusLines lines = FormatKuniLines(2, kHouse);
        EXPECT_EQ(lines[0], S(u8"   K02国  "_sj) + c.ruler + S(u8"  石高  10/20"_sj));
        char control[4];
        std::snprintf(control, sizeof control, "%3d", c.control);
        EXPECT_EQ(lines[1], S(u8"支配 "_sj) + control + S(u8"   収穫 100   鉱山   0/ 4"_sj));
        EXPECT_EQ(lines[2], S(u8"住民  70   兵質  55   城数   1/ 6"_sj));
        // Formatting the lines also updates the province record, so the call is not a plain read.
        EXPECT_EQ(k.ruler, c.houseRules ? kHouse : kNone8);
        EXPECT_EQ(k.shownControl, c.control);
    }
    EXPECT_EQ(FormatKuniLines(255, kHouse), StatusLines{});
}

TEST_F(StatusPalettesTest, APaletteFormatsOnlyWhileOpenAndShowsItsLines) {
    // Zero serves as a probe: formatting would store the sum 255 here.
    world.daimyo[kHouse].soldiers = 0;
    Client().RefreshDaimPalette();  // closed: nothing formatted
    EXPECT_EQ(static_cast<uint32_t>(world.daimyo[kHouse].soldiers), 0u);
    Client().OpenStatusPalettes();
    ASSERT_TRUE(world.ui.daimOpen && world.ui.kuniOpen && world.ui.msgOpen);
    EXPECT_EQ(static_cast<uint32_t>(world.daimyo[kHouse].soldiers), 255u);
    // General 31 goes from 80 to 90, so the refresh must sum again and reach 265. Opening took its
    // total once.
    world.busyo[31].soldiers = 90;
    Client().RefreshDaimPalette();
    EXPECT_EQ(static_cast<uint32_t>(world.daimyo[kHouse].soldiers), 265u);
    const auto& daim = static_cast<DaimPalette*>(Client().daimPalette)->Client();
    EXPECT_EQ(daim.GetClientRect().Size(), TSize(368, 60));
    for (int i = 0; i < 3; ++i) {
        // The line may be anywhere among the recorded texts, but position, text and colour must
        // agree. The rows start at y 2, 22 and 42, which fills the 60 pixel client height.
        bool found = false;
        for (const auto& t : headless::TextsOf(daim))
            found = found || (t.pos == TPoint(4, 2 + 20 * i) && t.text == daim.Lines()[static_cast<size_t>(i)] && t.colour == 0);
        EXPECT_TRUE(found) << "line " << i;
    }
    EXPECT_EQ(static_cast<KuniPalette*>(Client().kuniPalette)->GetClientRect().Size(), TSize(272, 60));
    EXPECT_EQ(Message().GetClientRect().Size(), TSize(640, 20));
}

TEST_F(StatusPalettesTest, TheMessageLineGuardsItsLengthAndAReopenedPaletteShowsTheLastMessage) {
    Client().OpenMsgPalette(u8"メッセージ"_sj);
    const std::string prefix = S(u8"【命令】"_sj);  // 8 bytes
    // 8 + 151 = 159 bytes still fit. One more and the whole line, prefix included, is replaced by
    // the notice.
    Client().ShowPrefixedMessage(prefix.c_str(), std::string(151, 'a').c_str());
    EXPECT_EQ(Message().Text(), prefix + std::string(151, 'a'));
    Client().ShowPrefixedMessage(prefix.c_str(), std::string(152, 'a').c_str());
    EXPECT_EQ(Message().Text(), S(u8"表示する文字列が長いようです"_sj));

    // ShowMessage takes its prefix from here, whereas ShowPrefixedMessage above was handed one.
    std::snprintf(world.game.messagePrefix, sizeof world.game.messagePrefix, "%s", prefix.c_str());
    Client().ShowMessage("ok");
    EXPECT_EQ(Message().Text(), prefix + "ok");
    EXPECT_EQ(Message().Colour(), 0u);
    EXPECT_TRUE(headless::ShowsText(Message(), prefix + "ok"));

    // An error is red with its prefix, and is kept without it.
    Client().ShowError("bad");
    EXPECT_EQ(Message().Text(), prefix + "bad");
    EXPECT_EQ(Message().Colour(), RGB(255, 0, 0));
    Client().msgPalette->CloseWindow();
    // Lets the close run its course before the open flag is read.
    headless::RunPending();
    ASSERT_FALSE(world.ui.msgOpen);
    Client().OpenMsgPalette(u8"メッセージ"_sj);
    EXPECT_EQ(Message().Text(), "bad");
    // The colour is remembered along with the text, so a reopened palette still shows an error as
    // an error.
    EXPECT_EQ(Message().Colour(), kErrorColour);

    Client().ShowMessage("");  // clears the line, prefix and all
    EXPECT_EQ(Message().Text(), "");
}

TEST_F(StatusPalettesTest, TheMessagePaletteRefusesToCloseWhileNotClosable) {
    Client().OpenMsgPalette(u8"メッセージ"_sj);
    Client().SetMsgPaletteClosable(false);
    Client().msgPalette->CloseWindow();
    headless::RunPending();
    EXPECT_TRUE(world.ui.msgOpen);
    // The palette is already open here, and the call still lifts the block set above.
    Client().OpenStatusPalettes();  // marks it closable again
    Client().msgPalette->CloseWindow();
    headless::RunPending();
    EXPECT_FALSE(world.ui.msgOpen);
    EXPECT_EQ(Client().msgPalette, nullptr);
}

TEST_F(StatusPalettesTest, APaletteOpensAtTheMainFramesCornerThenWhereItWasLastMoved) {
    Frame().MoveWindow(30, 40, 900, 700);
    Client().OpenDaimPalette(u8"大名情報"_sj);
    TWindow* palette = Client().daimPalette;
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->GetWindowRect().TopLeft(), TPoint(30, 40));
    EXPECT_EQ(palette->Caption(), S(u8"大名情報"_sj));
    // A negative y lies above the client area, in the caption, where a drag moves the window.
    const TPoint caption = headless::ScreenPoint(*palette, {10, -6});
    headless::Drag(caption, {caption.x + 200, caption.y + 340});
    // The frame's corner 30, 40 plus the drag of 200, 340.
    EXPECT_EQ(palette->GetWindowRect().TopLeft(), TPoint(230, 380));
    // The place is kept in the world and not in the window, so it outlives the close below.
    EXPECT_EQ(world.palettePos[DaimPalette::kPlace].x, 230);
    palette->CloseWindow();
    headless::RunPending();
    ASSERT_FALSE(world.ui.daimOpen);
    EXPECT_EQ(Client().daimPalette, nullptr);
    Client().OpenDaimPalette(u8"大名情報"_sj);
    EXPECT_EQ(Client().daimPalette->GetWindowRect().TopLeft(), TPoint(230, 380));
}

TEST_F(StatusPalettesTest, TheEventPictureSitsBelowOrAboveTheMessagePaletteUnclamped) {
    Frame().MoveWindow(12, 20, 900, 700);
    WriteEventPictures("E2.BMP", 384, 147, 5);
    // Not placed yet: against the main frame's corner.
    Client().OpenEventPicture(1);
    ASSERT_NE(EvPalette::Current(), nullptr);
    // The window is 400 by 163: the 384 by 147 picture with a border of 8 on every side. Its top
    // is 46 below the frame's, 20 + 46 = 66.
    EXPECT_EQ(EvPalette::Current()->GetWindowRect(), TRect(12, 66, 412, 229));
    world.palettePos[MsgPalette::kPlace] = {100, 10};
    // 1 puts the picture above the message palette and 0 below it.
    world.eventPicturePlace = 1;
    Client().OpenEventPicture(1);  // replaces the one open
    headless::RunPending();
    // The top is 10 - 163 = -153, so the bottom edge meets the top of the message palette. The
    // negative value must stay, even though it is off the screen.
    EXPECT_EQ(EvPalette::Current()->GetWindowRect(), TRect(100, -153, 500, 10));
    world.eventPicturePlace = 0;
    Client().OpenEventPicture(1);
    // Below, the same step of 46 applies from the palette's remembered top: 10 + 46 = 56.
    EXPECT_EQ(EvPalette::Current()->GetWindowRect().TopLeft(), TPoint(100, 56));
    Client().CloseEventPicture();
    EXPECT_EQ(EvPalette::Current(), nullptr);
    Client().CloseEventPicture();  // none open: nothing
}

TEST_F(StatusPalettesTest, TheEventPictureGoesIntoItsFrameShiftedIntoThePictureColours) {
    WriteEventPictures("E9.BMP", 384, 147, 5);
    // Numbers count from 0 and these files from 1, so picture 8 reads E9.BMP.
    Client().OpenEventPicture(8);
    const BitMap& canvas = EvPalette::Current()->Client().Canvas();
    EXPECT_EQ(Px(canvas, 7, 7), 5);
    EXPECT_EQ(Px(canvas, 8, 8), 128);
    // The last pixel of the picture, 383, 146 in its own coordinates: 529 % 64 is 17, giving 145.
    // The next one along the diagonal is border again and keeps the 5.
    EXPECT_EQ(Px(canvas, 391, 154), 128 + (383 + 146) % 64);
    EXPECT_EQ(Px(canvas, 392, 155), 5);
    EXPECT_EQ(Px(canvas, 399, 162), 5);
    // Colour 10 must arrive in both places: the shared palette and the canvas's own table.
    EXPECT_EQ(world.game.palette->Entry(128 + 10).green, 20);
    EXPECT_EQ(canvas.Colors()[128 + 10].green, 20);

    // A picture larger than the frame is cut at its edge.
    WriteEventPictures("E9.BMP", 600, 300, 5);
    Client().OpenEventPicture(8);
    // The frame's last pixel is picture pixel 391, 154, so 545 % 64 = 33 gives 161. A large
    // picture covers the right and bottom border before it is cut.
    EXPECT_EQ(Px(EvPalette::Current()->Client().Canvas(), 399, 162), 128 + (391 + 154) % 64);
}

TEST_F(StatusPalettesTest, AMissingOrBrokenPictureEndsTheStepWithTheFileNamedAndLeavesNoWindow) {
    WriteEventPictures("E1.BMP", 384, 147, 5);
    struct Case {
        int picture;
        const char* file;
    };
    // Picture 25 asks for E14.BMP, so the number plus one does not hold for the whole range. That
    // file is absent; E4.BMP exists but has too few colours. Both must end in the same exception.
    for (const Case& c : {Case{25, "E14.BMP"}, Case{3, "E4.BMP"}}) {
        SCOPED_TRACE(c.file);
        if (c.picture == 3) {
            TDib few(10, 10, 16);  // fewer than 64 colours
            ASSERT_TRUE(platform::WriteBmpFile(few, "EVENT/E4.BMP"));
        }
        try {
            Client().OpenEventPicture(c.picture);
            ADD_FAILURE() << "no error";
        } catch (const TXBitmapLoad& e) {
            EXPECT_NE(std::string(e.what()).find(c.file), std::string::npos) << e.what();
        }
        // The failed load must not leave a half built window registered as the current one.
        EXPECT_EQ(EvPalette::Current(), nullptr);
    }

    // Shown by a display step, it ends the game through the step's error box.
    struct OpenPicture : Event {
        // OpenEventPicture throws, so the return is not reached and the exception travels up into
        // the step that runs the event.
        bool Run(GamePort& owner, int) override {
            owner.OpenEventPicture(25);
            return false;
        }
    };
    Client().AddEvent(new OpenPicture);
    MainCommand& m = Client().mainCommand;
    // Looks for the first script code whose top byte is 0xF0. The check after the loop stops the
    // test if the script ends without one, since seeking the end mark would run no step.
    int code = 0;
    while (kMainScript[code] != kScriptEnd && (static_cast<uint32_t>(kMainScript[code]) >> 24) != 0xF0) ++code;
    ASSERT_NE(kMainScript[code], kScriptEnd);
    m.Seek(kMainScript[code]);
    // The answer has to be queued first, because the box opens inside DispatchPhase.
    headless::AnswerMessageBox("", IDOK);
    Client().DispatchPhase();
    // Must be an ASSERT: back() on an empty log is undefined.
    ASSERT_FALSE(headless::MessageBoxLog().empty());
    EXPECT_EQ(headless::MessageBoxLog().back().text, S(u8"ゲーム中に問題が発生しました。終了します"_sj));
}

}  // namespace
