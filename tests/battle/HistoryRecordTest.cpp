// The battle's history record: its byte image, when it is kept, the fallen it lists and its
// append to the history file.
#include <gtest/gtest.h>

#include <cstring>

#include "battle/BattleEngine.h"
#include "core/HistoryRecord.h"
#include "core/World.h"
#include "platform/File.h"
#include "platform/MessageBox.h"
#include "platform/headless/Headless.h"
#include "tests/support/BattleSupport.h"
#include "tests/support/FixtureFiles.h"
#include "tests/support/FixtureWorld.h"

namespace {

using namespace battletest;

// Fills a record with distinct values, encodes it and reads each one back at a fixed offset of the
// 540-byte image, then decodes the image and encodes it again. The two sides have the same layout:
// a 12-byte name, 2 bytes of soldiers, a count byte and twelve names of 20 bytes, 255 bytes in
// all. The attacker therefore runs from 16 to 270 and the defender from 271 to 525. Moving a field
// would make existing history files unreadable.
TEST(HistoryRecordBytes, EveryFieldAtItsOffset) {
    HistoryRecord r{};
    SetHistoryTag(r, true);
    r.length = 540;
    r.year = 1573;
    r.era = 4;
    r.eraYear = 12;
    r.season = 3;
    r.fieldWon = 1;
    std::strcpy(r.attacker.name, "ATTACKERS");
    r.attacker.soldiers = 0x1234;
    r.attacker.fallenCount = 2;
    std::strcpy(r.attacker.fallen[0], "FALLEN-ONE");
    std::strcpy(r.attacker.fallen[11], "LAST");
    std::strcpy(r.defender.name, "DEFENDERS");
    // A value with the top bit set shows that the count is stored unsigned in its full 16 bits.
    r.defender.soldiers = 0xBEEF;
    r.defender.fallenCount = 12;
    std::strcpy(r.defender.fallen[0], "FIRST");
    r.castle = 0x01AE;
    std::strcpy(r.castleName, "CASTLE");
    r.level = 17;
    r.fell = 1;
    const HistoryBytes b = EncodeHistoryRecord(r);
    // Eight bytes are compared so that the zero after the seven letters is checked too.
    EXPECT_EQ(std::memcmp(&b[0], "HISTORY", 8), 0);
    // Two-byte values are stored low byte first, whatever the machine's own order.
    auto u16 = [&](size_t at) { return b[at] | (b[at + 1] << 8); };
    EXPECT_EQ(u16(8), 540);
    EXPECT_EQ(u16(10), 1573);
    EXPECT_EQ(b[12], 4);
    EXPECT_EQ(b[13], 12);
    EXPECT_EQ(b[14], 3);
    EXPECT_EQ(b[15], 1);
    EXPECT_STREQ(reinterpret_cast<const char*>(&b[16]), "ATTACKERS");
    EXPECT_EQ(u16(28), 0x1234);
    EXPECT_EQ(b[30], 2);
    EXPECT_STREQ(reinterpret_cast<const char*>(&b[31]), "FALLEN-ONE");
    // The last of the twelve names starts at 31 + 11 * 20 = 251 and fills up to 270, directly
    // before the defender.
    EXPECT_STREQ(reinterpret_cast<const char*>(&b[31 + 11 * 20]), "LAST");
    EXPECT_STREQ(reinterpret_cast<const char*>(&b[271]), "DEFENDERS");
    EXPECT_EQ(u16(283), 0xBEEF);
    EXPECT_EQ(b[285], 12);
    EXPECT_STREQ(reinterpret_cast<const char*>(&b[286]), "FIRST");
    // The castle follows the defender's last name: 286 + 12 * 20 = 526.
    EXPECT_EQ(u16(526), 0x01AE);
    EXPECT_STREQ(reinterpret_cast<const char*>(&b[528]), "CASTLE");
    EXPECT_EQ(b[538], 17);
    EXPECT_EQ(b[539], 1);
    const HistoryRecord back = DecodeHistoryRecord(b.data());
    // Comparing images instead of fields also catches a field that the decoder forgets.
    EXPECT_EQ(EncodeHistoryRecord(back), b);
    EXPECT_TRUE(back.IsKept());
    // A record that is not kept carries seven spaces and a zero instead of the word, and IsKept
    // follows the tag.
    SetHistoryTag(r, false);
    EXPECT_EQ(std::memcmp(EncodeHistoryRecord(r).data(), "       \0", 8), 0);
    EXPECT_FALSE(r.IsKept());
}

// House 1 (the player, head 100) attacks castle 12 of house 2 (head 200) from castle 6.
class HistoryTest : public ::testing::Test {
protected:
    // Both heads get status 0 so that no family general takes part unless a test asks for one;
    // otherwise each battle would be kept for that reason alone.
    void SetUp() override {
        TwoHouses();
        fixture::WriteSenzyutu();
        headless::AnswerMessageBox("", IDOK);
        world.game.year = 1570;
        world.game.playerDaimyo = 1;
        world.busyo[100].status = 0;
        world.busyo[200].status = 0;
        world.busyo[100].soldiers = 50;
        world.busyo[200].soldiers = 50;
        world.siro[12].level = 3;
    }
    // The fault hook belongs to the platform layer, not to this object, so it would carry over
    // into the next test if it were not taken out.
    void TearDown() override { platform::SetFileFault(nullptr); }
    // Runs the codes 0x00 and 0x02: the sides, the province view, the units and the record.
    Battle& Begin() {
        March(6, 12, 3);
        battle = std::make_unique<Battle>(12);
        battle->engine.StepKassen();
        battle->engine.StepKassen();
        return *battle;
    }
    TempFolder temp;
    std::unique_ptr<Battle> battle;
};

// In the great battle 600 of the house's 2600 soldiers march, about 23 percent, so that case is
// kept for its size alone. The whole-army case sends 50 of 60, about 83 percent, with sides far
// too small for the size rule.
TEST_F(HistoryTest, ABattleIsKeptWhenItIsLargeDecisiveOrFamily) {
    struct Case {
        const char* name;
        int attackerSoldiers, otherCorpsSoldiers, defenderSoldiers, family;
        bool kept;
    } cases[] = {
        // 50 of the player's 200: not decisive, not large.
        {"a skirmish", 50, 150, 50, -1, false},
        // (b): 50 of 60 is more than 80 percent of the house's soldiers.
        {"the house's whole army", 50, 10, 50, -1, true},
        // (a): both sides at least 6 x the soldier cap of 100.
        {"a great battle", 600, 2000, 600, -1, true},
        {"one side short of a great battle", 600, 2000, 599, -1, false},
        // (c): a family general takes part.
        {"a family general", 50, 150, 50, 200, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        world.busyo[100].soldiers = static_cast<uint16_t>(c.attackerSoldiers);
        world.busyo[200].soldiers = static_cast<uint16_t>(c.defenderSoldiers);
        // Corps 65 stays at home in castle 7. Its soldiers count towards the house's total but not
        // towards the battle, which lets each case set the share that marches.
        fixture::PlaceCorps(65, 7, {101});
        world.siro[7].owner = 1;
        fixture::ListCorps(1, 65);
        world.busyo[101].soldiers = static_cast<uint16_t>(c.otherCorpsSoldiers);
        // The share has to be worked out from the generals' own soldiers: measured against this 0,
        // even the skirmish would look like the whole army.
        world.daimyo[1].soldiers = 0;  // the palette never showed it
        // The family case marks general 200, the defender's head, so a family general on the side
        // facing the player is enough.
        if (c.family >= 0) world.busyo[c.family].status = 1;
        Begin();
        const HistoryRecord& r = historyRecord;
        EXPECT_EQ(r.IsKept(), c.kept);
        EXPECT_EQ(r.length, 540);
        EXPECT_EQ(r.year, 1570);
        EXPECT_EQ(r.season, 2);
        EXPECT_EQ(r.attacker.soldiers, c.attackerSoldiers);
        EXPECT_EQ(r.defender.soldiers, c.defenderSoldiers);
        EXPECT_EQ(r.castle, 12);
        EXPECT_STREQ(r.castleName, "S012");
        EXPECT_EQ(r.level, 3);
        EXPECT_EQ(r.attacker.fallenCount, 0);
    }
}

TEST_F(HistoryTest, ABattleWithoutAHumanSideTouchesOnlyTagAndLength) {
    world.game.playerDaimyo = kNone8;
    historyRecord = HistoryRecord{};
    historyRecord.year = 1234;
    // The record starts out tagged as kept, so the test can see the tag being cleared while the
    // old year stays.
    SetHistoryTag(historyRecord, true);
    Begin();
    EXPECT_FALSE(historyRecord.IsKept());
    EXPECT_EQ(historyRecord.length, 540);
    EXPECT_EQ(historyRecord.year, 1234);
}

TEST_F(HistoryTest, AStartedRecordHoldsNothingOfTheLast) {
    // Filling the record with a non-zero byte makes anything left from an earlier battle visible
    // in the image.
    std::memset(&historyRecord, 'x', sizeof historyRecord);
    Begin();
    const HistoryBytes b = EncodeHistoryRecord(historyRecord);
    const size_t name = history::kAttacker + std::strlen(historyRecord.attacker.name);
    // Checks the rest of the 12-byte name field, so a short name must be padded with zeros.
    for (size_t i = name; i < history::kAttacker + 12; ++i) EXPECT_EQ(b[i], 0) << i;
    // The 15 skipped bytes are the name, the soldiers and the count, which have real values; the
    // twelve fallen names after them must be blank.
    for (size_t i = history::kAttacker + 15; i < history::kDefender; ++i) EXPECT_EQ(b[i], 0) << i;
}

// With 11 names already listed, general 200 takes the last index, 11. General 201 would need index
// 12, past the array, so he is dropped and the count stays at 12.
TEST_F(HistoryTest, TheThirteenthFallenIsNotListed) {
    Battle& b = Begin();
    historyRecord.defender.fallenCount = 11;
    KassenState& k = b.engine.State();
    k.units[k.defender][0].state = 2;
    fixture::PlaceCorps(71, 40, {201});
    k.units[k.defender][1].general = 201;
    k.units[k.defender][1].state = 2;
    b.engine.RecordFallenBusyo();
    EXPECT_EQ(historyRecord.defender.fallenCount, 12);
    // The entry takes the first 12 bytes of the general's record, and the zero after them ends the
    // string even if those bytes are full.
    EXPECT_EQ(std::memcmp(historyRecord.defender.fallen[11], &world.busyo[200], 12), 0);
    EXPECT_EQ(historyRecord.defender.fallen[11][12], '\0');
}

TEST_F(HistoryTest, KeptRecordsGoToTheHistoryFileAndAFailedWriteOnlyWarns) {
    const char header[3] = {1, 2, 3};
    fixture::WriteBytes("KANIME.BIN", header, sizeof header);
    world.busyo[200].status = 1;  // kept
    Battle& b = Begin();
    b.Run();
    ASSERT_TRUE(b.engine.Closed());
    std::vector<char> file = fixture::ReadBytes("KANIME.BIN");
    // The three bytes written beforehand must still be in front, which shows that the record is
    // appended and does not replace the file.
    ASSERT_EQ(file.size(), 3 + kHistoryRecordSize);
    EXPECT_EQ(std::memcmp(file.data() + 3, "HISTORY", 8), 0);

    SetUp();
    fixture::WriteBytes("KANIME.BIN", header, sizeof header);
    // SetUp has put the status back to 0, so it is set again; without it the battle would not be
    // kept and no write would be tried.
    world.busyo[200].status = 1;
    // The fault hits writes to this one file, so the battle's other file access goes on as usual.
    platform::SetFileFault([](platform::FileOp op, const std::string& path) {
        return op == platform::FileOp::Write && path.find("KANIME.BIN") != std::string::npos;
    });
    Battle& again = Begin();
    // Losing the record must not stop the battle: it still closes, a message is shown and the file
    // keeps its 3 bytes.
    again.Run();
    EXPECT_TRUE(again.engine.Closed());
    EXPECT_FALSE(headless::MessageBoxLog().empty());
    platform::SetFileFault(nullptr);
    EXPECT_EQ(fixture::ReadBytes("KANIME.BIN").size(), 3u);
}

}  // namespace
