// The start, slot, house, difficulty and confirmation dialogs as the main script and the
// commands run them.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/Confirm.h"
#include "app/HouseChoice.h"
#include "app/LoadDlg.h"
#include "app/SelDaimyou.h"
#include "app/StartDlg.h"
#include "core/NameFormat.h"
#include "core/World.h"
#include "gfx/MainDib.h"
#include "gfx/NationalMap.h"
#include "gfx/TR5Window.h"
#include "platform/Application.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"
#include "platform/headless/Headless.h"
#include "platform/text/Cp932.h"
#include "res/DialogIds.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/FixtureFiles.h"
#include "tests/support/FixtureWorld.h"

namespace {

// The dialogs are modal: the call under test returns only when its dialog has closed. Each answer
// is therefore registered first and runs inside that call, which lets a test inspect the open
// dialog before pressing a button.
class DialogsTest : public ShellTest {
protected:
    // A save of the fixture world in slot folder `slot`, its header naming the house's head.
    static void WriteSave(int slot, int phase) {
        // Zeroes the header first, so the fields not set below have a known value.
        SlotHeader header{};
        header.year = 1561;
        header.season = 2;
        header.phase = static_cast<uint8_t>(phase);
        // Copies the six characters without the terminator; names are padded with blanks to their
        // full width.
        std::memcpy(header.family, "Fam   ", 6);
        header.rank = 1;
        header.koku = 12;
        // The header's phase is one higher than the phase handed to WriteGameFolder: WriteSave(1,
        // 3) stores 3 in the header and passes 2.
        fixture::WriteGameFolder("D" + std::to_string(slot), phase - 1, header);
    }

    // Runs `run` with the dialog `id` answered by `respond`.
    static void WithDialog(int id, std::function<void(TDialog&)> respond, const std::function<void()>& run) {
        // Registration has to come before `run`, which blocks in the dialog until the response has
        // closed it.
        headless::AnswerDialog(id, std::move(respond), 1);
        run();
    }
};

TEST_F(DialogsTest, TheStartDialogAnswersNewGameOrContinueAndItsEndClosesWithoutAsking) {
    struct Case {
        int button;
        int answer;
    };
    StartShell();
    // Button 101 begins a new game and gives 0; button 102 continues a saved one and gives 1.
    for (const Case k : {Case{101, 0}, Case{102, 1}}) {
        WithDialog(kStartDialogId, [&](TDialog& d) { EXPECT_TRUE(headless::PressButton(d, k.button)); },
                   [&] { EXPECT_EQ(Client().RunStartDialog(), k.answer); });
    }
    EXPECT_FALSE(Ended());
    WithDialog(kStartDialogId, [](TDialog& d) { EXPECT_TRUE(headless::PressButton(d, IDCANCEL)); },
               [&] { Client().RunStartDialog(); });
    // The end of the program is looked for only after the queue has run, so a close that was
    // merely posted has taken effect by then.
    headless::RunPending();
    EXPECT_TRUE(Ended());
    EXPECT_EQ(world.ui.closeCheck, 0);
    EXPECT_TRUE(headless::MessageBoxLog().empty());
}

TEST_F(DialogsTest, LoadModeOffersOnlySlotsThatLoadWhole) {
    WriteSave(1, 3);
    WriteSave(2, 2);
    // Cuts one file of an otherwise whole save to five bytes. The header still reads well, so the
    // slot can be turned down only by looking at the other files.
    fixture::WriteBytes("D2/BUSYO.BIN", "short", 5);  // a save whose files are damaged
    SlotHeader bad{};
    bad.year = 1560;
    // The year is plausible and only the season is wrong, so a check of the year alone would let
    // this header pass.
    bad.season = 9;
    fixture::WriteBytes("D3/SYSTEM.BIN", &bad, sizeof bad);  // a header out of range
    StartShell();
    std::vector<std::string> lines;
    std::vector<bool> enabled;
    bool loadPrompt = false;
    WithDialog(
        kLoadDialogId,
        [&](TDialog& d) {
            // A cast to a reference throws when the dialog is of another class, so a wrong dialog
            // cannot go unnoticed.
            auto& dialog = dynamic_cast<LoadDlg&>(d);
            for (int i = 0; i < LoadDlg::kLines; ++i) {
                lines.push_back(d.ChildWithId(kFirstLineButton + i)->Caption());
                enabled.push_back(d.ChildWithId(kFirstLineButton + i)->IsWindowEnabled());
            }
            // Both prompts are children of the same dialog, and the mode decides which one shows;
            // hence one must be visible and the other not.
            loadPrompt = dialog.ChildWithId(kLoadPrompt)->IsWindowVisible() &&
                         !dialog.ChildWithId(kSavePrompt)->IsWindowVisible();
            // A disabled slot answers nothing, however it is pressed.
            EXPECT_FALSE(headless::PressButton(d, kFirstLineButton));
            // Calls the command handler directly, past the disabled button, so the dialog itself
            // must refuse the slot. Had it accepted, the dialog would not still be open for the
            // Cancel below.
            d.EvCommand(kFirstLineButton, BN_CLICKED, nullptr);
            EXPECT_TRUE(headless::PressButton(d, IDCANCEL));
        },
        [&] { EXPECT_EQ(Client().ChooseScenario(1), 1); });
    const std::string empty = u8"----年 -- ---- --------家 -------- ----万石"_sj;
    const std::string damaged = u8"このスロットのデータは壊れています"_sj;
    // The columns have fixed widths, as the dashes of the empty line show. The name takes eight
    // bytes, with two blanks before the six stored; the four bytes of the rank stand centred in
    // eight; the yield of 12 is set to the right in four.
    EXPECT_EQ(lines, (std::vector<std::string>{empty, u8"1561年 秋 政略   Fam   家   豪族     12万石"_sj, damaged, damaged, empty}));
    EXPECT_EQ(enabled, (std::vector<bool>{false, true, false, false, false}));
    EXPECT_TRUE(loadPrompt);
    EXPECT_EQ(world.game.gameRunning, 0);  // cancelled: nothing loaded
    EXPECT_TRUE(headless::MessageBoxLog().empty());
}

TEST_F(DialogsTest, SaveModeAsksBeforeEverySlotAndARefusalKeepsTheDialogOpen) {
    WriteSave(1, 3);
    StartShell();
    EnterPlayerTurn();
    const std::string question = u8"スロット２にセーブしてもよろしいですか？"_sj;
    // The slot already holds a save, so the file's existence would prove nothing later; its bytes
    // are kept for comparison instead.
    const std::vector<char> before = fixture::ReadBytes("D1/SYSDAT.BIN");
    fixture::WriteBytes("KANIME.BIN", "\x18\x06\x01", 3);
    int asked = 0;
    WithDialog(
        kLoadDialogId,
        [&](TDialog& d) {
            // Unlike load mode, saving offers the empty slots too, so all the lines must be
            // enabled.
            for (int i = 0; i < LoadDlg::kLines; ++i) EXPECT_TRUE(d.ChildWithId(kFirstLineButton + i)->IsWindowEnabled());
            EXPECT_TRUE(d.ChildWithId(kSavePrompt)->IsWindowVisible());
            // Refused: the dialog stays. Enter on the focused slot asks the same question.
            headless::AnswerMessageBox(question, IDCANCEL, 1);
            // True here means only that the button could be pressed; that the save was refused
            // shows in the dialog still being open.
            EXPECT_TRUE(headless::PressButton(d, kFirstLineButton + 1));
            ++asked;
            EXPECT_TRUE(d.IsWindow());
            // Enter works on the focused button, so the focus must be on the second slot before
            // the key is pressed.
            d.ChildWithId(kFirstLineButton + 1)->SetFocus();
            headless::AnswerMessageBox(question, IDOK, 1);
            headless::PressKey(VK_RETURN);
            ++asked;
        },
        [&] { EXPECT_EQ(Client().RunSaveDialog(), 0); });
    const auto& boxes = headless::MessageBoxLog();
    // One box for the refused press and one for the accepted one: a slot asks again each time it
    // is chosen.
    ASSERT_EQ(boxes.size(), 2u);
    for (const auto& box : boxes) {
        EXPECT_EQ(box.text, question);
        EXPECT_EQ(box.caption, std::string(u8"データのセーブ"_sj));
        EXPECT_EQ(box.type, static_cast<unsigned>(MB_OKCANCEL));
    }
    EXPECT_NE(fixture::ReadBytes("D1/SYSDAT.BIN"), before);
    // Cancelling saves nothing.
    const std::vector<char> saved = fixture::ReadBytes("D1/SYSDAT.BIN");
    // A cancelled dialog gives -1, a completed save 0; the caller can tell them apart without
    // looking at the files.
    WithDialog(kLoadDialogId, [](TDialog& d) { EXPECT_TRUE(headless::PressButton(d, IDCANCEL)); },
               [&] { EXPECT_EQ(Client().RunSaveDialog(), -1); });
    EXPECT_EQ(fixture::ReadBytes("D1/SYSDAT.BIN"), saved);
}

// Province 10's six castles in castle order: houses 7, 3, 7, 9, 5 and an independent one.
void OwnersOfProvince10() {
    // House 7 appears twice and the sixth castle has no owner, so the list exercises both the
    // skipping of repeats and that of independent castles.
    const int owners[] = {7, 3, 7, 9, 5, kNone8};
    for (int i = 0; i < 6; ++i) world.siro[60 + i].owner = static_cast<uint8_t>(owners[i]);
    int general = 100;
    for (int h : {3, 5, 7, 9}) {
        fixture::SetGeneral(general, "Ie    ", "Nushi ");
        // The heads become generals 100 to 103 in the order of the loop, so house 7 gets 102. The
        // rank is the remainder by 6, which gives house 7 the rank 1 checked in its line.
        world.daimyo[h].head = static_cast<int16_t>(general++);
        world.daimyo[h].rank = static_cast<uint8_t>(h % 6);
    }
}

TEST_F(DialogsTest, AProvinceOffersTheFirstThreeHousesInCastleOrder) {
    OwnersOfProvince10();
    // In castle order 7 and 3 are taken, the second 7 is skipped as a repeat and 9 fills the third
    // place; house 5 comes too late and is left out.
    EXPECT_EQ(KuniHouses(10), (std::vector<int>{7, 3, 9}));
    EXPECT_TRUE(KuniHouses(11).empty());
    world.kuni[10].koku = 234;  // 7 holds two of six castles: a third of the yield
    StartShell();
    std::vector<std::string> lines;
    const auto pick = [&](int button) {
        lines.clear();
        WithDialog(
            kSelDaimyouDialogId,
            [&](TDialog& d) {
                for (int i = 0; i < 3; ++i) lines.push_back(d.ChildWithId(kFirstLineButton + i)->Caption());
                EXPECT_TRUE(headless::PressButton(d, button));
            },
            [&] {});
        // WithDialog was given an empty `run`, so the response is still waiting when this call
        // opens the dialog. It holds `button` by reference, which is sound because the dialog
        // closes before `pick` returns.
        return Client().ChooseDaimyoInKuni(10);
    };
    EXPECT_EQ(pick(kFirstLineButton + 2), 9);
    // House 7: its name in 8 bytes, its head's given name, its yield and its rank (1).
    const std::string first = lines.at(0);
    // Seventeen bytes: eight for the padded family name, two for 家, one blank and six for the
    // given name.
    EXPECT_EQ(first.substr(0, 17), std::string(u8"  Ie    家 Nushi "_sj));
    EXPECT_EQ(first.substr(first.size() - 8), std::string(u8"  豪族  "_sj));
    // Only the unit of the yield is looked for, so the exact figure is not tied down here.
    EXPECT_NE(first.find(u8"万"_sj), std::string::npos);
    EXPECT_EQ(pick(IDCANCEL), -1);
}

// Feeds clicks one at a time, a click every 300 ms; a second after the last it ends the
// program's loops, so that a wait that never ends fails the test instead.
class ClickFeeder : public TWindow {
public:
    explicit ClickFeeder(std::vector<TPoint> clicks) : TWindow(nullptr), clicks_(std::move(clicks)) {
        // The window has no parent and nothing to show; it exists to receive the timer's ticks.
        Attr.Style = WS_POPUP;
    }
    void SetupWindow() override {
        TWindow::SetupWindow();
        // The timer belongs to the window, so it can be set only after the base class has finished
        // setting the window up.
        SetTimer(7, 300);
    }
    void EvTimer(uint) override {
        if (next_ < clicks_.size()) headless::QueueClick(clicks_[next_]);
        // With three clicks, ticks 1 to 3 queue them and tick 7 posts the quit, 1200 ms after the
        // last click. The test is for equality, so later ticks do not post it again.
        if (++next_ == clicks_.size() + 4) platform::PostQuitMessage(0);
    }

private:
    std::vector<TPoint> clicks_;
    size_t next_ = 0;
};

TEST_F(DialogsTest, TheHouseIsPickedByItsProvinceAndConfirmedAfterAStopAndASecondClick) {
    OwnersOfProvince10();
    StartShell();
    Frame().ShowWindow(SW_SHOW);
    const MainDib& map = Client().mapWindow->Dib();
    const auto pointIn = [&](int province) {
        // Searches every second pixel and takes the first that the map assigns to the province, so
        // the test needs no fixed coordinates. The point is turned into screen coordinates, in
        // which the clicks are queued.
        for (int y = 0; y < MainDib::kHeight; y += 2)
            for (int x = 0; x < MainDib::kWidth; x += 2)
                if (map.KuniAt(x, y) == province) return headless::ScreenPoint(*Client().mapWindow, {x, y});
        // ADD_FAILURE lets the lambda go on to return a value; a fatal assertion could not be used
        // in a function that returns a point.
        ADD_FAILURE() << "no point in province " << province;
        return TPoint{};
    };
    // A province where no house holds a castle, then province 10 twice.
    auto* feeder = new ClickFeeder({pointIn(11), pointIn(10), pointIn(10)});
    ASSERT_TRUE(feeder->Create());
    int offered = 0, asked = 0;
    // Registered without the count that WithDialog passes, as this dialog and the confirmation are
    // each answered twice.
    headless::AnswerDialog(kSelDaimyouDialogId, [&](TDialog& d) {
        ++offered;
        EXPECT_TRUE(headless::PressButton(d, kFirstLineButton + 1));
    });
    std::vector<std::string> questions;
    headless::AnswerDialog(kConfirmDialogId, [&](TDialog& d) {
        questions.push_back(dynamic_cast<Confirm&>(d).Question());
        // The first time 中止, then 決定.
        EXPECT_TRUE(headless::PressButton(d, ++asked == 1 ? 2 : 1));
    });
    // The click on province 11 finds no house and opens no dialog. The first on province 10 offers
    // 7, 3 and 9, takes the second line, house 3, and is stopped; the second repeats the choice
    // and is confirmed. That makes two offers and two questions.
    EXPECT_EQ(Client().PickPlayerDaimyo(), 3);
    EXPECT_EQ(offered, 2);
    EXPECT_EQ(questions, (std::vector<std::string>(2, u8"  Ie    家で始めます"_sj)));
    EXPECT_EQ(world.game.currentKuni, 10);
    // The wait for clicks is over, so the mark that would refuse a close is back at 1.
    EXPECT_EQ(world.ui.safePoint, 1);
    EXPECT_TRUE(Client().mainCommand.IsState(R5Command::kRunning));
    // The prompt stays on the message line, and the palette cannot be closed meanwhile.
    EXPECT_EQ(world.ui.msgOpen, 1);
    // Ends the feeder's ticks; if they went on, the quit message would still be posted after the
    // choice was made.
    feeder->ShutDownWindow();
}

TEST_F(DialogsTest, TheConfirmationShowsItsQuestionWithTheSequencerSuspended) {
    StartShell();
    struct Case {
        std::function<void(TDialog&)> press;
        int answer;
    };
    // Button 1 answers 0 and button 2 answers 1. Escape must count as button 2, so that dismissing
    // a question never agrees to it.
    const Case cases[] = {
        {[](TDialog& d) { EXPECT_TRUE(headless::PressButton(d, 1)); }, 0},
        {[](TDialog& d) { EXPECT_TRUE(headless::PressButton(d, 2)); }, 1},
        {[](TDialog&) { headless::PressKey(VK_ESCAPE); }, 1},
    };
    for (const Case& k : cases) {
        WithDialog(
            kConfirmDialogId,
            [&](TDialog& d) {
                EXPECT_EQ(d.Caption(), std::string(u8"確認"_sj));
                EXPECT_EQ(d.ChildWithId(kQuestionText)->Caption(), "Q?");
                EXPECT_EQ(d.ChildWithId(1)->Caption(), std::string(u8" 決定 "_sj));
                EXPECT_EQ(d.ChildWithId(2)->Caption(), std::string(u8" 中止 "_sj));
                // The suspension lasts only as long as the question, so it has to be read from
                // inside the response; after the loop the sequencer must be running again.
                EXPECT_TRUE(Client().mainCommand.IsState(R5Command::kSuspended));
                k.press(d);
            },
            [&] { EXPECT_EQ(Client().Confirm("Q?", u8" 決定 "_sj, u8" 中止 "_sj), k.answer); });
    }
    EXPECT_TRUE(Client().mainCommand.IsState(R5Command::kRunning));
    // A question of 160 bytes is not stored.
    ::Confirm long_(nullptr);
    // No window is created here, since SetText works on the stored strings alone. The overlong
    // question is dropped whole, not cut short, so Question stays empty.
    long_.SetText("C", std::string(160, 'x').c_str(), "a", std::string(40, 'b').c_str());
    EXPECT_EQ(long_.Question(), "");
}

// The espionage questions run over three lines: each is shown whole, above the buttons.
TEST_F(DialogsTest, AThreeLineQuestionIsShownWhole) {
    StartShell();
    const std::string lines[] = {u8"　長尾　家の情報を見るには、"_sj, u8"ＣＰ(1)、費用( 20)"_sj, u8"が必要です。よろしいですか？"_sj};
    const std::string question = lines[0] + "\n" + lines[1] + "\n" + lines[2];
    WithDialog(
        kConfirmDialogId,
        [&](TDialog& d) {
            // Lets the pending painting happen first, since the texts are read from what the
            // control has actually drawn.
            headless::RunPending();
            TWindow& text = *d.ChildWithId(kQuestionText);
            // Taken from the window rectangle, as is the bottom of the text control further down,
            // so both are in the same coordinates.
            const int buttonsTop = d.ChildWithId(1)->GetWindowRect().top;
            const int lineHeight = d.GetDialogFont().Height();
            std::vector<std::string> shown;
            for (const headless::DrawnText& t : headless::TextsOf(text)) {
                shown.push_back(t.text);
                // The position is the top of a line, so the line height is added: a last line cut
                // off at the lower edge would fail.
                EXPECT_LE(t.pos.y + lineHeight, text.GetClientRect().bottom) << t.pos.y;
            }
            // Exactly three entries are wanted; a line wrapped for lack of width would add
            // another.
            EXPECT_EQ(shown, std::vector<std::string>(std::begin(lines), std::end(lines)));
            EXPECT_LE(text.GetWindowRect().bottom, buttonsTop);
            EXPECT_TRUE(headless::PressButton(d, 1));
        },
        [&] { EXPECT_EQ(Client().Confirm(question.c_str(), u8" 決定 "_sj, u8" 中止 "_sj), 0); });
}

TEST_F(DialogsTest, TheDifficultyIsTheButtonAndEscapeGivesTheHardest) {
    StartShell();
    for (int button : {101, 102, 103}) {
        // The level is the button number less 101, so the buttons 101 to 103 give 0 to 2.
        WithDialog(kLevelDialogId, [&](TDialog& d) { EXPECT_TRUE(headless::PressButton(d, button)); },
                   [&] { EXPECT_EQ(Client().ChooseLevel(), button - 101); });
    }
    WithDialog(kLevelDialogId, [](TDialog&) { headless::PressKey(VK_ESCAPE); },
               [&] { EXPECT_EQ(Client().ChooseLevel(), 2); });
}

TEST_F(DialogsTest, ALineTooLongForItsButtonIsNotStored) {
    SelDaimyou dialog(nullptr);
    dialog.SetItem(0, "first");
    // A line that does not fit is refused whole and the earlier text stays, so the line still
    // reads "first" and remains enabled.
    dialog.SetItem(0, std::string(160, 'x').c_str());
    // Index 5 lies past the dialog's lines; the call must leave the others as they are.
    dialog.SetItem(5, "beyond");
    EXPECT_EQ(dialog.LineText(0), "first");
    EXPECT_TRUE(dialog.LineEnabled(0));
    EXPECT_FALSE(dialog.LineEnabled(1));  // empty lines are disabled
}

}  // namespace
