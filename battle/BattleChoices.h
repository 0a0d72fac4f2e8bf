// The player's questions in a battle: the battle's dialogs and choice windows answer them.
// Every question has a default that lets the computer answer for the player (an empty
// answer, or false): a battle run without the battle window (tests, soaks) plays the
// player's side by the same rules as a computer side.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

class BattleEngine;

// The sortie dialog: four lines; the field battle is offered only when `offered`.
struct SortieQuestion {
    std::string lines[4];
    bool offered = false;
};

// The unit order dialog (or, for an enemy unit, the information dialog): three lines and,
// for an own unit, a flag per order 0..5 (1: not possible).
struct UnitQuestion {
    std::string lines[3];
    uint8_t disabled[6] = {1, 1, 1, 1, 1, 1};
};

// The siege order dialog: the costs and the money of the attacking house, and which of the
// four orders may be given.
struct SiegeOrderQuestion {
    int encircleCost = 0;
    int betrayalCost = 0;
    int32_t money = 0;
    bool enabled[4] = {false, false, false, true};
};

class BattleChoices {
public:
    BattleChoices() = default;
    BattleChoices(const BattleChoices&) = delete;
    BattleChoices& operator=(const BattleChoices&) = delete;
    virtual ~BattleChoices() = default;

    // The defending player: 1 comes out, 2 stays (or acknowledged when not offered).
    virtual std::optional<int> AskSortie(const SortieQuestion& q) { return {}; }
    // The attacking player is too weak for a field battle: answers once acknowledged.
    virtual bool ConfirmNoField() { return false; }
    // The player's formation and deployment: writes the side's formation, positions, grid
    // and units into the engine's state; false leaves them to the computer.
    virtual bool ChooseFormation(BattleEngine& engine, int side) { return false; }

    // Whether the player orders his units himself this half-round. When he does, the engine
    // suspends its script and calls GiveUnitOrders; the orders come through the engine's
    // player actions (OnUnitClick, OnEndOrders, OnRetreatAll, OnDeployReserve), and the last
    // of them resumes the script.
    virtual bool OrdersUnits() { return false; }
    virtual void GiveUnitOrders(BattleEngine& engine) {}
    // The order for a clicked own unit, 0..5, or -1 for none.
    virtual int ChooseUnitOrder(const UnitQuestion& q) { return -1; }
    // The information on a clicked enemy unit.
    virtual void ShowUnitInfo(const UnitQuestion& q) {}
    // The target map (columns 0..5 by rows 0..7; 4 and 10 selectable): row * 6 + column of
    // the chosen cell, or -1.
    virtual int ChooseTarget(const uint8_t (&map)[6][8]) { return -1; }
    // The reserve unit (0..11) that takes an exchanged unit's place, or -1 for none.
    virtual std::optional<int> ChooseReserve() { return {}; }

    // The defending player's corps that leave the besieged castle: `choices` holds 0 (stays),
    // 1 (withdraws) or 2 (no choice) per group; at most `allowed` may withdraw.
    virtual bool ChooseRetreats(int16_t (&choices)[3], int allowed) { return false; }
    // The attacking player's siege order 0..3 (anything else is none).
    virtual std::optional<int> ChooseSiegeOrder(const SiegeOrderQuestion& q) { return {}; }
    // Whether the player pairs his assault himself; then PickAssaultGroup is asked once a
    // tick for each place until it names a choosable group (0..2), -1 meaning not yet.
    virtual bool PairsAssault() { return false; }
    virtual int PickAssaultGroup(int place) { return -1; }
    // Surrender talks. The attacking player: 0 accepts, 1 refuses. The defending player:
    // whether he asks for talks.
    virtual std::optional<int> AnswerTalks() { return {}; }
    virtual std::optional<bool> OfferTalks() { return {}; }
    // A corps surrendered to the player: 1 takes it, 2 sends it away.
    virtual std::optional<int> SettleSurrender(const char* text) { return {}; }
};
