// The history of a real game: fifty seasons of a computer-only game on the generated scenario,
// with battle records put between its seasons, replayed and checked against a decode of its
// own; seeded mutations of it show what is readable and end; and the chronicle ending plays it
// to its closing line.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/World.h"
#include "ending/EndingTexts.h"
#include "platform/text/Cp932.h"
#include "tests/ending/EndingFixture.h"
#include "tests/ending/HistoryFixture.h"
#include "tests/fuzz/ChronicleCheck.h"
#include "tests/support/ComputerGame.h"
#include "tests/support/FixtureFiles.h"

namespace {

using history::Bytes;

// Also the number of frames the history must hold, since each season adds one.
constexpr int kSeasons = 50;
constexpr int kFirstScenario = 5;

// The history of a computer game of 50 seasons: a frame a season and the records of its
// telling battles.
const Bytes& GameHistory() {
    // Played when first asked for and kept in a static, so the tests share one game and must work
    // on copies if they change it. The file is read while `game` still exists.
    static const Bytes bytes = [] {
        ComputerGame game(kFirstScenario, 4321, ComputerGame::Seat::kKeptHouse);
        for (int s = 0; s < kSeasons; ++s) game.PlaySeason();
        const std::vector<char> raw = fixture::ReadBytes("KANIME.BIN");
        return Bytes(raw.begin(), raw.end());
    }();
    return bytes;
}

// A decode of its own: every frame with its date, and every record's lines after its
// headline.
struct Expected {
    // `frames` holds one call text for each season and `records` one list of lines for each
    // battle. The last date is that of the last frame, or one season before the header's date if
    // there is no frame.
    std::vector<std::string> frames;
    std::vector<std::vector<std::string>> records;
    int lastYear = 0, lastSeason = 0;
};

// Cuts a field of fixed size at its first NUL. A name that fills its field has none; `find` then
// gives `npos` and the field is kept whole. The blanks are trimmed after the cut.
std::string Field(const Bytes& b, size_t at, size_t size) {
    std::string s(reinterpret_cast<const char*>(b.data() + at), size);
    s = s.substr(0, s.find('\0'));
    return TrimBlanks(s);
}

// Reads the file without the replay's own code, so that a mistake there is not repeated in the
// expected values. It trusts lengths and counts, which suits a file the game wrote, but not the
// mutated ones.
Expected Decode(const Bytes& b) {
    Expected e;
    // The header is a little-endian year and a season. It is set back one season because each
    // frame steps the date before it is shown: 1560 season 0 becomes 1559 season 3, and the first
    // frame is 1560 season 0 again.
    int year = static_cast<int16_t>(b[0] | b[1] << 8), season = b[2];
    if (--season < 0) {
        season = 3;
        --year;
    }
    for (size_t at = 3; at < b.size();) {
        // A record is 540 bytes and starts with the tag, whose eighth byte is the NUL. What does
        // not start so is read as a frame of 17 bytes.
        if (b.size() - at >= 540 && std::memcmp(b.data() + at, "HISTORY", 8) == 0) {
            std::vector<std::string> lines;
            // One side: a name of 12 bytes, the soldiers in tens, the count of the fallen, then
            // their names of 20 bytes each. The bytes 0x78 0x00 give 120, shown as 1200. With the
            // first side at 16, its names start at 31, and twelve of them end at 271, where the
            // second side begins.
            const auto side = [&](size_t s) {
                char line[64];
                std::snprintf(line, sizeof line, kBattleSideFormat, Field(b, at + s, 12).c_str(),
                              (b[at + s + 12] | b[at + s + 13] << 8) * 10);
                lines.push_back(line);
                const int n = b[at + s + 14];
                for (int i = 0; i < n; ++i) lines.push_back(Field(b, at + s + 15 + 20 * static_cast<size_t>(i), 20));
                if (n > 0) lines.push_back(kFallenMark);
            };
            side(16);
            side(271);
            if (b[at + 539]) lines.push_back(Field(b, at + 528, 10) + u8"城 落城"_sj);
            e.records.push_back(lines);
            at += 540;
            continue;
        }
        if (b.size() - at < 17) break;
        if (++season > 3) {
            season = 0;
            ++year;
        }
        e.frames.push_back(history::FrameCall(year, season, Bytes(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + 17))));
        at += 17;
    }
    e.lastYear = year;
    e.lastSeason = season;
    return e;
}

class ChronicleGameTest : public EndingTest {
protected:
    // Runs before the SetUp of the first test, so the long game is over before the fixture
    // prepares a test's own world.
    static void SetUpTestSuite() { GameHistory(); }
};

TEST_F(ChronicleGameTest, TheReplayShowsAFrameASeasonAndEveryRecord) {
    const Bytes& file = GameHistory();
    const Expected expected = Decode(file);
    ASSERT_EQ(expected.frames.size(), static_cast<size_t>(kSeasons));
    ASSERT_GT(expected.records.size(), 0u);

    history::RecordingView view;
    ChronicleReplay replay(view);
    replay.Open(file);
    std::vector<std::string> frames;
    std::vector<std::vector<std::string>> records;
    for (int steps = 0; steps < 100000; ++steps) {
        // The stage is read before and after the step. A record's first step starts at stage 0 and
        // its last one ends there, so either reading alone would count a blinking map as a
        // season's frame.
        const bool showing = replay.recordStage > 0;
        if (!replay.ReplayChronicle()) break;
        const bool inRecord = showing || replay.recordStage > 0;
        for (const std::string& call : view.Take()) {
            if (call.rfind("frame ", 0) == 0 && !inRecord) frames.push_back(call);
            // The headline's place opens a new record, and later texts go to that record without
            // their coordinates: "text 0,368 Aaa" is kept as "Aaa". The headline itself is not
            // kept, as in `Decode`.
            if (call.rfind("text 16,320 ", 0) == 0) records.emplace_back();
            else if (call.rfind("text ", 0) == 0) records.back().push_back(call.substr(call.find(' ', 5) + 1));
        }
    }
    EXPECT_EQ(frames, expected.frames);
    EXPECT_EQ(records, expected.records);
    EXPECT_EQ(replay.replayYear, expected.lastYear);
    EXPECT_EQ(replay.replaySeason, expected.lastSeason);
}

TEST_F(ChronicleGameTest, SeededMutationsShowWhatIsReadableAndEnd) {
    const Bytes& file = GameHistory();
    // A fixed seed gives the same mutants on each run, so the number in the trace is enough to
    // find a failing one again.
    std::mt19937 random(20240601);
    // Gives a number below `n`. The lower bound of 1 avoids a division by zero when `n` is 0.
    const auto pick = [&](size_t n) { return static_cast<size_t>(random() % std::max<size_t>(n, 1)); };
    for (int mutant = 0; mutant < 400; ++mutant) {
        Bytes b = file;
        for (int edits = 1 + static_cast<int>(pick(4)); edits > 0; --edits) {
            switch (pick(5)) {
                case 0: b[pick(b.size())] ^= static_cast<uint8_t>(1u << pick(8)); break;
                case 1: b.resize(pick(b.size())); break;
                case 2: {  // a tag where none was
                    const size_t at = pick(b.size());
                    b.insert(b.begin() + static_cast<long>(at), {'H', 'I', 'S', 'T', 'O', 'R', 'Y', 0});
                    break;
                }
                case 3: {  // a record's length, count, era, season or name bytes
                    for (size_t at = 3; at + 540 <= b.size(); ++at)
                        if (std::memcmp(b.data() + at, "HISTORY", 8) == 0 && pick(3) == 0) {
                            // Offsets within the record. The counts of the fallen, for example,
                            // are at 16 + 14 = 30 and 271 + 14 = 285. The loop bound keeps the
                            // whole record inside the file, so none of these writes leaves it.
                            const size_t fields[] = {8, 9, 12, 13, 14, 30, 285, 16 + 11, 528 + 9};
                            b[at + fields[pick(9)]] = static_cast<uint8_t>(random());
                            break;
                        }
                    break;
                }
                default: b[pick(b.size())] = static_cast<uint8_t>(random()); break;
            }
            // Cutting the file can leave nothing, and the other edits would then index into an
            // empty vector.
            if (b.empty()) break;
        }
        SCOPED_TRACE(mutant);
        EXPECT_EQ(chronicle_check::Run(b), "");
    }
}

TEST_F(ChronicleGameTest, TheChronicleEndingPlaysTheGameToItsClosingLine) {
    WriteHistory(GameHistory());
    const Expected expected = Decode(GameHistory());
    // Notes the date of each frame drawn and passes the call on. A date equal to the last one is
    // not added, so the blinking during a record and the closing redraw do not count as seasons.
    struct Counting : TEndingWin {
        using TEndingWin::TEndingWin;
        void DrawTerritoryFrame(const TerritoryFrame& territory, int year, int season) override {
            const std::string date = std::to_string(year) + "/" + std::to_string(season);
            if (dates.empty() || dates.back() != date) dates.push_back(date);
            TEndingWin::DrawTerritoryFrame(territory, year, season);
        }
        std::vector<std::string> dates;
    };
    Counting w(nullptr, "Ending", map_.get());
    w.ShowEnding(kEndingChronicle);
    std::string closing;
    Play(
        w,
        [&](TEndingWin& x, int tick) {
            // Taken once, on the first tick that finds the window in this state, and before
            // `Hurry` can move it on.
            if (x.nextState == 16 && closing.empty()) closing = world.game.message;
            Hurry(x, tick);
        },
        false);
    ASSERT_EQ(w.dates.size(), expected.frames.size());
    EXPECT_EQ(w.dates.back(), std::to_string(expected.lastYear) + "/" + std::to_string(expected.lastSeason));
    EXPECT_EQ(closing, ChronicleDateLine(expected.lastYear, expected.lastSeason)) << "the last frame drawn again";
}

}  // namespace
