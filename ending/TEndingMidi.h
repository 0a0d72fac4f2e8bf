// TEndingMidi: the ending's own tune player. It plays its tune once or loops it; a loop is the
// device's own, so a tune that was stopped or closed never starts again.
#pragma once

#include "sound/Sound.h"

class TEndingMidi : public Sound {
public:
    ~TEndingMidi() override;  // stops and closes

    // Stores the loop flag and, unless a tune plays already, plays the open one from the start.
    void Play(bool loop);
    // Stops a playing tune, once.
    void Stop();
    void Close();

    // The end of its own play: once, the device closes; looping, the tune starts again.
    void MciNotify(unsigned flags, MciDeviceId device) override;

    bool loop = false;
    bool playing = false;
    bool stopped = false;
};
