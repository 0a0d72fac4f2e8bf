// The SDL backend: one host window shows the 1024 x 768 desktop, scaled by the largest whole
// factor that fits the display, nearest neighbour.
#pragma once

#include <string>

namespace platform {

// Opens the display and installs the backend; false (with the reason) when no display can
// be opened.
bool StartSdlBackend(std::string& error);
void StopSdlBackend();

}  // namespace platform
