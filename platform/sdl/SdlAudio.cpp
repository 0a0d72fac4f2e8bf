/*
 * Plays MIDI music and sound effects through SDL_mixer, with one music stream and one effect
 * channel. Open starts the mixer when first needed, loads the file and answers a number from 1
 * that Play, Stop and Close take. Play stores the caller's token for the stream, and the mixer's
 * finished hooks take it back out and post the end notice. The tokens and repeat flags are atomic
 * because those hooks can run on the mixer's own thread.
 */
#include "platform/sdl/SdlAudio.h"

#include <unistd.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>

namespace platform {
namespace {

constexpr int kEffectChannel = 0;

// The play each stream belongs to; 0 while nothing plays or while a halt is under way, so that
// the mixer's finished hooks (which also run on a halt) post nothing then.
std::atomic<uint64_t> musicToken{0};
std::atomic<uint64_t> effectToken{0};
// A play that the mixer loops never ends by itself: when it does, it failed (a file that the
// synthesiser cannot play ends at once), and the notice says so, so that nobody restarts it.
std::atomic<bool> musicRepeats{false};
std::atomic<bool> effectRepeats{false};

// The exchange reads and clears the token in one step, so a play gets at most one notice even if a
// halt comes at the same moment. The repeat flag is passed on as the failure flag.
void MusicFinished() {
    if (const uint64_t token = musicToken.exchange(0)) PostPlayEnded(token, musicRepeats.load());
}

void ChannelFinished(int channel) {
    if (channel != kEffectChannel) return;
    if (const uint64_t token = effectToken.exchange(0)) PostPlayEnded(token, effectRepeats.load());
}

int Slot(AudioKind kind) { return kind == AudioKind::Music ? 0 : 1; }

// Reads the big-endian numbers of a MIDI file, and also turns four-letter chunk tags into numbers
// that can be compared. `n` is at most 4.
uint32_t BigEndian(const uint8_t* p, int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = v << 8 | p[i];
    return v;
}

// A variable-length quantity of at most four bytes at p[i], within [.., end).
bool ReadVarLen(const uint8_t* p, size_t& i, size_t end, uint32_t& value) {
    value = 0;
    for (int n = 0; n < 4; ++n) {
        if (i >= end) return false;
        const uint8_t b = p[i++];
        // Each byte gives seven bits, and its high bit says that another follows: 0x81 0x48 makes
        // 1 * 128 + 72 = 200.
        value = value << 7 | (b & 0x7F);
        if (!(b & 0x80)) return true;
    }
    return false;
}

// Parses the events of one track; answers its length in ticks through `ticks`.
bool ParseTrack(const uint8_t* p, size_t i, size_t end, uint64_t& ticks) {
    ticks = 0;
    uint8_t running = 0;
    while (i < end) {
        uint32_t delta;
        if (!ReadVarLen(p, i, end, delta) || i >= end) return false;
        ticks += delta;
        uint8_t status = p[i];
        if (status & 0x80) {
            ++i;
        } else if (running) {
            // Running status: the byte is already data of another event like the last one, so `i`
            // stays where it is.
            status = running;
        } else {
            return false;
        }
        uint32_t skip;
        if (status == 0xFF) {
            if (i >= end) return false;
            const uint8_t type = p[i++];
            // Comparing with the space left, instead of adding to `i`, keeps a huge length from
            // wrapping round; `i` never passes `end`.
            if (!ReadVarLen(p, i, end, skip) || skip > end - i) return false;
            i += skip;
            if (type == 0x2F) return true;  // end of track
            // Meta and system exclusive events cancel running status, so the next event must bring
            // its own status byte.
            running = 0;
        } else if (status == 0xF0 || status == 0xF7) {
            if (!ReadVarLen(p, i, end, skip) || skip > end - i) return false;
            i += skip;
            running = 0;
        } else if (status >= 0x80 && status < 0xF0) {
            // Program change (0xC0) and channel pressure (0xD0) carry one data byte, the other
            // channel messages two.
            const size_t data = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2;
            if (data > end - i) return false;
            i += data;
            running = status;
        } else {
            return false;
        }
    }
    return false;  // no end of track
}

bool ReadFile(const std::string& path, std::vector<uint8_t>& out) {
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!f) return false;
    uint8_t buffer[8192];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f.get())) > 0) out.insert(out.end(), buffer, buffer + n);
    return !std::ferror(f.get());
}

}  // namespace

// Accepts a file only if its header is sound, each track it announces parses up to its end event,
// and at least one track is longer than zero ticks. Bytes after the last announced track are not
// looked at.
bool IsPlayableMidi(const uint8_t* p, size_t size) {
    if (!p || size < 14 || BigEndian(p, 4) != BigEndian(reinterpret_cast<const uint8_t*>("MThd"), 4)) return false;
    const uint32_t headerSize = BigEndian(p + 4, 4);
    const uint32_t format = BigEndian(p + 8, 2), tracks = BigEndian(p + 10, 2), division = BigEndian(p + 12, 2);
    // The 14-byte minimum checked above keeps `size - 8` from wrapping, and this test keeps `i`
    // within the data.
    if (headerSize < 6 || headerSize > size - 8 || format > 2 || tracks == 0 || division == 0) return false;
    size_t i = 8 + headerSize;
    uint32_t found = 0;
    uint64_t longest = 0;
    while (found < tracks) {
        if (size - i < 8) return false;
        const uint32_t length = BigEndian(p + i + 4, 4);
        if (length > size - i - 8) return false;
        // Chunks with another tag are skipped by their length and do not count towards `tracks`.
        if (BigEndian(p + i, 4) == BigEndian(reinterpret_cast<const uint8_t*>("MTrk"), 4)) {
            uint64_t ticks;
            if (!ParseTrack(p, i + 8, i + 8 + length, ticks)) return false;
            longest = std::max(longest, ticks);
            ++found;
        }
        i += 8 + size_t{length};
    }
    return longest > 0;
}

SdlAudio::SdlAudio(std::string soundFont) : soundFont_(std::move(soundFont)) {}

// The elements are closed while the mixer is still open, since freeing them calls into it. The
// hooks are then removed before the mixer closes.
SdlAudio::~SdlAudio() {
    for (size_t i = 0; i < elements_.size(); ++i)
        if (elements_[i].music || elements_[i].chunk) Close(static_cast<int>(i + 1));
    if (open_) {
        Mix_HookMusicFinished(nullptr);
        Mix_ChannelFinished(nullptr);
        Mix_CloseAudio();
        Mix_Quit();
    }
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Does its work once; after a failure the audio subsystem is released again, so the next Open
// starts over.
bool SdlAudio::EnsureOpen() {
    if (open_) return true;
    if (!subsystem_) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        subsystem_ = true;
    }
    Mix_Init(MIX_INIT_MID);
    if (access(soundFont_.c_str(), R_OK) == 0) Mix_SetSoundFonts(soundFont_.c_str());
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 2048) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
        return false;
    }
    // One channel is enough, as every effect plays on kEffectChannel.
    Mix_AllocateChannels(1);
    Mix_HookMusicFinished(MusicFinished);
    Mix_ChannelFinished(ChannelFinished);
    open_ = true;
    return true;
}

// An element with neither music nor chunk is a free number, so a closed device is refused like one
// out of range.
SdlAudio::Element* SdlAudio::Get(int device) {
    if (device < 1 || device > static_cast<int>(elements_.size())) return nullptr;
    Element& e = elements_[static_cast<size_t>(device - 1)];
    return e.music || e.chunk ? &e : nullptr;
}

int SdlAudio::Open(AudioKind kind, const std::string& hostPath, unsigned& error) {
    // Tested before the mixer is opened, so a missing file is reported as such even on a machine
    // without sound.
    if (access(hostPath.c_str(), R_OK) != 0) {
        error = kMciErrFileNotFound;
        return 0;
    }
    if (!EnsureOpen()) {
        error = kMciErrNoDevice;
        return 0;
    }
    Element e;
    e.kind = kind;
    if (kind == AudioKind::Music) {
        if (access(soundFont_.c_str(), R_OK) != 0) {
            error = kMciErrNoSynth;
            return 0;
        }
        std::vector<uint8_t> bytes;
        // A file that cannot be read or fails the check leaves `music` null and ends as
        // kMciErrBadFile below.
        if (ReadFile(hostPath, bytes) && IsPlayableMidi(bytes.data(), bytes.size()))
            e.music = Mix_LoadMUS(hostPath.c_str());
    } else {
        // The reader is closed here: the mixer does not free it on every failure.
        if (SDL_RWops* rw = SDL_RWFromFile(hostPath.c_str(), "rb")) {
            e.chunk = Mix_LoadWAV_RW(rw, 0);
            SDL_RWclose(rw);
        }
    }
    if (!e.music && !e.chunk) {
        error = kMciErrBadFile;
        return 0;
    }
    // Takes the lowest free number, and grows the list only when all are in use.
    size_t i = 0;
    while (i < elements_.size() && (elements_[i].music || elements_[i].chunk)) ++i;
    if (i == elements_.size()) elements_.emplace_back();
    elements_[i] = e;
    return static_cast<int>(i + 1);
}

// The finished hooks do not touch `playing_`, so it may still name a device whose play has ended
// by itself. Halting then does no harm: the token is already 0.
void SdlAudio::Halt(AudioKind kind) {
    if (kind == AudioKind::Music) {
        musicToken = 0;
        Mix_HaltMusic();
    } else {
        effectToken = 0;
        Mix_HaltChannel(kEffectChannel);
    }
    playing_[Slot(kind)] = 0;
}

unsigned SdlAudio::Play(int device, bool repeat, uint64_t token) {
    Element* e = Get(device);
    if (!e) return kMciErrInvalidDevice;
    Halt(e->kind);  // cuts off whatever of its kind was playing
    bool started;
    if (e->kind == AudioKind::Music) {
        // The flag and token are set before the start, because a stream can end at once and its
        // hook needs both.
        musicRepeats = repeat;
        musicToken = token;
        started = Mix_PlayMusic(e->music, repeat ? -1 : 0) == 0;
        // A failed start is reported by the return code, so the token is taken back and no notice
        // follows.
        if (!started) musicToken = 0;
    } else {
        effectRepeats = repeat;
        effectToken = token;
        // The mixer answers the channel used, or -1 on failure; a loop count of -1 repeats without
        // end.
        started = Mix_PlayChannel(kEffectChannel, e->chunk, repeat ? -1 : 0) == kEffectChannel;
        if (!started) effectToken = 0;
    }
    if (!started) return kMciErrPlayFailed;
    playing_[Slot(e->kind)] = device;
    return kMciOk;
}

unsigned SdlAudio::Stop(int device) {
    Element* e = Get(device);
    if (!e) return kMciErrInvalidDevice;
    // A device that is not the current one of its kind has nothing to halt, and the answer is
    // still kMciOk.
    if (playing_[Slot(e->kind)] == device) Halt(e->kind);
    return kMciOk;
}

unsigned SdlAudio::Close(int device) {
    Element* e = Get(device);
    if (!e) return kMciErrInvalidDevice;
    // Stopped first, so that the mixer is no longer playing the data freed below.
    Stop(device);
    if (e->music) Mix_FreeMusic(e->music);
    if (e->chunk) Mix_FreeChunk(e->chunk);
    *e = Element{};
    return kMciOk;
}

void InstallSdlAudio() { InstallAudioDevice(std::make_unique<SdlAudio>()); }

}  // namespace platform
