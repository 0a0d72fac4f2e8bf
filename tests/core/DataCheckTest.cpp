/*
 * Builds a small sound world, breaks references between generals, corps, castles and houses, and
 * compares the message boxes of the data check with the exact list expected, order included. SetUp
 * links the tables, a case damages them, and Run answers the boxes and gathers their texts. The
 * expected texts come from the same format strings as the boxes, so they prove which box appears
 * with which numbers; the last test pins down how those numbers are written.
 */
#include "core/DataCheck.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "core/R5Command.h"
#include "core/Texts.h"
#include "core/World.h"
#include "platform/MessageBox.h"
#include "platform/headless/Headless.h"
#include "tests/support/FixtureWorld.h"

namespace {

// The format is not a literal here, so the arguments must be matched to its conversions by hand. A
// text over 199 characters is cut short.
template <typename... Args>
std::string Text(const char* format, Args... args) {
    char text[200];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

// House 4 with corps 70 (general 10) in castle 30 and corps 71 (generals 11, 12) in castle 31;
// an independent corps 320 (general 20) in castle 40.
class DataCheck : public ::testing::Test {
protected:
    void SetUp() override {
        fixture::ResetAll();
        fixture::BuildEmptyMap();
        fixture::MakeHouse(4, 10, 30, 70);
        // Castle 31 and corps 71 are tied to the house by hand: the owner, the garrison and the
        // house's list must all agree, or the sound world would already give boxes.
        world.siro[31].owner = 4;
        fixture::PlaceCorps(71, 31, {11, 12});
        fixture::ListCorps(4, 71);
        fixture::PlaceCorps(320, 40, {20});
        command.Step();
    }
    std::vector<std::string> Run() {
        // Clears the log of the previous run, and has to come before the answer is registered.
        headless::Reset();
        headless::AnswerMessageBox("", IDOK);
        const int count = RunDataCheck(&command);
        std::vector<std::string> texts;
        for (const auto& call : headless::MessageBoxLog()) {
            EXPECT_EQ(call.caption, "Data Check");
            EXPECT_EQ(call.type, MB_OK);
            texts.push_back(call.text);
        }
        EXPECT_EQ(count, static_cast<int>(texts.size()));
        // Broken data is only reported: the command must still be running afterwards.
        EXPECT_TRUE(command.IsState(R5Command::kRunning));
        return texts;
    }
    MainCommand command;
};

TEST_F(DataCheck, SoundTablesGiveNoBox) { EXPECT_TRUE(Run().empty()); }

TEST_F(DataCheck, EachBrokenReferenceGivesItsBox) {
    struct Case {
        const char* what;
        std::function<void()> breakIt;
        std::vector<std::string> boxes;
    } cases[] = {
        {"a member whose corps field names another corps",
         [] { world.busyo[12].gundan = 70; },
         {Text(kMsgCheckBusyoCorps, 12), Text(kMsgCheckBusyoData, 12)}},
        {"a corps without a castle",
         [] { world.gundan[320].siro = -1; },
         {Text(kMsgCheckCorpsPlace, 320, 0xFFFF)}},
        {"a corps missing from its castle's garrison",
         [] { world.siro[31].gundan[0] = -1; },
         {Text(kMsgCheckCorpsSlot, 71)}},
        {"a general serving a corps that does not list him",
         [] { world.busyo[13].gundan = 71; },
         {Text(kMsgCheckBusyoData, 13)}},
        {"a house's corps in another house's castle",
         [] { world.siro[31].owner = 5; },
         {Text(kMsgCheckHouseCorps, 4, 71, 31)}},
        {"indices outside the tables are reported, not followed",
         [] {
             // Each index goes into a different table link. Corps 700 has no record to read a
             // castle from, so its box carries 0xFFFF.
             world.gundan[71].busyo[3] = 2000;
             world.busyo[13].gundan = 600;
             world.gundan[320].siro = 500;
             world.daimyo[4].gundan[5] = 700;
         },
         {Text(kMsgCheckBusyoCorps, 2000), Text(kMsgCheckCorpsSlot, 320), Text(kMsgCheckBusyoData, 13),
          Text(kMsgCheckHouseCorps, 4, 700, 0xFFFF)}},
        {"an extinct house is not checked",
         [] {
             // The same damage gives a box in an earlier case; here the missing head alone must
             // silence it.
             world.siro[31].owner = 5;
             world.daimyo[4].head = -1;
         },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The tables are global and the fixture prepares them once per test, so without this the
        // damage would pile up from case to case.
        SetUp();
        c.breakIt();
        EXPECT_EQ(Run(), c.boxes);
    }
}

TEST_F(DataCheck, BoxTextsKeepTheirNumberFormats) {
    // The number is padded to four places, so the texts for 0 and 0x2AB are equally long and the
    // last six characters are the bracket.
    EXPECT_EQ(Text(kMsgCheckBusyoCorps, 0x2AB).substr(Text(kMsgCheckBusyoCorps, 0).size() - 6), "[ 2AB]");
    // Corps 71 belongs to a house, so this gives two boxes, where the independent corps gave one.
    // 71 appears as hexadecimal 47, and the castle -1 as ffff in the first box but as decimal
    // 65535 in the second.
    world.gundan[71].siro = -1;
    const std::vector<std::string> boxes = Run();
    // Stops the test here if a box is missing, since both are indexed below.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[0].find("[  47:ffff]"), std::string::npos);
    EXPECT_NE(boxes[1].find("[ 4]"), std::string::npos);     // the house
    EXPECT_NE(boxes[1].find("[  47]"), std::string::npos);  // the corps
    EXPECT_NE(boxes[1].find("[65535]"), std::string::npos); // no castle
}

}  // namespace
