// The ending window on the virtual clock: the states and ticks of each type, the fade, zoom and
// door arithmetic, the clicks by state, the painting, the tunes and the ways out when nothing
// can be shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "core/World.h"
#include "platform/text/Cp932.h"
#include "platform/Bitmap.h"
#include "platform/DC.h"
#include "platform/Dib.h"
#include "platform/Palette.h"
#include "platform/headless/Headless.h"
#include "platform/headless/RecordingAudio.h"
#include "tests/ending/EndingFixture.h"
#include "tests/ending/HistoryFixture.h"

namespace {

using Audio = headless::AudioCall;

class EndingWindowTest : public EndingTest {};

// An ending's type and the number of seasons in the history file written for it; with 0 the file
// holds only its header.
struct TypeCase {
    int type;
    int frames;  // in the history
};

class EndingStatesTest : public EndingTest, public ::testing::WithParamInterface<TypeCase> {};

// Plays a type to its end and compares the runs of states with those SceneRuns derives from the
// type, the number of frames and the idle ticks. Frame i sets province i to 2, so the frames
// differ from each other.
TEST_P(EndingStatesTest, EachTypeRunsItsStatesForTheirTicks) {
    const TypeCase& c = GetParam();
    std::vector<uint8_t> file = history::Header(1570, 0);
    for (int i = 0; i < c.frames; ++i) history::Append(file, history::FrameOf({{i, 2}}));
    WriteHistory(file);
    int idle = 0;
    const auto ticks = PlayType(
        c.type,
        [&](TEndingWin& w, int) {
            // The destruction ending waits for a click.
            if (w.sceneState == 0 && ++idle == 50) PostClick(w);
        },
        false);
    EXPECT_EQ(Runs(ticks), SceneRuns(c.type, c.frames, 49));
}

INSTANTIATE_TEST_SUITE_P(
    Types, EndingStatesTest,
    ::testing::Values(TypeCase{kEndingRegent, 0}, TypeCase{kEndingUnified, 0}, TypeCase{kEndingDestroyed, 0},
                      TypeCase{kEndingTimeLimit, 0}, TypeCase{kEndingChronicle, 2}),
    [](const auto& info) { return "Type" + std::to_string(info.param.type); });

// One run of the regent's ending serves all checks: the callback reads the live window for palette
// and canvas, while zoom and brightness over time come from the ticks that PlayType returns.
TEST_F(EndingWindowTest, TheFadeScalesTheSourceColoursAndTheZoomGrowsToFullSize) {
    std::vector<int> zooms, fadeIn;
    bool checkedPalette = false, black = false;
    const auto ticks = PlayType(kEndingRegent, [&](TEndingWin& w, int) {
        if (w.sceneState == 5 || (w.sceneState == 1 && w.nextState == 5)) fadeIn.push_back(w.brightness);
        // At brightness 500 of 1000 the grey 200 in entry 200 must show as 200 x 500 / 1000 = 100.
        // Asking for a step of 25 as well picks a fade-in and not a fade-out passing the same
        // value.
        if (w.brightness == 500 && w.fadeStep == 25) {
            const TPaletteEntry& e = w.ShownPalette()->Entry(200);
            EXPECT_EQ(e, (TPaletteEntry{100, 100, 100, PC_RESERVED}));
            checkedPalette = true;
        }
        // Looks at the canvas on ticks where a fade-out has reached 0 until one is found entirely
        // in colour index 0; after that the flag stops the costly scan.
        if (w.fadeStep < 0 && w.brightness == 0 && !black) {
            const auto& p = w.Canvas()->Pixels().pixels;
            black = std::all_of(p.begin(), p.end(), [](uint8_t v) { return v == 0; });
        }
    }, false);
    for (const EndingTick& t : ticks)
        if (t.state == 5) zooms.push_back(t.zoom);
    ASSERT_EQ(zooms.size(), 32u);
    EXPECT_EQ(zooms.front(), 194);
    EXPECT_EQ(zooms.back(), 256);
    // The 31 differences add up to 256 - 194 = 62, so with none below 2 each must be exactly 2.
    for (size_t i = 1; i < zooms.size(); ++i) EXPECT_GE(zooms[i] - zooms[i - 1], 2);
    // From 0 by 25 a tick, the tick of state 4 first: full after 40 ticks.
    ASSERT_GE(fadeIn.size(), 40u);
    // Element i holds 25 x (i + 1), hence 39 x 25 = 975 at index 38 and 1000 at index 39.
    EXPECT_EQ(fadeIn[0], 25);
    EXPECT_EQ(fadeIn[38], 975);
    EXPECT_EQ(fadeIn[39], 1000);
    EXPECT_TRUE(checkedPalette);
    EXPECT_TRUE(black) << "a fade-out that reaches 0 leaves the canvas black";
    // The epilogue's fade from 1000 by -50: 950 on its first tick, black on its 20th.
    int fadeOut = 0;
    // Doors fully open at 192 single out the epilogue's fade from the earlier ones. The strict
    // bounds leave 950, 900 and so on down to 50, which makes 19 ticks.
    for (const EndingTick& t : ticks) fadeOut += t.doorOpen == 192 && t.brightness > 0 && t.brightness < 1000;
    EXPECT_EQ(fadeOut, 19);
    // The zoom counts in 256ths of the 640 x 400 canvas. At 192 the part shown is 480 x 300,
    // centred, so it starts at (640 - 480) / 2 = 80 and (400 - 300) / 2 = 50.
    EXPECT_EQ(TEndingWin::ZoomRect(192), (TRect{80, 50, 560, 350}));
    EXPECT_EQ(TEndingWin::ZoomRect(256), (TRect{0, 0, 640, 400}));
}

// The door picture's columns as the canvas shows them: doors in twice-as-bright greys, the
// picture or its copy at five eighths.
int DoorColumn(int c) { return 2 * (10 + c % 100); }
// The picture's value at column c: 20 at column 0, rising by one a column and starting over every
// 200, so a shift by even one column shows in the comparison.
int MainColumn(int c) { return 20 + c % 200; }
// Whole-number division, as for palette values: column 96 has 116, and 116 x 5 / 8 gives 72.
int DimColumn(int c) { return MainColumn(c) * 5 / 8; }

// Samples four moments of one run. Each condition names an exact state and counter value so that
// it holds on one tick only, and the count at the end proves that all four were reached.
TEST_F(EndingWindowTest, TheDoorsOpenOnThePictureAndTheLinesAppearFromTheOpeningsRightEdge) {
    int checks = 0;
    PlayType(kEndingRegent, [&](TEndingWin& w, int) {
        const int o = w.doorOpen;
        // One canvas row across the doorway, x 128 to 511: 384 columns, 192 for each door.
        const auto row = [&](int y) {
            std::vector<int> r;
            for (int x = 128; x < 512; ++x) r.push_back(Pixel(w, x, y));
            return r;
        };
        std::vector<int> expected;
        if (w.sceneState == 1 && w.nextState == 5 && w.wait == 9) {
            for (int x = 128; x < 512; ++x) expected.push_back(DoorColumn(x - 128));  // closed: 0..191 and 192..383
            EXPECT_EQ(row(80), expected);
            ++checks;
        } else if (w.sceneState == 6 && w.reveal == 88) {
            ASSERT_EQ(o, 96);
            // With the doors 96 open, each has slid outward by 96. The left one shows its columns
            // 96 to 191, the gap from 224 to 415 shows the dimmed picture in place from column 96,
            // and the right one starts at 416 with its own first column, 192.
            for (int x = 128; x < 224; ++x) expected.push_back(DoorColumn(x - 128 + 96));
            for (int x = 224; x < 416; ++x) expected.push_back(DimColumn(x - 224 + 96));
            for (int x = 416; x < 512; ++x) expected.push_back(DoorColumn(192 + x - 416));
            EXPECT_EQ(row(80), expected);
            // The vertical lines show only in the band 416 - reveal .. 416.
            int white = 0;
            for (int y = 96; y < 331; ++y)
                for (int x = 0; x < 640; ++x)
                    if (Pixel(w, x, y) == 255) {
                        ++white;
                        // With reveal at 88 the white text may cover x 328 to 415 only. The count
                        // that follows rules out passing because no text was drawn at all.
                        EXPECT_TRUE(x >= 416 - 88 && x < 416) << x << "," << y;
                    }
            EXPECT_GT(white, 0);
            ++checks;
        } else if (w.sceneState == 10 && w.reveal == 0) {
            ASSERT_EQ(o, 192);
            // With both doors fully open the whole width shows the picture in its full values, no
            // longer the five-eighths copy.
            for (int x = 128; x < 512; ++x) expected.push_back(MainColumn(x - 128));
            EXPECT_EQ(row(80), expected);
            ++checks;
        } else if (w.sceneState == 10 && w.reveal == 400) {
            // Lines at 300 + 16i: the band brightens inward from its edges.
            const auto values = [&](int y) {
                std::set<int> v;
                for (int x = 0; x < 640; ++x) v.insert(Pixel(w, x, y));
                return v;
            };
            // Each row holds black and a single text level. The level depends on the distance from
            // the nearer edge of the band, rows 336 to 399: 96 at the edge itself, 160 two or
            // three rows in, 224 at fourteen.
            EXPECT_EQ(values(336), (std::set<int>{0, 96}));
            EXPECT_EQ(values(339), (std::set<int>{0, 160}));
            EXPECT_EQ(values(350), (std::set<int>{0, 224}));
            EXPECT_EQ(values(397), (std::set<int>{0, 160}));
            EXPECT_EQ(values(399), (std::set<int>{0, 96}));
            // Row 330 lies above the text band, so the picture must still be there untouched.
            EXPECT_EQ(row(330), [&] {
                std::vector<int> r;
                for (int x = 128; x < 512; ++x) r.push_back(MainColumn(x - 128));
                return r;
            }());
            ++checks;
            w.EvSysCommand(SC_CLOSE, {});
        }
    }, false);
    // Guards against conditions that never come true, which would otherwise leave their
    // expectations unchecked without any failure.
    EXPECT_EQ(checks, 4);
}

TEST_F(EndingWindowTest, ClicksActByState) {
    // A click to try: the ending to play, the moment to click, whether Ctrl is held, and what must
    // hold straight afterwards.
    struct Case {
        const char* what;
        int type;
        std::function<bool(const TEndingWin&)> when;
        bool ctrl;
        std::function<void(const TEndingWin&)> check;
    };
    // Gathers the values that a click can change, so that a click without effect is shown by
    // comparing two lists.
    const auto fields = [](const TEndingWin& w) {
        return std::vector<int>{w.sceneState, w.nextState, w.wait, w.zoom, w.doorOpen, w.reveal, w.mayEnd};
    };
    // Outside the table because the checks capture it by reference: it is refilled just before
    // each click and read by the check just after.
    std::vector<int> before;
    const Case cases[] = {
        {"a plain click in the door scene does nothing", kEndingRegent, [](auto& w) { return w.sceneState == 7; }, false,
         [&](auto& w) { EXPECT_EQ(fields(w), before); }},
        {"Ctrl during a wait: one tick left", kEndingRegent, [](auto& w) { return w.sceneState == 1 && w.nextState == 7 && w.wait == 40; },
         true, [](auto& w) { EXPECT_EQ(w.wait, 1); }},
        {"Ctrl while the doors open: half open", kEndingRegent, [](auto& w) { return w.sceneState == 7; }, true,
         [](auto& w) { EXPECT_EQ(w.doorOpen, 96); }},
        {"Ctrl while the lines appear: all of them", kEndingRegent, [](auto& w) { return w.sceneState == 6; }, true,
         [](auto& w) { EXPECT_EQ(w.reveal, 192); }},
        {"Ctrl while the doors open wide: open", kEndingRegent, [](auto& w) { return w.sceneState == 8; }, true,
         [](auto& w) { EXPECT_EQ(w.doorOpen, 192); }},
        {"Ctrl in the epilogue: its end", kEndingRegent, [](auto& w) { return w.sceneState == 10; }, true,
         [](auto& w) { EXPECT_EQ(w.reveal, 960); }},
        {"between two replay items: the next at once", kEndingChronicle, [](auto& w) { return w.sceneState == 1 && w.nextState == 14 && w.wait == 8; },
         false, [](auto& w) { EXPECT_EQ(w.sceneState, 14); }},
        {"once it may end: fade out and close", kEndingChronicle, [](auto& w) { return w.mayEnd; }, false,
         [](auto& w) {
             // State 2 is the fade-out. Clearing mayEnd along with it means that the permission to
             // end is used up by this one click.
             EXPECT_EQ(w.sceneState, 2);
             EXPECT_FALSE(w.mayEnd);
         }},
        {"the time limit is not cut short", kEndingTimeLimit, [](auto& w) { return w.sceneState == 1 && w.nextState == 22; }, false,
         [&](auto& w) { EXPECT_EQ(fields(w), before); }},
        {"the fallen castle may end once its picture shows", kEndingDestroyed, [](auto& w) { return w.mayEnd; }, false,
         [](auto& w) { EXPECT_EQ(w.sceneState, 2); }},
    };
    std::vector<uint8_t> file = history::Header(1570, 0);
    // Three frames without changes are enough to give the chronicle waits between replay items,
    // which one of the cases clicks on.
    for (int i = 0; i < 3; ++i) history::Append(file, history::FrameOf({}));
    WriteHistory(file);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool clicked = false;
        PlayType(
            c.type,
            [&](TEndingWin& w, int) {
                // Hurry to the states of the chronicle.
                if (!clicked && c.type == kEndingChronicle && !c.when(w) && w.sceneState == 1 && w.nextState != 14) PostClick(w, true);
                if (clicked || !c.when(w)) return;
                // Snapshot, click and check follow each other within one callback, with no tick
                // between them, so any difference in the fields comes from the click. Closing
                // afterwards saves playing the rest.
                before = fields(w);
                PostClick(w, c.ctrl);
                c.check(w);
                clicked = true;
                w.EvSysCommand(SC_CLOSE, {});
            },
            false);
        EXPECT_TRUE(clicked);
    }
}

TEST_F(EndingWindowTest, PaintingStretchesTheZoomedCanvasAndStateZeroKeepsTheLastPicture) {
    // The first screen column on row y that is not black, or -1 if the row is entirely black. With
    // a black surround this finds the left edge of the picture.
    const auto firstLit = [](int y) {
        for (int x = 0; x < 1024; ++x)
            if (headless::ScreenPixel(x, y) != 0) return x;
        return -1;
    };
    int checks = 0;
    PlayType(kEndingRegent, [&](TEndingWin& w, int) {
        // The 640 x 400 picture is centred on the 1024 x 768 screen: (1024 - 640) / 2 = 192 from
        // the left and (768 - 400) / 2 = 184 from the top.
        EXPECT_EQ(w.ShownRect(), (TRect{192, 184, 832, 584}));
        if (w.sceneState == 5 && w.zoom == 192) {
            // The middle 480 x 300 fills the 640 x 400 area: the doors' left edge (canvas x 128)
            // shows at 192 + (128 - 80) x 4 / 3.
            EXPECT_EQ(firstLit(384), 256);
            EXPECT_EQ(headless::ScreenPixel(5, 5), 0u) << "the first paint blacks out the whole window";
            ++checks;
        } else if (w.sceneState == 1 && w.nextState == 7 && w.wait == 80) {
            // After the zoom the canvas is shown one to one, so the doors' edge at canvas x 128
            // appears at 192 + 128 = 320.
            EXPECT_EQ(firstLit(384), 192 + 128);
            ++checks;
            w.EvSysCommand(SC_CLOSE, {});
        }
    });
    EXPECT_EQ(checks, 2);

    std::snprintf(world.game.message, sizeof world.game.message, "%s", u8"織田家は、滅亡しました"_sj);
    int idle = 0;
    PlayType(kEndingDestroyed, [&](TEndingWin& w, int) {
        if (w.sceneState != 0) {
            // Shortens the way to state 0, but only at full brightness, so the picture checked
            // there has its full colours, and not once mayEnd is set, when a click would end the
            // scene.
            if (w.brightness == 1000 && !w.mayEnd) PostClick(w, true);
            return;
        }
        // The fallen castle's picture (20 + (x + y) % 200) centred: its pixel (160, 100) at the
        // screen's middle, in full colour, however often the window repaints.
        EXPECT_EQ(headless::ScreenPixel(512, 384), 0x505050u) << idle;
        // Forces a repaint with erasing on each of the 30 ticks; a window that kept no copy of its
        // last picture would turn black on the next check.
        w.Invalidate(true);
        if (++idle == 30) w.EvSysCommand(SC_CLOSE, {});
    });
    EXPECT_EQ(idle, 30);
}

// Follows the tunes by the calls that reach the audio device, first through the unified ending,
// then the destruction, then a chronicle whose first tune fails to open.
TEST_F(EndingWindowTest, TunesPlayAsWrittenAndAStoppedOneNeverStartsAgain) {
    auto& audio = headless::InstallRecordingAudio();
    WriteHistory(history::Header(1570, 0));
    PlayType(kEndingUnified, Hurry, false);
    // Each tune is stopped and closed before the next is opened. The last has no stop or close
    // here because PlayType leaves the window alive in window_.
    const std::vector<Audio> expected = {
        {Audio::Open, "./SOUND/CHOUTEI.MID"}, {Audio::Play, "./SOUND/CHOUTEI.MID"}, {Audio::Stop, "./SOUND/CHOUTEI.MID"},
        {Audio::Close, "./SOUND/CHOUTEI.MID"}, {Audio::Open, "./SOUND/GOOD.MID"},     {Audio::Play, "./SOUND/GOOD.MID"},
        {Audio::Stop, "./SOUND/GOOD.MID"},     {Audio::Close, "./SOUND/GOOD.MID"},     {Audio::Open, "./SOUND/END.MID"},
        {Audio::Play, "./SOUND/END.MID"},
    };
    EXPECT_EQ(audio.Calls(), expected);
    ASSERT_EQ(audio.Plays().size(), 3u);
    EXPECT_FALSE(audio.Plays()[0].repeat);
    EXPECT_FALSE(audio.Plays()[1].repeat);
    EXPECT_TRUE(audio.Plays()[2].repeat) << "the device loops the chronicle's tune";
    window_.reset();  // the window goes: its tune stops and closes
    EXPECT_EQ(audio.OpenCount(), 0);
    const size_t calls = audio.Calls().size();
    // Sends the end-of-tune notice for all three plays after the window has gone. Had one still
    // reached a handler that restarts its tune, the number of calls would grow.
    for (const auto& play : audio.Plays()) headless::RecordingAudio::SendNotice(play);
    headless::RunPending();
    EXPECT_EQ(audio.Calls().size(), calls) << "a late notice starts nothing";

    audio.ClearCalls();
    int idle = 0;
    PlayType(
        kEndingDestroyed, [&](TEndingWin& w, int) {
            if (w.sceneState == 0 && ++idle == 2) w.EvSysCommand(SC_CLOSE, {});
            else Hurry(w, 0);
        },
        false);
    // Clearing the calls leaves the list of plays alone: the three tunes of the first run are
    // still there, so this ending's tune is at index 3.
    ASSERT_GE(audio.Plays().size(), 4u);
    EXPECT_EQ(audio.Plays()[3].file, "./SOUND/MAKE.MID");
    EXPECT_TRUE(audio.Plays()[3].repeat);

    // A tune that cannot be opened is not played; the scenes go on.
    audio.ClearCalls();
    // The run must still get to state 3, its last, and no call naming the failed file may be
    // recorded, neither a play nor a stop or close for something that never opened.
    audio.FailOpen("GOOD.MID");
    const auto ticks = PlayType(kEndingChronicle, Hurry, false);
    EXPECT_EQ(ticks.back().state, 3);
    for (const Audio& call : audio.Calls()) EXPECT_EQ(call.file.find("GOOD"), std::string::npos);
}

TEST_F(EndingWindowTest, AMissingPictureFailsNamingItsFile) {
    struct Case {
        int type;
        const char* file;
    } cases[] = {{kEndingRegent, "ENDING/FUSUMA.BMP"}, {kEndingUnified, "ENDING/ZENTOITU.BMP"}, {kEndingDestroyed, "ENDING/RAKUJYO.BMP"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Written anew for each case, since the case before has removed one of them; otherwise the
        // error could name the wrong file.
        WriteEndingPictures();
        std::filesystem::remove(c.file);
        TEndingWin w(nullptr, "Ending", map_.get());
        try {
            w.ShowEnding(c.type);
            // Reached only when ShowEnding returns normally, which would mean that the missing
            // picture went unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const TXBitmapLoad& e) {
            // Compares the bare file name, such as FUSUMA.BMP, so the message is free to give the
            // path in another form.
            EXPECT_NE(std::string(e.what()).find(std::filesystem::path(c.file).filename().string()), std::string::npos) << e.what();
        }
    }
}

// Two ways to end up with nothing on screen: a chronicle without a history, which comes to rest in
// state 0, and a window whose timer cannot be started. In both the player must be able to leave.
TEST_F(EndingWindowTest, WithNothingToShowAClickOrEscCloses) {
    // No history file: the chronicle has nothing to replay, the screen stays black.
    for (bool esc : {false, true}) {
        SCOPED_TRACE(esc ? "Esc" : "click");
        bool closed = false;
        PlayType(kEndingChronicle, [&](TEndingWin& w, int tick) {
            // Thirty ticks give the chronicle time to find nothing to replay and settle in state 0
            // before it is examined.
            if (tick < 30) return;
            EXPECT_EQ(w.sceneState, 0);
            EXPECT_EQ(headless::ScreenPixel(512, 384), 0u) << "black, not the window's face";
            if (esc) headless::PressKey(VK_ESCAPE);
            else Click(w);
            // The result is noted before the fallback closes the window. If the key or click did
            // nothing, the run still ends and the expectation below reports it, instead of
            // hanging.
            closed = w.Closed();
            if (!closed) w.EvSysCommand(SC_CLOSE, {});
        });
        EXPECT_TRUE(closed);
    }
    // No timer: no scene runs, and a click closes.
    struct NoTimer : TEndingWin {
        using TEndingWin::TEndingWin;
        // Overriding the start of the timer imitates a system that has none to give, without
        // touching the platform.
        bool StartTimer() override { return false; }
    };
    NoTimer w(nullptr, "Ending", map_.get());
    w.ShowEnding(kEndingRegent);
    bool closed = false;
    headless::AnswerWindow([&](TWindow& x) { return &x == &w; },
                           [&](TWindow&) {
                               headless::RunFor(500);
                               // After 500 ms of virtual time the window is still in its first
                               // wait, which shows that nothing but the timer moves the scenes on.
                               EXPECT_EQ(w.sceneState, 1);
                               Click(w);
                               closed = w.Closed();
                           },
                           1);
    // Runs the window modally; the handler registered above acts in here, so a click that failed
    // to close it would show in the flag.
    w.Execute();
    EXPECT_TRUE(closed);
}

TEST_F(EndingWindowTest, AltF4ClosesTheEndingAtAnyTime) {
    bool closed = false;
    PlayType(kEndingRegent, [&](TEndingWin& w, int tick) {
        // Tick 20 falls early in the ending, well before a plain click could end it. The keys are
        // pressed once, and the window must be closed as soon as PressKey returns.
        if (tick != 20) return;
        headless::PressKey(VK_F4, {VK_MENU});
        closed = w.Closed();
    });
    EXPECT_TRUE(closed);
}

// The history starts in the summer of 1570 with two frames, so the first belongs to season 1 and
// the second to season 2, the date expected on the closing line.
TEST_F(EndingWindowTest, TheChronicleDrawsEachSeasonOnTheMapAndClosesWithItsLastDate) {
    std::vector<uint8_t> file = history::Header(1570, 1);
    history::Append(file, history::FrameOf({{0, 0}, {1, 1}, {2, 2}, {3, 3}}));
    history::Append(file, history::FrameOf({{5, 2}}));
    WriteHistory(file);
    // Compares rows from to to - 1 of a picture with any source of pixels given as a function, so
    // the same helper serves both the map and the window's canvas.
    const auto sameRows = [](const TDib& a, const std::function<int(int, int)>& b, int from, int to) {
        for (int y = from; y < to; ++y)
            for (int x = 0; x < MainDib::kWidth; ++x)
                if (a.PixelRow(y)[x] != b(x, y)) return false;
        return true;
    };
    int steps = 0;
    bool closed = false;
    PlayType(
        kEndingChronicle,
        [&](TEndingWin& w, int) {
            // The counter moves only on ticks that match the wait, and its second match comes when
            // the first frame has been drawn and the second has not.
            if (w.sceneState == 1 && w.nextState == 14 && w.wait == 10 && ++steps == 2) {
                // The first frame: values 0, 1, 2, 3 drawn plain, partial, full and marked.
                MainDib reference;
                const int states[4] = {kKuniPlain, kKuniPartial, kKuniFull, kKuniMarked};
                // Provinces 0 to 3 take the four ways of drawing in order. The others are not
                // named in the frame and so count as value 0, drawn plain.
                for (int p = 0; p < kKuniCount; ++p) reference.DrawKuni(p, states[p < 4 ? p : 0]);
                EXPECT_TRUE(sameRows(reference, [&](int x, int y) { return map_->PixelRow(y)[x]; }, 0, MainDib::kHeight)) << "the map";
                // The canvas must match the map from row 40 down; the rows above are left out of
                // the comparison.
                EXPECT_TRUE(sameRows(*map_, [&](int x, int y) { return Pixel(w, x, y); }, 40, MainDib::kHeight)) << "the canvas";
                EXPECT_STREQ(world.game.message, u8" 1570年  夏"_sj);
            }
            if (w.sceneState == 1 && w.nextState == 16 && !closed) {
                closed = true;
                EXPECT_EQ(w.replay.replayYear, 1570);
                EXPECT_EQ(w.replay.replaySeason, 2);
                // The line centred by its length in bytes, on black below y 292.
                const std::string line = ClosingLine(kEndingChronicle, 1570, 2);
                TBitmap expected(640, 400);
                TMemoryDC dc;
                dc.SelectObject(expected);
                dc.SelectObject(TFont(kEndingFontFace, 16, 0, 0, 0, FW_BOLD));
                dc.SetBkMode(TRANSPARENT);
                // Text on the canvas is stored as palette indices, so white is looked up in the
                // source palette, whose colours do not change with the fade.
                dc.SetTextColor(PALETTEINDEX(w.SourcePalette()->GetNearestPaletteIndex(RGB(255, 255, 255))));
                // At this font size one byte is 8 pixels wide, a two-byte kanji 16, so the length
                // in bytes times 8 is the width of the line.
                dc.TextOut((640 - 8 * static_cast<int>(line.size())) / 2, 292, line.c_str());
                int lit = 0;
                for (int y = 292; y < 400; ++y)
                    for (int x = 0; x < 640; ++x) {
                        ASSERT_EQ(Pixel(w, x, y), expected.Pixels().At(x, y)) << x << "," << y;
                        lit += Pixel(w, x, y) != 0;
                    }
                // Two empty pictures would match as well, so at least one pixel of the line has to
                // be lit.
                EXPECT_GT(lit, 0);
                EXPECT_NE(std::find(port_->calls.begin(), port_->calls.end(), "map:0:1"), port_->calls.end());
                w.EvSysCommand(SC_CLOSE, {});
            }
        },
        false);
    // The flag has two uses: it limits the closing check to one tick, and here it proves that the
    // closing line was reached.
    EXPECT_TRUE(closed);
}

}  // namespace
