// CmdPalette: the frame of the command panel, captioned "命令": a popup tool window without a
// system menu, so neither its close box nor Alt+F4 closes it; it closes with its UsrCmd client
// (終了) or with the game. While it exists `cmdOpen` is 1; its going releases the sequencer
// held by the player's turn, which ends the turn, and closes the province map window.
#pragma once

#include "platform/FrameWindow.h"
#include "platform/PlacedFrame.h"

class UsrCmd;

class CmdPalette : public TPlacedFrame<TFrameWindow> {
public:
    static constexpr int kPlace = 3;  // its remembered position pair

    // `client` is built (a UsrCmd on resource 6) when not given; the tabs of the current
    // phase's groups are added in row order.
    CmdPalette(TWindow* parent, const char* title, UsrCmd* client = nullptr);
    ~CmdPalette() override;

    UsrCmd& Panel() const { return *panel_; }

    // SC_CLOSE (Alt+F4 while the panel is active) goes to the main window as its 終了.
    void EvSysCommand(uint cmdType, const TPoint& point) override;

private:
    UsrCmd* panel_;
};
