// Sound: the one-shot player of a sound file over TMci.
#pragma once

#include "platform/Mci.h"

class Sound : public TMci {
public:
    Sound() = default;
    ~Sound() override;  // closes the file when one is open

    // Closes the open file first, if any; opens the file (game spelling, CP932) and waits for the
    // open. Answers CheckError of the result; on failure the player stays closed.
    unsigned Open(const char* fileName);
    // When open: plays from position 0 with an end notice. A play that cannot start leaves the
    // player closed.
    void Play();
    // When open: stops and waits.
    void Stop();
    // When open: closes the device.
    void Close();

    // A notice for its own device: Stop, then Close (one shot).
    void MciNotify(unsigned flags, MciDeviceId device) override;
    // Takes the error text of a non-zero code (it is not shown) and answers the code unchanged.
    virtual unsigned CheckError(unsigned code);

    MciDeviceId deviceId = 0;
    int isOpen = 0;

protected:
    // Lets the device loop the file by itself (a device that does sends no end notice).
    bool deviceLoops = false;
};
