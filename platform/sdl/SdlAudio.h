// The SDL2_mixer audio device: music (MIDI through FluidSynth with the TimGM6mb sound font, named
// explicitly) looped by the mixer's own loop, and one effect channel where a new effect cuts off
// the old. End notices from the mixer's thread are posted to the window thread. Without an audio
// device or a sound font nothing plays; every later open tries again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Audio.h"

struct _Mix_Music;
struct Mix_Chunk;

namespace platform {

constexpr const char* kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

class SdlAudio : public AudioDevice {
public:
    explicit SdlAudio(std::string soundFont = kSoundFont);
    ~SdlAudio() override;

    int Open(AudioKind kind, const std::string& hostPath, unsigned& error) override;
    unsigned Play(int device, bool repeat, uint64_t token) override;
    unsigned Stop(int device) override;
    unsigned Close(int device) override;

private:
    struct Element {
        AudioKind kind = AudioKind::Effect;
        _Mix_Music* music = nullptr;
        Mix_Chunk* chunk = nullptr;
    };
    bool EnsureOpen();
    Element* Get(int device);
    void Halt(AudioKind kind);

    std::string soundFont_;
    bool subsystem_ = false;  // this device started SDL's audio subsystem
    bool open_ = false;       // the mixer is open
    std::vector<Element> elements_;  // by device - 1; an empty slot is free
    int playing_[2] = {0, 0};        // device playing music, effect
};

// Whether `size` bytes are a standard MIDI file whose tracks all parse inside the bytes and that
// lasts at least one tick. The synthesiser loops anything else without end inside the mixer's
// thread, which would freeze every later mixer call, so such a tune is refused at open.
bool IsPlayableMidi(const uint8_t* data, size_t size);

// Installs the SDL mixer as the audio device (the program entry calls it).
void InstallSdlAudio();

}  // namespace platform
