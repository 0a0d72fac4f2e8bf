// The audio device behind TMci: one music stream and one effect channel. Chosen once at start
// (the SDL mixer for a real screen, a recording device for the headless backend).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

enum class AudioKind { Music, Effect };

// Error codes of the device and of TMci; 0 is success.
enum MciError : unsigned {
    kMciOk = 0,
    kMciErrNoDevice = 1,      // no audio device could be opened
    kMciErrNoSynth = 2,       // music cannot be played: no synthesiser or sound font
    kMciErrFileNotFound = 3,
    kMciErrBadFile = 4,       // the file exists but cannot be read as its type
    kMciErrUnknownType = 5,   // the name's extension names no device type
    kMciErrInvalidDevice = 6, // no such open device
    kMciErrPlayFailed = 7,
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Loads `hostPath` as an element of `kind`. Answers a device number above 0, or 0 with `error`.
    virtual int Open(AudioKind kind, const std::string& hostPath, unsigned& error) = 0;
    // Starts the element from its beginning, cutting off whatever of its kind was playing. When
    // `repeat`, the device may loop it by itself and then sends no end notice. When a play ends
    // by itself, or fails on the way, the device calls PostPlayEnded(token, ...) from any thread.
    virtual unsigned Play(int device, bool repeat, uint64_t token) = 0;
    // Stops the element; no notice follows.
    virtual unsigned Stop(int device) = 0;
    // Stops and frees the element.
    virtual unsigned Close(int device) = 0;
};

// Any thread: hands the end of the play `token` to the window thread (through PostTask), where
// TMci delivers it to the player of that play if it is still the player's current one.
void PostPlayEnded(uint64_t token, bool failed);

// Chooses the device; the previous one is destroyed. Until one is installed, every open fails
// with kMciErrNoDevice.
void InstallAudioDevice(std::unique_ptr<AudioDevice> device);
AudioDevice& GetAudioDevice();

}  // namespace platform
