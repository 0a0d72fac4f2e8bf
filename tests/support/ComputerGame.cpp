/*
 * Plays whole seasons with the computer deciding for each house, on a temporary copy of a game
 * folder, keeping a chronicle of events and a list of broken rules. PlaySeason steps the command
 * script and picks a driver by each step's major code; display steps queue up in the port until
 * the script's display entry drains them. At each phase end the data check runs first, then the
 * range checks, then Record compares the tables with the previous snapshot and replaces it. The
 * game state is the global world, which the constructor resets, so two games cannot be in progress
 * together.
 */
#include "tests/support/ComputerGame.h"

#include <cstring>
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
#include "platform/text/Cp932.h"
#include "rules/IndependentForces.h"
#include "rules/PhaseDrivers.h"
#include "season/SeasonUpdate.h"
#include "tests/support/FixtureWorld.h"

namespace {

// Bounds the script steps of one season, so that a script that never reaches its season end throws
// instead of looping forever.
constexpr int kMaxStepsPerSeason = 10000;

// Records the endings the game-end checks play.
class EndingRecorder final : public GameEndHost {
public:
    void PlayEnding(int type, bool) override { types.push_back(type); }
    std::vector<int> types;
};

}  // namespace

// Plays every display step to its end when the script reaches a display entry. The player's
// house being the computer's, the port answers its questions as a computer house would:
// yes to every reinforcement, alliance, subordination and new retainer, unless the game's
// hook answers.
class ComputerGame::Port final : public GamePort {
public:
    explicit Port(ComputerGame& game) : game_(game), chronicle_(game.chronicle) {}
    // Takes ownership of the step but does not run it; it waits for Drain.
    void AddEvent(Event* step) override { steps_.emplace_back(step); }
    int Confirm(const char* question, const char*, const char*) override {
        const std::string q = question;
        // Questions are told apart by a phrase they contain, in the game's own encoding. The first
        // match counts, and a question that matches none is answered all the same but not counted.
        const auto asks = [&q](const char* words) { return q.find(words) != std::string::npos; };
        if (asks(u8"援軍の要請"_sj)) ++chronicle_.questions[0];
        else if (asks(u8"同盟締結の申し込み"_sj)) ++chronicle_.questions[1];
        else if (asks(u8"従属せよ"_sj)) ++chronicle_.questions[2];
        else if (asks(u8"家臣に加えますか"_sj)) ++chronicle_.questions[3];
        // Without a hook the answer is 0, which stands for yes.
        return game_.onQuestion ? game_.onQuestion(question) : 0;
    }

    int Drain() {
        int played = 0;
        // Run receives this port, so a step may queue more steps while it plays. The loop
        // therefore goes by index and rereads the size: iterators would break when the vector
        // grows, and added steps are played in the same drain and counted.
        for (size_t i = 0; i < steps_.size(); ++i, ++played) {
            for (int tick = 0; steps_[i]->Run(*this, tick); ++tick) {
            }
            // The hook gets the step after its last tick. The reference dies with the clear below,
            // so the hook must not keep it.
            if (game_.onStep) game_.onStep(*steps_[i]);
        }
        steps_.clear();
        return played;
    }

private:
    ComputerGame& game_;
    Chronicle& chronicle_;
    std::vector<std::unique_ptr<Event>> steps_;
};

// The tables as the chronicle compares them between phases.
struct ComputerGame::Snapshot {
    uint8_t owner[kSiroCount];
    bool alive[kDaimyoCount];
    uint8_t kind[kDaimyoCount][kDaimyoCount];  // 0 allied, 1 the second serves the first, 255 none

    // Both houses must list each other as allies; a one-sided entry is no alliance.
    bool Allied(int a, int b) const { return kind[a][b] == 0 && kind[b][a] == 0; }

    void Take() {
        for (int c = 0; c < kSiroCount; ++c) owner[c] = world.siro[c].owner;
        // Pairs that no partner slot names stay at 255. The fill works bytewise because each
        // element is one byte.
        std::memset(kind, kNone8, sizeof kind);
        for (int h = 0; h < kDaimyoCount; ++h) {
            const DaimyoRecord& d = world.daimyo[h];
            alive[h] = d.head != -1;
            // A slot whose partner is not a house number, or whose kind is above 1, is skipped;
            // the bound also keeps the write inside the row.
            for (int i = 0; i < 8; ++i)
                if (d.partner[i] < kDaimyoCount && d.partnerKind[i] <= 1) kind[h][d.partner[i]] = d.partnerKind[i];
        }
    }
};

ComputerGame::ComputerGame(int folder, uint16_t seed, Seat seat) {
    namespace fs = std::filesystem;
    fixture::ResetAll();
    const fs::path data = VESKA_DATA_DIR;
    const std::string name = GameFolder(folder).substr(2, 2);  // ".\DA\" -> "DA"
    fs::copy(data / name, fs::path(temp_.Path()) / name, fs::copy_options::recursive);
    fs::copy_file(data / "SENZYUTU.BIN", fs::path(temp_.Path()) / "SENZYUTU.BIN");
    headless::AnswerMessageBox("", IDOK);
    // Set before the folder is loaded, so that a clock read during loading gives the seed and not
    // the real time.
    headless::SetCalendarTime(seed);

    port_ = std::make_unique<Port>(*this);
    guard_ = std::make_unique<PortGuard>(*port_);
    LoadGameFolder(&command, folder);
    if (seat == Seat::kNobody) world.game.playerDaimyo = kNone8;
    world.game.gameStarted = 1;
    world.game.gameRunning = 1;
    command.Seek(StepCode(0x16));  // the top of a season
    // The baseline is taken after loading; taken earlier, the first Record would count the loaded
    // position as events.
    last_ = std::make_unique<Snapshot>();
    last_->Take();
}

// Defined here, where Port and Snapshot are complete types, as their unique_ptr members need for
// deletion.
ComputerGame::~ComputerGame() = default;

void ComputerGame::PlaySeason() {
    for (int n = 0; n < kMaxStepsPerSeason; ++n) {
        // The top byte is the major code: 0x05000000 gives 0x05, and the lower 24 bits are ignored
        // here.
        const uint32_t major = static_cast<uint32_t>(command.Step()) >> 24;
        switch (major) {
            case 0x03:
                // The order matters to onPhaseEnd, which finds the faults and the chronicle
                // already up to date for this phase.
                RunCheck();
                AfterPhase();
                if (onPhaseEnd) onPhaseEnd();
                break;
            case 0x04: RunSeasonStep(command); break;
            // The phase drivers, the player's house played by the computer.
            case 0x05: ArmamentPhaseStep(command); break;
            case 0x06: PolicyPhaseStep(command); break;
            case 0x07: OperationPhaseStep(command); break;
            case 0x08: RunIndependentStep(command); break;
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
                ++chronicle.gameEndChecks;
                break;
            }
            // Rewinds to the top of a season before returning, so the next call starts where the
            // constructor left the script.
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

void ComputerGame::RunCheck() {
    // The message log keeps earlier boxes, so its size before the check marks where the new ones
    // begin.
    const size_t shown = headless::MessageBoxLog().size();
    checkBoxes += RunDataCheck(&command);
    // What the check found, with the date.
    const auto& log = headless::MessageBoxLog();
    for (size_t i = shown; i < log.size(); ++i)
        faults.push_back(std::to_string(world.game.year) + "/" + std::to_string(world.game.season) +
                         " check: " + platform::Cp932ToUtf8(log[i].text));
}

void ComputerGame::AfterPhase() {
    const GameBlock& g = world.game;
    std::vector<std::string> found = RangeFaults();
    // The policy turn hands back every reserve it holds.
    if (g.phase == 3)
        for (int h = 0; h < kDaimyoCount; ++h) {
            const DaimyoRecord& d = world.daimyo[h];
            if (d.head != -1 && (d.aiCpBudget[1] || d.aiCpBudget[2] || d.aiCpBudget[3] || d.aiDiploMoney || d.aiPolicyMoney))
                found.push_back("reserves of house " + std::to_string(h) + " kept after its policy turn");
        }
    for (const std::string& fault : found)
        faults.push_back(std::to_string(g.year) + "/" + std::to_string(g.season) + " phase " + std::to_string(g.phase) +
                         ": " + fault);
    Record();
}

void ComputerGame::Record() {
    // Compared with last_ and stored there at the end, so a change is counted once, in the phase
    // that brought it. Only the net result shows: a castle lost and regained within one phase
    // counts as unchanged.
    Snapshot now;
    now.Take();
    Chronicle& c = chronicle;
    const int phase = world.game.phase;
    for (int s = 0; s < kSiroCount; ++s) {
        const bool changed = now.owner[s] != last_->owner[s];
        c.castlesChanged += changed;
        if (phase == 6) {
            c.castlesTaken += changed;
            c.battles += world.siro[s].moveCost == 1;  // the phase marks each castle it fights at
        }
    }
    // Castles per house after the phase, to sort the houses that vanished. In phase 3 they count
    // as absorbed whatever they hold; in other phases a house with 0 castles counts as destroyed,
    // and one still holding 2 as ruined.
    int castles[kDaimyoCount] = {};
    for (const uint8_t owner : now.owner)
        if (owner < kDaimyoCount) ++castles[owner];
    // A house that lost its last castle in battle falls at the next season update.
    for (int h = 0; h < kDaimyoCount; ++h)
        if (last_->alive[h] && !now.alive[h])
            ++(phase == 3 ? c.housesAbsorbed : castles[h] == 0 ? c.housesDestroyed : c.housesRuined);
    for (int a = 0; a < kDaimyoCount; ++a)
        for (int b = 0; b < kDaimyoCount; ++b) {
            // Subordination has a direction, so both orders of a pair are tested. Alliances are
            // mutual and counted only for a below b: houses 2 and 5 count at a = 2, not again at a
            // = 5.
            if (last_->kind[a][b] != 1 && now.kind[a][b] == 1) ++c.subordinations;
            if (b <= a) continue;
            const bool was = last_->Allied(a, b), is = now.Allied(a, b);
            if (!was && is) ++c.alliancesMade;
            // An alliance that turned into subordination or died with a house is not broken.
            if (was && !is && now.alive[a] && now.alive[b] && now.kind[a][b] != 1 && now.kind[b][a] != 1)
                ++c.alliancesBroken;
        }
    // Counts corps that hold a target when the phase ends. The cast turns an entry of -1 into
    // 65535, which the bound then rejects.
    if (phase == 4)
        for (int h = 0; h < kDaimyoCount; ++h)
            for (int16_t entry : world.daimyo[h].gundan)
                if (const int corps = static_cast<uint16_t>(entry); corps < kGundanCount && world.gundan[corps].target != -1)
                    ++c.attackOrders;
    // An independent corps counts when it has a first general, bit 0 of its flags is set and it
    // holds a target.
    if (phase == 5)
        for (int corps = kIndepGundanFirst; corps <= kIndepGundanLast; ++corps)
            c.independentOrders += world.gundan[corps].busyo[0] != -1 && (world.gundan[corps].flags & 1) &&
                                   world.gundan[corps].target != -1;
    *last_ = now;
}

std::vector<std::string> ComputerGame::RangeFaults() const {
    std::vector<std::string> found;
    // Gives texts such as "money of house 4 = 1000000"; AfterPhase puts the date and phase in
    // front.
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
    for (int c = 0; c < kGundanCount; ++c) {
        // A corps without a first general is an empty slot, whose other fields are not checked.
        if (world.gundan[c].busyo[0] == -1) continue;
        if (world.gundan[c].morale > 150) fault("morale of corps", c, world.gundan[c].morale);
        if (world.gundan[c].fatigue > 100) fault("fatigue of corps", c, world.gundan[c].fatigue);
    }
    // Relations must be the same from both sides. A mismatch is reported twice, as "house 3 = 7"
    // and "house 7 = 3", where the second number is the other house and not the relation's value.
    for (int h = 0; h < kDaimyoCount; ++h)
        for (int j = 0; j < kDaimyoCount; ++j)
            if (world.daimyo[h].relation[j] != world.daimyo[j].relation[h]) fault("relation of house", h, j);
    for (int s = 0; s < kSiroCount; ++s) {
        if (world.siro[s].food > 100) fault("provisions of castle", s, world.siro[s].food);
        if (world.siro[s].level > world.siro[s].levelMax) fault("level of castle", s, world.siro[s].level);
    }
    for (int p = 0; p < kKuniCount; ++p)
        if (world.kuni[p].people > 100) fault("mood of province", p, world.kuni[p].people);
    return found;
}
