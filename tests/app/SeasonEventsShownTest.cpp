// The season's events as the player sees and hears them, through the real shell on the
// generated data: a game begun from the start dialog plays its first season's update. Right
// before a step the random state is chosen among those that make the step show what the test
// looks at, so the test holds whatever draws led there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/RuleHelpers.h"
#include "core/World.h"
#include "gfx/EvClient.h"
#include "gfx/EvPalette.h"
#include "gfx/MainDib.h"
#include "gfx/MsgClient.h"
#include "gfx/MsgPalette.h"
#include "gfx/NationalMap.h"
#include "gfx/SenClient.h"
#include "gfx/TR5Window.h"
#include "gfx/SenPalette.h"
#include "platform/Dialog.h"
#include "platform/Dib.h"
#include "platform/Palette.h"
#include "platform/WindowManager.h"
#include "platform/headless/Headless.h"
#include "platform/headless/RecordingAudio.h"
#include "platform/text/Cp932.h"
#include "res/DefaultPalette.h"
#include "res/DialogIds.h"
#include "season/EventNames.h"
#include "season/SeasonEvents.h"
#include "season/SeasonHelpers.h"
#include "season/SeasonPeople.h"
#include "tests/app/SeasonSteps.h"
#include "tests/support/GameShell.h"

namespace {

bool EndsWith(const std::string& s, const char* tail) {
    const size_t n = std::strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

constexpr const char* kRankTunes[6] = {"GOUZOKU.MID", "GOUZOKU.MID", "DAIMYOU.MID", "SENGOKU.MID", "HASYA.MID", "TENBITO.MID"};

class SeasonEventsShownTest : public GameShellTest {
protected:
    void SetUp() override {
        GameShellTest::SetUp();
        audio_ = &headless::InstallRecordingAudio();
    }

    // A game of 1560 with a house of rank 3, begun from the start dialog; the province map
    // will open beside the national map.
    void BeginGame() {
        StartShell();
        ArrangePalettes();
        world.palettePos[SenPalette::kPlace] = {656, 40};
        BeginNewGame(kScenario1560, [] { return HouseOfRank(3); });
    }

    // Runs ticks until the sequencer is about to hand out `code`.
    bool RunTo(int32_t code) {
        return TicksUntil([&] { return NextCode(Client().mainCommand) == code; }, 3000);
    }

    std::string Tune() const { return audio_->Playing(platform::AudioKind::Music); }
    std::string Effect() const { return audio_->Playing(platform::AudioKind::Effect); }
    MsgClient& Line() const { return static_cast<MsgPalette*>(Client().msgPalette)->Client(); }

    // The event picture whose file fills the event window's canvas at (8, 8) in entries
    // 128-191, with its colours in those entries of the shared palette; -1 when none does.
    int PictureShown(const EvPalette& window) const {
        const BitMap& canvas = window.Client().Canvas();
        for (int k = 0; k < kEventPictureCount; ++k) {
            const TDib picture(kEventPictures[k].file);
            const int w = std::min(picture.Width(), EvClient::kWidth - 8);
            const int h = std::min(picture.Height(), EvClient::kHeight - 8);
            bool same = true;
            for (int y = 0; same && y < h; ++y)
                for (int x = 0; same && x < w; ++x) same = canvas.PixelRow(8 + y)[8 + x] == 128 + picture.PixelRow(y)[x];
            if (same && PaletteHolds(kEventPictures[k].file)) return k;
        }
        return -1;
    }

    // Whether entries 128-191 of the shared palette hold the first 64 colours of the picture.
    static bool PaletteHolds(const char* file) {
        const TDib picture(file);
        for (int i = 0; i < 64; ++i) {
            const TRgbQuad& q = picture.Colors()[i];
            const TPaletteEntry& e = world.game.palette->Entry(128 + i);
            if (e.red != q.red || e.green != q.green || e.blue != q.blue) return false;
        }
        return true;
    }
    static std::string ProvinceMapFile(int province) {
        char name[32];
        std::snprintf(name, sizeof name, ".\\SMAP\\SMAP%02d.BMP", province);
        return name;
    }

    // Whether the province map's window shows its canvas in the colours of its picture: a
    // point of the picture's own colours, on the screen.
    bool ScreenShowsProvinceMap() const {
        SenClient& view = static_cast<SenPalette*>(Client().senPalette)->View();
        const TDib picture(ProvinceMapFile(world.game.currentKuni).c_str());
        for (int y = 8; y < 64; ++y)
            for (int x = 8; x < 64; ++x) {
                const int v = view.Dib().PixelRow(y)[x];
                if (v < 128 || v > 191) continue;
                const TRgbQuad& q = picture.Colors()[v - 128];
                const TPoint at = headless::ScreenPoint(view, {x, y});
                return headless::ScreenPixel(at.x, at.y) == static_cast<uint32_t>((q.red << 16) | (q.green << 8) | q.blue);
            }
        return false;
    }

    // Whether the national map shows the province in the overlay of colour state `state`.
    bool MapShows(int province, int state) const {
        const MainDib* map = Client().nationalMap->Canvas();
        if (!map) return false;
        const TDib& o = map->Overlay(MainDib::OverlaySet(state), province);
        const TRect r = map->KuniRect(province);
        int pixels = 0, same = 0;
        for (int y = 0; y < o.Height(); ++y)
            for (int x = 0; x < o.Width(); ++x) {
                const uint8_t v = o.PixelRow(y)[x];
                if (v == kTransparentIndex || map->KuniAt(r.left + x, r.top + y) != province) continue;
                ++pixels;
                same += map->PixelRow(r.top + y)[r.left + x] == v;
            }
        return pixels > 0 && same == pixels;
    }

    // Whether every pixel of the province shows on the screen in the colours of the overlay
    // of colour state `state`: nothing stands over it.
    bool ScreenShows(int province, int state) const {
        const MainDib* map = Client().nationalMap->Canvas();
        if (!map) return false;
        const TDib& o = map->Overlay(MainDib::OverlaySet(state), province);
        const TRect r = map->KuniRect(province);
        const platform::Surface32& screen = platform::WindowManager::Get().ComposedScreen();
        int pixels = 0;
        for (int y = 0; y < o.Height(); ++y)
            for (int x = 0; x < o.Width(); ++x) {
                const uint8_t v = o.PixelRow(y)[x];
                if (v == kTransparentIndex || map->KuniAt(r.left + x, r.top + y) != province) continue;
                const TPaletteEntry& e = world.game.palette->Entry(v);
                const TPoint at = headless::ScreenPoint(*Client().mapWindow, {r.left + x, r.top + y});
                if (!screen.Bounds().Contains(at) || screen.At(at.x, at.y) != static_cast<uint32_t>((e.red << 16) | (e.green << 8) | e.blue))
                    return false;
                ++pixels;
            }
        return pixels > 0;
    }

    headless::RecordingAudio* audio_ = nullptr;
};

// Every block of the event step opens the window on its own picture with the good or bad
// news tune, plays its messages on the message line while the window stands, and closes it
// at its end with the update's tune back.
TEST_F(SeasonEventsShownTest, EachBlockShowsItsPictureAndMessagesToItsTuneThenTheUpdateTuneComesBack) {
    BeginGame();
    headless::AnswerDialogWith(kConfirmDialogId, 2, -1);  // generals who appear are declined
    ASSERT_TRUE(RunTo(StepCode(0x04, 0x0B)));
    // Good and bad news, each block in its own window.
    std::vector<ShownBlock> expected;
    const uint32_t state = StateWhere(RollRandomEvents, [&](RecordingPort& port) {
        expected = ShownBlocks(port.calls);
        const auto good = std::count_if(expected.begin(), expected.end(), [](const ShownBlock& b) { return GoodNews(b.picture); });
        return good > 0 && good < static_cast<long>(expected.size()) && expected.size() <= 4;
    });
    ASSERT_NE(state, 0u);
    world.random.state = state;
    // The player has the province map of his province open.
    Client().OpenKuniMap();
    const std::string provinceMap = ProvinceMapFile(world.game.currentKuni);
    ASSERT_TRUE(PaletteHolds(provinceMap.c_str()));

    struct Block {
        ShownBlock shown;
        std::vector<std::string> tunes;  // at each opening of its window
        bool drawn = true;               // every message drawn on the message line
        std::string lineAfter = "-", tuneAfter;
    };
    std::vector<Block> seen;
    const EvPalette* window = nullptr;
    size_t plays = audio_->Plays().size();
    ASSERT_TRUE(TicksUntil(
        [&] {
            const EvPalette* now = EvPalette::Current();
            if (now && (now != window || audio_->Plays().size() != plays)) {
                const int k = PictureShown(*now);
                if (!window) seen.push_back({{k, {}}, {}, true, "-", ""});
                seen.back().tunes.push_back(Tune());
            }
            if (now) {
                const std::string& text = Line().Text();
                std::vector<std::string>& shown = seen.back().shown.messages;
                if (!text.empty() && (shown.empty() || shown.back() != text)) {
                    shown.push_back(text);
                    seen.back().drawn = seen.back().drawn && headless::ShowsText(Line(), text);
                }
            } else if (window) {
                seen.back().lineAfter = Line().Text();
                seen.back().tuneAfter = Tune();
            }
            window = now;
            plays = audio_->Plays().size();
            return NextCode(Client().mainCommand) == StepCode(0x04, 0x0C);
        },
        3000));

    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        const Block& b = seen[i];
        SCOPED_TRACE("picture " + std::to_string(expected[i].picture));
        EXPECT_EQ(b.shown.picture, expected[i].picture);
        EXPECT_FALSE(b.shown.messages.empty());
        EXPECT_EQ(b.shown.messages, expected[i].messages);
        EXPECT_TRUE(b.drawn);
        for (const std::string& tune : b.tunes) EXPECT_TRUE(EndsWith(tune, GoodNews(b.shown.picture) ? "GOOD.MID" : "BAD.MID")) << tune;
        EXPECT_EQ(b.lineAfter, "");
        EXPECT_TRUE(EndsWith(b.tuneAfter, "KOUSHIN.MID")) << b.tuneAfter;
    }
    EXPECT_EQ(EvPalette::Current(), nullptr);
    // The province map has its colours back.
    EXPECT_TRUE(PaletteHolds(provinceMap.c_str()));

    // The update's tune plays on to the armaments, which bring the tune of the player's rank.
    ASSERT_TRUE(TicksUntil([] { return world.game.phase == 2; }, 1000));
    EXPECT_TRUE(EndsWith(Tune(), kRankTunes[world.daimyo[world.game.playerDaimyo].rank])) << Tune();
}

// The event picture lends entries 128-191 from the picture shown there before: closed, it
// gives them back, also after a second picture took its place; a picture loaded there while
// it stood keeps them.
TEST_F(SeasonEventsShownTest, TheEventPictureGivesThePictureColoursBackWhenItCloses) {
    BeginGame();
    Client().OpenKuniMap();
    const int home = world.game.currentKuni;
    Client().OpenEventPicture(3);
    Client().OpenEventPicture(14);  // in place of the first
    EXPECT_TRUE(PaletteHolds(kEventPictures[14].file));
    Client().CloseEventPicture();
    headless::RunPending();
    EXPECT_TRUE(PaletteHolds(ProvinceMapFile(home).c_str()));
    EXPECT_TRUE(ScreenShowsProvinceMap());

    const int other = home == 0 ? 1 : 0;
    Client().OpenEventPicture(6);
    world.game.currentKuni = static_cast<uint8_t>(other);
    Client().OpenKuniMap();  // redrawn with another province's picture
    Client().CloseEventPicture();
    EXPECT_TRUE(PaletteHolds(ProvinceMapFile(other).c_str()));
}

// A general who appears at the player's house is announced with effect 12 and asked about
// with the province lit on the national map and the sequencer suspended; 決定 takes him into
// the house, 中止 leaves him out, and the province gets its colour back.
TEST_F(SeasonEventsShownTest, TheDebutQuestionLightsTheProvinceAndSuspendsTheSequencer) {
    BeginGame();
    ASSERT_TRUE(RunTo(StepCode(0x04, 0x08, 4)));
    const int player = world.game.playerDaimyo;
    const std::vector<BusyoRecord> before(world.busyo, world.busyo + kBusyoCount);
    std::vector<bool> served;
    for (int g = 0; g < kBusyoCount; ++g) served.push_back(Serves(g));
    struct Question {
        std::string text;
        int general = -1, province = -1;
    };
    std::vector<Question> asked;
    // Two generals asked about: the first is taken, the second refused.
    const uint32_t state = StateWhere(
        AppearBusyo,
        [&](RecordingPort& port) {
            asked.clear();
            for (size_t i = 0; i < port.calls.size(); ++i)
                if (port.calls[i].rfind("confirm:", 0) == 0 && i > 0 && port.calls[i - 1].rfind("kuni:", 0) == 0)
                    asked.push_back({port.calls[i].substr(8), -1, std::stoi(port.calls[i - 1].substr(5))});
            if (asked.size() != 2) return false;
            std::vector<int> taken, left;
            for (int g = 0; g < kBusyoCount; ++g) {
                if (Serves(g) == served[static_cast<size_t>(g)]) {
                    if (!Serves(g) && std::memcmp(&before[static_cast<size_t>(g)], &world.busyo[g], sizeof(BusyoRecord)) != 0)
                        left.push_back(g);
                } else if (ServesHouse(player, g)) {
                    taken.push_back(g);
                }
            }
            if (taken.size() != 1 || left.size() != 1) return false;
            asked[0].general = taken[0];
            asked[1].general = left[0];
            return true;
        },
        {0, 1});
    ASSERT_NE(state, 0u);
    world.random.state = state;

    struct Open {
        std::string question, button1, button2, effect;
        bool suspended = false, lit = false, inView = false;
    };
    std::vector<Open> seen;
    headless::AnswerDialog(
        kConfirmDialogId,
        [&](TDialog& d) {
            const size_t i = seen.size();
            const int province = i < asked.size() ? asked[i].province : -1;
            seen.push_back({d.ChildWithId(kQuestionText)->Caption(), d.ChildWithId(1)->Caption(), d.ChildWithId(2)->Caption(),
                            Effect(), Client().mainCommand.IsState(R5Command::kSuspended), MapShows(province, kKuniFull),
                            ScreenShows(province, kKuniFull)});
            // The game's ticks go by without a step while the player thinks.
            const int32_t index = Client().mainCommand.index;
            const uint64_t draws = world.random.draws;
            headless::RunTicks(5);
            seen.back().suspended = seen.back().suspended && Client().mainCommand.index == index && world.random.draws == draws;
            EXPECT_TRUE(headless::PressButton(d, i == 0 ? 1 : 2));
        },
        2);
    headless::RunTicks(1);
    EXPECT_NE(NextCode(Client().mainCommand), StepCode(0x04, 0x08, 4));  // the step ran
    EXPECT_TRUE(Client().mainCommand.IsState(R5Command::kRunning));

    ASSERT_EQ(seen.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const Question& q = asked[i];
        EXPECT_EQ(seen[i].question, q.text);
        const std::string name = GeneralName(q.general);
        EXPECT_NE(seen[i].question.find(name), std::string::npos);
        EXPECT_NE(seen[i].question.find("\n"), std::string::npos);
        EXPECT_EQ(seen[i].button1, std::string(u8" 決定 "_sj));
        EXPECT_EQ(seen[i].button2, std::string(u8" 中止 "_sj));
        EXPECT_TRUE(EndsWith(seen[i].effect, "KOUSHIN.WAV")) << seen[i].effect;
        EXPECT_TRUE(seen[i].suspended);
        EXPECT_TRUE(seen[i].lit);
        EXPECT_TRUE(seen[i].inView);  // the question stands clear of it
        // Restored once the question is answered.
        EXPECT_TRUE(MapShows(q.province, world.kuni[q.province].mapState));
    }
    EXPECT_TRUE(ServesHouse(player, asked[0].general));
    EXPECT_EQ(SiroKuni(world.gundan[CorpsOf(asked[0].general)].siro), asked[0].province);
    EXPECT_FALSE(Serves(asked[1].general));
}

}  // namespace
