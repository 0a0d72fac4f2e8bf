// WaitWindow: the wait popup, an Inform without text that is never seen. It holds the
// program for ten ticks of 100 ms, or until the first tick after a click.
#pragma once

#include "battle/Inform.h"

class WaitWindow : public Inform {
public:
    explicit WaitWindow(TWindow* owner);
};
