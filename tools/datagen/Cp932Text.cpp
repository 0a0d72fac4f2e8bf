/*
 * Converts UTF-8 text to CP932 and fits it into fixed-width fields, throwing instead of cutting
 * text short.
 */
#include "tools/datagen/Cp932Text.h"

#include <cstring>
#include <stdexcept>

#include "platform/text/Cp932.h"

std::string Sjis(std::string_view utf8) {
    std::string out;
    if (!platform::Utf8ToCp932(utf8, out)) throw std::runtime_error("not in CP932: " + std::string(utf8));
    return out;
}

std::string SjisPadded(std::string_view utf8, size_t width) {
    std::string s = Sjis(utf8);
    if (s.size() > width) throw std::runtime_error("too long for its field: " + std::string(utf8));
    s.append(width - s.size(), ' ');
    return s;
}

void CopyField(char* field, size_t width, const std::string& bytes) {
    if (bytes.size() > width) throw std::runtime_error("field overflow");
    // The length is checked first, so a throw leaves the field unchanged. Text of exactly `width`
    // bytes gets no terminator.
    std::memset(field, 0, width);
    std::memcpy(field, bytes.data(), bytes.size());
}
