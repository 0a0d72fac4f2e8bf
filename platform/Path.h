// File names as the game spells them (".\DA\SYSTEM.BIN", relative to the current
// directory) turned into names for the host: every backslash becomes a slash.
#pragma once

#include <string>
#include <string_view>

namespace platform {

inline std::string HostPath(std::string_view gameName) {
    std::string path(gameName);
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

}  // namespace platform
