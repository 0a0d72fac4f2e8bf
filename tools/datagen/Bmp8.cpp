#include "tools/datagen/Bmp8.h"

#include <cstring>

namespace {

void Put16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    b[at] = v & 0xFF;
    b[at + 1] = (v >> 8) & 0xFF;
}
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = (v >> (8 * i)) & 0xFF;
}
uint32_t Get16(const std::vector<uint8_t>& b, size_t at) { return b[at] | (b[at + 1] << 8); }
uint32_t Get32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

}  // namespace

std::vector<uint8_t> EncodeBmp8(const Bmp8& p) {
    const uint32_t stride = (static_cast<uint32_t>(p.width) + 3) & ~3u;
    const uint32_t tableBytes = 256 * 4;
    const uint32_t offBits = 14 + 40 + tableBytes;
    const uint32_t imageBytes = stride * p.height;
    std::vector<uint8_t> b(offBits + imageBytes, 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, offBits + imageBytes);
    Put32(b, 10, offBits);
    Put32(b, 14, 40);
    Put32(b, 18, p.width);
    Put32(b, 22, p.height);
    Put16(b, 26, 1);
    Put16(b, 28, 8);
    Put32(b, 30, 0);
    Put32(b, 34, imageBytes);
    Put32(b, 38, 2835);
    Put32(b, 42, 2835);
    Put32(b, 46, 256);
    Put32(b, 50, 0);
    for (size_t i = 0; i < 256; ++i) {
        const TRgbQuad q = i < p.colours.size() ? p.colours[i] : TRgbQuad{};
        b[54 + 4 * i] = q.blue;
        b[55 + 4 * i] = q.green;
        b[56 + 4 * i] = q.red;
        b[57 + 4 * i] = 0;
    }
    for (int y = 0; y < p.height; ++y) {
        const size_t row = offBits + static_cast<size_t>(p.height - 1 - y) * stride;
        std::memcpy(&b[row], &p.pixels[static_cast<size_t>(y) * p.width], p.width);
    }
    return b;
}

bool DecodeBmp8(const std::vector<uint8_t>& b, Bmp8* p, std::string* error) {
    auto fail = [&](const char* why) {
        if (error) *error = why;
        return false;
    };
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return fail("not a bitmap");
    if (Get32(b, 14) != 40) return fail("unknown header");
    const int32_t w = static_cast<int32_t>(Get32(b, 18));
    const int32_t h = static_cast<int32_t>(Get32(b, 22));
    if (Get16(b, 26) != 1 || Get16(b, 28) != 8) return fail("not 8 bits per pixel");
    if (Get32(b, 30) != 0) return fail("compressed");
    if (w <= 0 || h == 0 || w > 4096 || h > 4096 || h < -4096) return fail("bad size");
    uint32_t used = Get32(b, 46);
    if (used == 0) used = 256;
    if (used > 256) return fail("bad colour count");
    const uint32_t offBits = Get32(b, 10);
    if (54 + used * 4 > b.size()) return fail("colour table past the end");
    const bool topDown = h < 0;
    const int height = topDown ? -h : h;
    const size_t stride = (static_cast<size_t>(w) + 3) & ~size_t{3};
    if (offBits < 54 + used * 4 || offBits + stride * height > b.size()) return fail("pixels past the end");
    p->width = w;
    p->height = height;
    p->colours.resize(used);
    for (uint32_t i = 0; i < used; ++i)
        p->colours[i] = {b[54 + 4 * i], b[55 + 4 * i], b[56 + 4 * i], 0};
    p->pixels.resize(static_cast<size_t>(w) * height);
    for (int y = 0; y < height; ++y) {
        const size_t stored = topDown ? y : height - 1 - y;
        std::memcpy(&p->pixels[static_cast<size_t>(y) * w], &b[offBits + stored * stride], w);
    }
    return true;
}
