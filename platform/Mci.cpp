/*
 * Plays sound files through the audio device and reports the end of each play to the object that
 * started it. Every play gets a fresh token, kept both in the device's entry and in a shared table
 * leading to its TMci. Stopping, replaying or closing removes the token, so a late end report
 * finds nothing and is ignored.
 */
#include "platform/Mci.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>

#include "platform/Path.h"

namespace {

// The current play of every open device, by token; touched on the window thread only.
std::unordered_map<uint64_t, TMci*>& Plays() {
    static std::unordered_map<uint64_t, TMci*> plays;
    return plays;
}
// Starts at 1 because token 0 marks a device that is not playing.
uint64_t nextToken = 1;

bool EndsWith(const std::string& name, const char* ext) {
    const size_t n = std::strlen(ext);
    if (name.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
        char c = name[name.size() - n + i];
        // Only the name is folded to capitals, so ext must be given in capitals: "a.mid" matches
        // ".MID".
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != ext[i]) return false;
    }
    return true;
}

}  // namespace

TMci::TMci() = default;

TMci::~TMci() {
    for (const Open& o : open_) {
        // Tokens are removed first, so no end report can lead to a destroyed object.
        Forget(o.token);
        platform::GetAudioDevice().Close(static_cast<int>(o.device));
    }
}

TMci::Open* TMci::Find(MciDeviceId device) {
    auto it = std::find_if(open_.begin(), open_.end(), [device](const Open& o) { return o.device == device; });
    return it == open_.end() ? nullptr : &*it;
}

void TMci::Forget(uint64_t token) {
    if (token) Plays().erase(token);
}

unsigned TMci::OpenElement(const char* fileName, MciDeviceId& device) {
    const std::string name = fileName ? fileName : "";
    platform::AudioKind kind;
    if (EndsWith(name, ".MID") || EndsWith(name, ".MIDI"))
        kind = platform::AudioKind::Music;
    else if (EndsWith(name, ".WAV"))
        kind = platform::AudioKind::Effect;
    else
        return platform::kMciErrUnknownType;
    unsigned error = platform::kMciOk;
    const int id = platform::GetAudioDevice().Open(kind, platform::HostPath(name), error);
    // A failed open that sets no error code is reported as a missing device.
    if (id <= 0) return error ? error : platform::kMciErrNoDevice;
    open_.push_back({static_cast<MciDeviceId>(id), 0});
    device = static_cast<MciDeviceId>(id);
    return platform::kMciOk;
}

unsigned TMci::PlayFromStart(MciDeviceId device, bool repeat) {
    Open* o = Find(device);
    if (!o) return platform::kMciErrInvalidDevice;
    // Replaying drops the earlier token, so the end of the interrupted play is not taken for the
    // end of the new one.
    Forget(o->token);
    o->token = nextToken++;
    Plays()[o->token] = this;
    const unsigned error = platform::GetAudioDevice().Play(static_cast<int>(device), repeat, o->token);
    // A play that did not start leaves no token behind, and so gives no notification.
    if (error) {
        Forget(o->token);
        o->token = 0;
    }
    return error;
}

unsigned TMci::StopDevice(MciDeviceId device) {
    Open* o = Find(device);
    if (!o) return platform::kMciErrInvalidDevice;
    Forget(o->token);
    o->token = 0;
    return platform::GetAudioDevice().Stop(static_cast<int>(device));
}

unsigned TMci::CloseDevice(MciDeviceId device) {
    Open* o = Find(device);
    if (!o) return platform::kMciErrInvalidDevice;
    Forget(o->token);
    // The pointer difference gives the entry's index; o must not be used after the erase.
    open_.erase(open_.begin() + (o - open_.data()));
    return platform::GetAudioDevice().Close(static_cast<int>(device));
}

bool TMci::GetErrorString(unsigned code, char* buffer, size_t size) {
    static const char* const kTexts[] = {
        "The command completed.",
        "No audio device could be opened.",
        "No synthesiser or sound font is available for music.",
        "The file was not found.",
        "The file cannot be read as sound of its type.",
        "The file name does not tell the device type.",
        "The device is not open.",
        "The device could not play the file.",
    };
    // The code is the index into the texts, so their order must follow the error codes.
    const bool known = code < sizeof kTexts / sizeof kTexts[0];
    if (buffer && size > 0) {
        const char* text = known ? kTexts[code] : "Unknown error.";
        std::strncpy(buffer, text, size - 1);
        // strncpy writes no terminator when the text fills the space, so it is set here.
        buffer[size - 1] = '\0';
    }
    return known;
}

void TMci::DeliverPlayEnded(uint64_t token, bool failed) {
    auto it = Plays().find(token);
    if (it == Plays().end()) return;  // stopped, replaced or closed since
    TMci* mci = it->second;
    // Removed before the notification, so the handler may start the next play at once.
    Plays().erase(it);
    for (Open& o : mci->open_)
        if (o.token == token) {
            o.token = 0;
            mci->MciNotify(failed ? kMciNotifyFailure : kMciNotifySuccessful, o.device);
            // The handler may open or close devices and so change the list, which is why the loop
            // must not continue.
            return;
        }
}
