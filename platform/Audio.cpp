/*
 * Holds the one installed audio device and hands its end notices to TMci. NoAudio fills the holder
 * at first use and whenever a null device is installed, so GetAudioDevice can dereference it
 * without a check.
 */
#include "platform/Audio.h"

#include <utility>

#include "platform/Mci.h"
#include "platform/PostTask.h"

namespace platform {
namespace {

// Stands in until a device is installed: nothing opens.
class NoAudio : public AudioDevice {
public:
    int Open(AudioKind, const std::string&, unsigned& error) override {
        error = kMciErrNoDevice;
        return 0;
    }
    unsigned Play(int, bool, uint64_t) override { return kMciErrInvalidDevice; }
    unsigned Stop(int) override { return kMciErrInvalidDevice; }
    unsigned Close(int) override { return kMciErrInvalidDevice; }
};

std::unique_ptr<AudioDevice>& Installed() {
    static std::unique_ptr<AudioDevice> device = std::make_unique<NoAudio>();
    return device;
}

}  // namespace

void PostPlayEnded(uint64_t token, bool failed) {
    // Captured by value, because the task runs after this call has returned.
    PostTask([token, failed] { TMci::DeliverPlayEnded(token, failed); });
}

void InstallAudioDevice(std::unique_ptr<AudioDevice> device) {
    // References from an earlier GetAudioDevice end here.
    Installed() = device ? std::move(device) : std::make_unique<NoAudio>();
}

AudioDevice& GetAudioDevice() { return *Installed(); }

}  // namespace platform
