// The order of the dice over a whole event step and a whole season of generals and houses,
// and every event block reached on the event world.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/World.h"
#include "season/EventNames.h"
#include "season/SeasonEvents.h"
#include "season/SeasonPeople.h"
#include "sound/SoundFiles.h"
#include "tests/support/DrawScript.h"
#include "tests/season/SeasonFixture.h"
#include "tests/support/RecordingPort.h"

namespace {

// Traces of the dice, as "n:result", recorded from the event world with seed 7.
const char* const kGoldenEventTrace =
    "99:7 99:96 99:32 99:22 99:29 99:38 99:45 99:14 99:72 99:44 99:22 99:46 99:9 10:2 10:8 5:5 10:9 "
    "5:4 10:9 5:1 10:2 5:4 10:8 5:4 10:1 5:0 10:4 10:1 10:3 5:3 10:0 5:1 10:2 5:4 10:5 5:0 10:4 5:5 "
    "10:3 5:3 10:0 10:0 10:0 5:3 10:7 5:5 10:3 5:5 10:8 5:1 10:5 5:1 10:5 5:0 10:6 10:10 10:3 5:4 "
    "10:8 5:2 10:5 5:3 10:2 5:3 10:9 5:1 10:5 5:5 10:1 10:10 10:1 5:5 10:0 5:0 10:3 5:1 10:7 5:4 "
    "10:10 5:1 10:3 5:2 10:8 10:7 10:0 5:4 10:8 5:5 10:0 5:4 10:4 5:3 10:3 5:1 10:3 5:1 10:3 10:3 "
    "10:8 5:0 10:6 5:1 10:3 5:4 10:1 5:5 10:3 5:5 10:10 5:3 10:5 10:5 10:4 5:4 10:4 5:3 10:2 5:5 10:5 "
    "5:4 10:8 5:1 10:1 5:3 10:3 10:10 10:2 5:5 10:2 5:0 10:0 5:1 10:7 5:4 10:6 5:1 10:9 5:1 10:1 5:0 "
    "10:2 5:5 10:2 5:2 10:4 5:0 10:6 5:0 10:3 5:4 10:0 5:3 10:10 5:2 10:2 5:3 10:2 5:3 10:5 5:5 10:4 "
    "5:1 10:4 5:1 10:9 5:0 10:3 5:2 10:9 5:5 10:6 5:1 10:7 5:2 10:9 5:0 10:5 5:2 10:9 5:2 10:1 5:1 "
    "10:6 5:5 10:4 99:0 67:24 20:8 10:9 20:0 20:1 20:1 20:13 20:3 20:6 29:17 59:11 29:12 59:55 29:13 "
    "59:51 29:5 59:42 29:4 59:23 29:3 59:27 29:26 29:5 59:5 9:2 20:17 20:0 20:6 20:3 20:20 20:1 20:8 "
    "20:14 20:11 20:4 20:13 20:2 20:13 29:29 29:2 59:52 29:4 59:32 29:1 59:33 29:5 59:54 29:9 59:11 "
    "29:8 59:46 29:28 29:14 59:1 9:1 20:17 20:0 20:11 20:4 20:6 20:14 20:0 20:18 20:5 20:11 20:14 "
    "20:11 20:4 29:12 59:32 29:21 29:7 59:10 9:6 20:6 20:17 20:11 20:20 20:2 20:2 20:15 20:7 20:3 "
    "20:14 20:18 20:1 20:1 29:18 59:11 29:26 29:14 59:38 29:6 59:36 49:6 49:20 119:3 9:4 20:20 20:6 "
    "20:0 10:1 10:2 20:4 10:2 10:10 20:14 20:10 20:16 20:15 99:76 49:33 49:48 119:4 49:19 49:42 "
    "119:107 49:10 49:48 119:67 49:34 49:6 119:22 9:3 20:6 20:20 20:2 10:10 10:2 20:11 20:5 20:8 20:9 "
    "20:6 99:89 49:42 49:47 119:95 49:17 49:27 119:59 49:45 49:14 119:28 49:17 49:2 119:5 9:7 20:5 "
    "20:2 20:20 10:2 10:4 20:13 20:9 20:6 20:17 20:15 99:37 49:24 49:49 119:86 49:34 49:32 119:73 "
    "99:57 99:53 99:27 99:12 3:0 3:2 3:0 3:1 99:43 99:28 99:39 67:22 99:14 100:33 50:20 50:6 99:5 "
    "99:27 99:34 99:1 67:53 99:5 67:15 4:0 4:0 4:2 4:2 99:27 67:50 4:1 4:0 4:4 4:4 99:94 ";
// The twelve calls below share one stream of dice, so a draw added, dropped or moved in one of
// them shifts the results of those after it. Each result lies from 0 to n with both ends included,
// as 99:99 shows. The first thirteen pairs equal those of the event trace, since both start from
// seed 7 and ask for 99 each time. The space after the last pair is part of the text compared.
const char* const kGoldenPeopleTrace =
    "99:7 99:96 99:32 99:22 99:29 99:38 99:45 99:14 99:72 99:44 99:22 99:46 99:9 99:23 99:76 99:90 "
    "99:90 99:71 99:90 99:23 99:20 99:75 99:77 99:67 99:10 99:16 99:42 99:13 99:29 99:52 99:0 99:22 "
    "99:24 99:74 99:47 99:15 99:41 99:97 99:29 99:58 99:0 99:2 99:1 99:63 99:67 99:88 99:32 99:97 "
    "99:78 99:28 99:49 99:28 99:49 99:15 99:61 99:93 99:31 99:80 99:73 99:33 99:51 99:61 99:23 99:56 "
    "99:85 99:23 99:45 99:89 99:13 99:92 99:10 99:85 99:2 99:9 99:33 99:29 99:63 99:70 99:95 99:19 "
    "99:29 99:47 99:81 99:67 99:0 99:71 99:81 99:95 99:5 99:70 99:42 99:63 99:27 99:19 99:28 99:22 "
    "99:33 99:30 99:81 99:4 99:61 99:25 99:28 99:67 99:14 99:99 99:34 99:93 99:95 99:53 99:50 99:53 "
    "99:45 99:79 99:38 100:55 100:23 100:84 100:47 100:69 100:75 100:32 100:9 100:55 100:35 100:99 "
    "100:22 100:93 100:27 100:14 100:0 100:25 100:69 100:77 100:61 100:27 99:86 99:33 99:11 99:7 "
    "99:22 99:98 ";

// The port's steps are not run here, so the trace holds the draws made inside RollRandomEvents
// itself and none that a queued step might make later.
TEST(SeasonTrace, OneEventStepThrowsItsDiceInTheGoldenOrder) {
    season_test::BuildEventWorld();
    world.game.season = 1;
    // Seeding comes after the world is built, so that nothing drawn while building can move the
    // start of the trace.
    world.random.Reseed(7);
    RecordingPort port;
    // The recorder has to exist before the roll, because the trace is made from what it has seen
    // by the end.
    DrawRecorder dice;
    RollRandomEvents();
    EXPECT_EQ(DrawTrace(dice.seen), kGoldenEventTrace);
}

// A failure here with the event trace still matching points to one of the twelve calls rather than
// to the generator, since both tests start from the same seed.
TEST(SeasonTrace, OneSeasonOfGeneralsAndHousesThrowsItsDiceInTheGoldenOrder) {
    season_test::BuildEventWorld();
    world.game.season = 0;
    world.random.Reseed(7);
    RecordingPort port;
    DrawRecorder dice;
    // The order of these calls is what the test fixes: each works on the world its predecessors
    // left, so swapping two can change who is asked about as well as which result he gets. A call
    // that throws no dice leaves no mark of its own in the trace.
    UpdateDaimyoRank();
    AgeBusyo();
    BusyoDeaths();
    RenameBusyo();
    AppearBusyo();
    RebuildSiro();
    SucceedDaimyo();
    DriftBusyoLoyalty();
    SpreadSectActivity();
    TrainIndependentBusyo();
    TrainRoninBusyo();
    PromoteHereditaryGundan();
    EXPECT_EQ(DrawTrace(dice.seen), kGoldenPeopleTrace);
}

// One way to reach a picture: with this season and seed the roll must open `picture`, with `track`
// started just before. Reach{1, 1, 124, 13} asks for picture 1 in season 1 from seed 124, after
// tune 13.
struct Reach {
    int picture, season, seed, track;
};

// Holds no state; each case builds the event world afresh in the test body, so cases can run alone
// or in any order.
class EveryBlock : public ::testing::TestWithParam<Reach> {};

// The event picture opens with its tune, closes again, and the season's tune comes back.
TEST_P(EveryBlock, ShowsItsPictureWithItsTune) {
    const Reach& r = GetParam();
    season_test::BuildEventWorld();
    world.game.season = static_cast<uint8_t>(r.season);
    world.random.Reseed(static_cast<uint16_t>(r.seed));
    RecordingPort port;
    RollRandomEvents();
    // The roll alone is not enough: the queued steps have to be run before the list of calls is
    // searched.
    port.RunSteps();
    const std::vector<std::string>& calls = port.calls;
    // The whole text is compared, not its beginning, so picture 1 is not mistaken for picture 12.
    const std::string opened = "picture:" + std::to_string(r.picture);
    size_t at = 0;
    while (at < calls.size() && calls[at] != opened) ++at;
    // Stops the test when the picture never came up, as the lines below index the list from this
    // position.
    ASSERT_LT(at, calls.size()) << kEventPictures[r.picture].file;
    // With the picture as the very first call, `at - 1` would wrap round to a huge index.
    ASSERT_GT(at, 0u);
    EXPECT_EQ(calls[at - 1], "midi:" + std::to_string(r.track));
    // The table uses two tracks only: 12 must be the good tune, and 13 falls to the bad one.
    EXPECT_STREQ(TuneFile(r.track), r.track == 12 ? "SOUND\\GOOD.MID" : "SOUND\\BAD.MID");
    // rfind with position 0 tests for a prefix, so the search halts at the next picture call of
    // whatever kind, a close or another opening.
    size_t close = at + 1;
    while (close < calls.size() && calls[close].rfind("picture:", 0) != 0) ++close;
    while (close < calls.size() && calls[close] == opened) {  // the court's envoys open it again for each house
        ++close;
        while (close < calls.size() && calls[close].rfind("picture:", 0) != 0) ++close;
    }
    // The check reaches three calls past the closing, so the list must be at least that long.
    ASSERT_LT(close + 3, calls.size());
    EXPECT_EQ(calls[close], "picture:close");
    // The season's tune is the third call after the closing; the two calls between them are not
    // checked.
    EXPECT_EQ(calls[close + 3], "midi:1");
    EXPECT_STREQ(TuneFile(1), "SOUND\\KOUSHIN.MID");
}

// Pictures 0 to 25 appear once each, and the case name is made from the picture number, so a
// second row for the same picture would clash. The seeds fit the present order of the dice: a
// change to the draws can make a row miss its picture, and it then needs another seed.
INSTANTIATE_TEST_SUITE_P(
    EventWorld, EveryBlock,
    ::testing::Values(Reach{0, 0, 1, 13}, Reach{1, 1, 124, 13}, Reach{2, 1, 64, 13}, Reach{3, 1, 2, 13}, Reach{4, 3, 1, 13},
                      Reach{5, 2, 131, 13}, Reach{6, 2, 4, 12}, Reach{7, 3, 1, 13}, Reach{8, 2, 1, 13}, Reach{9, 0, 1, 13},
                      Reach{10, 0, 1, 13}, Reach{11, 0, 2, 12}, Reach{12, 2, 11, 12}, Reach{13, 1, 3, 12}, Reach{14, 1, 1, 12},
                      Reach{15, 2, 5, 12}, Reach{16, 1, 1, 13}, Reach{17, 3, 1, 12}, Reach{18, 0, 1, 13}, Reach{19, 0, 4, 13},
                      Reach{20, 1, 4, 13}, Reach{21, 1, 1, 13}, Reach{22, 0, 1, 12}, Reach{23, 0, 1, 12}, Reach{24, 0, 1, 12},
                      Reach{25, 0, 2, 13}),
    [](const auto& info) { return "Picture" + std::to_string(info.param.picture); });

}  // namespace
