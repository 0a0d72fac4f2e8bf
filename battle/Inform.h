// Inform: the battle's message popup, one line of text in a box without caption that closes
// itself after ten ticks of 100 ms, or at the first tick after a click. While it is up it
// holds the mouse, so a click only ends the pause. Its client is exactly the text's size in
// the default font, and it stands centred over its owner.
#pragma once

#include <string>

#include "battle/BattleFrame.h"
#include "platform/Color.h"

class InformClient : public TWindow {
public:
    InformClient(const char* text, TColor textColour, TColor background);

    // Countdown in ticks of 100 ms, switched on.
    void SetTimeout(int ticks);
    int Countdown() const { return countdown_; }
    bool Closing() const { return closing_; }
    // Whether its timer has closed it.
    bool Closed() const { return closed_; }
    TSize TextSize() const;

    void SetupWindow() override;
    void CleanupWindow() override;
    void Paint(TDC& dc, bool erase, TRect& rect) override;
    void EvLButtonUp(uint modKeys, const TPoint& point) override;
    void EvRButtonUp(uint modKeys, const TPoint& point) override;
    void EvTimer(uint timerId) override;

private:
    TColor textColour_;
    TColor background_;
    bool closing_ = false;
    bool closed_ = false;
    int countdown_ = 10;
    bool countdownOn_ = true;
};

class Inform : public BattleFrame {
public:
    // The text's first 159 bytes are shown.
    Inform(TWindow* owner, const char* text, TColor textColour, TColor background);

    void SetTimeout(int ticks) { client_->SetTimeout(ticks); }
    InformClient& Client() { return *client_; }

protected:
    InformClient* client_;
};

// The popup's background for a popup colour selector: navy for 8, dark red for 10, olive
// for any other value; the text is white.
TColor PopupBackground(int selector);
