// What the game-end checks ask of the main window: stopping and restarting the game loop,
// timed pauses, the endings, the regent's question, and leaving the game. The message line,
// the map and the sounds go through the rules' port. Every operation does nothing by
// default, and the regent's question is answered no.
#pragma once

#include "ending/EndingType.h"


class GameEndHost {
public:
    GameEndHost() = default;
    GameEndHost(const GameEndHost&) = delete;
    GameEndHost& operator=(const GameEndHost&) = delete;
    virtual ~GameEndHost() = default;

    // Before the checks: the music stopped, the game loop stopped, waiting messages pumped.
    virtual void BeginChecks() {}
    // After them: the game loop running again.
    virtual void EndChecks() {}
    // A pause of `ms` milliseconds while the windows go on painting.
    virtual void Pause(int ms) {}
    // Plays an ending. `gameOver`: the game-over way (the palettes destroyed, the main frame
    // hidden); else the regent's way (both hidden, then shown again).
    virtual void PlayEnding(int type, bool gameOver) {}
    // "全国統一の野望を達成するために、さらに続けますか？": true to play on.
    virtual bool AskPlayOn() { return false; }
    // After a game-over ending: the palettes gone, the main frame hidden, the main script
    // back at its first entry.
    virtual void LeaveGame() {}
};
