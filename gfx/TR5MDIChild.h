// TR5MDIChild: the national map's MDI child, captioned "全国地図", whose client shows exactly
// the 640 x 288 map. The user cannot close it; it lives as long as the main window, and the
// interface flag `mapOpen` is 1 while it exists.
#pragma once

#include "platform/MDIChild.h"

class TMDIClient;
class TR5Window;

class TR5MDIChild : public TMDIChild {
public:
    // Builds the map view when none is given.
    explicit TR5MDIChild(TMDIClient& parent, TR5Window* view = nullptr);
    ~TR5MDIChild() override;

    TR5Window* View() const { return view_; }

    void SetupWindow() override;
    void EvSysCommand(uint cmdType, const TPoint& point) override;
    void EvGetMinMaxInfo(MINMAXINFO& info) override;

private:
    TR5Window* view_;
    TSize frameSize_;
};
