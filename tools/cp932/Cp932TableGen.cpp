// Writes the CP932 <-> Unicode tables as a C++ header, asking glibc's iconv
// ("WINDOWS-31J" is Microsoft's code page 932).
//
//   veska_cp932gen <output header>
//
// Covered: ASCII 00-7F, half-width katakana A1-DF, and every double-byte code that
// iconv decodes to one character (JIS X 0208, the NEC row 13, the NEC-selected IBM
// extensions ED/EE and the IBM extensions FA-FC). The user-defined area F040-F9FC
// (private use) is left out. Where several codes decode to one character, the
// encoding side takes the code that iconv's own Unicode -> CP932 direction gives.
#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Entry {
    uint16_t code;
    uint32_t unicode;
};

class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (ok()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts all of `in`; false when iconv refuses any of it.
    bool Run(const void* in, size_t inLen, std::string& out) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char buf[32];
        char* ip = const_cast<char*>(static_cast<const char*>(in));
        char* op = buf;
        size_t il = inLen, ol = sizeof buf;
        if (iconv(cd_, &ip, &il, &op, &ol) == static_cast<size_t>(-1) || il != 0) return false;
        if (iconv(cd_, nullptr, nullptr, &op, &ol) == static_cast<size_t>(-1)) return false;
        out.assign(buf, op);
        return true;
    }

private:
    iconv_t cd_;
};

bool IsPrivateUse(uint32_t u) { return u >= 0xE000 && u <= 0xF8FF; }

bool Decode(Converter& dec, const unsigned char* bytes, size_t n, uint32_t& unicode) {
    std::string out;
    if (!dec.Run(bytes, n, out) || out.size() != 4) return false;
    unicode = static_cast<uint32_t>(static_cast<unsigned char>(out[0])) |
              static_cast<uint32_t>(static_cast<unsigned char>(out[1])) << 8 |
              static_cast<uint32_t>(static_cast<unsigned char>(out[2])) << 16 |
              static_cast<uint32_t>(static_cast<unsigned char>(out[3])) << 24;
    return true;
}

// The code iconv gives for a character, or -1.
int Encode(Converter& enc, uint32_t unicode) {
    unsigned char in[4] = {static_cast<unsigned char>(unicode), static_cast<unsigned char>(unicode >> 8),
                           static_cast<unsigned char>(unicode >> 16), static_cast<unsigned char>(unicode >> 24)};
    std::string out;
    if (!enc.Run(in, 4, out)) return -1;
    if (out.size() == 1) return static_cast<unsigned char>(out[0]);
    if (out.size() == 2) return static_cast<unsigned char>(out[0]) << 8 | static_cast<unsigned char>(out[1]);
    return -1;
}

void WriteArray(FILE* f, const char* type, const char* name, const std::vector<uint32_t>& values) {
    std::fprintf(f, "inline constexpr %s %s[%zu] = {\n", type, name, values.size());
    const bool wide = std::string(type) == "uint32_t";
    for (size_t i = 0; i < values.size(); ++i) {
        std::fprintf(f, wide ? "%s0x%08X,%s" : "%s%u,%s", i % 8 == 0 ? "    " : " ", values[i], i % 8 == 7 ? "\n" : "");
    }
    if (values.size() % 8 != 0) std::fputc('\n', f);
    std::fprintf(f, "};\n\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <encoding header> <decoding header>\n", argv[0]);
        return 2;
    }
    Converter dec("UTF-32LE", "WINDOWS-31J");
    Converter enc("WINDOWS-31J", "UTF-32LE");
    if (!dec.ok() || !enc.ok()) {
        std::fprintf(stderr, "iconv has no WINDOWS-31J converter\n");
        return 1;
    }

    std::vector<Entry> entries;
    for (unsigned b = 0; b < 0x100; ++b) {
        if (b >= 0x80 && !(b >= 0xA1 && b <= 0xDF)) continue;
        unsigned char c = static_cast<unsigned char>(b);
        uint32_t u;
        if (!Decode(dec, &c, 1, u)) {
            std::fprintf(stderr, "iconv cannot decode byte %02X\n", b);
            return 1;
        }
        entries.push_back({static_cast<uint16_t>(b), u});
    }
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
        if (lead >= 0xA0 && lead <= 0xDF) continue;
        for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
            if (trail == 0x7F) continue;
            unsigned char c[2] = {static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)};
            uint32_t u;
            if (!Decode(dec, c, 2, u) || IsPrivateUse(u)) continue;
            entries.push_back({static_cast<uint16_t>(lead << 8 | trail), u});
        }
    }

    // Unicode -> CP932: one code per character, the one iconv picks.
    std::set<std::pair<uint32_t, int>> decodes;
    for (const Entry& e : entries) decodes.insert({e.unicode, e.code});
    std::map<uint32_t, uint16_t> encoding;
    for (const Entry& e : entries) {
        if (encoding.count(e.unicode)) continue;
        int code = Encode(enc, e.unicode);
        if (!decodes.count({e.unicode, code})) {
            std::fprintf(stderr, "iconv encodes U+%04X as %X, which does not decode to it\n", e.unicode, code);
            return 1;
        }
        encoding[e.unicode] = static_cast<uint16_t>(code);
    }

    std::vector<uint32_t> decodeTable, encodeTable;
    for (const Entry& e : entries) {
        if (e.unicode > 0xFFFF) {
            std::fprintf(stderr, "U+%X lies outside the basic plane\n", e.unicode);
            return 1;
        }
        decodeTable.push_back(static_cast<uint32_t>(e.code) << 16 | e.unicode);
    }
    std::sort(decodeTable.begin(), decodeTable.end());
    for (const auto& [u, code] : encoding) encodeTable.push_back(u << 16 | code);
    // Where each block of 256 characters starts in the encoding table, so that the
    // compile-time search looks at one block only (it is slow in clang).
    std::vector<uint32_t> pages;
    for (uint32_t block = 0, i = 0; block <= 0x100; ++block) {
        while (i < encodeTable.size() && (encodeTable[i] >> 24) < block) ++i;
        pages.push_back(i);
    }

    // The encoding lives in the header every literal needs; the decoding only in the one
    // source that decodes.
    const auto write = [](const std::string& path, auto&& body) {
        const std::string temp = path + ".tmp";
        FILE* f = std::fopen(temp.c_str(), "w");
        if (!f) {
            std::fprintf(stderr, "cannot write %s: %s\n", temp.c_str(), std::strerror(errno));
            return false;
        }
        std::fprintf(f,
                     "// Generated by tools/cp932 from glibc iconv WINDOWS-31J. Do not edit.\n"
                     "#pragma once\n\n"
                     "#include <cstdint>\n\n"
                     "namespace platform::cp932_table {\n\n");
        body(f);
        std::fprintf(f, "}  // namespace platform::cp932_table\n");
        if (std::fclose(f) != 0 || std::rename(temp.c_str(), path.c_str()) != 0) {
            std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), std::strerror(errno));
            std::remove(temp.c_str());
            return false;
        }
        return true;
    };
    const bool ok =
        write(argv[1], [&](FILE* f) {
            std::fprintf(f, "// unicode << 16 | code, sorted by unicode: the code each character encodes to.\n");
            WriteArray(f, "uint32_t", "kEncode", encodeTable);
            std::fprintf(f, "// Characters U+xx00-U+xxFF lie at kEncode[kEncodeBlocks[xx]] up to kEncodeBlocks[xx + 1].\n");
            WriteArray(f, "uint16_t", "kEncodeBlocks", pages);
        }) &&
        write(argv[2], [&](FILE* f) {
            std::fprintf(f, "// code << 16 | unicode, sorted by code: every assigned CP932 code.\n");
            WriteArray(f, "uint32_t", "kDecode", decodeTable);
        });
    if (!ok) return 1;
    return 0;
}
