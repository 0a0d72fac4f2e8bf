// The program entry: opens the display and calls the game's OwlMain.
#include <cstdio>
#include <string>

#include "platform/sdl/SdlBackend.h"

int OwlMain(int argc, char* argv[]);

int main(int argc, char* argv[]) {
    std::string error;
    if (!platform::StartSdlBackend(error)) {
        std::fprintf(stderr, "veska: cannot open a display: %s\n", error.c_str());
        return 1;
    }
    const int result = OwlMain(argc, argv);
    platform::StopSdlBackend();
    return result;
}
