// TStatic: a line (or lines) of text, left, centred or right (SS_LEFT, SS_CENTER, SS_RIGHT).
#pragma once

#include "platform/Control.h"

class TStatic : public TControl {
public:
    TStatic(TWindow* parent, int id, const char* text, int x, int y, int w, int h, uint textLimit = 0);
    TStatic(TWindow* parent, int resourceId, uint textLimit = 0);

    void SetText(const char* text);
    int GetText(char* buffer, int size) const { return GetWindowText(buffer, size); }
    void SetTextColor(TColor c);
    void Paint(TDC& dc, bool erase, TRect& rect) override;

private:
    TColor textColour_ = RGB(0, 0, 0);
};
