// Sees a battle after each step of its script: every code of a displayed battle; in a battle
// without a human side, which runs whole in one call, every code, the field set-up, every
// half-round, the siege set-up and every siege round. Tests and soaks set one to check the
// battle state as it goes; there is none by default.
#pragma once

class BattleEngine;

class BattleObserver {
public:
    BattleObserver() = default;
    BattleObserver(const BattleObserver&) = delete;
    BattleObserver& operator=(const BattleObserver&) = delete;
    virtual ~BattleObserver() = default;

    virtual void AfterStep(const BattleEngine& engine) = 0;
};
