// A computer-only game for tests and soaks: a generated scenario loaded with no windows, the
// player's house handed to the computer (by default the seat goes to nobody: every battle in
// mode 0), the main script's codes run back to back through the window-free phase functions,
// display steps played out at once and the consistency check run between the phases with its
// boxes counted. Battles run at once, the computer answering for both sides; an ending is
// recorded and passed by.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/GamePort.h"
#include "core/R5Command.h"
#include "tests/support/TempFolder.h"

// What the houses did, counted from the tables between phases.
struct Chronicle {
    int battles = 0;           // castles fought over, counted by the battle phase's marks
    int castlesTaken = 0;      // castles that passed to another owner in the battle phase
    int castlesChanged = 0;    // castles that passed to another owner in any phase
    int housesAbsorbed = 0;    // houses that became extinct in the policy phase (vassalage)
    int housesDestroyed = 0;   // houses that fell in another phase with every castle lost
    int housesRuined = 0;      // houses that became extinct otherwise
    int alliancesMade = 0;
    int alliancesBroken = 0;
    int subordinations = 0;
    int attackOrders = 0;      // corps of houses holding an attack order after operations
    int independentOrders = 0; // independent corps holding one after their phase
    int questions[4] = {};     // asked of the player: reinforcement, alliance, subordination, a new retainer
    int gameEndChecks = 0;     // game-end steps passed by
};

class ComputerGame {
public:
    // Who holds the player's seat: nobody, or the house the new game gave it, which the
    // computer then plays with its battles shown and kept in its history.
    enum class Seat { kNobody, kKeptHouse };
    // Scenario folder 5..7 of the data set, copied into a temporary folder, as a new game whose
    // calendar time (and so its seed) is `seed`.
    ComputerGame(int folder, uint16_t seed, Seat seat = Seat::kNobody);
    ~ComputerGame();
    ComputerGame(const ComputerGame&) = delete;
    ComputerGame& operator=(const ComputerGame&) = delete;

    // Runs the script from the top of a season to the start of the next one.
    void PlaySeason();

    // Values out of their ranges now: money, soldiers and guns of generals, morale, provisions,
    // moods, castle levels. Empty when all hold.
    std::vector<std::string> RangeFaults() const;

    int seasons = 0;
    int checkBoxes = 0;    // boxes the consistency checks showed
    int displaySteps = 0;  // display steps played
    Chronicle chronicle;
    std::vector<std::string> faults;  // range faults found after each phase, with the date
    struct Ending {
        int year, season, type;
    };
    std::vector<Ending> endings;  // the endings the game-end checks played, passed by

    MainCommand command;

    // For soaks, each empty unless set: a display step that has played, before it is dropped;
    // a question to the player, answered by the hook instead of yes; the tables after the
    // check that closes each phase (world.game.phase names it).
    std::function<void(const Event&)> onStep;
    std::function<int(const char* question)> onQuestion;
    std::function<void()> onPhaseEnd;

private:
    class Port;
    struct Snapshot;
    void RunCheck();
    void AfterPhase();
    void Record();

    std::unique_ptr<Snapshot> last_;

    TempFolder temp_;
    std::unique_ptr<Port> port_;
    std::unique_ptr<PortGuard> guard_;
};
