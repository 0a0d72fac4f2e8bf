/*
 * Imitates a sound device by bookkeeping alone. Open hands out device numbers from 1, which Play,
 * Stop and Close accept until the device is closed. Music and effects have one slot each, holding
 * the playing device and its token, so a new play replaces the earlier one of its kind. EndPlay
 * uses the stored token to post the end notice.
 */
#include "platform/headless/RecordingAudio.h"

#include <memory>

namespace headless {
namespace {
int Slot(platform::AudioKind kind) { return kind == platform::AudioKind::Music ? 0 : 1; }
}  // namespace

// Null for a number out of range or closed. The pointer is good only until Open lets the vector
// grow.
RecordingAudio::Element* RecordingAudio::Get(int device) {
    if (device < 1 || device > static_cast<int>(elements_.size()) || !elements_[device - 1].open) return nullptr;
    return &elements_[device - 1];
}

int RecordingAudio::Open(platform::AudioKind kind, const std::string& hostPath, unsigned& error) {
    if (noDevice_) {
        error = platform::kMciErrNoDevice;
        return 0;
    }
    // The length is compared first, since the subtraction would wrap for a path shorter than the
    // suffix.
    if (!failSuffix_.empty() && hostPath.size() >= failSuffix_.size() &&
        hostPath.compare(hostPath.size() - failSuffix_.size(), failSuffix_.size(), failSuffix_) == 0) {
        error = platform::kMciErrFileNotFound;
        return 0;
    }
    // With devices 1 and 3 open and 2 closed, `i` stops at 1 and the answer is device 2.
    size_t i = 0;
    while (i < elements_.size() && elements_[i].open) ++i;
    if (i == elements_.size()) elements_.emplace_back();
    elements_[i] = {true, kind, hostPath};
    calls_.push_back({AudioCall::Open, hostPath});
    return static_cast<int>(i + 1);
}

unsigned RecordingAudio::Play(int device, bool repeat, uint64_t token) {
    Element* e = Get(device);
    if (!e) return platform::kMciErrInvalidDevice;
    const int slot = Slot(e->kind);
    playing_[slot] = device;  // cuts off whatever of its kind was playing
    playingToken_[slot] = token;
    plays_.push_back({device, e->file, repeat, token});
    calls_.push_back({AudioCall::Play, e->file});
    return platform::kMciOk;
}

unsigned RecordingAudio::Stop(int device) {
    Element* e = Get(device);
    if (!e) return platform::kMciErrInvalidDevice;
    const int slot = Slot(e->kind);
    // Another device playing in the same slot is left alone, and the call is logged either way. No
    // end notice is posted.
    if (playing_[slot] == device) playing_[slot] = 0;
    calls_.push_back({AudioCall::Stop, e->file});
    return platform::kMciOk;
}

unsigned RecordingAudio::Close(int device) {
    Element* e = Get(device);
    if (!e) return platform::kMciErrInvalidDevice;
    const int slot = Slot(e->kind);
    if (playing_[slot] == device) playing_[slot] = 0;
    calls_.push_back({AudioCall::Close, e->file});
    e->open = false;
    return platform::kMciOk;
}

std::string RecordingAudio::Playing(platform::AudioKind kind) const {
    const int device = playing_[Slot(kind)];
    return device ? elements_[device - 1].file : std::string();
}

int RecordingAudio::OpenCount() const {
    int n = 0;
    for (const Element& e : elements_) n += e.open;
    return n;
}

bool RecordingAudio::EndPlay(platform::AudioKind kind, bool failed) {
    const int slot = Slot(kind);
    if (!playing_[slot]) return false;
    // Cleared before the notice is posted, so a second call without a new play answers false.
    playing_[slot] = 0;
    platform::PostPlayEnded(playingToken_[slot], failed);
    return true;
}

void RecordingAudio::SendNotice(const AudioPlay& play, bool failed) { platform::PostPlayEnded(play.token, failed); }

RecordingAudio& InstallRecordingAudio() {
    auto device = std::make_unique<RecordingAudio>();
    // The reference is taken before the move, which leaves `device` null.
    RecordingAudio& ref = *device;
    platform::InstallAudioDevice(std::move(device));
    return ref;
}

}  // namespace headless
