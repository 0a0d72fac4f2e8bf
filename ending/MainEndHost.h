// The main window's part in the game-end checks: the game loop stopped around them, the
// pauses that keep the windows painting, the endings over the hidden main frame, the
// regent's question and the way back to the start.
#pragma once

#include "ending/GameEndHost.h"

class TR5MDIClient;

class MainEndHost final : public GameEndHost {
public:
    explicit MainEndHost(TR5MDIClient& client) : client_(client) {}

    void BeginChecks() override;
    void EndChecks() override;
    void Pause(int ms) override;
    void PlayEnding(int type, bool gameOver) override;
    bool AskPlayOn() override;
    void LeaveGame() override;

private:
    TR5MDIClient& client_;
    bool resume_ = false;
};
