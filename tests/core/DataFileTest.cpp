/*
 * Runs the data-file functions on real files in a temporary folder and checks the bytes they move,
 * the warning boxes they raise and the errors they treat as fatal. Each test starts from a
 * ten-byte DA/DATA.BIN and a stepped command, and failures are forced through the fault hook of
 * the platform file layer. A failed read ends in a fatal error, while a failed write or append
 * returns false. The hook and the message-box log are shared by the whole process, so the table
 * tests clear both between cases.
 */
#include "core/DataFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/R5Command.h"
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

class DataFile : public ::testing::Test {
protected:
    void SetUp() override {
        fixture::ResetAll();
        headless::AnswerMessageBox("", IDOK);
        command.Step();  // running, on entry 0
        fixture::WriteBytes("DA/DATA.BIN", "0123456789", 10);
    }
    // GoogleTest calls this even after a failed ASSERT, so a hook does not reach the next test.
    // The last test's hook captures locals by reference, which are gone once its body returns.
    void TearDown() override { platform::SetFileFault(nullptr); }

    // Makes operation `op` fail on the given host path.
    static void FailOn(FileOp op, const std::string& path) {
        // Both values are captured by copy because the hook outlives this call. The comparison is
        // exact, so callers must give the host spelling with forward slashes, "./DA/DATA.BIN", and
        // not the backslash form passed to the data-file functions.
        platform::SetFileFault([op, path](FileOp o, const std::string& p) { return o == op && p == path; });
    }
    // The warning boxes shown, each with the file layer's caption, icon and button.
    static std::vector<std::string> Boxes() {
        // These are EXPECTs because an ASSERT needs a function returning void.
        for (const auto& call : headless::MessageBoxLog()) {
            EXPECT_EQ(call.caption, kCaptionWarning);
            EXPECT_EQ(call.type, MB_OK | MB_ICONINFORMATION);
        }
        return fixture::MessageBoxTexts();
    }

    TempFolder folder;
    MainCommand command;
    const std::string name = ".\\DA\\DATA.BIN";
};

TEST_F(DataFile, ReadsExactlyWhatIsAsked) {
    char buffer[8] = {};
    ReadDataFile(&command, name, buffer, 4);
    EXPECT_EQ(std::string(buffer), "0123");  // extra bytes ignored
    // The count comes before the offset: 3 bytes from offset 6 are "678". The string below is
    // given a length because the fourth byte of the buffer is not part of this read.
    ReadDataFileAt(&command, name, buffer, 3, 6);
    EXPECT_EQ(std::string(buffer, 3), "678");
    // The limit is inclusive: a ten-byte file fits a limit of 10, and the failure table shows that
    // 9 is fatal.
    const std::vector<char> whole = ReadWholeDataFile(&command, name, 10);
    EXPECT_EQ(std::string(whole.begin(), whole.end()), "0123456789");
    EXPECT_EQ(GetDataFileSize(&command, name), 10);
    CheckDataFile(&command, name);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(DataFile, ReadFailuresAreFatalWithTheirBoxes) {
    char buffer[16];
    const std::string none = ".\\DA\\NONE.BIN";
    // The bounds are taken from the ten bytes of DATA.BIN: asking for 11 is one too many, and 4
    // bytes from offset 8 find just 2. The same Seek fault gives a different message in each of
    // the three functions it is tried on, which tells their failure paths apart.
    struct Case {
        const char* what;
        FileOp failing;  // FileOp::MakeFolder: nothing made to fail
        std::function<void(R5Command*)> access;
        std::string file;  // named by the fatal error
        const char* box;   // null: fatal without a box of its own
    } cases[] = {
        {"missing file", FileOp::MakeFolder, [&](R5Command* c) { ReadDataFile(c, none, buffer, 4); }, none, nullptr},
        {"short file", FileOp::MakeFolder, [&](R5Command* c) { ReadDataFile(c, name, buffer, 11); }, name,
         kMsgReadFailed2},
        {"read fails", FileOp::Read, [&](R5Command* c) { ReadDataFile(c, name, buffer, 4); }, name, kMsgReadFailed2},
        {"size unknown", FileOp::Seek, [&](R5Command* c) { ReadWholeDataFile(c, name, 100); }, name, kMsgReadFailed1},
        {"larger than its buffer", FileOp::MakeFolder, [&](R5Command* c) { ReadWholeDataFile(c, name, 9); }, name,
         kMsgReadFailed2},
        {"seek fails", FileOp::Seek, [&](R5Command* c) { ReadDataFileAt(c, name, buffer, 2, 1); }, name,
         kMsgReadFailed3},
        {"read past the end", FileOp::MakeFolder, [&](R5Command* c) { ReadDataFileAt(c, name, buffer, 4, 8); }, name,
         kMsgReadFailed4},
        {"check of a missing file", FileOp::MakeFolder, [&](R5Command* c) { CheckDataFile(c, none); }, none, nullptr},
        {"size of a missing file", FileOp::MakeFolder, [&](R5Command* c) { GetDataFileSize(c, none); }, none, nullptr},
        {"size fails", FileOp::Seek, [&](R5Command* c) { GetDataFileSize(c, name); }, name, kMsgSizeFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without the reset, boxes of earlier cases would still be in the log and break the exact
        // comparison below.
        headless::Reset();
        headless::AnswerMessageBox("", IDOK);
        if (c.failing != FileOp::MakeFolder) FailOn(c.failing, "./DA/DATA.BIN");
        fixture::ExpectFatalFile([&] { c.access(&command); }, c.file);
        platform::SetFileFault(nullptr);
        // The box text is built with `name`, not c.file, which works because the cases that expect
        // a box all use DATA.BIN.
        if (c.box) EXPECT_EQ(Boxes(), std::vector<std::string>{fixture::FileMessage(c.box, name)});
        else EXPECT_TRUE(Boxes().empty());
        // A fatal error must leave the sequencer as a successful access does: running again, with
        // the safe point back at 1.
        EXPECT_TRUE(command.IsState(R5Command::kRunning));
        EXPECT_EQ(world.ui.safePoint, 1);
    }
}

TEST_F(DataFile, WriteFailuresOnlyWarn) {
    const std::string out = ".\\DA\\OUT.BIN";
    struct Case {
        const char* what;
        FileOp op;
        // False is the whole failure report to the caller; nothing fatal is expected here, so the
        // loop calls the function directly.
        std::function<bool(R5Command*)> access;
        const char* box;  // null: silent
    } cases[] = {
        {"create fails", FileOp::Create, [&](R5Command* c) { return WriteDataFile(c, out, "ab", 2); }, kMsgCannotOpen},
        {"write fails", FileOp::Write, [&](R5Command* c) { return WriteDataFile(c, out, "ab", 2); }, kMsgWriteFailed1},
        {"close fails", FileOp::Close, [&](R5Command* c) { return WriteDataFile(c, out, "ab", 2); }, kMsgWriteFailed1},
        {"append seek fails", FileOp::Seek, [&](R5Command* c) { return AppendDataFile(c, out, "ab", 2); },
         kMsgWriteFailed2},
        {"append write fails", FileOp::Write, [&](R5Command* c) { return AppendDataFile(c, out, "ab", 2); },
         kMsgWriteFailed3},
        {"append to a missing file", FileOp::Open,
         [&](R5Command* c) { return AppendDataFile(c, ".\\DA\\NONE.BIN", "ab", 2); }, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        headless::Reset();
        headless::AnswerMessageBox("", IDOK);
        // Each pass needs the file back, because a failed write may have changed it and the append
        // cases need something to append to. In the missing-file case the fault on OUT.BIN plays
        // no part: NONE.BIN fails by not existing.
        fixture::WriteBytes("DA/OUT.BIN", "xyz", 3);
        FailOn(c.op, "./DA/OUT.BIN");
        EXPECT_FALSE(c.access(&command));
        platform::SetFileFault(nullptr);
        if (c.box) EXPECT_EQ(Boxes(), std::vector<std::string>{fixture::FileMessage(c.box, out)});
        else EXPECT_TRUE(Boxes().empty());
    }
    // A failed append must not create the file it was asked to extend.
    EXPECT_FALSE(fixture::Exists("DA/NONE.BIN"));
}

TEST_F(DataFile, WritesAndAppends) {
    EXPECT_TRUE(WriteDataFile(&command, ".\\DA\\OUT.BIN", "abc", 3));
    EXPECT_TRUE(AppendDataFile(&command, ".\\DA\\OUT.BIN", "de", 2));
    const std::vector<char> bytes = fixture::ReadBytes("DA/OUT.BIN");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "abcde");
    EXPECT_TRUE(CopyDataFile(&command, ".\\DA\\OUT.BIN", ".\\DA\\COPY.BIN"));
    EXPECT_EQ(fixture::ReadBytes("DA/COPY.BIN"), bytes);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(DataFile, CopiesThatWouldRunAwayAreFatal) {
    fixture::WriteBytes("DA/EMPTY.BIN", "", 0);  // an empty file copies as one
    fixture::WriteBytes("DA/COPY.BIN", "old", 3);
    EXPECT_TRUE(CopyDataFile(&command, ".\\DA\\EMPTY.BIN", ".\\DA\\COPY.BIN"));
    EXPECT_TRUE(fixture::Exists("DA/COPY.BIN"));
    EXPECT_TRUE(fixture::ReadBytes("DA/COPY.BIN").empty());
    EXPECT_TRUE(Boxes().empty());
    // With the earlier copy removed, the last check of this test can show that the refused copy
    // left no target file behind.
    ASSERT_EQ(unlink("DA/COPY.BIN"), 0);

    fixture::WriteBytes("DA/HUGE.BIN", "", 0);
    // One byte over the limit is the smallest size that must be refused. The fatal error names the
    // source, and the box carries the bare message without a file name.
    ASSERT_EQ(truncate("DA/HUGE.BIN", kMaxCopySize + 1), 0);  // sparse: no disk used
    fixture::ExpectFatalFile([&] { CopyDataFile(&command, ".\\DA\\HUGE.BIN", ".\\DA\\COPY.BIN"); }, ".\\DA\\HUGE.BIN");
    EXPECT_EQ(Boxes(), std::vector<std::string>{kMsgKanimeTooLarge});
    EXPECT_FALSE(fixture::Exists("DA/COPY.BIN"));
}

TEST_F(DataFile, AccessSuspendsOnlyARunningSequencerAndClearsTheSafePoint) {
    struct Seen {
        bool suspended;
        int safePoint;
    };
    std::vector<Seen> seen;
    // The hook serves as a probe: it returns false, so each operation goes ahead, and it notes the
    // state seen from inside the access.
    platform::SetFileFault([&](FileOp, const std::string&) {
        seen.push_back({command.IsState(R5Command::kSuspended), world.ui.safePoint});
        return false;
    });
    char buffer[4];
    ReadDataFile(&command, name, buffer, 4);
    // An empty record would let the loop below pass without checking anything.
    ASSERT_FALSE(seen.empty());
    for (const Seen& s : seen) {
        EXPECT_TRUE(s.suspended);
        EXPECT_EQ(s.safePoint, 0);
    }
    EXPECT_TRUE(command.IsState(R5Command::kRunning));
    EXPECT_EQ(world.ui.safePoint, 1);

    // The access puts back the state it found, so it must not resume a sequencer that someone else
    // suspended.
    command.Suspend();  // a routine called while suspended leaves it suspended
    ReadDataFile(&command, name, buffer, 4);
    EXPECT_TRUE(command.IsState(R5Command::kSuspended));
    ReadDataFile(nullptr, name, buffer, 4);  // no sequencer at all
}

}  // namespace
