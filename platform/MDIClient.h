// TMDIClient: the work area of an MDI frame, holding the MDI children. Its Paint and
// EvEraseBkgnd may be overridden (a wallpaper); by default it erases in the workspace grey.
#pragma once

#include "platform/Window.h"

class TMDIChild;

class TMDIClient : public TWindow {
public:
    TMDIClient();
    TMDIChild* GetActiveMDIChild() const;
};
