// Where a battle with a human side runs. The main window runs it in the modal battle
// window, whose timer steps the battle script; without a window (tests, soaks) the default
// steps the script to its end at once, with the computer answering for the player.
#pragma once

class BattleEngine;

class BattleHost {
public:
    BattleHost() = default;
    BattleHost(const BattleHost&) = delete;
    BattleHost& operator=(const BattleHost&) = delete;
    virtual ~BattleHost() = default;

    // Runs the displayed battle at `castle` to its end.
    virtual void RunBattle(int castle);
};

// Steps the battle script as the window's timer would until the battle closes. A script left
// suspended by a step that nobody resumes is a fault: it throws std::logic_error.
void RunBattleToEnd(BattleEngine& engine);
