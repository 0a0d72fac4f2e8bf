// The chronicle replay over small history files: its dates, the lines of a battle record step
// by step, the blink, clicks between steps, and damaged files, which show what is readable
// and end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/World.h"
#include "ending/ChronicleReplay.h"
#include "ending/EndingTexts.h"
#include "platform/text/Cp932.h"
#include "tests/ending/HistoryFixture.h"
#include "tests/support/FixtureWorld.h"

namespace {

using history::Bytes;
using history::FrameCall;
using history::TextCall;

// The province that blinks for the records built here unless a case gives another castle.
constexpr int kCastleProvince = 2;  // castle 13 of the empty map
// Turns a replay that never ends into a failed test instead of one that hangs.
constexpr int kStepLimit = 10000;

class ChronicleReplayTest : public ::testing::Test {
protected:
    // The world's date differs from the dates of the test files, so a replay that refused its
    // header can be told by 1590, season 2. The blink counter is static and would otherwise carry
    // its phase over from the test before.
    void SetUp() override {
        fixture::ResetAll();
        fixture::BuildEmptyMap();
        world.game.year = 1590;
        world.game.season = 2;
        ChronicleReplay::blinkCounter = 0;
    }

    // Every step until the replay ends: the calls of each step; `inRecord` tells the steps
    // that showed a record.
    std::vector<std::vector<std::string>> RunAll(ChronicleReplay& replay) {
        std::vector<std::vector<std::string>> steps;
        inRecord.clear();
        while (static_cast<int>(steps.size()) < kStepLimit) {
            // Looks at the stage on both sides of the step, since a record's opening step begins
            // at 0 and its closing step ends at 0. `inRecord` gets one entry for each entry of
            // `steps`, so the two share their indices.
            const bool showing = replay.recordStage > 0;
            if (!replay.ReplayChronicle()) break;
            inRecord.push_back(showing || replay.recordStage > 0);
            steps.push_back(view.Take());
        }
        EXPECT_LT(static_cast<int>(steps.size()), kStepLimit) << "the replay never ends";
        return steps;
    }

    history::RecordingView view;
    std::vector<bool> inRecord;
};

// The calls of a step without the map frames it draws.
std::vector<std::string> Lines(const std::vector<std::string>& step) {
    // Calls are told apart by their first word. What remains are the fills and texts, in the order
    // they were made.
    std::vector<std::string> out;
    for (const std::string& c : step)
        if (c.rfind("frame ", 0) != 0) out.push_back(c);
    return out;
}

int Frames(const std::vector<std::string>& step) {
    return static_cast<int>(std::count_if(step.begin(), step.end(), [](const std::string& c) { return c.rfind("frame ", 0) == 0; }));
}

TEST_F(ChronicleReplayTest, FramesCarryTheHeaderDateOnwardSeasonBySeason) {
    struct Case {
        int year, season, frames;
        std::vector<std::pair<int, int>> labels;  // of each frame
        int lastYear, lastSeason;
    } cases[] = {
        {1560, 0, 0, {}, 1559, 3},  // header only: the date moved back one season
        {1560, 0, 2, {{1560, 0}, {1560, 1}}, 1560, 1},
        {1561, 3, 2, {{1561, 3}, {1562, 0}}, 1562, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year * 10 + c.season);
        Bytes file = history::Header(c.year, c.season);
        // A frame packs 68 provinces into 17 bytes, two bits each. These four provinces reach both
        // its first byte, with 0 and 3, and its last, with 66 and 67.
        const Bytes frame = history::FrameOf({{0, 2}, {3, 1}, {66, 3}, {67, 2}});
        for (int i = 0; i < c.frames; ++i) history::Append(file, frame);
        ChronicleReplay replay(view);
        replay.Open(file);
        const auto steps = RunAll(replay);
        // One step for each frame and none for the header: the call that finds the end of the file
        // answers false and is not recorded.
        ASSERT_EQ(steps.size(), c.labels.size());
        for (size_t i = 0; i < steps.size(); ++i)
            EXPECT_EQ(steps[i], std::vector<std::string>{FrameCall(c.labels[i].first, c.labels[i].second, frame)});
        EXPECT_EQ(replay.replayYear, c.lastYear);
        EXPECT_EQ(replay.replaySeason, c.lastSeason);
    }
}

TEST_F(ChronicleReplayTest, ARecordTellsItsBattleStageByStage) {
    // The blanks around the names show that they are trimmed before they are drawn.
    history::Record r;
    r.attacker.fallen = {" Aaa ", "Bbb", "Ccc  "};
    r.fell = true;
    Bytes file = history::Header(1570, 0);
    history::Append(file, history::FrameOf({{kCastleProvince, 1}}));
    history::Append(file, history::RecordBytes(r));
    ChronicleReplay replay(view);
    replay.Open(file);
    // The first step shows the season's frame. Its calls are dropped, so index 0 below is the
    // record's headline.
    ASSERT_TRUE(replay.ReplayChronicle());
    view.Take();

    std::vector<std::vector<std::string>> record;
    while (replay.ReplayChronicle()) record.push_back(view.Take());
    const std::string headline = u8"元亀 元 年（１５７０）春   Castleの戦い  寄せ手Attack勝利"_sj;
    const std::string attacker = u8"Attack    総兵数  1200人"_sj;
    const std::string defender = u8"Defend    総兵数   800人"_sj;
    // The stages take 6, 10, 7 and 7 steps, which makes 30. The attacker's takes 7 and one more
    // for each fallen man, here 7 + 3 = 10, so the defender starts at 6 + 10 = 16 and the castle
    // at 23. Steps without an entry draw nothing but the blinking map.
    std::vector<std::vector<std::string>> expected(30);
    expected[0] = {"fill 320", TextCall(16, 320, headline)};
    expected[6] = {"fill 336", TextCall(16, 352, attacker)};
    expected[7] = {TextCall(0, 368, "Aaa")};
    expected[8] = {TextCall(128, 368, "Bbb")};
    expected[9] = {TextCall(256, 368, "Ccc")};
    expected[10] = {TextCall(384, 368, kFallenMark)};
    expected[16] = {"fill 336", TextCall(16, 352, defender)};
    expected[23] = {"fill 352", TextCall(16, 352, u8"Castle城 落城"_sj)};
    expected[29] = {"fill 320"};
    ASSERT_EQ(record.size(), expected.size());
    for (size_t i = 0; i < record.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Lines(record[i]), expected[i]);
        // The province blinks: its own colour, then marked, step after step.
        const Bytes own = history::FrameOf({{kCastleProvince, 1}});
        const Bytes marked = history::FrameOf({{kCastleProvince, 3}});
        ASSERT_EQ(Frames(record[i]), 1);
        // Even steps draw the province's own colour and odd ones the mark. The date stays that of
        // the frame before the record, as a record does not move the season on.
        EXPECT_EQ(record[i][0], FrameCall(1570, 0, i % 2 == 0 ? own : marked));
    }
    // Four provinces share a byte, the first in the highest bits. Province 2 is in bits 3 and 2,
    // so its colour 1 gives 1 << 2 = 0x04; a mark left behind would give 0x0C.
    EXPECT_EQ(replay.territory[0], 0x04) << "the blink leaves the territory as it was";
}

TEST_F(ChronicleReplayTest, FallenNamesAndTheCastleLineByTheRecord) {
    struct Case {
        const char* what;
        int fallen;
        bool fell;
        int castle;
        std::vector<std::string> texts;  // every text of the record after the headline
        int frames;                      // map frames drawn while it was shown
    };
    std::vector<std::string> twelve;
    for (int i = 1; i <= 12; ++i) twelve.push_back("F" + std::to_string(i));
    std::vector<std::string> all = {TextCall(16, 352, u8"Attack    総兵数  1200人"_sj)};
    const int xs[5] = {0, 128, 256, 384, 512};
    // Five names to a row, 16 lines apart. The eighth name, `i` = 7, is at x 256, y 384. The mark
    // takes the place after the twelfth name: 12 % 5 = 2 gives x 256, and 12 / 5 = 2 gives y 400.
    for (int i = 0; i < 12; ++i) all.push_back(TextCall(xs[i % 5], 368 + (i / 5) * 16, twelve[i]));
    all.push_back(TextCall(256, 400, kFallenMark));  // 11, 12 and the mark lie at y 400, off the canvas
    all.push_back(TextCall(16, 352, u8"Defend    総兵数   800人"_sj));
    // The frames count the record's steps, as the map is drawn once in each. With nobody fallen
    // and the castle held they are 6 + 7 + 7 and one closing step, 21. Twelve fallen lengthen the
    // attacker's stage to 7 + 12 = 19. Castle 500 has no province to blink, yet the texts are the
    // same.
    const Case cases[] = {
        {"nobody fell and the castle held", 0, false, 13,
         {TextCall(16, 352, u8"Attack    総兵数  1200人"_sj), TextCall(16, 352, u8"Defend    総兵数   800人"_sj)}, 21},
        {"twelve fell, the castle too", 12, true, 13,
         [&] {
             auto t = all;
             t.push_back(TextCall(16, 352, u8"Castle城 落城"_sj));
             return t;
         }(),
         6 + 19 + 7 + 7},
        {"a castle outside every province: no blink", 0, false, 500,
         {TextCall(16, 352, u8"Attack    総兵数  1200人"_sj), TextCall(16, 352, u8"Defend    総兵数   800人"_sj)}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        history::Record r;
        r.attacker.fallen.assign(twelve.begin(), twelve.begin() + c.fallen);
        r.fell = c.fell;
        r.castle = c.castle;
        Bytes file = history::Header(1570, 0);
        history::Append(file, history::RecordBytes(r));
        ChronicleReplay replay(view);
        replay.Open(file);
        std::vector<std::string> texts;
        int frames = 0;
        // The file has no season frame, so the frames counted here belong to the record alone.
        for (const auto& step : RunAll(replay)) {
            frames += Frames(step);
            for (const std::string& line : Lines(step))
                if (line.rfind("text ", 0) == 0 && line.rfind("text 16,320 ", 0) != 0) texts.push_back(line);
        }
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(frames, c.frames);
    }
}

TEST_F(ChronicleReplayTest, AClickBetweenStepsMovesTheRecordOnToItsNextStage) {
    struct Case {
        const char* what;
        // With one man fallen the attacker's stage has 8 steps, so the stages begin at steps 0, 6,
        // 14 and 21. After 2, 8, 18 and 25 steps the replay is inside the first, second, third and
        // fourth of them.
        int clickAfter;  // steps of the record shown before the click
        std::vector<std::string> next;
    } cases[] = {
        {"during the headline: the attacker's line", 2, {"fill 336", TextCall(16, 352, u8"Attack    総兵数  1200人"_sj)}},
        {"during the attacker: the defender's line", 8, {"fill 336", TextCall(16, 352, u8"Defend    総兵数   800人"_sj)}},
        {"during the defender: the castle's line", 18, {"fill 352", TextCall(16, 352, u8"Castle城 落城"_sj)}},
        {"during the castle's line: its lines go", 25, {"fill 320"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        history::Record r;
        r.attacker.fallen = {"Aaa"};
        r.fell = true;
        Bytes file = history::Header(1570, 0);
        history::Append(file, history::RecordBytes(r));
        history::Append(file, history::FrameOf({}));
        ChronicleReplay replay(view);
        replay.Open(file);
        for (int i = 0; i < c.clickAfter; ++i) ASSERT_TRUE(replay.ReplayChronicle());
        view.Take();
        // The click draws nothing that is checked here; its effect shows in the next step, which
        // must open the next stage at once.
        replay.Click();
        ASSERT_TRUE(replay.ReplayChronicle());
        EXPECT_EQ(Lines(view.Take()), c.next);
        // Just the last case expects a single call, the one that clears the lines. The record must
        // then be closed, and the step after it shows the frame that follows in the file.
        if (c.next.size() == 1) {
            EXPECT_EQ(replay.recordStage, 0);
            ASSERT_TRUE(replay.ReplayChronicle());
            EXPECT_EQ(view.Take(), std::vector<std::string>{FrameCall(1570, 0, history::FrameOf({}))});
        }
    }
}

TEST_F(ChronicleReplayTest, DamagedFilesShowWhatIsReadableAndEnd) {
    const Bytes frame = history::FrameOf({{5, 2}});
    const Bytes head = history::Header(1570, 1);
    // Puts the items behind a sound header of 1570, season 1, so a first frame is shown with just
    // that date.
    const auto with = [&](std::initializer_list<Bytes> items) {
        Bytes f = head;
        for (const Bytes& b : items) history::Append(f, b);
        return f;
    };
    // A sound record with one thing changed, so that a case fails for that reason and no other.
    const auto record = [](auto change) {
        history::Record r;
        change(r);
        return history::RecordBytes(r);
    };
    const auto cut = [](Bytes b, size_t n) {
        b.resize(n);
        return b;
    };
    // Each name fills its field of 12, 20 or 10 bytes to the last one, so there is no NUL to stop
    // at. The record is still valid and must be shown.
    Bytes noNul = record([](history::Record& r) {
        r.attacker.name = "AAAAAAAAAAAA";
        r.defender.name = "DDDDDDDDDDDD";
        r.attacker.fallen = {std::string(20, 'N')};
        r.castleName = "CCCCCCCCCC";
        r.fell = true;
    });
    // `steps` tells how a bad item is treated. A length of 0 or 539 ends the replay at once, so
    // one frame gives 1 step. A record with a bad era or season is passed over, which takes a step
    // of its own, so with the frame after it there are 2. A refused header leaves the date at the
    // world's 1590, season 2.
    struct Case {
        const char* what;
        Bytes file;
        int frames;   // drawn outside records
        int records;  // headlines shown
        int steps;    // steps that answered true
        int lastYear, lastSeason;
    } cases[] = {
        {"cut in the header", cut(head, 2), 0, 0, 0, 1590, 2},
        {"a header naming no season", history::Header(1570, 4), 0, 0, 0, 1590, 2},
        {"a frame cut", with({frame, cut(frame, 10)}), 1, 0, 1, 1570, 1},
        {"a record cut", with({frame, cut(record([](auto&) {}), 300)}), 1, 0, 1, 1570, 1},
        {"length 0", with({frame, record([](auto& r) { r.length = 0; }), frame}), 1, 0, 1, 1570, 1},
        {"length 539", with({frame, record([](auto& r) { r.length = 539; }), frame}), 1, 0, 1, 1570, 1},
        {"length 600: passed over", with({frame, record([](auto& r) {
                                                          // The record is made 600 bytes long as well, so the
                                                          // next frame begins exactly where the stated length
                                                          // ends. It is shown after the step that passes over
                                                          // the record, which makes 3 steps.
                                                          r.length = 600;
                                                          r.bytes = 600;
                                                      }), frame}), 2, 0, 3, 1570, 2},
        {"length past the end", with({frame, record([](auto& r) { r.length = 60000; }), frame}), 1, 0, 2, 1570, 1},
        {"200 fallen", with({record([](auto& r) { r.attacker.count = 200; }), frame}), 1, 0, 2, 1570, 1},
        {"era 16", with({record([](auto& r) { r.era = 16; }), frame}), 1, 0, 2, 1570, 1},
        {"season 4", with({record([](auto& r) { r.season = 4; }), frame}), 1, 0, 2, 1570, 1},
        {"era year 100", with({record([](auto& r) { r.eraYear = 100; }), frame}), 1, 0, 2, 1570, 1},
        {"names without NUL", with({noNul, frame}), 1, 1, 1 + 6 + 8 + 7 + 7, 1570, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChronicleReplay replay(view);
        replay.Open(c.file);
        int frames = 0, records = 0;
        const auto steps = RunAll(replay);
        for (size_t i = 0; i < steps.size(); ++i) {
            const auto& step = steps[i];
            // The map drawn while a record blinks is left out, so `frames` counts seasons. The
            // headline's fixed place counts the records.
            if (!inRecord[i]) frames += Frames(step);
            for (const std::string& line : step) records += line.rfind("text 16,320 ", 0) == 0;
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(records, c.records);
        EXPECT_EQ(static_cast<int>(steps.size()), c.steps);
        EXPECT_EQ(replay.replayYear, c.lastYear);
        EXPECT_EQ(replay.replaySeason, c.lastSeason);
        EXPECT_FALSE(replay.ReplayChronicle()) << "an ended replay stays ended";
    }
}

TEST_F(ChronicleReplayTest, NamesWithoutNulStopAtTheirFields) {
    // The defender keeps his usual name, so his line shows that the attacker's full fields did not
    // run on into it.
    history::Record r;
    r.attacker.name = "AAAAAAAAAAAA";
    r.attacker.fallen = {std::string(20, 'N')};
    r.castleName = "CCCCCCCCCC";
    r.fell = true;
    Bytes file = history::Header(1570, 0);
    history::Append(file, history::RecordBytes(r));
    ChronicleReplay replay(view);
    replay.Open(file);
    std::vector<std::string> texts;
    for (const auto& step : RunAll(replay))
        for (const std::string& line : Lines(step))
            if (line.rfind("text ", 0) == 0) texts.push_back(line.substr(line.find(' ', 5) + 1));
    // The headline, the attacker, his fallen man, the mark, the defender and the castle, in this
    // order; the indices below rely on it.
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_NE(texts[0].find(u8"寄せ手AAAAAAAAAAAA勝利"_sj), std::string::npos);
    EXPECT_NE(texts[0].find(u8"CCCCCCCCCCの戦い"_sj), std::string::npos);
    // A name of 12 characters leaves no blank before the next word, so a single byte read past the
    // field would show in this line.
    EXPECT_EQ(texts[1], std::string(u8"AAAAAAAAAAAA総兵数  1200人"_sj));
    EXPECT_EQ(texts[2], std::string(20, 'N'));
    EXPECT_EQ(texts[5], std::string(u8"CCCCCCCCCC城 落城"_sj));
}

}  // namespace
