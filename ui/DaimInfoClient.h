// DaimInfoClient: the house information window of command 8: three lines of the house's
// figures, and three buttons that colour the national map by the house's own, allied and
// subordinate (or master's) castles.
#pragma once

#include <array>
#include <string>

#include "gfx/CanvasWindow.h"
#include "platform/Window.h"

class TButton;

class DaimInfoClient : public CanvasWindow<TWindow> {
public:
    static constexpr int kWidth = 624, kHeight = 88;
    enum ControlId { kOwnId = 100, kAlliesId = 101, kSubordinatesId = 102 };

    DaimInfoClient();

    // Line 0..3 (line 3 is the caption of the map buttons' messages); texts of 160 bytes or
    // more are refused. Once created the window is painted again either way.
    void SetLine(int line, const char* text);
    void SetHasMaster(bool on) { hasMaster_ = on; }
    const std::string& Line(int line) const { return lines_[static_cast<size_t>(line)]; }
    TButton& Button(int id) const;

    // The buttons: the map coloured by the share of the castles of relation mark 0, 2 or 3.
    void CmOwn();
    void CmAllies();
    void CmSubordinates();

    TSize PreferredSize() override { return {kWidth, kHeight}; }
    void SetupWindow() override;
    bool EvEraseBkgnd(TDC& dc) override { return true; }  // the pattern covers it
    void Paint(TDC& dc, bool erase, TRect& rect) override;
    bool EvCommand(uint id, int notifyCode, TWindow* control) override;

private:
    void ShowView(int mode, const char* tag);

    std::array<TButton*, 3> buttons_{};
    std::array<std::string, 4> lines_;
    bool setUp_ = false;
    bool hasMaster_ = false;
};
