#include "core/GameFiles.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/DataCheck.h"
#include "core/DataFile.h"
#include "core/GameHooks.h"
#include "core/NameFormat.h"
#include "core/R5Command.h"
#include "core/Random.h"
#include "core/Texts.h"
#include "core/World.h"
#include "platform/File.h"
#include "platform/MessageBox.h"
#include "platform/headless/Headless.h"
#include "tests/support/FixtureFiles.h"
#include "tests/support/FixtureWorld.h"
#include "tests/support/TempFolder.h"

namespace {

using platform::FileOp;

// The seven tables as bytes.
std::vector<char> Tables() {
    std::vector<char> bytes;
    const auto add = [&bytes](const void* p, size_t n) {
        bytes.insert(bytes.end(), static_cast<const char*>(p), static_cast<const char*>(p) + n);
    };
    add(world.kuni, sizeof world.kuni);
    add(world.siro, sizeof world.siro);
    add(world.daimyo, sizeof world.daimyo);
    add(world.gundan, sizeof world.gundan);
    add(world.busyo, sizeof world.busyo);
    add(world.busyoRename, sizeof world.busyoRename);
    add(world.siroRename, sizeof world.siroRename);
    return bytes;
}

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
    for (int b = 0; b < kBusyoCount; ++b) world.busyo[b].age = static_cast<uint8_t>(b % 97);
    for (int c = 0; c < kSiroCount; ++c) world.siro[c].aiValue = static_cast<uint16_t>(c * 151);
    world.daimyo[5].money = 999999;
    const unsigned char history[] = {0x1A, 0x06, 2, 1, 2, 3};
    fixture::WriteBytes("KANIME.BIN", history, sizeof history);
    const std::vector<char> tables = Tables();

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
    EXPECT_EQ(header.koku, 123);
    const std::vector<char> sysdat = fixture::ReadBytes("D2/SYSDAT.BIN");
    ASSERT_EQ(sysdat.size(), sizeof(SysDatRecord));
    EXPECT_EQ(sysdat[offsetof(SysDatRecord, phase)], 2);  // the phase minus one
    EXPECT_EQ(fixture::ReadBytes("D2/KANIME.BIN"), std::vector<char>(history, history + sizeof history));
    EXPECT_FALSE(fixture::Exists("D2.TMP"));

    world.Reset();
    fixture::WriteBytes("KANIME.BIN", "x", 1);
    LoadGameFolder(&command, 2);
    EXPECT_EQ(Tables(), tables);
    EXPECT_EQ(g.phase, 2);
    EXPECT_EQ(g.seed, seed);
    EXPECT_EQ(g.year, 1562);
    EXPECT_EQ(g.resumed, 0);
    EXPECT_EQ(g.currentDaimyo, 4);
    EXPECT_EQ(g.currentKuni, 5);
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
    SaveGameSlot(&command, 5);        // not a slot: nothing
    EXPECT_FALSE(fixture::Exists("DA"));
}

TEST_F(GameFiles, ScenarioLoadWritesTheHistoryHeaderOfTheNextSeason) {
    struct Case {
        int year, season, headerYear, headerSeason;
    } cases[] = {{1560, 0, 1560, 1}, {1560, 2, 1560, 3}, {1560, 3, 1561, 0}};
    int stops = 0, frames = 0;
    gameHooks.stopMusic = [&stops] { ++stops; };
    gameHooks.drawPlayerFrame = [&frames] { ++frames; };
    gameHooks.pickPlayerDaimyo = []() -> int { throw std::logic_error("asked for a house"); };
    gameHooks.chooseLevel = []() -> int { throw std::logic_error("asked for a level"); };
    for (const auto& c : cases) {
        world.game.year = static_cast<int16_t>(c.year);
        world.game.season = static_cast<uint8_t>(c.season);
        world.game.playerDaimyo = 4;
        world.game.turnOrder[0] = 9;
        world.game.seed = 777;
        fixture::WriteGameFolder("DB", 6, Header(c.year, c.season, 6));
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
    world.game.playerDaimyo = kNone8;
    world.game.seed = 31;
    world.game.season = 3;
    fixture::WriteGameFolder("DA", 6, Header(1560, 3, 6));
    std::vector<int> shuffled;
    int coloured = 0;
    gameHooks.pickPlayerDaimyo = [] { return 5; };
    gameHooks.chooseLevel = [] { return 1; };
    gameHooks.calendarTime = [] { return 0x12345678u; };
    gameHooks.colourAllKuniPlain = [&coloured] { ++coloured; };
    gameHooks.shuffleDaimyoKuniList = [&shuffled](int h) {
        if (shuffled.empty()) {
            EXPECT_EQ(world.random.state, 31u);  // draws from the stored seed
        }
        shuffled.push_back(h);
    };
    world.Reset();
    LoadGameFolder(&command, 5);

    const GameBlock& g = world.game;
    EXPECT_EQ(g.playerDaimyo, 5);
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
    EXPECT_EQ(world.senzyutu.icon[1].siro, 31);
    KanimeHeader h;
    std::memcpy(&h, fixture::ReadBytes("KANIME.BIN").data(), sizeof h);
    EXPECT_EQ(h.year, 1561);
    EXPECT_EQ(h.season, 0);
}

TEST_F(GameFiles, NewGameMovesAnyCorpsInTheWayAsAWhole) {
    // House 4's corps stands in record 0, which the player's first corps needs.
    world.siro[30].gundan[0] = 0;
    world.gundan[0] = world.gundan[70];
    world.gundan[70].busyo[0] = -1;
    world.busyo[10].gundan = 0;
    world.daimyo[4].gundan[0] = 0;
    ASSERT_EQ(RunDataCheck(&command), 0);
    world.game.playerDaimyo = kNone8;
    fixture::WriteGameFolder("DC", 6, Header(1570, 0, 6));
    gameHooks.pickPlayerDaimyo = [] { return 5; };
    LoadGameFolder(&command, 7);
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
    gundan.pop_back();
    fixture::WriteBytes("D0/GUNDAN.BIN", gundan.data(), gundan.size());
    world.Reset();
    fixture::BuildEmptyMap();
    const std::vector<char> tables = Tables();
    headless::AnswerMessageBox("GUNDAN", IDOK, 1);
    fixture::ExpectFatalFile([&] { LoadGameFolder(&command, 0); }, ".\\D0\\GUNDAN.BIN");
    EXPECT_EQ(fixture::MessageBoxTexts(), std::vector<std::string>{fixture::FileMessage(kMsgReadFailed2, ".\\D0\\GUNDAN.BIN")});
    EXPECT_EQ(Tables(), tables);
    EXPECT_TRUE(command.IsState(R5Command::kRunning));
}

TEST_F(GameFiles, ACorruptedIndexMakesItsFileUnreadable) {
    struct Case {
        const char* file;
        std::function<void()> corrupt;
    } cases[] = {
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
        {"DAIMYO.BIN", [] { world.daimyo[4].partner[2] = 5, world.daimyo[4].partnerKind[2] = 2; }},
        {"DAIMYO.BIN", [] { world.daimyo[4].aiKuni[1] = 68; }},
        {"KUNI.BIN", [] { world.kuni[67].lastSiro = 431; }},
        {"KUNI.BIN", [] { world.kuni[67].lastSiro = 429; }},  // castle 430 in no province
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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        fixture::ResetAll();
        fixture::BuildEmptyMap();
        fixture::MakeHouse(4, 10, 30, 70);
        fixture::PlaceCorps(72, 32, {12});
        world.game.playerDaimyo = 4;
        c.corrupt();
        fixture::WriteGameFolder("D3", 2, Header(1560, 0, 3));
        world.Reset();
        const std::vector<char> tables = Tables();
        const std::string name = std::string(".\\D3\\") + c.file;
        headless::AnswerMessageBox(c.file, IDOK, 1);
        fixture::ExpectFatalFile([&] { LoadGameFolder(&command, 3); }, name);
        EXPECT_EQ(fixture::MessageBoxTexts(), std::vector<std::string>{fixture::FileMessage(kMsgReadFailed2, name)});
        EXPECT_EQ(Tables(), tables);
    }
}

TEST_F(GameFiles, AFailedWriteLeavesThePreviousSaveWhole) {
    world.game.playerDaimyo = 4;
    world.game.phase = 2;
    fixture::WriteBytes("KANIME.BIN", "abc", 3);
    SaveGameSlot(&command, 1);
    const char* files[] = {"SYSTEM.BIN", "SYSDAT.BIN", "BUSYO.BIN", "GUNDAN.BIN", "DAIMYO.BIN",
                           "KUNI.BIN",   "SIROB.BIN",  "RBNAM.BIN", "RSNAM.BIN",  "KANIME.BIN"};
    std::vector<std::vector<char>> before;
    for (const char* f : files) before.push_back(fixture::ReadBytes(std::string("D1/") + f));

    world.game.year = 1600;
    world.daimyo[4].money = 5;
    fixture::WriteBytes("KANIME.BIN", "abcdef", 6);
    platform::SetFileFault([](FileOp op, const std::string& p) { return op == FileOp::Write && p == "./D1.TMP/DAIMYO.BIN"; });
    headless::AnswerMessageBox("DAIMYO", IDOK, 1);
    SaveGameSlot(&command, 1);
    platform::SetFileFault(nullptr);
    EXPECT_EQ(fixture::MessageBoxTexts(), std::vector<std::string>{fixture::FileMessage(kMsgWriteFailed1, ".\\D1\\DAIMYO.BIN")});
    for (size_t i = 0; i < std::size(files); ++i) EXPECT_EQ(fixture::ReadBytes(std::string("D1/") + files[i]), before[i]) << files[i];
    EXPECT_FALSE(fixture::Exists("D1.TMP"));
    EXPECT_EQ(world.random.state, world.game.seed);  // play goes on as after a save

    // Without its temporary folder every file warns, and the slot still stays as it was.
    headless::Reset();
    platform::SetFileFault([](FileOp op, const std::string&) { return op == FileOp::MakeFolder; });
    headless::AnswerMessageBox("", IDOK, 10);
    SaveGameSlot(&command, 1);
    platform::SetFileFault(nullptr);
    EXPECT_EQ(fixture::MessageBoxTexts().size(), 10u);
    EXPECT_EQ(fixture::MessageBoxTexts()[0], fixture::FileMessage(kMsgCannotOpen, ".\\D1\\KANIME.BIN"));
    for (size_t i = 0; i < std::size(files); ++i) EXPECT_EQ(fixture::ReadBytes(std::string("D1/") + files[i]), before[i]) << files[i];
}

TEST_F(GameFiles, ASaveWithoutAHistoryFileIsFatalAndKeepsTheSlot) {
    world.game.playerDaimyo = 4;
    world.game.phase = 2;
    fixture::WriteBytes("KANIME.BIN", "abc", 3);
    SaveGameSlot(&command, 4);
    const std::vector<char> sysdat = fixture::ReadBytes("D4/SYSDAT.BIN");
    ASSERT_EQ(unlink("KANIME.BIN"), 0);
    fixture::ExpectFatalFile([&] { SaveGameSlot(&command, 4); }, ".\\KANIME.BIN");
    EXPECT_EQ(fixture::ReadBytes("D4/SYSDAT.BIN"), sysdat);
    EXPECT_FALSE(fixture::Exists("D4.TMP"));
}

TEST_F(GameFiles, SlotLines) {
    ReadSlotHeader(&command, 0);
    std::string line;
    EXPECT_FALSE(FormatSlotLine(&command, 0, line));
    EXPECT_EQ(line, kSlotLineEmpty);

    SlotHeader h = Header(1562, 1, 3);
    std::memcpy(h.family, "Oda   ", 7);
    h.rank = 3;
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
    EXPECT_NE(line.find(std::string(kFamilyIjimino) + ie), std::string::npos);

    fixture::WriteGameFolder("DA", 6, Header(1560, 0, 6));
    ReadSlotHeader(&command, 5);
    ASSERT_TRUE(FormatSlotLine(&command, 5, line));
    const std::string scenarioName = "\x83\x56\x83\x69\x83\x8A\x83\x49\x96\xBC";  // シナリオ名
    EXPECT_EQ(line, "1560" + year + " " + kSeasonNames[0] + "  " + scenarioName + " [      Fixture ]");

    const std::string longTitle(200, 'T');  // no NUL anywhere: cut at the scratch text's end
    fixture::WriteBytes("DA/TITLE.BIN", longTitle.data(), longTitle.size());
    ASSERT_TRUE(FormatSlotLine(&command, 5, line));
    EXPECT_NE(line.find("[ " + std::string(60 - 1 - 18, 'T') + " ]"), std::string::npos);
}

TEST_F(GameFiles, AnUnusableSlotHeaderIsUnreadable) {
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
    for (auto& b : frame) b &= 0xFF;
    std::vector<unsigned> expected(kTerritoryFrameSize, 0);
    expected[0] = (2 << 6) | (1 << 4) | (1 << 2);
    expected[1] = 1 << 4;  // province 5 holds the house's castle 30
    expected[16] = 2;
    EXPECT_EQ(frame, expected);

    ASSERT_EQ(unlink("KANIME.BIN"), 0);
    AppendKanimeFrame(&command);  // no history file: skipped without a word
    EXPECT_FALSE(fixture::Exists("KANIME.BIN"));
    EXPECT_TRUE(fixture::MessageBoxTexts().empty());
}

TEST_F(GameFiles, SenzyutuRecordsAreCheckedBeforeUse) {
    LoadSenzyutu(&command, 67);
    EXPECT_EQ(world.senzyutu.unused[0], 67);
    EXPECT_EQ(world.senzyutu.icon[0].siro, 402);

    struct Case {
        const char* what;
        SenzyutuIcon icon;
    } cases[] = {{"castle out of range", {431, 1, 1}}, {"past the right edge", {7, 42, 0}}, {"past the bottom", {7, 0, 42}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<char> file = fixture::ReadBytes("SENZYUTU.BIN");
        std::memcpy(file.data() + 1 * kSenzyutuRecordSize + kSenzyutuIconOffset + 4, &c.icon, 4);
        fixture::WriteBytes("SENZYUTU.BIN", file.data(), file.size());
        headless::Reset();
        headless::AnswerMessageBox("SENZYUTU", IDOK, 1);
        fixture::ExpectFatalFile([&] { LoadSenzyutu(&command, 1); }, ".\\SENZYUTU.BIN");
        EXPECT_EQ(fixture::MessageBoxTexts(), std::vector<std::string>{fixture::FileMessage(kMsgReadFailed4, ".\\SENZYUTU.BIN")});
        EXPECT_EQ(world.senzyutu.unused[0], 67);  // the buffer keeps the last good record
        fixture::WriteSenzyutu();
    }
    SenzyutuIcon edge = {7, 41, 41};  // the last cell that fits the picture
    std::vector<char> file = fixture::ReadBytes("SENZYUTU.BIN");
    std::memcpy(file.data() + kSenzyutuRecordSize + kSenzyutuIconOffset, &edge, 4);
    fixture::WriteBytes("SENZYUTU.BIN", file.data(), file.size());
    LoadSenzyutu(&command, 1);
    EXPECT_EQ(world.senzyutu.icon[0].x8, 41);

    ASSERT_EQ(unlink("SENZYUTU.BIN"), 0);
    LoadSenzyutu(&command, 255);  // no province: an empty record, nothing read
    for (const SenzyutuIcon& icon : world.senzyutu.icon) EXPECT_EQ(icon.siro, 0xFFFF);
}

TEST_F(GameFiles, ScenarioFoldersMustBePresent) {
    for (const char* f : {"DA", "DB", "DC"}) fixture::WriteGameFolder(f, 6, Header(1560, 0, 6));
    CheckScenarioFiles(&command);
    ASSERT_EQ(unlink("DB/SYSTEM.BIN"), 0);
    fixture::ExpectFatalFile([&] { CheckScenarioFiles(&command); }, ".\\DB\\SYSTEM.BIN");
    EXPECT_TRUE(fixture::MessageBoxTexts().empty());
}

}  // namespace
