// The route of a command: the frame's client, the frame, then the application. Menu
// commands and accelerators travel it, and so do the command enablers asked about them.
#pragma once

#include "platform/Messages.h"

class TCommandEnabler;
class TWindow;

namespace platform {

void RouteCommand(TWindow* frame, uint id);
void RouteCommandEnable(TWindow* frame, TCommandEnabler& enabler);

}  // namespace platform
