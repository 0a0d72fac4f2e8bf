// WaitPopup: the pause after a command's result, an unseen popup run modally that holds the
// mouse and closes after its countdown of 100 ms ticks, or at the first tick after a click.
#pragma once

#include "platform/Window.h"

class WaitPopup : public TWindow {
public:
    WaitPopup(TWindow* owner, int ticks);

    void SetupWindow() override;
    void CleanupWindow() override;
    void EvTimer(uint timerId) override;
    void EvLButtonUp(uint modKeys, const TPoint& point) override;
    void EvRButtonUp(uint modKeys, const TPoint& point) override;

    int Countdown() const { return countdown_; }

private:
    int countdown_;
    bool closing_ = false;
};
