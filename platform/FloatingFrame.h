// TFloatingFrame: a small palette frame: a popup tool window with the small caption and,
// with a system menu, a close box; not sizable.
#pragma once

#include "platform/FrameWindow.h"

class TFloatingFrame : public TFrameWindow {
public:
    TFloatingFrame(TWindow* parent, const char* title = nullptr, TWindow* clientWnd = nullptr,
                   bool shrinkToClient = true);
};
