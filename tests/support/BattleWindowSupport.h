// What the tests of the battle windows share: the FIELD\ pictures in the test's folder, the
// shared palette, one plan of the player's choices, and two ways of playing it: through the
// battle windows (responders and clicks on the headless screen) and straight into the engine
// (scripted answers). A battle played both ways must end the same.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleEngine.h"
#include "tests/support/BattleSupport.h"

class BattleClient;
class BattlePalette;
class TPalette;

namespace battletest {

// FIELD\ in the current folder: the data set's pictures where it has them, plain stand-ins
// of the same sizes and layout where it does not.
void WriteFieldPictures();

// What the main window needs in the scenario's folder to start: the wallpapers, the map
// pictures, the program folder and the program's resources.
void PrepareMainWindow(const Scenario& scenario);

// The shared palette of the default colours, while the guard lives (unless one is set).
class SharedPaletteGuard {
public:
    SharedPaletteGuard();
    ~SharedPaletteGuard();
    SharedPaletteGuard(const SharedPaletteGuard&) = delete;
    SharedPaletteGuard& operator=(const SharedPaletteGuard&) = delete;

private:
    std::unique_ptr<TPalette> palette_;
};

// The player's choices, as functions of the battle's state and questions. Both players
// below ask it the same questions in the same order.
struct BattlePlan {
    bool sortie = true;    // come out when offered
    int formation = 1;
    bool exchange = true;  // the first unit that may, exchanges (once a battle)
    bool deploy = true;    // send a reserve to the field when one can go (once a battle)
    bool lookAtEnemy = true;  // click an enemy unit once a battle
    bool retreatAll = false;  // retreat the whole army at the first orders
    int talks = 0;          // the attacking player: 0 accepts the talks, 1 refuses
    bool offerTalks = true;
    int settle = 1;         // 1 takes a surrendered corps, 2 sends it away

    // The unit for the next place of the deployment: the first reserve unit.
    int DeployPlace(const KassenState& k, int side) const;
    int UnitOrder(const uint8_t (&disabled)[6]);
    int Target(const uint8_t (&map)[6][8]);
    int ExchangeUnit(const BattleEngine& e) const;
    // The reserve unit and the place it goes to: the last fresh reserve, the first open place.
    bool ReserveMove(const BattleEngine& e, int& place, int& unit) const;
    void Retreats(int16_t (&choices)[3], int allowed) const;
    int SiegeOrder(const bool (&enabled)[4]) const;
    int PairGroup(const BattleEngine& e) const;

    // What happened, for the tests to tell a battle that shows each choice.
    struct Seen {
        int formations = 0, orders = 0, targets = 0, exchanges = 0, reserves = 0, infos = 0;
        int sorties = 0, retreatChoices = 0, withdrawals = 0, siegeOrders = 0, pairings = 0, surrenders = 0;
        int talks = 0, retreatsAll = 0;
    } seen;
    int exchanged = 0, deployed = 0, looked = 0, retreated = 0;
    bool targetless = false;
};

// The plan played into the engine: scripted answers, and the orders given by the engine's
// player actions, as the battle window's clicks give them.
void ScriptPlan(Battle& b, BattlePlan& plan);
// ScriptPlan, then the battle to its end.
void RunScripted(Battle& b, BattlePlan& plan);

// Every message popup and wait popup left to close by itself; `informs` and `waits` count
// them when given.
void LetPopupsRun(int* informs = nullptr, int* waits = nullptr);

// The plan played through the windows: every dialog, choice window and popup of a battle
// answered by pressing its buttons and clicking it, the units ordered by clicks on the battle
// window. Install before the battle window runs; the responders stay until headless::Reset.
class WindowPlayer {
public:
    explicit WindowPlayer(BattlePlan& plan);
    // Runs the battle window's modal run to its end (the responder of BattlePalette).
    void Drive(BattlePalette& frame);
    // Popups shown, by kind.
    int informs = 0, waits = 0;

private:
    void GiveOrders(BattleClient& client);
    void RightClick(BattleClient& client, int button);
    BattlePlan& plan_;
    BattleClient* client_ = nullptr;
    int allGunButton_ = 101;
};

// A battle at castle 12 of TwoHouses (house 1 attacks from castle 6), the player attacking:
// a battle window's client with its FIELD\ pictures in a temporary folder, not yet on the
// screen, its engine's state for the test to fill. Generals 100-111 serve house 1's units,
// 200-211 house 2's.
class ClientFixture {
public:
    ClientFixture();
    ~ClientFixture();
    BattleClient& Client();
    BattlePalette& Frame() { return *frame_; }
    // The battle window on the screen (not run).
    void Show();
    KassenState& State();
    // A unit with a general of its own, in the reserve.
    KassenUnit& Unit(int side, int unit, int soldiers = 100, int spirit = 80);
    // A unit in a position at a cell of the grid.
    void Put(int side, int position, int unit, int column, int row);

private:
    TempFolder temp_;
    std::unique_ptr<SharedPaletteGuard> palette_;
    std::unique_ptr<BattlePalette> frame_;
};

// The tables, the battle state, the history record and the random generator, to compare two
// runs of one battle.
std::vector<unsigned char> EndState(const KassenState& k);

}  // namespace battletest
