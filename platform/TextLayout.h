// Breaking CP932 text into lines that fit a width: at line feeds, and between characters
// where a line would grow too wide (a double-byte character is never split).
#pragma once

#include <string>
#include <vector>

namespace platform {

std::vector<std::string> WrapText(const std::string& text, int width, int fontHeight);

}  // namespace platform
