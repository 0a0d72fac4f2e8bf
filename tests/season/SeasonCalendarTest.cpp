// The calendar of the update phase: seasons and eras with their messages, the soldier cap,
// the guns that reach the provinces, and the phase head.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DisplaySteps.h"
#include "core/R5Command.h"
#include "core/World.h"
#include "platform/text/Cp932.h"
#include "season/SeasonUpdate.h"
#include "tests/support/FixtureWorld.h"
#include "tests/support/RecordingPort.h"

namespace {

// Each test starts from an empty map, writes the year, season or phase straight into the world,
// calls one function of the update phase and reads the result back. What the player would see
// arrives in the port in two forms: steps waiting in port.steps, and calls recorded in port.calls,
// which fill up as steps run or as the code draws directly. Tests that loop over cases must reset
// world and port themselves, because SetUp() does not touch the port.
class SeasonCalendar : public ::testing::Test {
protected:
    void SetUp() override {
        fixture::ResetAll();
        fixture::BuildEmptyMap();
    }
    // The texts the queued steps show, with the effects they play, in order.
    std::vector<std::string> Shown() {
        // Steps are queued, not shown at once, so they must run before there is anything to read.
        // A message step with an empty text records a bare "message:", which is dropped here, and
        // the calls are cleared so that the next case starts with none.
        port.RunSteps();
        std::vector<std::string> shown;
        for (const std::string& c : port.calls)
            if (c != "message:") shown.push_back(c);
        port.calls.clear();
        return shown;
    }
    RecordingPort port;
};

TEST_F(SeasonCalendar, SeasonsAndErasAdvance) {
    struct Case {
        const char* what;
        int year, season, era, eraYear;
        int yearAfter, seasonAfter, eraAfter, eraYearAfter;
        std::vector<std::string> shown;
    };
    // The effect recorded ahead of each message, so a case with two messages expects four entries.
    const std::string wave = "wave:12";
    const Case cases[] = {
        {"winter to spring", 1500, 3, 0, 9, 1501, 0, 0, 10, {wave, std::string("message:") + u8"１５０１年春になりました"_sj}},
        {"an era ends in its season", 1501, 0, 0, 10, 1501, 1, 1, 1,
         {wave, std::string("message:") + u8"１５０１年夏になりました"_sj, wave,
          std::string("message:") + u8"年号が変わり、［文亀］になりました"_sj}},
        {"an era that ends in winter", 1555, 2, 5, 24, 1555, 3, 6, 1,
         {wave, std::string("message:") + u8"１５５５年冬になりました"_sj, wave,
          std::string("message:") + u8"年号が変わり、［弘治］になりました"_sj}},
        {"the year of the change, the wrong season", 1554, 3, 5, 23, 1555, 0, 5, 24,
         {wave, std::string("message:") + u8"１５５５年春になりました"_sj}},
        {"a lagging era never catches up", 1510, 0, 0, 19, 1510, 1, 0, 19,
         {wave, std::string("message:") + u8"１５１０年夏になりました"_sj}},
        // The last entry's date is never a change: there is no era after it.
        {"the last era stays", 9998, 3, 15, 40, 9999, 0, 15, 41,
         {wave, std::string("message:") + u8"９９９９年春になりました"_sj}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameBlock& g = world.game;
        g.year = static_cast<int16_t>(c.year);
        g.season = static_cast<uint8_t>(c.season);
        g.era = static_cast<uint8_t>(c.era);
        g.eraYear = static_cast<uint8_t>(c.eraYear);
        AdvanceSeason();
        // The era's year counts up only when the calendar year turns: 9 becomes 10 from winter to
        // spring. A new era starts again at 1 whatever the season.
        EXPECT_EQ(std::vector<int>({g.year, g.season, g.era, g.eraYear}),
                  std::vector<int>({c.yearAfter, c.seasonAfter, c.eraAfter, c.eraYearAfter}));
        // Each message comes as a one-tick step, then a message step.
        ASSERT_EQ(port.steps.size(), c.shown.size());
        // The steps are inspected before Shown() runs them. The stride of two stays in range
        // because the expected lists hold whole pairs of effect and message.
        for (size_t i = 0; i < port.steps.size(); i += 2) {
            EXPECT_NE(dynamic_cast<DispNendoEvent*>(port.steps[i].get()), nullptr);
            EXPECT_NE(dynamic_cast<MsgEvent*>(port.steps[i + 1].get()), nullptr);
        }
        EXPECT_EQ(Shown(), c.shown);
    }
}

TEST_F(SeasonCalendar, SoldierCapRisesWithTheYears) {
    // The cap is 100 up to 1540 and then gains 5 a year: 1600 gives 100 + 60 x 5 = 400, and 1619
    // gives 100 + 79 x 5 = 495. From 1620 it stays at 500.
    const std::pair<int, int> cases[] = {{1500, 100}, {1540, 100}, {1541, 105}, {1600, 400}, {1619, 495},
                                         {1620, 500}, {1700, 500}};
    for (const auto& [year, cap] : cases) {
        world.game.year = static_cast<int16_t>(year);
        ApplyYearlyChanges();
        EXPECT_EQ(world.game.soldierCap, cap) << year;
    }
}

TEST_F(SeasonCalendar, GunsReachTheRegionsInTheirSprings) {
    struct Case {
        int year, season, province, region, level;
        int levelAfter;
    };
    // Years before 1545 draw for no province, so only the spring rules move levels.
    const Case cases[] = {
        {1550, 0, 5, 5, 0, 1},   {1550, 1, 5, 5, 0, 0},  {1550, 0, 5, 6, 0, 0}, {1555, 0, 5, 2, 0, 1},
        {1555, 0, 5, 8, 0, 1},   {1560, 0, 5, 4, 0, 1},  {1565, 0, 5, 0, 0, 1}, {1565, 0, 5, 9, 0, 0},
        {1550, 0, 5, 5, 3, 3},   {1568, 0, 37, 1, 9, 12}, {1568, 0, 36, 1, 2, 2}, {1570, 0, 30, 1, 2, 7},
    };
    // A spring rule lifts a region from level 0 to 1 and leaves level 3 as it is. Provinces 30 and
    // 37 gain five levels in their own years: 2 becomes 7, while 9 + 5 = 14 stops at the top of
    // 12.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "/" << c.season << " province " << c.province);
        SetUp();
        for (KuniRecord& k : world.kuni) k.region = 9;  // region 9 never gets guns by a rule
        world.kuni[30].gunLevel = world.kuni[37].gunLevel = 12;  // at the top, they draw nothing
        world.game.year = static_cast<int16_t>(c.year);
        world.game.season = static_cast<uint8_t>(c.season);
        world.kuni[c.province].region = static_cast<uint8_t>(c.region);
        world.kuni[c.province].gunLevel = static_cast<uint8_t>(c.level);
        // Only this province may draw for a chance rise on top.
        std::vector<int> draws;
        // The observer holds a reference to the local vector, so it has to be removed again before
        // the vector goes out of scope.
        world.random.observer = [&draws](int, int r) { draws.push_back(r); };
        ApplyYearlyChanges();
        world.random.observer = nullptr;
        ASSERT_LE(draws.size(), 1u);
        // The generator is not scripted here, so the expected level takes the actual draw into
        // account: a result of 0 or 1 adds one level to what the rule gave.
        const int chance = !draws.empty() && draws[0] < 2;
        EXPECT_EQ(world.kuni[c.province].gunLevel, c.levelAfter + chance);
    }
}

TEST_F(SeasonCalendar, AProvinceMayRiseOnceItsLevelsYearHasCome) {
    // Levels 0 and 12 never rise by chance; level 4 rises from 1560, level 5 from 1565.
    const int levels[] = {0, 1, 4, 5, 12, 11, 2};
    for (int p = 0; p < kKuniCount; ++p) world.kuni[p].gunLevel = static_cast<uint8_t>(levels[p % 7]);
    world.game.year = 1561;
    // Summer keeps the spring rules out, so chance alone can move a level.
    world.game.season = 1;
    std::vector<std::pair<int, int>> draws;
    world.random.observer = [&draws](int n, int r) { draws.emplace_back(n, r); };
    ApplyYearlyChanges();
    world.random.observer = nullptr;
    // Walks the draws in province order: an eligible province uses up exactly one, the others
    // none.
    size_t d = 0;
    for (int p = 0; p < kKuniCount; ++p) {
        const int before = levels[p % 7];
        const bool eligible = before == 1 || before == 4 || before == 2;
        if (!eligible) {
            EXPECT_EQ(world.kuni[p].gunLevel, before) << p;
            continue;
        }
        ASSERT_LT(d, draws.size());
        EXPECT_EQ(draws[d].first, 99);
        EXPECT_EQ(world.kuni[p].gunLevel, before + (draws[d].second < 2 ? 1 : 0)) << p;
        ++d;
    }
    // A draw left over would mean that a province which may not rise had rolled as well.
    EXPECT_EQ(d, draws.size());
}

TEST_F(SeasonCalendar, TheHeadRunsTheUpdateOnlyAfterTheBattles) {
    for (int phase = 1; phase <= 6; ++phase) {
        SCOPED_TRACE(phase);
        SetUp();
        port.calls.clear();
        world.game.phase = static_cast<uint8_t>(phase);
        MainCommand command;
        // Puts the script just behind the phase head, where RunSeasonStep() finds it during play;
        // the index it has then shows whether the head let the script run on or moved it.
        command.Seek(StepCode(0x04));
        command.Step();
        const int after = command.index;
        RunSeasonStep(command);
        if (phase == 6) {
            EXPECT_EQ(command.index, after);
            EXPECT_EQ(world.game.resumed, 1);
            EXPECT_EQ(port.calls, std::vector<std::string>{"midi:1"});
        } else {
            // On to the check before the armaments: the update is skipped.
            EXPECT_EQ(kMainScript[command.index], StepCode(0x03));
            EXPECT_EQ(kMainScript[command.index + 1], StepCode(0x05));
            EXPECT_EQ(world.game.resumed, 0);
            EXPECT_TRUE(port.calls.empty());
        }
    }
}

TEST_F(SeasonCalendar, BeginSeasonOpensPhaseOneForThePlayer) {
    // The command, the prefix and the player's house get values that differ from the expected
    // ones, so a field that BeginSeason() forgets to set shows up.
    world.game.playerDaimyo = 7;
    world.game.command = 24;
    std::snprintf(world.game.messagePrefix, sizeof world.game.messagePrefix, "title");
    BeginSeason();
    EXPECT_EQ(world.game.phase, 1);
    EXPECT_STREQ(world.game.messagePrefix, "");
    EXPECT_EQ(world.game.command, 0);
    EXPECT_EQ(world.game.currentDaimyo, 7);
    EXPECT_EQ(port.calls, (std::vector<std::string>{"daim", "kunipal", "map:7:3"}));
}

}  // namespace
