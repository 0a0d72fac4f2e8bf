// What the battle tests share: the generated scenarios in a temporary folder, recording
// views and popups, scripted answers for the player, and the set-up of an attack.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/BattleChoices.h"
#include "battle/BattleEngine.h"
#include "battle/BattleHost.h"
#include "battle/BattleNotify.h"
#include "battle/BattleObserver.h"
#include "battle/BattleView.h"
#include "core/Records.h"
#include "tests/support/TempFolder.h"

namespace battletest {

// A temporary program folder holding a copy of the generated data set, with a scenario
// loaded as a new game.
class Scenario {
public:
    explicit Scenario(int folder = 5);
    TempFolder temp;
};

// The seven tables and the game block, to fight many battles from one start.
struct Snapshot {
    Snapshot();
    void Restore() const;
    std::unique_ptr<unsigned char[]> bytes;
};

// Everything the engine asks of the window, as text ("panel:0:3", "cell:2:6:4", ...).
class RecordingView : public BattleView {
public:
    void SetViewMode(int mode) override { calls.push_back("mode:" + std::to_string(mode)); }
    void DrawCell(int c, int r, int v) override { calls.push_back(Cell("draw", c, r, v)); }
    void EraseCell(int c, int r, int v) override { calls.push_back(Cell("erase", c, r, v)); }
    void EraseUnitPictures() override { calls.emplace_back("erase-units"); }
    void DrawUnitPanel(int s, int p) override { calls.push_back("panel:" + std::to_string(s) + ":" + std::to_string(p)); }
    void ShowInfoPanel(int kind) override { calls.push_back("info:" + std::to_string(kind)); }
    void LoadWeatherPicture(int c) override { calls.push_back("weather:" + std::to_string(c)); }
    void ShowKojoScreen() override { calls.emplace_back("siege"); }
    void SetTextLine(int i, int, int, const char* text) override {
        if (*text) calls.push_back("line" + std::to_string(i) + ":" + text);
    }
    void ShrinkFrame() override { calls.emplace_back("shrink"); }
    std::vector<std::string> calls;

private:
    static std::string Cell(const char* what, int c, int r, int v) {
        return std::string(what) + ":" + std::to_string(c) + ":" + std::to_string(r) + ":" + std::to_string(v);
    }
};

class RecordingNotify : public BattleNotify {
public:
    void Inform(const char* text, int colour) override { popups.push_back(std::to_string(colour) + ":" + text); }
    void Wait() override { ++waits; }
    std::vector<std::string> popups;
    int waits = 0;
};

// Answers whatever a test sets; every other question is left to the computer.
class ScriptedChoices : public BattleChoices {
public:
    std::optional<int> AskSortie(const SortieQuestion& q) override { return sortie ? sortie(q) : std::nullopt; }
    bool ChooseFormation(BattleEngine& e, int side) override { return formation && formation(e, side); }
    bool OrdersUnits() override { return static_cast<bool>(orders); }
    void GiveUnitOrders(BattleEngine& e) override {
        if (orders) orders(e);
    }
    int ChooseUnitOrder(const UnitQuestion& q) override { return unitOrder ? unitOrder(q) : -1; }
    int ChooseTarget(const uint8_t (&map)[6][8]) override { return target ? target(map) : -1; }
    std::optional<int> ChooseReserve() override { return reserve ? reserve() : std::nullopt; }
    bool ChooseRetreats(int16_t (&c)[3], int allowed) override { return retreats && retreats(c, allowed); }
    std::optional<int> ChooseSiegeOrder(const SiegeOrderQuestion& q) override {
        asked.push_back(q);
        return siegeOrder ? siegeOrder(q) : std::nullopt;
    }
    bool PairsAssault() override { return static_cast<bool>(pick); }
    int PickAssaultGroup(int place) override { return pick ? pick(place) : -1; }
    std::optional<int> AnswerTalks() override { return talks; }
    std::optional<bool> OfferTalks() override { return offer; }
    std::optional<int> SettleSurrender(const char* text) override {
        surrendered.emplace_back(text);
        return settle;
    }

    std::function<std::optional<int>(const SortieQuestion&)> sortie;
    std::function<bool(BattleEngine&, int)> formation;
    std::function<void(BattleEngine&)> orders;
    std::function<int(const UnitQuestion&)> unitOrder;
    std::function<int(const uint8_t (&)[6][8])> target;
    std::function<std::optional<int>()> reserve;
    std::function<bool(int16_t (&)[3], int)> retreats;
    std::function<std::optional<int>(const SiegeOrderQuestion&)> siegeOrder;
    std::function<int(int)> pick;
    std::optional<int> talks;
    std::optional<bool> offer;
    std::optional<int> settle;
    std::vector<SiegeOrderQuestion> asked;
    std::vector<std::string> surrendered;
};

// A battle engine with recording parts, stepped by the test.
struct Battle {
    explicit Battle(int castle) : engine(castle, view, choices, notify) {}
    // Steps until the battle closes; `each` runs after every step.
    void Run(const std::function<void()>& each = {});
    RecordingView view;
    ScriptedChoices choices;
    RecordingNotify notify;
    BattleEngine engine;
};

// Calls `each` after every step of every battle while it lives.
class StepWatch : public BattleObserver {
public:
    explicit StepWatch(std::function<void(const BattleEngine&)> each)
        : each_(std::move(each)), previous_(BattleEngine::SetObserver(this)) {}
    ~StepWatch() override { BattleEngine::SetObserver(previous_); }
    void AfterStep(const BattleEngine& engine) override { each_(engine); }

private:
    std::function<void(const BattleEngine&)> each_;
    BattleObserver* previous_;
};

// The world of most battle tests: house 1 (head 100, corps 64 in castle 6) and house 2 (head
// 200, corps 70 in castle 12), the castles linked at `distance`; autumn, when the houses
// march with all their men.
void TwoHouses(int distance = 2);

// Moves up to `count` garrison corps of `from` into the attacker list of `target`, as the
// march does (without the travel). Answers how many marched.
int March(int from, int target, int count);

// Every general's soldiers and guns, to compare after a battle.
struct Ledger {
    Ledger();
    // The first general who ends with more soldiers or guns than he had, other than an
    // escapee (out of service with one soldier and no guns); -1 when none.
    int FirstGain() const;
    std::vector<std::pair<int, int>> held;
};

}  // namespace battletest

namespace battletest {
// The castles' lists and the corps agree: every listed corps has a leader, names the castle
// it is listed in and is listed once; no attacker is left anywhere. Empty when sound.
std::string ListsProblem();
}  // namespace battletest

namespace battletest {

// Makes the next Random calls answer the given results: each entry is (n of the Random(n)
// expected, its result). A call with another n than expected is recorded as a mismatch;
// calls beyond the script draw as usual and are counted.
class DrawScript {
public:
    explicit DrawScript(std::vector<std::pair<int, int>> draws);
    ~DrawScript();
    DrawScript(const DrawScript&) = delete;
    DrawScript& operator=(const DrawScript&) = delete;

    size_t used() const { return next_; }
    bool Finished() const { return next_ == draws_.size(); }
    std::vector<std::string> mismatches;
    int extra = 0;

private:
    void Prepare();
    std::vector<std::pair<int, int>> draws_;
    size_t next_ = 0;
};

// Records every draw as "n:result".
class DrawTrace {
public:
    DrawTrace();
    ~DrawTrace();
    DrawTrace(const DrawTrace&) = delete;
    DrawTrace& operator=(const DrawTrace&) = delete;
    std::vector<std::pair<int, int>> draws;
};

}  // namespace battletest
