/*
 * Sets up battles without a window and checks what they leave behind. A test loads a scenario or
 * builds two small houses, marches corps against a castle and lets Battle::Run step the engine.
 * Snapshot, Ledger and ListsProblem then read the global world to rewind it or to find errors in
 * it. DrawScript and DrawTrace hook into the world's random generator through its single observer,
 * so only one of them can be active at a time.
 */
#include "tests/support/BattleSupport.h"

#include <cstring>
#include <filesystem>
#include <utility>

#include "core/GameFiles.h"
#include "core/R5Command.h"
#include "core/RuleHelpers.h"
#include "core/World.h"
#include "tests/support/FixtureWorld.h"

namespace battletest {

namespace fs = std::filesystem;

// The world is reset before the load, never after it, so that the loaded scenario replaces
// whatever an earlier test left.
Scenario::Scenario(int folder) {
    const fs::path data = VESKA_DATA_DIR;
    for (const char* dir : {"DA", "DB", "DC", "D0", "D1", "D2", "D3", "D4"})
        fs::copy(data / dir, fs::path(temp.Path()) / dir, fs::copy_options::recursive);
    fs::copy_file(data / "SENZYUTU.BIN", fs::path(temp.Path()) / "SENZYUTU.BIN");
    fixture::ResetAll();
    MainCommand command;
    LoadGameFolder(&command, folder);
}

namespace {

struct Part {
    void* at;
    size_t size;
};

// Saving and restoring both walk this list, so its order is the layout of Snapshot's bytes. The
// game block must stay last: EndState takes the five tables before it as one leading run. The
// random state is not included.
std::vector<Part> Parts() {
    return {{world.kuni, sizeof world.kuni},     {world.siro, sizeof world.siro},
            {world.daimyo, sizeof world.daimyo}, {world.gundan, sizeof world.gundan},
            {world.busyo, sizeof world.busyo},   {&world.game, sizeof world.game}};
}

}  // namespace

Snapshot::Snapshot() {
    size_t n = 0;
    for (const Part& p : Parts()) n += p.size;
    bytes.reset(new unsigned char[n]);
    size_t at = 0;
    for (const Part& p : Parts()) {
        std::memcpy(bytes.get() + at, p.at, p.size);
        at += p.size;
    }
}

void Snapshot::Restore() const {
    size_t at = 0;
    for (const Part& p : Parts()) {
        std::memcpy(p.at, bytes.get() + at, p.size);
        at += p.size;
    }
}

// The step limit stops a battle that never closes, without reporting it; a caller that needs the
// end must check engine.Closed().
void Battle::Run(const std::function<void()>& each) {
    for (int steps = 0; !engine.Closed() && steps < 100000; ++steps) {
        engine.StepKassen();
        if (each) each();
    }
}

void TwoHouses(int distance) {
    fixture::ResetAll();
    fixture::BuildEmptyMap();
    fixture::MakeHouse(1, 100, 6, 64);
    fixture::MakeHouse(2, 200, 12, 70);
    fixture::Link(6, 12, distance);
    world.game.season = 2;
}

// A corps enters at attackers[2] and stays at home while that place is taken, so the target is
// compacted around each entry. The home castle is compacted only after the loop, as doing it
// earlier would shift the corps under the index i.
int March(int from, int target, int count) {
    int n = 0;
    for (int i = 0; i < 3 && n < count; ++i) {
        const int c = world.siro[from].gundan[i];
        if (c < 0 || world.siro[target].attackers[2] != -1) continue;
        CompactSiroGundan(target);
        world.siro[target].attackers[2] = static_cast<int16_t>(c);
        world.siro[from].gundan[i] = -1;
        CompactSiroGundan(target);
        ++n;
    }
    CompactSiroGundan(from);
    return n;
}

Ledger::Ledger() {
    for (const BusyoRecord& b : world.busyo) held.emplace_back(b.soldiers, b.guns);
}

// Each general is compared with his own earlier numbers, by index. One who had no soldiers and now
// has a single one, no guns and no corps counts as an escapee, not as a gain.
int Ledger::FirstGain() const {
    for (int b = 0; b < kBusyoCount; ++b) {
        const BusyoRecord& r = world.busyo[b];
        if (r.soldiers <= held[b].first && r.guns <= held[b].second) continue;
        if (r.gundan == -1 && r.soldiers == 1 && r.guns == 0) continue;  // an escapee
        return b;
    }
    return -1;
}

}  // namespace battletest

namespace battletest {

std::string ListsProblem() {
    // For each corps, the castle that lists it, or -1 while none has been found.
    std::vector<int> seen(kGundanCount, -1);
    for (int s = 0; s < kSiroCount; ++s) {
        const SiroRecord& castle = world.siro[s];
        for (int16_t c : castle.attackers)
            if (c != -1) return "castle " + std::to_string(s) + " still has attacker " + std::to_string(c);
        for (int16_t c : castle.gundan) {
            if (c == -1) continue;
            // The range is checked before c is used as an index below.
            if (c < 0 || c >= kGundanCount) return "castle " + std::to_string(s) + " lists corps " + std::to_string(c);
            if (seen[c] >= 0) return "corps " + std::to_string(c) + " listed twice";
            seen[c] = s;
            if (world.gundan[c].busyo[0] == -1) return "corps " + std::to_string(c) + " has no leader";
            if (world.gundan[c].siro != s) return "corps " + std::to_string(c) + " names castle " + std::to_string(world.gundan[c].siro);
        }
    }
    // The check the other way round: a corps with a leader must have turned up in some castle's
    // list.
    for (int c = 0; c < kGundanCount; ++c)
        if (world.gundan[c].busyo[0] != -1 && seen[c] < 0) return "corps " + std::to_string(c) + " is in no castle";
    return {};
}

}  // namespace battletest

namespace battletest {

namespace {

// Inverse modulo 2^32 by Newton's method; a must be odd. The first guess, a itself, is right in
// the low 3 bits, and each round doubles that: 6, 12, 24, 48, so five rounds are ample.
uint32_t Inverse(uint32_t a) {
    uint32_t x = a;
    for (int i = 0; i < 5; ++i) x *= 2 - a * x;
    return x;
}

}  // namespace

DrawScript::DrawScript(std::vector<std::pair<int, int>> draws) : draws_(std::move(draws)) {
    // The observer runs after a draw, so each entry is checked first and the state is then set for
    // the next one. A mismatch still uses up its entry.
    world.random.observer = [this](int n, int result) {
        if (next_ >= draws_.size()) {
            ++extra;
            return;
        }
        const auto [want, value] = draws_[next_++];
        if (n != want || result != value)
            mismatches.push_back("draw " + std::to_string(next_) + ": Random(" + std::to_string(n) + ") = " +
                                 std::to_string(result) + ", scripted Random(" + std::to_string(want) + ") = " +
                                 std::to_string(value));
        Prepare();
    };
    Prepare();
}

DrawScript::~DrawScript() { world.random.observer = nullptr; }

void DrawScript::Prepare() {
    if (next_ >= draws_.size()) return;
    // For n = 9 and result 3, d is (98304 + 9) / 10 = 9831, and 9831 * 10 >> 15 gives 3 again. The
    // result must lie between 0 and n.
    const auto [n, result] = draws_[next_];
    // The smallest raw draw d with (d * (n + 1)) >> 15 == result.
    const uint32_t d = static_cast<uint32_t>((static_cast<uint64_t>(result) * 32768 + static_cast<uint64_t>(n)) / (n + 1));
    const uint32_t after = d << 16;
    // Runs one generator step backwards: this state times 22695477 plus 1 gives `after`, whose
    // bits from 16 up are d.
    world.random.state = (after - 1u) * Inverse(22695477u);
}

DrawTrace::DrawTrace() {
    world.random.observer = [this](int n, int result) { draws.emplace_back(n, result); };
}

DrawTrace::~DrawTrace() { world.random.observer = nullptr; }

}  // namespace battletest
