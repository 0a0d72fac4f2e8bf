// The headless audio device: plays nothing, records every call, and lets a test end a play
// (or send a late notice for an old one) to deliver the end notice.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Audio.h"

namespace headless {

struct AudioCall {
    enum Op { Open, Play, Stop, Close } op;
    std::string file;  // the host name of the element
    bool operator==(const AudioCall&) const = default;
};

// One play that was started.
struct AudioPlay {
    int device = 0;
    std::string file;
    bool repeat = false;
    uint64_t token = 0;
};

class RecordingAudio : public platform::AudioDevice {
public:
    int Open(platform::AudioKind kind, const std::string& hostPath, unsigned& error) override;
    unsigned Play(int device, bool repeat, uint64_t token) override;
    unsigned Stop(int device) override;
    unsigned Close(int device) override;

    // Every call answered with success, in order (failed opens are not recorded).
    const std::vector<AudioCall>& Calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }
    // Every play started, oldest first.
    const std::vector<AudioPlay>& Plays() const { return plays_; }

    // No audio device: every open fails.
    void SetNoDevice(bool absent) { noDevice_ = absent; }
    // Opens of files whose name ends with `suffix` fail as not found (an empty suffix clears).
    void FailOpen(const std::string& suffix) { failSuffix_ = suffix; }

    // The file playing of that kind, empty when none.
    std::string Playing(platform::AudioKind kind) const;
    // Devices open now.
    int OpenCount() const;
    // The play of that kind ends by itself (or fails): the notice is posted to the window thread.
    // Answers false when nothing of that kind plays.
    bool EndPlay(platform::AudioKind kind, bool failed = false);
    // Posts the end notice of `play` whatever happened since, as a late notice would arrive.
    static void SendNotice(const AudioPlay& play, bool failed = false);

private:
    struct Element {
        bool open = false;
        platform::AudioKind kind{};
        std::string file;
    };
    Element* Get(int device);

    std::vector<Element> elements_;  // by device - 1; closed numbers are reused, lowest first
    std::vector<AudioCall> calls_;
    std::vector<AudioPlay> plays_;
    int playing_[2] = {0, 0};        // device playing music, effect
    uint64_t playingToken_[2] = {0, 0};
    bool noDevice_ = false;
    std::string failSuffix_;
};

// Installs a fresh recording device and answers it (valid until another device is installed).
RecordingAudio& InstallRecordingAudio();

}  // namespace headless
