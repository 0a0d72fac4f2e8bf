// StatusClient: the client of a status palette: text on the panel brush in the 16-pixel
// interface font, with a transparent background.
#pragma once

#include "gfx/CanvasWindow.h"
#include "gfx/StatusLines.h"
#include "platform/Window.h"

class StatusClient : public CanvasWindow<TWindow> {
public:
    StatusClient(int width, int height);

    void Paint(TDC& dc, bool erase, TRect& rect) override;
    bool EvEraseBkgnd(TDC& dc) override { return true; }  // the panel brush covers it

protected:
    // The text, drawn over the panel.
    virtual void DrawText(TDC& dc) = 0;
};

// StatusClient with three lines at (4, 2), (4, 22) and (4, 42) in black, formatted anew by
// every Refresh.
class StatusLinesClient : public StatusClient {
public:
    using StatusClient::StatusClient;

    // Formats the lines again and invalidates the window without erasing.
    void Refresh();
    const StatusLines& Lines() const { return lines_; }

protected:
    virtual StatusLines Format() const = 0;
    void DrawText(TDC& dc) override;

    StatusLines lines_;
};
