// The program entry: watches the quit signals, opens the display, installs the fonts and the
// audio device, and calls the game's OwlMain.
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/Audio.h"
#include "platform/ProgramEnd.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/text/FontGlyphSource.h"
#include "platform/text/GlyphSource.h"

int OwlMain(int argc, char* argv[]);

namespace {

// The audio device goes before the display backend, the reverse of the order in which main sets
// them up.
void CloseDevices() {
    platform::InstallAudioDevice(nullptr);
    platform::StopSdlBackend();
}

}  // namespace

int main(int argc, char* argv[]) {
    platform::WatchQuitSignals();
    std::string error;
    // Loaded before the display opens, so a failure here leaves nothing to shut down. This pointer
    // owns the fonts for the whole run.
    std::unique_ptr<platform::FontGlyphSource> fonts = platform::FontGlyphSource::Load(error);
    if (!fonts) {
        std::fprintf(stderr, "veska: %s\n", error.c_str());
        return 1;
    }
    if (!platform::StartSdlBackend(error)) {
        std::fprintf(stderr, "veska: cannot open a display: %s\n", error.c_str());
        return 1;
    }
    platform::SetGlyphSource(fonts.get());
    if (access(platform::kSoundFont, R_OK) != 0)
        std::fprintf(stderr, "veska: no music: the sound font %s is missing (Debian package timgm6mb-soundfont)\n",
                     platform::kSoundFont);
    platform::InstallSdlAudio();
    platform::SetProgramEndHook(&CloseDevices);
    const int result = OwlMain(argc, argv);
    // The hook is withdrawn before the direct call, so that it cannot close the devices a second
    // time.
    platform::SetProgramEndHook(nullptr);
    CloseDevices();
    // The glyph source was given as a raw pointer, so it is withdrawn before `fonts` is destroyed
    // on return.
    platform::SetGlyphSource(nullptr);
    return result;
}
