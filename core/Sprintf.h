// printf formatting into a string (CP932 bytes pass through as they are).
#pragma once

#include <string>

std::string Sprintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
