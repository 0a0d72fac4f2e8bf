#include "tests/support/ComputerGame.h"

#include <filesystem>
#include <stdexcept>

#include "battle/BattleHost.h"
#include "battle/BattlePhase.h"
#include "core/DataCheck.h"
#include "core/EventAccess.h"
#include "core/GameFiles.h"
#include "core/World.h"
#include "platform/MessageBox.h"
#include "platform/headless/Headless.h"
#include "ending/GameEndChecks.h"
#include "ending/GameEndHost.h"
#include "rules/PhaseDrivers.h"
#include "season/SeasonUpdate.h"
#include "tests/support/FixtureWorld.h"

namespace {

constexpr int kMaxStepsPerSeason = 10000;

// A phase not built yet: only the phase value that its head would set.
void PlaceholderPhase(int before, int after) {
    GameBlock& g = world.game;
    if (g.gameRunning && (before < 0 || g.phase == before)) g.phase = static_cast<uint8_t>(after);
}

// Records the endings the game-end checks play.
class EndingRecorder final : public GameEndHost {
public:
    void PlayEnding(int type, bool) override { types.push_back(type); }
    std::vector<int> types;
};

}  // namespace

// Plays every display step to its end when the script reaches a display entry.
class ComputerGame::Port final : public GamePort {
public:
    void AddEvent(Event* step) override { steps_.emplace_back(step); }
    int Confirm(const char*, const char*, const char*) override { return 1; }

    int Drain() {
        int played = 0;
        for (size_t i = 0; i < steps_.size(); ++i, ++played)
            for (int tick = 0; steps_[i]->Run(*this, tick); ++tick) {
            }
        steps_.clear();
        return played;
    }

private:
    std::vector<std::unique_ptr<Event>> steps_;
};

ComputerGame::ComputerGame(int folder, uint16_t seed) {
    namespace fs = std::filesystem;
    fixture::ResetAll();
    const fs::path data = VESKA_DATA_DIR;
    const std::string name = GameFolder(folder).substr(2, 2);  // ".\DA\" -> "DA"
    fs::copy(data / name, fs::path(temp_.Path()) / name, fs::copy_options::recursive);
    fs::copy_file(data / "SENZYUTU.BIN", fs::path(temp_.Path()) / "SENZYUTU.BIN");
    headless::AnswerMessageBox("", IDOK);
    headless::SetCalendarTime(seed);

    port_ = std::make_unique<Port>();
    guard_ = std::make_unique<PortGuard>(*port_);
    LoadGameFolder(&command, folder);
    world.game.gameStarted = 1;
    world.game.gameRunning = 1;
    command.Seek(StepCode(0x16));  // the top of a season
}

ComputerGame::~ComputerGame() = default;

void ComputerGame::PlaySeason() {
    for (int n = 0; n < kMaxStepsPerSeason; ++n) {
        const uint32_t major = static_cast<uint32_t>(command.Step()) >> 24;
        const int32_t code = command.GetCode();
        switch (major) {
            case 0x03:
                checkBoxes += RunDataCheck(&command);
                AfterPhase();
                break;
            case 0x04: RunSeasonStep(command); break;
            // The phase drivers, the player's house played by the computer.
            case 0x05: ArmamentPhaseStep(command); break;
            case 0x06: PolicyPhaseStep(command); break;
            case 0x07: OperationPhaseStep(command); break;
            case 0x08:
                if (code == StepCode(major)) {
                    PlaceholderPhase(-1, 5);
                    command.Seek(StepCode(0x03));
                }
                break;
            case 0x09: {
                // Every battle runs at once, the computer answering for both sides.
                BattleHost battles;
                RunKassenPhase(battles);
                break;
            }
            case 0x0B: {
                EndingRecorder recorder;
                if (RunGameEndChecks(recorder)) {
                    // Recorded and passed by: the game goes on.
                    world.game.gameRunning = world.game.gameStarted = 1;
                }
                for (int type : recorder.types) endings.push_back({world.game.year, world.game.season, type});
                break;
            }
            case 0x0C:
                command.Seek(StepCode(0x16));
                ++seasons;
                return;
            case 0x16:
                if (!world.game.gameRunning) throw std::runtime_error("the game stopped");
                break;
            case 0xF0: displaySteps += port_->Drain(); break;
            default: break;
        }
    }
    throw std::runtime_error("a season did not end");
}

void ComputerGame::AfterPhase() {
    for (const std::string& fault : RangeFaults())
        faults.push_back(std::to_string(world.game.year) + "/" + std::to_string(world.game.season) + " phase " +
                         std::to_string(world.game.phase) + ": " + fault);
}

std::vector<std::string> ComputerGame::RangeFaults() const {
    std::vector<std::string> found;
    const auto fault = [&found](const std::string& what, int index, int value) {
        found.push_back(what + " " + std::to_string(index) + " = " + std::to_string(value));
    };
    for (int h = 0; h < kDaimyoCount; ++h)
        if (world.daimyo[h].money < 0 || world.daimyo[h].money > 999999) fault("money of house", h, world.daimyo[h].money);
    for (int b = 0; b < kBusyoCount; ++b) {
        const BusyoRecord& r = world.busyo[b];
        if (r.soldiers > 500) fault("soldiers of general", b, r.soldiers);
        if (r.guns > 250) fault("guns of general", b, r.guns);
        if (r.loyalty > 200) fault("loyalty of general", b, r.loyalty);
    }
    for (int c = 0; c < kGundanCount; ++c)
        if (world.gundan[c].busyo[0] != -1 && world.gundan[c].morale > 150) fault("morale of corps", c, world.gundan[c].morale);
    for (int s = 0; s < kSiroCount; ++s) {
        if (world.siro[s].food > 100) fault("provisions of castle", s, world.siro[s].food);
        if (world.siro[s].level > world.siro[s].levelMax) fault("level of castle", s, world.siro[s].level);
    }
    for (int p = 0; p < kKuniCount; ++p)
        if (world.kuni[p].people > 100) fault("mood of province", p, world.kuni[p].people);
    return found;
}
