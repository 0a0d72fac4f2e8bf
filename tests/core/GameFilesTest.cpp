/*
 * Exercises saving, loading and checking of the game's folders, with slots in D0 to D4 and
 * scenarios in DA to DC, numbered 0 to 4 and 5 to 7. The fixture builds a small two-house world;
 * tests write it to a folder, change or clear the live world, load, and compare tables, random
 * state and history file. Much of the code guards one rule: a failed load or save leaves what was
 * there before untouched. The world, the game hooks, the file fault hook and the message-box log
 * are global, so the order of setting, writing and resetting them matters in each test.
 */
#include "core/GameFiles.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/DataCheck.h"
#include "core/DataFile.h"
#include "core/GameHooks.h"
#include "core/NameFormat.h"
#include "core/R5Command.h"
#include "core/RuleHelpers.h"
#include "core/Random.h"
#include "core/Texts.h"
#include "core/World.h"
#include "core/WorldSnapshot.h"
#include "platform/File.h"
#include "platform/MessageBox.h"
#include "platform/headless/Headless.h"
#include "tests/support/FixtureFiles.h"
#include "tests/support/FixtureWorld.h"
#include "tests/support/TempFolder.h"

namespace {

using platform::FileOp;

// Fields not given here stay zero, so family, rank and koku are blank unless a test fills them.
// The values are not checked, which lets tests build headers with season 4 or phase 7.
SlotHeader Header(int year, int season, int phase) {
    SlotHeader h{};
    h.year = static_cast<int16_t>(year);
    h.season = static_cast<uint8_t>(season);
    h.phase = static_cast<uint8_t>(phase);
    return h;
}

// Houses 4 (head 10, corps 70 in castle 30, province 5) and 5 (head 11, corps 71 in castle 31
// and corps 72 with generals 12 and 13 in castle 32); empty slots and SENZYUTU.BIN on disk.
class GameFiles : public ::testing::Test {
protected:
    // The map comes before the houses placed on it, and castle 32 gets its owner before corps 72
    // is placed there and listed under house 5. The result has to be consistent, since tests
    // expect RunDataCheck to find nothing wrong after loading it.
    void SetUp() override {
        fixture::ResetAll();
        fixture::BuildEmptyMap();
        fixture::SetGeneral(10, "Oda", "Nobuna");
        fixture::MakeHouse(4, 10, 30, 70);
        fixture::SetGeneral(11, "Takeda", "Shingn");
        fixture::MakeHouse(5, 11, 31, 71);
        world.siro[32].owner = 5;
        fixture::PlaceCorps(72, 32, {12, 13});
        fixture::ListCorps(5, 72);
        world.daimyo[4].rank = 3;
        world.daimyo[4].koku = 1234;
        world.game.seed = 4242;
        fixture::WriteEmptySlots();
        fixture::WriteSenzyutu();
        command.Step();
    }

    TempFolder folder;
    MainCommand command;
};

TEST_F(GameFiles, SaveAndLoadGiveTheSameTablesPhaseMinusOneAndRandomSequence) {
    GameBlock& g = world.game;
    g.playerDaimyo = 4;
    g.year = 1562;
    g.season = 1;
    g.phase = 3;
    // Varying patterns make a shifted or swapped record show up in the table comparison. The
    // castle values stay within 16 bits: castle 430 gets 430 * 151 = 64930.
    for (int b = 0; b < kBusyoCount; ++b) world.busyo[b].age = static_cast<uint8_t>(b % 97);
    for (int c = 0; c < kSiroCount; ++c) world.siro[c].aiValue = static_cast<uint16_t>(c * 151);
    world.daimyo[5].money = 999999;
    const unsigned char history[] = {0x1A, 0x06, 2, 1, 2, 3};
    fixture::WriteBytes("KANIME.BIN", history, sizeof history);
    const std::vector<uint8_t> tables = TableBytes();

    // Saving draws a new seed and restarts the generator from it. The six numbers drawn right
    // after the save are therefore the ones that must come again after the load.
    world.random.Reseed(99);
    SaveGameSlot(&command, 2);
    EXPECT_TRUE(fixture::MessageBoxTexts().empty());
    const uint16_t seed = g.seed;
    std::vector<int> after;
    for (int i = 0; i < 6; ++i) after.push_back(Random(1000));

    SlotHeader header;
    std::memcpy(&header, fixture::ReadBytes("D2/SYSTEM.BIN").data(), sizeof header);
    EXPECT_EQ(header.year, 1562);
    EXPECT_EQ(header.season, 1);
    EXPECT_EQ(header.phase, 3);  // the true phase
    EXPECT_STREQ(header.family, "Oda   ");
    EXPECT_EQ(header.rank, 3);
    // The header holds koku in tens: 1234 from the fixture becomes 123, with the last digit
    // dropped.
    EXPECT_EQ(header.koku, 123);
    const std::vector<char> sysdat = fixture::ReadBytes("D2/SYSDAT.BIN");
    ASSERT_EQ(sysdat.size(), sizeof(SysDatRecord));
    // The two files differ on purpose: SYSTEM.BIN has phase 3 for the slot line, SYSDAT.BIN has 2,
    // and the load below leaves the game at phase 2.
    EXPECT_EQ(sysdat[offsetof(SysDatRecord, phase)], 2);  // the phase minus one
    EXPECT_EQ(fixture::ReadBytes("D2/KANIME.BIN"), std::vector<char>(history, history + sizeof history));
    // The save is built in D2.TMP, which must be gone once the slot is in place.
    EXPECT_FALSE(fixture::Exists("D2.TMP"));

    // The live tables and history are wiped first, so that what is found after the load can come
    // from the slot alone.
    world.Reset();
    fixture::WriteBytes("KANIME.BIN", "x", 1);
    LoadGameFolder(&command, 2);
    EXPECT_EQ(TableBytes(), tables);
    EXPECT_EQ(g.phase, 2);
    EXPECT_EQ(g.seed, seed);
    EXPECT_EQ(g.year, 1562);
    EXPECT_EQ(g.resumed, 0);
    EXPECT_EQ(g.currentDaimyo, 4);
    // Neither value is set by the test: house 4's head sits in castle 30, which lies in province
    // 5, and the load works out both from the player's house.
    EXPECT_EQ(g.currentKuni, 5);
    EXPECT_EQ(world.senzyutu.unused[0], 5);  // the province map's record, read again
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Random(1000), after[i]) << i;
    EXPECT_EQ(fixture::ReadBytes("KANIME.BIN"), std::vector<char>(history, history + sizeof history));
    EXPECT_TRUE(fixture::MessageBoxTexts().empty());
}

TEST_F(GameFiles, SavingTwiceDrawsTwoSeeds) {
    world.game.playerDaimyo = 4;
    world.game.phase = 2;
    fixture::WriteBytes("KANIME.BIN", "abc", 3);
    SaveGameSlot(&command, 0);
    const uint16_t first = world.game.seed;
    SaveGameSlot(&command, 1);
    EXPECT_NE(world.game.seed, first);
    SaveGameSlot(&command, kNoSlot);  // nothing
    // Number 5 is the first scenario folder, DA. Had the save accepted it, the folder would now
    // exist.
    SaveGameSlot(&command, 5);        // not a slot: nothing
    EXPECT_FALSE(fixture::Exists("DA"));
}

TEST_F(GameFiles, ScenarioLoadWritesTheHistoryHeaderOfTheNextSeason) {
    struct Case {
        int year, season, headerYear, headerSeason;
    } cases[] = {{1560, 0, 1560, 1}, {1560, 2, 1560, 3}, {1560, 3, 1561, 0}};
    // The header names the season after the loaded one, so season 3 wraps to 0 and carries into
    // the year: 1560, 3 becomes 1561, 0.
    int stops = 0, frames = 0;
    gameHooks.stopMusic = [&stops] { ++stops; };
    gameHooks.drawPlayerFrame = [&frames] { ++frames; };
    // With a house already chosen, the load must not ask for one. The throwing hooks turn any such
    // question into a test failure.
    gameHooks.pickPlayerDaimyo = []() -> int { throw std::logic_error("asked for a house"); };
    gameHooks.chooseLevel = []() -> int { throw std::logic_error("asked for a level"); };
    for (const auto& c : cases) {
        world.game.year = static_cast<int16_t>(c.year);
        world.game.season = static_cast<uint8_t>(c.season);
        world.game.playerDaimyo = 4;
        world.game.turnOrder[0] = 9;
        world.game.seed = 777;
        fixture::WriteGameFolder("DB", 6, Header(c.year, c.season, 6));
        // Clearing the block after writing the folder shows that house 4, turn order 9 and seed
        // 777 are read back and not left over.
        world.game = GameBlock{};
        LoadGameFolder(&command, 6);
        const std::vector<char> kanime = fixture::ReadBytes("KANIME.BIN");
        ASSERT_EQ(kanime.size(), 3u);
        KanimeHeader h;
        std::memcpy(&h, kanime.data(), sizeof h);
        EXPECT_EQ(h.year, c.headerYear);
        EXPECT_EQ(h.season, c.headerSeason);
        // A chosen house: nothing asked, orders and seed as stored.
        EXPECT_EQ(world.game.playerDaimyo, 4);
        EXPECT_EQ(world.game.turnOrder[0], 9);
        EXPECT_EQ(world.game.seed, 777);
        EXPECT_EQ(world.random.state, 777u);
        EXPECT_EQ(world.game.phase, 6);
    }
    EXPECT_EQ(stops, 3);
    EXPECT_EQ(frames, 3);
}

TEST_F(GameFiles, NewGameMovesThePlayersCorpsToTheFront) {
    // No stored house is what makes the load a new game: it then asks for house and level,
    // rebuilds the turn orders and takes a new seed.
    world.game.playerDaimyo = kNone8;
    world.game.seed = 31;
    world.game.season = 3;
    fixture::WriteGameFolder("DA", 6, Header(1560, 3, 6));
    std::vector<int> shuffled;
    int coloured = 0;
    gameHooks.pickPlayerDaimyo = [] { return 5; };
    gameHooks.chooseLevel = [] { return 1; };
    // The new seed is the low 16 bits of the clock: 0x12345678 gives 0x5678.
    headless::SetCalendarTime(0x12345678);
    gameHooks.colourAllKuniPlain = [&coloured] { ++coloured; };
    gameHooks.shuffleDaimyoKuniList = [&shuffled](int h) {
        // The check runs on the first call alone, at the point where the generator must still
        // stand at the stored seed 31. The clock's seed replaces it later, as the state after the
        // load shows.
        if (shuffled.empty()) {
            EXPECT_EQ(world.random.state, 31u);  // draws from the stored seed
        }
        shuffled.push_back(h);
    };
    world.Reset();
    LoadGameFolder(&command, 5);

    const GameBlock& g = world.game;
    EXPECT_EQ(g.playerDaimyo, 5);
    // House 5's corps 71 and 72 become 0 and 1 in their listed order. A corps number is stored in
    // several places, so the house list, the corps record, its generals and the castle must all
    // change together.
    EXPECT_EQ(world.daimyo[5].gundan[0], 0);
    EXPECT_EQ(world.daimyo[5].gundan[1], 1);
    EXPECT_EQ(world.gundan[0].busyo[0], 11);
    EXPECT_EQ(world.gundan[1].busyo[0], 12);
    EXPECT_EQ(world.gundan[1].busyo[1], 13);
    EXPECT_EQ(world.busyo[13].gundan, 1);
    EXPECT_EQ(world.siro[31].gundan[0], 0);
    EXPECT_EQ(world.siro[32].gundan[0], 1);
    EXPECT_EQ(world.gundan[71].busyo[0], -1);  // the old records are free
    EXPECT_EQ(world.gundan[72].busyo[0], -1);
    EXPECT_EQ(RunDataCheck(&command), 0);
    for (int i = 0; i < kDaimyoCount; ++i) EXPECT_EQ(g.turnOrder[i], i);
    // The independent corps are listed in plain order from 320 up to 320 + 255 = 575, the last
    // valid corps number.
    for (int k = 0; k < 256; ++k) EXPECT_EQ(g.indepOrder[k], 320 + k);
    EXPECT_EQ(g.seed, 0x5678);
    EXPECT_EQ(world.random.state, 0x5678u);
    EXPECT_EQ(g.difficulty, 1);
    EXPECT_EQ(coloured, 1);
    EXPECT_EQ(shuffled.size(), 61u);
    EXPECT_EQ(g.currentDaimyo, 5);
    EXPECT_EQ(g.currentKuni, 5);
    EXPECT_EQ(g.pickedKuni, 255);
    EXPECT_EQ(world.senzyutu.unused[0], 5);
    // Province 5 starts at castle 30, so its second icon is castle 31, where the chosen house's
    // head sits.
    EXPECT_EQ(world.senzyutu.icon[1].siro, 31);
    KanimeHeader h;
    std::memcpy(&h, fixture::ReadBytes("KANIME.BIN").data(), sizeof h);
    EXPECT_EQ(h.year, 1561);
    EXPECT_EQ(h.season, 0);
}

TEST_F(GameFiles, NewGameMovesAnyCorpsInTheWayAsAWhole) {
    // House 4's corps stands in record 0, which the player's first corps needs.
    world.siro[30].gundan[0] = 0;
    // Moving the corps by hand means copying the record, freeing the old one by setting its first
    // general to -1, and correcting the general and the house list as well. The data check below
    // confirms that the setup is consistent before it is written.
    world.gundan[0] = world.gundan[70];
    world.gundan[70].busyo[0] = -1;
    world.busyo[10].gundan = 0;
    world.daimyo[4].gundan[0] = 0;
    ASSERT_EQ(RunDataCheck(&command), 0);
    world.game.playerDaimyo = kNone8;
    fixture::WriteGameFolder("DC", 6, Header(1570, 0, 6));
    gameHooks.pickPlayerDaimyo = [] { return 5; };
    LoadGameFolder(&command, 7);
    // The two corps trade places: the player's goes from 71 to 0, and house 4's goes from 0 to the
    // vacated 71. Overwriting record 0 would have lost general 10's corps.
    EXPECT_EQ(world.daimyo[5].gundan[0], 0);
    EXPECT_EQ(world.gundan[0].busyo[0], 11);
    EXPECT_EQ(world.daimyo[4].gundan[0], 71);  // took the number the player's corps left
    EXPECT_EQ(world.gundan[71].busyo[0], 10);
    EXPECT_EQ(world.busyo[10].gundan, 71);
    EXPECT_EQ(world.siro[30].gundan[0], 71);
    EXPECT_EQ(RunDataCheck(&command), 0);
}

TEST_F(GameFiles, ATruncatedFileIsFatalAndLeavesTheTablesAlone) {
    world.game.playerDaimyo = 4;
    fixture::WriteGameFolder("D0", 2, Header(1560, 0, 3));
    std::vector<char> gundan = fixture::ReadBytes("D0/GUNDAN.BIN");
    // One missing byte is enough, since a table file has to have its full size.
    gundan.pop_back();
    fixture::WriteBytes("D0/GUNDAN.BIN", gundan.data(), gundan.size());
    // The live world is made different from the saved one, so a load that copied some tables
    // before meeting the short file would be noticed.
    world.Reset();
    fixture::BuildEmptyMap();
    const std::vector<uint8_t> tables = TableBytes();
    headless::AnswerMessageBox("GUNDAN", IDOK, 1);
    fixture::ExpectFatalFile([&] { LoadGameFolder(&command, 0); }, ".\\D0\\GUNDAN.BIN");
    EXPECT_EQ(fixture::MessageBoxTexts(), std::vector<std::string>{fixture::FileMessage(kMsgReadFailed2, ".\\D0\\GUNDAN.BIN")});
    EXPECT_EQ(TableBytes(), tables);
    EXPECT_TRUE(command.IsState(R5Command::kRunning));
}

TEST_F(GameFiles, ACorruptedIndexMakesItsFileUnreadable) {
    // It is static so that the lambdas can set it without capturing it; the loop reads it after
    // the case has run.
    static int storedPhase;  // the SYSDAT.BIN phase byte the case writes
    struct Case {
        const char* file;
        std::function<void()> corrupt;
    };
    // Many of the values are the first one past a range: 1024 for generals, 576 for corps, 431 for
    // castles, 68 for provinces and 61 for houses. Others break a relation, such as a province
    // whose last castle comes before its first. Each case spoils one record, so the fatal error
    // must name the file holding that record.
    std::vector<Case> cases = {
        {"BUSYO.BIN", [] { world.busyo[5].gundan = 576; }},
        {"BUSYO.BIN", [] { world.busyo[5].homeKuni = 68; }},
        {"BUSYO.BIN", [] { world.busyo[5].joinDaimyo = 61; }},
        {"GUNDAN.BIN", [] { world.gundan[70].siro = 431; }},
        {"GUNDAN.BIN", [] { world.gundan[72].busyo[3] = 1024; }},
        {"GUNDAN.BIN", [] { world.gundan[72].target = -2; }},
        {"DAIMYO.BIN", [] { world.daimyo[4].rank = 6; }},
        {"DAIMYO.BIN", [] { world.daimyo[4].title = 41; }},
        {"DAIMYO.BIN", [] { world.daimyo[4].gundan[9] = 600; }},
        {"DAIMYO.BIN", [] { world.daimyo[4].heir[5] = 2000; }},
        {"DAIMYO.BIN", [] { world.daimyo[4].master = 61; }},
        {"DAIMYO.BIN", [] { world.daimyo[4].master = 255; }},  // a house serving nobody is its own master
        {"DAIMYO.BIN", [] { world.daimyo[4].aiLevel = 3; }},
        {"DAIMYO.BIN", [] { world.daimyo[4].money = -1; }},
        {"DAIMYO.BIN", [] { world.daimyo[4].money = 1000000; }},
        {"DAIMYO.BIN", [] { world.daimyo[4].partner[2] = 5, world.daimyo[4].partnerKind[2] = 2; }},
        {"DAIMYO.BIN", [] { world.daimyo[4].aiKuni[1] = 68; }},
        {"KUNI.BIN", [] { world.kuni[67].lastSiro = 431; }},
        {"KUNI.BIN", [] { world.kuni[3].firstSiro = world.kuni[2].firstSiro; }},
        {"KUNI.BIN", [] { world.kuni[3].lastSiro = world.kuni[3].firstSiro - 1; }},
        {"KUNI.BIN", [] { world.kuni[3].neighbour[7] = 68; }},
        {"KUNI.BIN", [] { world.kuni[3].region = 10; }},
        {"KUNI.BIN", [] { world.kuni[3].gunLevel = 13; }},
        {"KUNI.BIN", [] { world.kuni[3].ruler = 61; }},
        {"SIROB.BIN", [] { world.siro[7].owner = 61; }},
        {"SIROB.BIN", [] { world.siro[7].link[4] = 0x8000 | (3 << 9) | 500; }},
        {"SIROB.BIN", [] { world.siro[7].gundan[1] = 576; }},
        {"SIROB.BIN", [] { world.siro[7].attackers[0] = 1000; }},
        {"SIROB.BIN", [] { world.siro[7].relMark = 4; }},
        {"RBNAM.BIN", [] { world.busyoRename[24].busyo = 1024; }},
        {"RSNAM.BIN", [] { world.siroRename[0].siro = 431; }},
        {"SYSDAT.BIN", [] { world.game.season = 4; }},
        {"SYSDAT.BIN", [] { world.game.era = 16; }},
        {"SYSDAT.BIN", [] { world.game.playerDaimyo = 61; }},
        {"SYSDAT.BIN", [] { world.game.turnOrder[60] = 61; }},
        {"SYSDAT.BIN", [] { world.game.indepOrder[10] = 576; }},
        {"SYSDAT.BIN", [] { world.game.eventBusyo[0] = 1024; }},
        {"SYSDAT.BIN", [] { world.game.difficulty = 3; }},
    };
    // The stored phase: the fixture writes it as given, so these go through the phase byte.
    for (int phase : {0, 4, 5, 7, 255}) cases.push_back({"SYSDAT.BIN", [phase] { storedPhase = phase; }});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        storedPhase = 2;
        // Corruption is applied to the live tables and then written out, so each pass has to
        // rebuild them from nothing or it would carry the previous case's damage.
        fixture::ResetAll();
        fixture::BuildEmptyMap();
        fixture::MakeHouse(4, 10, 30, 70);
        fixture::PlaceCorps(72, 32, {12});
        world.game.playerDaimyo = 4;
        c.corrupt();
        fixture::WriteGameFolder("D3", storedPhase, Header(1560, 0, 3));
        // The damage now exists on disk alone. The snapshot taken next is of a clean world, which
        // the refused load must leave byte for byte the same.
        world.Reset();
        const std::vector<uint8_t> tables = TableBytes();
        const std::string name = std::string(".\\D3\\") + c.file;
        headless::AnswerMessageBox(c.file, IDOK, 1);
        fixture::ExpectFatalFile([&] { LoadGameFolder(&command, 3); }, name);
        EXPECT_EQ(fixture::MessageBoxTexts(), std::vector<std::string>{fixture::FileMessage(kMsgReadFailed2, name)});
        EXPECT_EQ(TableBytes(), tables);
    }
}

TEST_F(GameFiles, AFailedWriteLeavesThePreviousSaveWhole) {
    world.game.playerDaimyo = 4;
    world.game.phase = 2;
    fixture::WriteBytes("KANIME.BIN", "abc", 3);
    SaveGameSlot(&command, 1);
    const char* files[] = {"SYSTEM.BIN", "SYSDAT.BIN", "BUSYO.BIN", "GUNDAN.BIN", "DAIMYO.BIN",
                           "KUNI.BIN",   "SIROB.BIN",  "RBNAM.BIN", "RSNAM.BIN",  "KANIME.BIN"};
    // The ten files are kept in memory so that both failed saves can be compared with the first
    // good one.
    std::vector<std::vector<char>> before;
    for (const char* f : files) before.push_back(fixture::ReadBytes(std::string("D1/") + f));

    // Year, money and history all change, so a file of the new save that slipped into the slot
    // would differ from its old copy.
    world.game.year = 1600;
    world.daimyo[4].money = 5;
    fixture::WriteBytes("KANIME.BIN", "abcdef", 6);
    // The fault is aimed at the temporary folder, where the writing happens, yet the box names the
    // file by its final place in D1.
    platform::SetFileFault([](FileOp op, const std::string& p) { return op == FileOp::Write && p == "./D1.TMP/DAIMYO.BIN"; });
    headless::AnswerMessageBox("DAIMYO", IDOK, 1);
    SaveGameSlot(&command, 1);
    platform::SetFileFault(nullptr);
    EXPECT_EQ(fixture::MessageBoxTexts(), std::vector<std::string>{fixture::FileMessage(kMsgWriteFailed1, ".\\D1\\DAIMYO.BIN")});
    for (size_t i = 0; i < std::size(files); ++i) EXPECT_EQ(fixture::ReadBytes(std::string("D1/") + files[i]), before[i]) << files[i];
    EXPECT_FALSE(fixture::Exists("D1.TMP"));
    // The seed was already drawn when the write failed, and the generator runs on from it just as
    // after a good save.
    EXPECT_EQ(world.random.state, world.game.seed);  // play goes on as after a save

    // Without its temporary folder every file warns, and the slot still stays as it was.
    headless::Reset();
    platform::SetFileFault([](FileOp op, const std::string&) { return op == FileOp::MakeFolder; });
    headless::AnswerMessageBox("", IDOK, 10);
    SaveGameSlot(&command, 1);
    platform::SetFileFault(nullptr);
    EXPECT_EQ(fixture::MessageBoxTexts().size(), 10u);
    // The first box names KANIME.BIN, so the history is handled before the tables. The save does
    // not stop at the first failure but goes through all ten files.
    EXPECT_EQ(fixture::MessageBoxTexts()[0], fixture::FileMessage(kMsgCannotOpen, ".\\D1\\KANIME.BIN"));
    for (size_t i = 0; i < std::size(files); ++i) EXPECT_EQ(fixture::ReadBytes(std::string("D1/") + files[i]), before[i]) << files[i];
}

TEST_F(GameFiles, ASaveWithoutAHistoryFileIsFatalAndKeepsTheSlot) {
    world.game.playerDaimyo = 4;
    world.game.phase = 2;
    fixture::WriteBytes("KANIME.BIN", "abc", 3);
    SaveGameSlot(&command, 4);
    const std::vector<char> sysdat = fixture::ReadBytes("D4/SYSDAT.BIN");
    // The running game's history is the source of the slot's copy. Missing, it is fatal; empty, it
    // just warns, as a later test shows.
    ASSERT_EQ(unlink("KANIME.BIN"), 0);
    fixture::ExpectFatalFile([&] { SaveGameSlot(&command, 4); }, ".\\KANIME.BIN");
    EXPECT_EQ(fixture::ReadBytes("D4/SYSDAT.BIN"), sysdat);
    EXPECT_FALSE(fixture::Exists("D4.TMP"));
}

TEST_F(GameFiles, SlotLines) {
    // Formatting works on the header kept in world.slots, so ReadSlotHeader has to run after each
    // change of SYSTEM.BIN for the line to follow it.
    ReadSlotHeader(&command, 0);
    std::string line;
    EXPECT_FALSE(FormatSlotLine(&command, 0, line));
    EXPECT_EQ(line, kSlotLineEmpty);

    SlotHeader h = Header(1562, 1, 3);
    // Seven bytes are the six characters of the padded name and its terminator.
    std::memcpy(h.family, "Oda   ", 7);
    h.rank = 3;
    // The line right-aligns this in five columns, hence the two spaces before 123 in the expected
    // text.
    h.koku = 123;
    fixture::WriteBytes("D1/SYSTEM.BIN", &h, sizeof h);
    ReadSlotHeader(&command, 1);
    ASSERT_TRUE(FormatSlotLine(&command, 1, line));
    const std::string year = "\x94\x4E", manKoku = "\x96\x9C\x90\xCE", ie = "\x89\xC6";  // 年, 万石, 家
    EXPECT_EQ(line, "1562" + year + " " + kSeasonNames[1] + " " + kPhaseNames[3] + "   Oda   " + ie + " " +
                        kRankFields[3] + "  123" + manKoku);

    std::memcpy(h.family, "\xEB\xA2\xEB\xA0\xEB\xA1", 7);  // a four-kanji family, no NUL in the field
    fixture::WriteBytes("D2/SYSTEM.BIN", &h, sizeof h);
    ReadSlotHeader(&command, 2);
    ASSERT_TRUE(FormatSlotLine(&command, 2, line));
    // The line must show the kFamilyIjimino text in place of the bytes stored in the header.
    EXPECT_NE(line.find(std::string(kFamilyIjimino) + ie), std::string::npos);

    fixture::WriteGameFolder("DA", 6, Header(1560, 0, 6));
    ReadSlotHeader(&command, 5);
    ASSERT_TRUE(FormatSlotLine(&command, 5, line));
    const std::string scenarioName = "\x83\x56\x83\x69\x83\x8A\x83\x49\x96\xBC";  // シナリオ名
    EXPECT_EQ(line, "1560" + year + " " + kSeasonNames[0] + "  " + scenarioName + " [      Fixture ]");

    // The title is read when the line is formatted, so the header need not be read again. An empty
    // one still fills its field: 12 columns and a space at each side make the 14 spaces expected.
    fixture::WriteBytes("DA/TITLE.BIN", "", 0);  // an empty title is an empty string
    ASSERT_TRUE(FormatSlotLine(&command, 5, line));
    EXPECT_NE(line.find("[              ]"), std::string::npos);

    const std::string longTitle(200, 'T');  // no NUL anywhere: cut at the scratch text's end
    fixture::WriteBytes("DA/TITLE.BIN", longTitle.data(), longTitle.size());
    ASSERT_TRUE(FormatSlotLine(&command, 5, line));
    // Of the 200 characters 60 - 1 - 18 = 41 remain, and the closing bracket still follows the cut
    // title.
    EXPECT_NE(line.find("[ " + std::string(60 - 1 - 18, 'T') + " ]"), std::string::npos);
}

TEST_F(GameFiles, AnUnusableSlotHeaderIsUnreadable) {
    // Each header has one value out of range and is otherwise sound, so every check is met by
    // itself.
    SlotHeader badSeason = Header(1560, 4, 3), badPhase = Header(1560, 0, 7), badRank = Header(1560, 0, 3);
    badRank.rank = 6;
    for (const SlotHeader& h : {badSeason, badPhase, badRank}) {
        fixture::WriteBytes("D0/SYSTEM.BIN", &h, sizeof h);
        headless::Reset();
        headless::AnswerMessageBox("SYSTEM", IDOK, 1);
        fixture::ExpectFatalFile([&] { ReadSlotHeader(&command, 0); }, ".\\D0\\SYSTEM.BIN");
    }
    // A scenario's header names no phase or rank.
    fixture::WriteBytes("DA/SYSTEM.BIN", &badPhase, sizeof badPhase);
    // The same phase 7 that was fatal in slot 0 is accepted here, since the folder number decides
    // which fields are checked.
    ReadSlotHeader(&command, 5);
    EXPECT_EQ(world.slots[5].year, 1560);
}

TEST_F(GameFiles, TerritoryFramesPackTwoBitsPerProvince) {
    world.game.playerDaimyo = 4;
    for (int c = 0; c <= 5; ++c) world.siro[c].owner = 4;      // province 0: all
    world.siro[6].owner = 4;                                    // province 1: 16 %
    for (int c = 402; c <= 430; ++c) world.siro[c].owner = 4;  // province 67: all
    world.siro[12].owner = 4;
    world.siro[12].level = 30;  // province 2: 33 of 48, 68 %
    fixture::WriteBytes("KANIME.BIN", "\x18\x06\x00", 3);
    AppendKanimeFrame(&command);
    const std::vector<char> bytes = fixture::ReadBytes("KANIME.BIN");
    ASSERT_EQ(bytes.size(), 3u + kTerritoryFrameSize);
    std::vector<unsigned> frame(bytes.begin() + 3, bytes.end());
    // The first byte is 128 + 16 + 4 = 148. Where char is signed it reads as a negative number and
    // widens to a huge unsigned one, so the low eight bits are cut out.
    for (auto& b : frame) b &= 0xFF;
    std::vector<unsigned> expected(kTerritoryFrameSize, 0);
    // Four provinces share a byte, the lowest number in the highest bits. A pair holds 2 for a
    // province held entirely, 1 for a part and 0 for none, so 68 % still counts as 1.
    expected[0] = (2 << 6) | (1 << 4) | (1 << 2);
    expected[1] = 1 << 4;  // province 5 holds the house's castle 30
    // Province 67 falls in byte 67 / 4 = 16 at remainder 3, the lowest pair, so its 2 is not
    // shifted.
    expected[16] = 2;
    EXPECT_EQ(frame, expected);

    ASSERT_EQ(unlink("KANIME.BIN"), 0);
    AppendKanimeFrame(&command);  // no history file: skipped without a word
    EXPECT_FALSE(fixture::Exists("KANIME.BIN"));
    EXPECT_TRUE(fixture::MessageBoxTexts().empty());
}

TEST_F(GameFiles, SenzyutuRecordsAreCheckedBeforeUse) {
    LoadSenzyutu(&command, 67);
    // The fixture writes each province's number into the record's first unused byte, which tells
    // the tests which record is loaded.
    EXPECT_EQ(world.senzyutu.unused[0], 67);
    EXPECT_EQ(world.senzyutu.icon[0].siro, 402);

    struct Case {
        const char* what;
        SenzyutuIcon icon;
    } cases[] = {{"castle out of range", {431, 1, 1}}, {"past the right edge", {7, 42, 0}}, {"past the bottom", {7, 0, 42}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<char> file = fixture::ReadBytes("SENZYUTU.BIN");
        // This replaces the second icon of province 1's record: the records start at province 0
        // and an icon takes 4 bytes. A sound first icon stays in front of it, so the check has to
        // go beyond the first entry.
        std::memcpy(file.data() + 1 * kSenzyutuRecordSize + kSenzyutuIconOffset + 4, &c.icon, 4);
        fixture::WriteBytes("SENZYUTU.BIN", file.data(), file.size());
        headless::Reset();
        headless::AnswerMessageBox("SENZYUTU", IDOK, 1);
        fixture::ExpectFatalFile([&] { LoadSenzyutu(&command, 1); }, ".\\SENZYUTU.BIN");
        EXPECT_EQ(fixture::MessageBoxTexts(), std::vector<std::string>{fixture::FileMessage(kMsgReadFailed4, ".\\SENZYUTU.BIN")});
        // The record is checked before it replaces the buffer, so province 67 from the start of
        // the test is still there.
        EXPECT_EQ(world.senzyutu.unused[0], 67);  // the buffer keeps the last good record
        fixture::WriteSenzyutu();
    }
    // 41 is accepted in both directions, while 42 was refused above.
    SenzyutuIcon edge = {7, 41, 41};  // the last cell that fits the picture
    std::vector<char> file = fixture::ReadBytes("SENZYUTU.BIN");
    std::memcpy(file.data() + kSenzyutuRecordSize + kSenzyutuIconOffset, &edge, 4);
    fixture::WriteBytes("SENZYUTU.BIN", file.data(), file.size());
    LoadSenzyutu(&command, 1);
    EXPECT_EQ(world.senzyutu.icon[0].x8, 41);

    // Removing the file proves that province 255 is answered without opening it, since a missing
    // file would be fatal.
    ASSERT_EQ(unlink("SENZYUTU.BIN"), 0);
    LoadSenzyutu(&command, 255);  // no province: an empty record, nothing read
    for (const SenzyutuIcon& icon : world.senzyutu.icon) EXPECT_EQ(icon.siro, 0xFFFF);
}

TEST_F(GameFiles, ScenarioFoldersMustBePresent) {
    for (const char* f : {"DA", "DB", "DC"}) fixture::WriteGameFolder(f, 6, Header(1560, 0, 6));
    CheckScenarioFiles(&command);
    // One missing header in one folder is enough to stop, and as with other missing files the
    // fatal error comes without a box.
    ASSERT_EQ(unlink("DB/SYSTEM.BIN"), 0);
    fixture::ExpectFatalFile([&] { CheckScenarioFiles(&command); }, ".\\DB\\SYSTEM.BIN");
    EXPECT_TRUE(fixture::MessageBoxTexts().empty());
}

// What a load may write: the tables, the saved and load-set fields of the game block, the
// random state, the province map's record and the running game's history.
struct LoadState {
    std::vector<uint8_t> tables;
    std::vector<char> sysdat;
    std::vector<int> fields;
    uint32_t random;
    std::vector<char> senzyutu;
    std::vector<char> history;
    // The defaulted comparison covers each member in turn, so a member added here is compared as
    // soon as CurrentLoadState fills it.
    bool operator==(const LoadState&) const = default;
};

LoadState CurrentLoadState() {
    const GameBlock& g = world.game;
    const SysDatRecord sysdat = SysDatImage();
    const char* s = reinterpret_cast<const char*>(&sysdat);
    const char* z = reinterpret_cast<const char*>(&world.senzyutu);
    // The values are matched to LoadState's members by position, so both must keep the same order.
    return {TableBytes(),
            std::vector<char>(s, s + sizeof sysdat),
            {g.gameRunning, g.resumed, g.currentDaimyo, g.currentKuni, g.pickedKuni},
            world.random.state,
            std::vector<char>(z, z + sizeof world.senzyutu),
            fixture::ReadBytes("KANIME.BIN")};
}

TEST_F(GameFiles, AFailedLoadLeavesTheRunningGameAsItWas) {
    // A slot and a new-game scenario, both of another year and other tables.
    world.game.year = 1600;
    // The folders are written from the live world, so the year and money meant for them are set
    // first and the running game's own values follow.
    world.daimyo[5].money = 777;
    world.game.playerDaimyo = 4;
    fixture::WriteGameFolder("D1", 2, Header(1600, 0, 3));
    world.game.playerDaimyo = kNone8;
    fixture::WriteGameFolder("DB", 6, Header(1600, 0, 6));
    // The running game.
    world.game.year = 1590;
    world.daimyo[5].money = 5;
    world.game.playerDaimyo = 4;
    world.game.phase = 3;
    world.game.gameRunning = 1;
    world.game.resumed = 1;
    world.game.currentKuni = 7;
    LoadSenzyutu(&command, 7);
    world.random.Reseed(1234);
    // One draw moves the generator away from its seed, so a failed load that merely reseeded it
    // with 1234 would not pass.
    Random(10);
    fixture::WriteBytes("KANIME.BIN", "live!", 5);
    const std::vector<char> senzyutuFile = fixture::ReadBytes("SENZYUTU.BIN");
    std::vector<char> damagedSenzyutu = senzyutuFile;
    // Record 5 is the one a load needs here: castle 30 of house 4's head and castle 31 of house
    // 5's head both lie in province 5.
    damagedSenzyutu[5 * kSenzyutuRecordSize + kSenzyutuIconOffset] = 0x7F;  // castle 0x..7F: not a castle
    damagedSenzyutu[5 * kSenzyutuRecordSize + kSenzyutuIconOffset + 1] = 0x7F;

    struct Case {
        const char* what;
        int folder;
        std::function<void()> damage;
        std::string fatalFile;
    } cases[] = {
        {"slot without its history", 1, [] { ASSERT_EQ(unlink("D1/KANIME.BIN"), 0); }, ".\\D1\\KANIME.BIN"},
        {"slot whose province map record is damaged", 1,
         [&] { fixture::WriteBytes("SENZYUTU.BIN", damagedSenzyutu.data(), damagedSenzyutu.size()); },
         ".\\SENZYUTU.BIN"},
        {"new game without the province maps", 6, [] { ASSERT_EQ(unlink("SENZYUTU.BIN"), 0); }, ".\\SENZYUTU.BIN"},
        {"history that cannot be written", 1,
         [] {
             platform::SetFileFault([](FileOp op, const std::string& p) {
                 // The running game's KANIME.BIN is the target, so paths with D1 in them are left
                 // alone and the load fails at the point where it replaces the live history.
                 return op == FileOp::Create && p.find("KANIME") != std::string::npos && p.find("D1") == std::string::npos;
             });
         },
         ".\\KANIME.BIN"},
    };
    gameHooks.pickPlayerDaimyo = [] { return 5; };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder and the province maps are written afresh because the previous case may have
        // removed or damaged them.
        fixture::WriteGameFolder("D1", 2, Header(1600, 0, 3));
        fixture::WriteBytes("SENZYUTU.BIN", senzyutuFile.data(), senzyutuFile.size());
        c.damage();
        // The snapshot comes after the damage, so a difference found later is the load's own
        // doing.
        const LoadState before = CurrentLoadState();
        headless::Reset();
        headless::AnswerMessageBox("", IDOK);
        fixture::ExpectFatalFile([&] { LoadGameFolder(&command, c.folder); }, c.fatalFile);
        platform::SetFileFault(nullptr);
        EXPECT_TRUE(CurrentLoadState() == before);
        EXPECT_EQ(world.game.year, 1590);
        EXPECT_EQ(static_cast<int>(world.daimyo[5].money), 5);
    }

    // A new game whose house choice fails leaves everything as it was too.
    fixture::WriteBytes("SENZYUTU.BIN", senzyutuFile.data(), senzyutuFile.size());
    gameHooks.pickPlayerDaimyo = []() -> int { throw std::runtime_error("closed"); };
    // This failure is an exception thrown by the hook, not a file error. It must pass through to
    // the caller with no part of the new game put in place, which means the choice is made before
    // anything live is changed.
    const LoadState before = CurrentLoadState();
    EXPECT_THROW(LoadGameFolder(&command, 6), std::runtime_error);
    EXPECT_TRUE(CurrentLoadState() == before);
}

TEST_F(GameFiles, ASaveGoesOnWithAnEmptyHistoryAndWarns) {
    world.game.playerDaimyo = 4;
    world.game.phase = 2;
    fixture::WriteBytes("KANIME.BIN", "", 0);
    headless::AnswerMessageBox("KANIME", IDOK, 1);
    SaveGameSlot(&command, 3);
    // The copy fails to read anything and warns, but the save is completed: the slot gets an empty
    // history and its castle table at full size.
    EXPECT_EQ(fixture::MessageBoxTexts(), std::vector<std::string>{fixture::FileMessage(kMsgReadFailed2, ".\\KANIME.BIN")});
    ASSERT_TRUE(fixture::Exists("D3/KANIME.BIN"));
    EXPECT_TRUE(fixture::ReadBytes("D3/KANIME.BIN").empty());
    EXPECT_EQ(fixture::ReadBytes("D3/SIROB.BIN").size(), kSiroFileSize);

    // It loads, with its empty history; a season's frame is not appended to a file without header.
    headless::Reset();
    world.Reset();
    fixture::WriteBytes("KANIME.BIN", "old", 3);
    LoadGameFolder(&command, 3);
    EXPECT_TRUE(fixture::MessageBoxTexts().empty());
    // The three old bytes must be gone, as the slot's empty history replaces the running one like
    // any other.
    EXPECT_TRUE(fixture::ReadBytes("KANIME.BIN").empty());
    AppendKanimeFrame(&command);
    EXPECT_TRUE(fixture::ReadBytes("KANIME.BIN").empty());
}

TEST_F(GameFiles, ACastleOutsideEveryProvinceBelongsToNone) {
    // Castle 30, the player's head's, and the castles after 429 lie in no province.
    world.kuni[5].firstSiro = 31;
    // Gaps between provinces are allowed in KUNI.BIN, so this world loads without a box, unlike
    // overlapping or reversed ranges.
    world.kuni[67].lastSiro = 429;
    world.game.playerDaimyo = 4;
    fixture::WriteGameFolder("D0", 2, Header(1560, 0, 3));
    world.Reset();
    LoadGameFolder(&command, 0);
    EXPECT_TRUE(fixture::MessageBoxTexts().empty());
    EXPECT_EQ(SiroKuni(30), kNone8);
    EXPECT_EQ(SiroKuni(430), kNone8);
    // The current province comes from the castle of the player's head. Castle 30 has none now, so
    // the load takes the empty map record in place of reading one.
    EXPECT_EQ(world.game.currentKuni, kNone8);
    for (const SenzyutuIcon& icon : world.senzyutu.icon) EXPECT_EQ(icon.siro, kNone16);
    // Castle 30 is house 4's one holding, and it no longer counts towards province 5.
    EXPECT_EQ(KuniControl(5, 4), 0);
}

TEST_F(GameFiles, ASlotIsLoadableOnlyWhenEveryFileIs) {
    world.game.playerDaimyo = 4;
    struct Case {
        const char* what;
        std::function<void()> damage;
        bool loadable;
    } cases[] = {
        {"sound", [] {}, true},
        {"empty slot", [] { fixture::WriteEmptySlots(); }, false},
        {"no slot folder", [] { fixture::WriteEmptySlots(), std::filesystem::remove_all("D2"); }, false},
        {"short table", [] { fixture::WriteBytes("D2/KUNI.BIN", "x", 1); }, false},
        {"index out of range", [] {
             // The bad owner goes into a copy of the table, because the live world must match the
             // snapshot after the check.
             std::vector<SiroRecord> siro(world.siro, world.siro + kSiroCount);
             siro[9].owner = 70;
             fixture::WriteBytes("D2/SIROB.BIN", siro.data(), sizeof world.siro);
         }, false},
        {"no history", [] { std::filesystem::remove("D2/KANIME.BIN"); }, false},
        {"empty history", [] { fixture::WriteBytes("D2/KANIME.BIN", "", 0); }, true},
        {"header of a phase never saved", [] {
             const SlotHeader h = Header(1560, 0, 1);
             fixture::WriteBytes("D2/SYSTEM.BIN", &h, sizeof h);
         }, false},
        {"province map record damaged", [] {
             std::vector<char> file = fixture::ReadBytes("SENZYUTU.BIN");
             // Offset 2 within an icon is its horizontal cell, and 60 is past the last one that
             // fits, 41. Record 5 is used because the slot's player has his head in that province.
             file[5 * kSenzyutuRecordSize + kSenzyutuIconOffset + 2] = 60;
             fixture::WriteBytes("SENZYUTU.BIN", file.data(), file.size());
         }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fixture::WriteSenzyutu();
        fixture::WriteGameFolder("D2", 2, Header(1560, 0, 3));
        c.damage();
        const LoadState before = CurrentLoadState();
        headless::Reset();
        // The check is a rehearsal of a load: it has to find the same faults, but it answers with
        // false where the load would be fatal, shows no box and leaves the running game alone.
        EXPECT_EQ(SlotLoadable(&command, 2), c.loadable);
        EXPECT_TRUE(fixture::MessageBoxTexts().empty());
        EXPECT_TRUE(CurrentLoadState() == before);
    }
    // Folder 5 exists as a number for loading, but a scenario is not a saved game; a negative
    // number is refused in the same way.
    EXPECT_FALSE(SlotLoadable(&command, 5));  // a scenario is no slot
    EXPECT_FALSE(SlotLoadable(&command, -1));
}

}  // namespace
