// ForcePalette "戦力一覧": both sides' rosters, the enemy's above. The cancel key, a click or
// its close box ends it.
#pragma once

#include "battle/BattleFrame.h"

class BattleEngine;

class ForceClient : public TWindow {
public:
    static constexpr int kWidth = 596, kHeight = 336;

    explicit ForceClient(const BattleEngine& engine);

    void Paint(TDC& dc, bool erase, TRect& rect) override;
    void EvLButtonUp(uint modKeys, const TPoint& point) override;
    void EvRButtonUp(uint modKeys, const TPoint& point) override;
    void EvKeyDown(uint key, uint repeatCount, uint flags) override;

private:
    const BattleEngine& engine_;
};

class ForcePalette : public BattleFrame {
public:
    ForcePalette(TWindow* owner, const BattleEngine& engine);
    ForceClient& Client() { return *client_; }

private:
    ForceClient* client_;
};
