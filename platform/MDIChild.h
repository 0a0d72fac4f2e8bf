// TMDIChild: a captioned child of the MDI client with a small icon and a system menu whose
// items can be greyed by position (greying 閉じる disables the close box). SC_CLOSE comes
// through EvSysCommand, so a child may swallow it.
#pragma once

#include <vector>

#include "platform/FrameWindow.h"

class TMDIClient;
class TMDIChild;

// The system menu of an MDI child, as GetSystemMenu gives it.
class TSystemMenu {
public:
    explicit TSystemMenu(TMDIChild& owner) : owner_(owner) {}
    // Greys or enables an item: by position (MF_BYPOSITION) or by command, with
    // MF_GRAYED or MF_ENABLED.
    bool EnableMenuItem(uint item, uint flags);

private:
    TMDIChild& owner_;
};

class TMDIChild : public TFrameWindow {
public:
    TMDIChild(TMDIClient& parent, const char* title = nullptr, TWindow* clientWnd = nullptr,
              bool shrinkToClient = false);

    TSystemMenu* GetSystemMenu() { return &systemMenuHandle_; }
    bool EnableSystemMenuItem(uint item, uint flags);
    std::vector<TMenuItem>* SystemMenuItems() override { return &systemMenu_; }
    void EvSysCommand(uint cmdType, const TPoint& point) override;

protected:
    bool CloseBoxEnabled() const override;

private:
    std::vector<TMenuItem> systemMenu_;
    TSystemMenu systemMenuHandle_{*this};
};
