#include "tools/datagen/Cp932Text.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

std::string Sjis(std::string_view utf8) {
    iconv_t cd = iconv_open("WINDOWS-31J", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv: no WINDOWS-31J");
    std::string in(utf8);
    std::string out(in.size() * 2 + 4, '\0');
    char* inp = in.data();
    size_t inLeft = in.size();
    char* outp = out.data();
    size_t outLeft = out.size();
    const size_t r = iconv(cd, &inp, &inLeft, &outp, &outLeft);
    iconv_close(cd);
    if (r == static_cast<size_t>(-1) || inLeft != 0)
        throw std::runtime_error("not in CP932: " + std::string(utf8));
    out.resize(out.size() - outLeft);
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
    std::memset(field, 0, width);
    std::memcpy(field, bytes.data(), bytes.size());
}
