/*
 * Drives one device at a time through open, play and close, with isOpen deciding whether deviceId
 * may be used.
 */
#include "sound/Sound.h"

Sound::~Sound() { Close(); }

unsigned Sound::Open(const char* fileName) {
    Close();
    // Filled locally first, so a failed open leaves deviceId unchanged.
    MciDeviceId device = 0;
    const unsigned result = OpenElement(fileName, device);
    if (result == 0) {
        deviceId = device;
        isOpen = 1;
    }
    return CheckError(result);
}

void Sound::Play() {
    if (!isOpen) return;
    if (CheckError(PlayFromStart(deviceId, deviceLoops)) != 0) Close();
}

void Sound::Stop() {
    if (isOpen) StopDevice(deviceId);
}

void Sound::Close() {
    if (!isOpen) return;
    CloseDevice(deviceId);
    isOpen = 0;
}

void Sound::MciNotify(unsigned, MciDeviceId device) {
    // A late notice from an earlier device must not stop the current one.
    if (!isOpen || device != deviceId) return;
    Stop();
    Close();
}

unsigned Sound::CheckError(unsigned code) {
    if (code != 0) {
        char text[128];
        GetErrorString(code, text, sizeof text);
    }
    return code;
}
