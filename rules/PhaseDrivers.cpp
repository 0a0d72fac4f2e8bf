/*
 * Runs three phases of the game turn through one set of step routines, each phase supplying its
 * differences in a Phase record. A call does the single step named in the command's code: head,
 * next house, house turn or end of turn. Between calls the state lives in world.game (phase,
 * currentDaimyo, resumed) and in turnPosition. `resumed` is 0 while a loaded game still has to
 * find its way back to the player's turn, and 1 in normal play. The phase values chain from 1 to
 * 4, so a phase begins only after the one before it has set its value.
 */
#include "rules/PhaseDrivers.h"

#include <cstdio>

#include "app/TR5MDIClient.h"
#include "core/GameFiles.h"
#include "core/GamePort.h"
#include "core/NameFormat.h"
#include "core/R5Command.h"
#include "core/Random.h"
#include "core/RuleHelpers.h"
#include "core/World.h"
#include "platform/text/Cp932.h"
#include "rules/CommandTables.h"
#include "rules/ComputerArmament.h"
#include "rules/ComputerOperation.h"
#include "rules/ComputerPolicy.h"
#include "rules/TableIndex.h"

namespace {

constexpr int kLastPosition = kDaimyoCount - 1;
constexpr uint8_t kActed = 0x01;
constexpr int kFirstTune = 2;  // the armaments tune by rank: 2 + rank
// Colouring modes handed to ColourKuniMap: the first for the player's turn, the second while a
// computer house thinks, the last when a turn ends.
constexpr int kMarkGarrisons = 0, kByControl = 1, kPlainMap = 3;
constexpr int kHighlight = 2;

// What sets one phase apart from the others. `thinking` is a printf format that takes exactly one
// string, the house name.
struct Phase {
    uint32_t major;
    uint8_t before;  // the phase value its head asks for
    uint8_t begun;   // the value its begin step sets
    const char* thinking;
    void (*computerTurn)(int house);
    void (*reset)();
    int32_t afterComputer;  // where a computer house's turn goes on
};

// Gives ComputerArmament the plain void(int) form that the record holds; a result, if there is
// one, is dropped.
void ArmamentComputerTurn(int house) { ComputerArmament(house); }

// The `begun` value of one phase is the `before` value of the next. After a computer turn this
// phase goes straight to its own step 3, while the other two continue at major code 0xF0.
const Phase kArmament{0x05, 1, 2, u8"%8s家の軍備思考中"_sj, ArmamentComputerTurn, ResetArmamentTurn, StepCode(0x05, 3)};
const Phase kPolicy{0x06, 2, 3, u8"%8s家の政略思考中"_sj, ComputerPolicy, ResetPolicyTurn, StepCode(0xF0)};
const Phase kOperation{0x07, 3, 4, u8"%8s家の作戦思考中"_sj, ComputerOperation, ResetOperationTurn, StepCode(0xF0)};

// Indexed by major code minus 0x05. It is not part of world, so after a load ResumeWalk has to
// find the place again.
int turnPosition[3] = {0, 0, 0};

GameBlock& Game() { return world.game; }
int Player() { return HouseAt(Game().playerDaimyo); }

// The player plays the player's house; without a player the computer does.
bool PlayersTurn(int house) { return house == Player() && house >= 0 && Port().HasPlayer(); }

// The province of the castle where the corps of the house's head stands; 255 when any link
// is missing.
int HeadKuni(int house) {
    // Each lookup answers -1 for a bad index and the next one tests for it, so a break anywhere in
    // the chain ends in kNone8.
    const int head = HouseAt(house) >= 0 ? BusyoAt(world.daimyo[house].head) : -1;
    const int corps = head >= 0 ? CorpsAt(world.busyo[head].gundan) : -1;
    const int castle = corps >= 0 ? SiroAt(world.gundan[corps].siro) : -1;
    return castle >= 0 ? SiroKuni(castle) : kNone8;
}

// The house at a place of the turn order; -1 for an entry out of range.
int HouseAtPosition(int position) {
    return position >= 0 && position <= kLastPosition ? HouseAt(Game().turnOrder[position]) : -1;
}

// Masks out the acted bit alone and leaves the other corps flags as they are. Without a player's
// house neither the flags nor the relation marks are touched.
void ClearActedAndMark() {
    const int p = Player();
    if (p < 0) return;
    for (int16_t entry : world.daimyo[p].gundan)
        if (const int c = CorpsAt(entry); c >= 0) world.gundan[c].flags &= static_cast<uint8_t>(~kActed);
    MarkSiroRelations(p);
}

void Head(const Phase& phase, R5Command& command) {
    GameBlock& g = Game();
    if (g.gameRunning != 1) return command.Seek(StepCode(0x03));
    // Played before the phase value is tested, so the tune starts even when the step then leaves
    // for 0x03. Rank 3 gives tune 5.
    if (phase.major == 0x05 && Player() >= 0) Port().PlayMidi(kFirstTune + world.daimyo[Player()].rank);
    if (g.phase != phase.before) return command.Seek(StepCode(0x03));
    g.phase = phase.begun;
    g.mapHold = 0;
    if (phase.major == 0x05) UpdateEraPhase();
    TurnPosition(phase.major) = 0;
}

// After a load: the walk from the current place to the player's house, whose turn resumes;
// the houses passed take no turn. Without the player's house in the rest of the order the
// phase goes on as it would have.
void ResumeWalk(int& position) {
    // When the player's house is found, `resumed` stays 0, which tells PlayerTurn to keep the
    // loaded per-turn values. Otherwise it becomes 1 and the house at the unchanged position is
    // set again, because the search has overwritten currentDaimyo.
    GameBlock& g = Game();
    for (int p = position; p <= kLastPosition; ++p) {
        g.currentDaimyo = static_cast<int16_t>(HouseAtPosition(p));
        if (g.currentDaimyo == Player()) {
            position = p;
            return;
        }
    }
    g.resumed = 1;
    g.currentDaimyo = static_cast<int16_t>(HouseAtPosition(position));
}

void NextHouse(const Phase& phase, R5Command& command) {
    GameBlock& g = Game();
    int& position = TurnPosition(phase.major);
    while (true) {
        if (g.resumed == 1)
            g.currentDaimyo = static_cast<int16_t>(HouseAtPosition(position));
        else
            ResumeWalk(position);
        const int house = g.currentDaimyo;
        // A player's house whose head serves in no corps takes no turn, as any other.
        if (house == Player() && g.resumed == 0 && (!Port().HasPlayer() || !HouseAlive(house))) g.resumed = 1;
        if (PlayersTurn(house) && HouseAlive(house)) {
            Port().ShowMessage("");
            Port().ColourKuniMap(house, kMarkGarrisons);
            // Set before the turn step, where PlayerTurn hands this province to LoadSenzyutu.
            g.currentKuni = static_cast<uint8_t>(HeadKuni(house));
            if (g.currentKuni != kNone8) Port().ColourKuni(g.currentKuni, kHighlight);
            return;
        }
        // Houses without a serving head are passed inside this loop, without a return to the
        // script. If the order runs out here, the script goes to 0x03.
        if (g.resumed == 1 && !HouseAlive(house)) {
            if (g.gameRunning == 1 && position + 1 <= kLastPosition) {
                ++position;
                continue;
            }
            return command.Seek(StepCode(0x03));
        }
        char line[64];
        std::snprintf(line, sizeof line, phase.thinking, DaimyoName(house).c_str());
        Port().ShowMessage(line);
        Port().ColourKuniMap(house, kByControl);
        return;
    }
}

void PlayerTurn(const Phase& phase, R5Command& command) {
    GameBlock& g = Game();
    switch (command.TestCode(0xFFFF)) {
        case 0:
            // A resumed turn skips the reset, so marks and amounts from the saved game survive.
            // Setting `resumed` right after makes later turns start normally.
            if (g.resumed == 1) phase.reset();
            g.resumed = 1;
            LoadSenzyutu(&command, g.currentKuni);
            g.mapHold = 0;
            Port().RefreshDaimPalette();
            Port().RefreshKuniPalette();
            Port().BeginPlayerInput();
            break;
        case 1: Port().WaitPlayerInput(); break;
        case 2: Port().EndPlayerInput(); break;
        default: break;
    }
}

// The position is left alone here, since EndOfTurn advances it. A house that takes no turn still
// goes on to afterComputer.
void HouseTurn(const Phase& phase, R5Command& command) {
    const int house = Game().currentDaimyo;
    if (PlayersTurn(house) && HouseAlive(house)) return PlayerTurn(phase, command);
    if (Game().resumed == 1 && HouseAlive(house)) phase.computerTurn(house);
    command.Seek(phase.afterComputer);
}

void EndOfTurn(const Phase& phase, R5Command& command) {
    GameBlock& g = Game();
    const int house = g.currentDaimyo;
    if (HouseAlive(house) && (PlayersTurn(house) || g.resumed == 1)) Port().ColourKuniMap(house, kPlainMap);
    if (g.gameRunning != 1) return;
    int& position = TurnPosition(phase.major);
    // Seeks back to step 1 while places remain; after the last one there is no seek and the script
    // runs on from here.
    if (++position <= kLastPosition) return command.Seek(StepCode(phase.major, 1));
    Port().ShowMessage("");
}

void Step(const Phase& phase, R5Command& command) {
    // The step number sits in bits 16 to 23 of the code, below the major code.
    switch ((static_cast<uint32_t>(command.GetCode()) >> 16) & 0xFF) {
        case 0: Head(phase, command); break;
        case 1: NextHouse(phase, command); break;
        case 2: HouseTurn(phase, command); break;
        case 3: EndOfTurn(phase, command); break;
        default: break;
    }
}

// The player's control of each province, the recruits it can give this turn.
uint16_t Recruitable(int province, int control) {
    const KuniRecord& k = world.kuni[province];
    // With control 100, koku 400, a draw of 0 and people 50 the result is 100 * 400 * 50 * 50 /
    // 1000000 = 100. Dividing once at the end keeps small factors from being cut to 0.
    const uint32_t r = static_cast<uint32_t>(Random(50));
    return static_cast<uint16_t>(static_cast<uint32_t>(control) * k.koku * (50 + r) * k.people / 1000000u);
}

}  // namespace

bool HouseAlive(int house) {
    if (HouseAt(house) < 0) return false;
    const int head = BusyoAt(world.daimyo[house].head);
    return head >= 0 && CorpsAt(world.busyo[head].gundan) >= 0;
}

// Hands out a reference so that callers can advance the place. A major code outside the range gets
// a scratch variable, which keeps writes away from the three real places.
int& TurnPosition(int major) {
    static int none = 0;
    return major >= 0x05 && major <= 0x07 ? turnPosition[major - 0x05] : none;
}

void ArmamentPhaseStep(R5Command& command) { Step(kArmament, command); }
void PolicyPhaseStep(R5Command& command) { Step(kPolicy, command); }
void OperationPhaseStep(R5Command& command) { Step(kOperation, command); }

void ResetArmamentTurn() {
    const int p = Player();
    for (int k = 0; k < kKuniCount; ++k) {
        KuniRecord& r = world.kuni[k];
        r.recruited = 0;
        r.recruitable = Recruitable(k, KuniControl(k, p));
        r.gunsBought = 0;
        r.gunsForSale = GunRow(r.gunLevel).guns;
    }
    // Clears the player's own castles only, unlike the operations reset, which clears the whole
    // map.
    for (SiroRecord& s : world.siro)
        if (s.owner == p) s.phaseMarkA = s.phaseMarkB = 0;
    if (p >= 0) world.daimyo[p].mobilizeDone = 0;
    ClearActedAndMark();
}

void ResetPolicyTurn() {
    for (KuniRecord& k : world.kuni) k.floodWorkDone = k.mineWorkDone = 0;
    // Com29Execute uses this mark for a market already held this turn.
    for (SiroRecord& s : world.siro) s.phaseMarkA = 0;
    for (DaimyoRecord& d : world.daimyo) d.diplomacyDone = 0;
    UpdateDaimyoKokudaka(Player());
    ClearActedAndMark();
}

void ResetOperationTurn() {
    // In this phase phaseMarkA counts attack orders, so a market mark of 1 left from the policy
    // phase would use up one of a castle's three places.
    for (SiroRecord& s : world.siro) s.phaseMarkA = s.phaseMarkB = 0;
    if (Player() >= 0) world.daimyo[Player()].totalMobilize = 0;
    ClearActedAndMark();
}

// --- the main client's members -------------------------------------------------------------

void TR5MDIClient::ArmamentPhase() { ArmamentPhaseStep(mainCommand); }

void TR5MDIClient::PolicyPhase() { PolicyPhaseStep(mainCommand); }

void TR5MDIClient::OperationPhase() { OperationPhaseStep(mainCommand); }
