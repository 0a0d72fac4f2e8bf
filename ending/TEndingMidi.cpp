#include "ending/TEndingMidi.h"

TEndingMidi::~TEndingMidi() {
    Stop();
    Close();
}

void TEndingMidi::Play(bool loopIt) {
    loop = loopIt;
    if (playing) return;
    deviceLoops = loop;
    Sound::Play();
    playing = isOpen != 0;  // a play that cannot start closes the player
    stopped = false;
}

void TEndingMidi::Stop() {
    if (!playing || stopped) return;
    Sound::Stop();
    // No notice follows a stopped play: it plays no more.
    stopped = true;
    playing = false;
}

void TEndingMidi::Close() {
    Sound::Close();
    playing = false;
}

void TEndingMidi::MciNotify(unsigned flags, MciDeviceId device) {
    if (!isOpen || device != deviceId) return;
    playing = false;
    stopped = false;
    Sound::Stop();
    if (loop && !(flags & kMciNotifyFailure)) Play(true);
    else Close();
}
