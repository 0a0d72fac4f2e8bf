// SiroDataClient: the castle data window "城情報": the castle's picture, four lines of its
// figures and a button per garrison corps, which opens that corps' data window modally. It
// shows the tables as they were when it was opened.
#pragma once

#include <array>
#include <string>

#include "gfx/CanvasWindow.h"
#include "platform/Window.h"

class TButton;

class SiroDataClient : public CanvasWindow<TWindow> {
public:
    static constexpr int kWidth = 250, kHeight = 170;
    static constexpr int kPictureId = 7;
    static constexpr int kPictureWidth = 64, kPictureHeight = 56;
    enum ControlId { kFirstCorpsId = 100 };

    SiroDataClient();

    // Fills everything shown from the tables; once, before the window is created.
    void SetSiro(int castle);
    // Line 0..3, a text shorter than 160 bytes; anything else is not stored.
    void SetLine(int line, const char* text);
    // Corps button 0..2: its caption (shorter than 160 bytes) and whether it is enabled.
    void SetGundanLine(int button, const char* text, bool enabled, int colourCode);

    int Siro() const { return castle_; }
    int PictureColumn() const { return picture_; }
    const std::string& Line(int line) const { return lines_[static_cast<size_t>(line)]; }
    TButton& CorpsButton(int button) const { return *buttons_[static_cast<size_t>(button)]; }

    // Garrison slot 0, 1, 2: the corps data window, run modally with the sequencer suspended.
    void CmGundan1() { ShowGundan(0); }
    void CmGundan2() { ShowGundan(1); }
    void CmGundan3() { ShowGundan(2); }

    TSize PreferredSize() override { return {kWidth, kHeight}; }
    void SetupWindow() override;
    void Paint(TDC& dc, bool erase, TRect& rect) override;
    bool EvCommand(uint id, int notifyCode, TWindow* control) override;

private:
    struct CorpsLine {
        bool enabled = true;
        std::string caption;
    };
    void ShowGundan(int slot);

    int castle_ = 0;
    int picture_ = 0;
    std::array<TButton*, 3> buttons_{};
    std::array<CorpsLine, 3> corps_;
    std::array<std::string, 4> lines_;
};

// The background of the castle and corps data windows by the castle's relation mark: navy own,
// dark red another house, dark green an ally, olive a subordinate or the master.
TColor SiroDataBackground(int relMark);
