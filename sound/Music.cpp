/*
 * Keeps a tune looping by notices, each restart requesting the next.
 */
#include "sound/Music.h"

void Music::MciNotify(unsigned flags, MciDeviceId device) {
    if (!isOpen || device != deviceId) return;
    Stop();
    if (flags & kMciNotifyFailure)
        Close();
    else
        Play();
}
