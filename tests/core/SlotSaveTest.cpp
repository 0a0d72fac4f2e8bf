// A save into a slot survives a kill at any step: the slot then holds the old save or the new
// one, never a mixture, and never nothing.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/GameFiles.h"
#include "core/R5Command.h"
#include "core/SlotFolder.h"
#include "core/World.h"
#include "platform/File.h"
#include "platform/MessageBox.h"
#include "platform/headless/Headless.h"
#include "tests/support/FixtureFiles.h"
#include "tests/support/FixtureWorld.h"
#include "tests/support/TempFolder.h"

namespace {

using platform::FileOp;

const char* const kSlotFiles[] = {"SYSTEM.BIN", "SYSDAT.BIN", "BUSYO.BIN", "GUNDAN.BIN", "DAIMYO.BIN",
                                  "KUNI.BIN",   "SIROB.BIN",  "RBNAM.BIN", "RSNAM.BIN",  "KANIME.BIN"};

using SlotFiles = std::vector<std::vector<char>>;

SlotFiles ReadSlot(const std::string& folder) {
    SlotFiles files;
    for (const char* f : kSlotFiles) files.push_back(fixture::ReadBytes(folder + "/" + f));
    return files;
}

class SlotSave : public ::testing::Test {
protected:
    void SetUp() override {
        fixture::ResetAll();
        fixture::BuildEmptyMap();
        fixture::SetGeneral(10, "Oda", "Nobuna");
        fixture::MakeHouse(4, 10, 30, 70);
        world.game.playerDaimyo = 4;
        world.game.year = 1560;
        world.game.phase = 2;
        fixture::WriteEmptySlots();
        fixture::WriteSenzyutu();
        fixture::WriteBytes("KANIME.BIN", "\x18\x06\x00", 3);
        command.Step();
        SaveGameSlot(&command, 1);
        oldSave = ReadSlot("D1");
        // The game moves on.
        world.game.year = 1561;
        world.daimyo[4].money = 4321;
        fixture::WriteBytes("KANIME.BIN", "\x18\x06\x00\x11\x22", 5);
    }

    TempFolder folder;
    MainCommand command;
    SlotFiles oldSave;
};

TEST_F(SlotSave, AnInterruptedSwapIsRestoredFromTheCompleteSaveElseTheOldOne) {
    namespace fs = std::filesystem;
    SaveGameSlot(&command, 2);
    const SlotFiles newSave = ReadSlot("D2");
    const auto leave = [](const char* from, const char* to) { fs::rename(from, to); };
    struct Case {
        const char* what;
        std::function<void()> state;
        const SlotFiles* expected;
    } cases[] = {
        {"killed between the renames", [&] { leave("D1", "D1.OLD"), fs::copy("D2", "D1.TMP"); }, &newSave},
        {"killed before the marker", [&] {
             leave("D1", "D1.OLD"), fs::copy("D2", "D1.TMP"), fs::remove(std::string("D1.TMP/") + kSaveCompleteFile);
         }, &oldSave},
        {"killed before the swap", [&] { fs::copy("D2", "D1.TMP"); }, &oldSave},
        {"killed after the swap", [&] { fs::copy("D1", "D1.OLD"), fs::copy("D2", "D1.TMP"); }, &oldSave},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all("D1");
        fs::create_directory("D1");
        for (size_t i = 0; i < std::size(kSlotFiles); ++i)
            fixture::WriteBytes(std::string("D1/") + kSlotFiles[i], oldSave[i].data(), oldSave[i].size());
        c.state();
        ReadSlotHeader(&command, 1);  // listing the slots restores it
        EXPECT_EQ(ReadSlot("D1"), *c.expected);
        EXPECT_FALSE(fixture::Exists("D1.TMP"));
        EXPECT_FALSE(fixture::Exists("D1.OLD"));
        EXPECT_TRUE(SlotLoadable(&command, 1));
    }
}

// Saves into slot 1 in a child process that ends at once (as killed) at file operation `step`;
// answers whether the save ran to its end before that step.
bool SaveKilledAt(MainCommand& command, int step, bool refuseExchange) {
    const pid_t child = fork();
    if (child == 0) {
        int count = 0;
        platform::SetFileFault([&count, step, refuseExchange](FileOp op, const std::string&) {
            if (op == FileOp::Exchange && refuseExchange) return true;
            if (++count == step) _exit(0);
            return false;
        });
        headless::AnswerMessageBox("", IDOK);
        SaveGameSlot(&command, 1);
        _exit(3);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 3;
}

TEST_F(SlotSave, AKillAtAnyStepLeavesTheOldSaveOrTheNewOne) {
    for (bool refuseExchange : {false, true}) {
        SCOPED_TRACE(refuseExchange ? "two renames" : "one exchange");
        int steps = 0, sawOld = 0, sawNew = 0;
        SlotFiles newSave;
        for (int step = 1; step < 1000; ++step) {
            const bool finished = SaveKilledAt(command, step, refuseExchange);
            // The parent lists and loads the slot as the next run of the program would.
            ReadSlotHeader(&command, 1);
            const SlotFiles now = ReadSlot("D1");
            if (finished) {
                newSave = now;
                steps = step - 1;
                break;
            }
            if (now == oldSave) ++sawOld;
            else ++sawNew;
            ASSERT_TRUE(SlotLoadable(&command, 1)) << "step " << step;
            ASSERT_FALSE(fixture::Exists("D1.TMP")) << "step " << step;
            ASSERT_FALSE(fixture::Exists("D1.OLD")) << "step " << step;
            if (now != oldSave) {
                EXPECT_EQ(now[9], std::vector<char>({'\x18', '\x06', '\x00', '\x11', '\x22'})) << "step " << step;
                EXPECT_NE(now[4], oldSave[4]) << "step " << step;
            }
            // Back to the old save for the next step.
            std::filesystem::remove_all("D1");
            std::filesystem::create_directory("D1");
            for (size_t i = 0; i < std::size(kSlotFiles); ++i)
                fixture::WriteBytes(std::string("D1/") + kSlotFiles[i], oldSave[i].data(), oldSave[i].size());
        }
        ASSERT_GT(steps, 30);  // every file's create, write and close, the marker and the renames
        EXPECT_GT(sawOld, 0);
        EXPECT_GT(sawNew, 0);
        // Every kill left either save whole: the new one only after its last write.
        LoadGameFolder(&command, 1);
        EXPECT_EQ(world.game.year, 1561);
        EXPECT_EQ(static_cast<int>(world.daimyo[4].money), 4321);
        world.game.year = 1561;  // as before the save, for the other path
        world.game.phase = 2;
    }
}

}  // namespace
