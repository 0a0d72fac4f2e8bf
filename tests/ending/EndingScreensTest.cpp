// The endings on a real screen (tests/support/ScreenTour.h). Four games of the house of the
// capital are begun from the start dialog of the generated data set; once a season's update has
// moved the calendar on, the tables are edited to meet one ending and the script moves on to the
// game-end step (a season played out takes minutes of real time), which plays its endings as a
// player watches them:
// - the regent who plays on: the doors with their vertical text, the epilogue and the question;
//   in the next season the regent retires as 太閤, and in the one after his house falls;
// - the unification after a battle the history keeps: the doors, the epilogue, the replay map
//   with the battle's record and the closing line;
// - the regent who stops: the question, then the replay with the record and its closing line;
// - the time limit and its line.
// Each game over leaves the start dialog, where the next game begins; the last ends the program.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "battle/BattleRules.h"
#include "core/GameFiles.h"
#include "core/NameFormat.h"
#include "core/RuleHelpers.h"
#include "core/World.h"
#include "ending/GameEndTexts.h"
#include "ending/TEndingWin.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/MessageBoxWindow.h"
#include "platform/WindowManager.h"
#include "platform/text/Cp932.h"
#include "res/DialogIds.h"
#include "tests/ending/EndingFixture.h"
#include "tests/ending/HistoryFixture.h"
#include "tests/support/FixtureFiles.h"
#include "tests/support/ScreenTour.h"

namespace {

using EndingScreensTest = ScreenTourTestBase;

const TEndingWin* Ending(int type) {
    for (TWindow* w : platform::WindowManager::Get().TopLevels())
        if (const auto* e = dynamic_cast<const TEndingWin*>(w); e && e->endingType == type && !e->Closed()) return e;
    return nullptr;
}

// A dump of the ending of `type` once `shows` holds of it; then `act`.
Scene Shot(std::string name, int type, std::function<bool(const TEndingWin&)> shows, std::function<void()> act = [] {}) {
    return {std::move(name), [type, shows] { const TEndingWin* e = Ending(type); return e && shows(*e); }, std::move(act)};
}

// A click in the middle of the screen, where the ending lies.
void ClickTheEnding() { ClickAt({512, 384}); }

// The doors open on the dimmed picture, every vertical line revealed.
bool DoorTextShown(const TEndingWin& e) { return (e.sceneState == 6 && e.reveal >= 124) || (e.sceneState == 1 && e.nextState == 8); }
// The epilogue scrolled by `pixels`.
std::function<bool(const TEndingWin&)> EpilogueAt(int pixels) {
    return [pixels](const TEndingWin& e) { return e.sceneState == 10 && e.reveal / 4 >= pixels; };
}
// A record's stage (2 the attacker, 3 the defender) with its fallen listed, or (4) its castle's fall.
std::function<bool(const TEndingWin&)> RecordAt(int stage) {
    return [stage](const TEndingWin& e) {
        const ChronicleReplay& r = e.replay;
        if (r.recordStage != stage) return false;
        if (stage == 4) return r.recordStep >= 1;
        const int fallen = (stage == 2 ? r.record.attacker : r.record.defender).fallenCount;
        return r.recordStep >= fallen + 2;
    };
}
// The closing line, standing until the click.
bool ClosingShown(const TEndingWin& e) { return e.sceneState == 1 && e.nextState == 2 && e.mayEnd; }

TMessageBoxWindow* PlayOnQuestion() {
    auto* box = dynamic_cast<TMessageBoxWindow*>(platform::WindowManager::Get().InnermostModal());
    return box && box->IsWindowVisible() && box->Text() == kAskPlayOn ? box : nullptr;
}

int Soldiers(int corps) {
    int n = 0;
    for (int16_t b : world.gundan[corps].busyo)
        if (b >= 0) n += world.busyo[b].soldiers;
    return n;
}

// Up to `n` names of the corps' generals after its first.
std::vector<std::string> Fallen(int corps, size_t n) {
    std::vector<std::string> names;
    for (size_t i = 1; i < std::size(world.gundan[corps].busyo) && names.size() < n; ++i)
        if (const int16_t b = world.gundan[corps].busyo[i]; b >= 0) names.push_back(BusyoName(b));
    return names;
}

// The player's attack from a castle of his on a castle of a neighbouring house, which fell.
bool NeighbourAttacked(int house, history::Record& r) {
    for (const SiroRecord& from : world.siro) {
        if (from.owner != house || from.gundan[0] < 0) continue;
        for (uint16_t link : from.link) {
            const int to = SiroLinkTarget(link);
            if (to >= kSiroCount) continue;
            const SiroRecord& target = world.siro[to];
            if (target.owner == house || target.owner >= kDaimyoCount || target.gundan[0] < 0) continue;
            r.attacker = {FormatSideName(house), Soldiers(from.gundan[0]), Fallen(from.gundan[0], 1)};
            r.defender = {FormatSideName(target.owner), Soldiers(target.gundan[0]), Fallen(target.gundan[0], 3)};
            r.castle = to;
            r.castleName = std::string(FieldText(target.name));
            r.level = target.level;
            r.fieldWon = r.fell = true;
            return true;
        }
    }
    return false;
}

// The history of the season as the game leaves it after a battle: the player's territory, the
// record of his attack on a neighbour, and the territory after `edit`.
void WriteChronicle(int house, const std::function<void()>& edit) {
    R5Command& script = MainClient()->mainCommand;
    AppendKanimeFrame(&script);
    history::Record r;
    ASSERT_TRUE(NeighbourAttacked(house, r));
    const GameBlock& g = world.game;
    r.year = g.year;
    r.era = g.era;
    r.eraYear = g.eraYear;
    r.season = g.season;
    const std::vector<char> file = fixture::ReadBytes("KANIME.BIN");
    history::Bytes bytes(file.begin(), file.end());
    history::Append(bytes, history::RecordBytes(r));
    EndingTest::WriteHistory(bytes);
    edit();
    AppendKanimeFrame(&script);
}

TEST_F(EndingScreensTest, EachEndingAsThePlayerSeesIt) {
    ArrangePalettes();
    StartShell();
    const uint32_t began = platform::GetTickCount();
    int house = -1;
    // Armed by a scene, run once the next season has begun: the tables edited, then the
    // game-end step next.
    std::function<void()> edit;
    const auto arm = [&edit](std::function<void()> e) { return [&edit, e] { edit = e; }; };
    const auto running = [] { return world.game.gameRunning == 1 && !PlayOnQuestion(); };
    const auto newGame = [&](const char* startName) {
        return NewGameScenes(house, {startName ? startName : ""}, CapitalHouse);
    };

    std::vector<Scene> scenes = newGame(nullptr);
    const auto add = [&scenes](std::vector<Scene> more) { scenes.insert(scenes.end(), more.begin(), more.end()); };
    add({
        {"", running, arm([&] { MakeRegentWorthy(house); })},
        Shot("01-regent-doors-text", kEndingRegent, DoorTextShown),
        Shot("02-regent-epilogue", kEndingRegent, EpilogueAt(112)),
        {"03-play-on-question", [] { return PlayOnQuestion() != nullptr; }, [] { PlayOnQuestion()->Answer(IDYES); }},
        {"", running, arm([&] { MakeRetirementWorthy(house); })},
        {"04-retired-regent", [] { return MessageLine().find(u8"は太閤となりました"_sj) != std::string::npos; },
         arm([&] { DestroyHouse(house); })},
        Shot("05-destroyed", kEndingDestroyed, [](const TEndingWin& e) { return e.sceneState == 0; }, ClickTheEnding),
    });
    add(newGame("06-start-dialog-after-the-fall"));
    add({
        {"", running, arm([&] { WriteChronicle(house, [&] { for (SiroRecord& s : world.siro) s.owner = static_cast<uint8_t>(house); }); })},
        Shot("07-unified-doors-closed", kEndingUnified, [](const TEndingWin& e) { return e.sceneState == 1 && e.nextState == 7 && e.brightness == 1000; }),
        Shot("08-unified-doors-text", kEndingUnified, DoorTextShown),
        Shot("09-unified-epilogue-first-lines", kEndingUnified, EpilogueAt(64)),
        Shot("10-unified-epilogue-last-lines", kEndingUnified, EpilogueAt(160)),
        Shot("11-replay-record-attacker", kEndingUnified, RecordAt(2)),
        Shot("12-replay-record-defender", kEndingUnified, RecordAt(3)),
        Shot("13-replay-record-castle-fell", kEndingUnified, RecordAt(4)),
        Shot("14-unified-closing-line", kEndingUnified, ClosingShown, ClickTheEnding),
    });
    add(newGame(nullptr));
    add({
        {"", running, arm([&] { WriteChronicle(house, [&] { MakeRegentWorthy(house); }); })},
        {"", [] { return PlayOnQuestion() != nullptr; }, [] { PlayOnQuestion()->Answer(IDNO); }},
        Shot("15-regent-replay-record", kEndingChronicle, RecordAt(3)),
        Shot("16-regent-closing-line", kEndingChronicle, ClosingShown, ClickTheEnding),
    });
    add(newGame(nullptr));
    add({
        // The winter before the scenario's last year.
        {"", running, arm([] {
             world.game.season = 3;
             world.game.endYear = static_cast<int16_t>(world.game.year + 1);
         })},
        Shot("17-time-limit-line", kEndingTimeLimit,
             [](const TEndingWin& e) { return e.sceneState == 1 && e.nextState == 22 && e.brightness == 1000; }),
        {"18-start-dialog-at-the-end", [] { return ModalDialog(kStartDialogId) != nullptr; }, [] { Press(kStartDialogId, IDCANCEL); }},
    });

    auto* director = new Director(dir_, scenes, 10, 100);
    const int begun = EntryOf(StepCode(0x04, 0x03));  // after the calendar's step
    director->everyTick = [&] {
        TR5MDIClient* client = MainClient();
        if (!edit || !client || world.game.gameRunning != 1) return;
        R5Command& script = client->mainCommand;
        if (script.index != begun || script.held || script.suspended) return;
        const std::function<void()> e = std::move(edit);
        edit = nullptr;
        e();
        world.game.phase = 6;  // the battles', where a season ends: the next begins with its update
        script.Seek(StepCode(0x0B));
    };
    ASSERT_TRUE(director->Create());
    Run(*director, 300);
    std::printf("%zu screens in %u s\n", director->dumped.size(), (platform::GetTickCount() - began) / 1000);
    director->ShutDownWindow();
    EXPECT_TRUE(Ended()) << "終了 of the start dialog ends the program";
}

}  // namespace
