// TMDIChild: a captioned child of the MDI client with a small icon and a system menu whose
// items can be greyed by position (greying 閉じる disables the close box). SC_CLOSE comes
// through EvSysCommand, so a child may swallow it.
#pragma once

#include <vector>

#include "platform/FrameWindow.h"

class TMDIClient;

class TMDIChild : public TFrameWindow {
public:
    TMDIChild(TMDIClient& parent, const char* title = nullptr, TWindow* clientWnd = nullptr,
              bool shrinkToClient = false);

    void SetIcon(int iconResId) { icon_ = iconResId; }
    // Enables or greys a system-menu item, MF_BYPOSITION with MF_GRAYED or MF_ENABLED.
    bool EnableSystemMenuItem(uint item, uint flags);
    std::vector<TMenuItem>* SystemMenuItems() override { return &systemMenu_; }
    void EvSysCommand(uint cmdType, const TPoint& point) override;

protected:
    bool CloseBoxEnabled() const override;
    int CaptionIconId() const override { return icon_; }

private:
    int icon_ = 0;
    std::vector<TMenuItem> systemMenu_;
};
