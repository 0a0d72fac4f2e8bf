// TMci: a small MCI-like sound device wrapper. A file is opened as an element (the type follows
// from the extension: .MID music, .WAV an effect), played from position 0 with a notice when the
// play ends, stopped and closed. Notices arrive on the window thread as MciNotify calls; a notice
// for a play that was stopped, replaced or closed since is never delivered.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Audio.h"

using MciDeviceId = unsigned;

// Flags of a notice.
enum : unsigned {
    kMciNotifySuccessful = 0x01,  // the play reached its end
    kMciNotifyFailure = 0x02,     // the play failed on the way
};

class TMci {
public:
    TMci();
    TMci(const TMci&) = delete;
    TMci& operator=(const TMci&) = delete;
    virtual ~TMci();  // closes every device it opened

    // Opens `fileName` (game spelling, CP932) and waits for the open; on success stores the
    // device in `device`. Answers an error code.
    unsigned OpenElement(const char* fileName, MciDeviceId& device);
    // Plays from position 0 with a notice. `repeat` lets the device loop the element by itself.
    unsigned PlayFromStart(MciDeviceId device, bool repeat);
    // Stops and waits.
    unsigned StopDevice(MciDeviceId device);
    unsigned CloseDevice(MciDeviceId device);

    // The text of an error code, truncated to `size` bytes with its NUL; answers false for an
    // unknown code (the buffer then holds a generic text).
    static bool GetErrorString(unsigned code, char* buffer, size_t size);

    // A play of `device` ended; `flags` tells how.
    virtual void MciNotify(unsigned flags, MciDeviceId device) {}

    // The window thread delivers a posted end of play.
    static void DeliverPlayEnded(uint64_t token, bool failed);

private:
    struct Open {
        MciDeviceId device;
        uint64_t token;  // the current play, 0 when none
    };
    Open* Find(MciDeviceId device);
    void Forget(uint64_t token);
    std::vector<Open> open_;
};
