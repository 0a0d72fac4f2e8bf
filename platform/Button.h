// TButton: a push button; a click (or Space / Enter in its dialog) notifies the parent
// with EvCommand(id, BN_CLICKED, button).
#pragma once

#include "platform/Control.h"

class TButton : public TControl {
public:
    TButton(TWindow* parent, int id, const char* text, int x, int y, int w, int h, bool isDefault = false);
    TButton(TWindow* parent, int resourceId);

    void SetDefault(bool isDefault);
    bool IsDefault() const { return isDefault_; }
    // Presses the button as a click does: the parent gets the notice.
    void Click();

    void Paint(TDC& dc, bool erase, TRect& rect) override;
    bool EvEraseBkgnd(TDC& dc) override { return true; }
    void EvLButtonDown(uint modKeys, const TPoint& point) override;
    void EvLButtonUp(uint modKeys, const TPoint& point) override;
    void EvMouseMove(uint modKeys, const TPoint& point) override;
    bool WantsTabFocus() const override { return true; }
    void EvCaptureLost() override;

private:
    bool isDefault_ = false;
    bool tracking_ = false;
    bool pressed_ = false;
};
