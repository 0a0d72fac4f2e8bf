// Japanese text of the data set: UTF-8 in the tool's sources, CP932 bytes in the files.
#pragma once

#include <string>
#include <string_view>

// The CP932 bytes of a UTF-8 text; throws std::runtime_error for a character CP932 lacks.
std::string Sjis(std::string_view utf8);

// The CP932 bytes padded with blanks to exactly width bytes; throws when the text is longer.
std::string SjisPadded(std::string_view utf8, size_t width);

// Copies text into a fixed field of width bytes, NUL-filling the rest; throws when too long
// (the field keeps room for a terminator only when the caller asks for it).
void CopyField(char* field, size_t width, const std::string& bytes);
