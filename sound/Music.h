// Music: the looping player. The device may loop the tune by itself; where it sends an end
// notice instead, the tune starts again from the beginning.
#pragma once

#include "sound/Sound.h"

class Music : public Sound {
public:
    Music() { deviceLoops = true; }

    // A notice for its own device: Stop, then Play again from the start. A failed play is not
    // retried: the player closes, and a later request opens the tune anew.
    void MciNotify(unsigned flags, MciDeviceId device) override;
};
