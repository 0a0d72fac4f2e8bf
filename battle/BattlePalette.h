// The battle window: the modal frame "合戦" whose client runs one battle. Its 100 ms timer
// steps the battle script, and the script's last code closes it. Until the battle's
// pictures, choice windows and popups exist, the client shows an empty field and the
// computer answers for the player.
#pragma once

#include <memory>

#include "battle/BattleChoices.h"
#include "battle/BattleEngine.h"
#include "battle/BattleNotify.h"
#include "battle/BattleView.h"
#include "platform/FrameWindow.h"

class BattleClient : public TWindow, public BattleView, public BattleChoices, public BattleNotify {
public:
    BattleClient(TWindow* parent, int castle);

    bool Create() override;
    void Destroy(int retVal = 0) override;
    void EvTimer(uint timerId) override;

    BattleEngine& Engine() { return engine_; }

private:
    BattleEngine engine_;
};

class BattlePalette : public TFrameWindow {
public:
    BattlePalette(TWindow* parent, int castle);

    void EvMove(const TPoint& topLeft) override;
    BattleClient& Client() { return *client_; }

private:
    BattleClient* client_;
};
