// TMDIFrame / TDecoratedMDIFrame: the main frame with a menu bar and an MDI client filling
// its client area. Alt+F4 gives the exit command.
#pragma once

#include "platform/FrameWindow.h"

class TMDIClient;

class TMDIFrame : public TFrameWindow {
public:
    TMDIFrame(const char* title, int menuResId, TMDIClient& clientWnd);
    TMDIClient* GetClientWindow() const;
};

class TDecoratedMDIFrame : public TMDIFrame {
public:
    TDecoratedMDIFrame(const char* title, int menuResId, TMDIClient& clientWnd, bool trackMenuSelection = false);
    // The menu bar's descriptor: the menu resource shown.
    void SetMenuDescr(int menuResId) { AssignMenu(menuResId); }
};
