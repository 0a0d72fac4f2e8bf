// Captures: the screen or a window as a 24-bit BMP or a PNG (stored deflate blocks, with
// their CRC and Adler checks), and an 8-bit picture as an 8-bit BMP.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/Dib.h"
#include "platform/Window.h"
#include "platform/WindowManager.h"
#include "platform/headless/Headless.h"

namespace headless {
namespace {

// Low byte first, the order that BMP header fields and the lengths of stored deflate blocks use;
// bits above the sixteenth are dropped.
void Put16(std::vector<uint8_t>& v, uint32_t x) {
    v.push_back(x & 0xFF);
    v.push_back((x >> 8) & 0xFF);
}
void Put32(std::vector<uint8_t>& v, uint32_t x) {
    Put16(v, x & 0xFFFF);
    Put16(v, x >> 16);
}
// High byte first, as PNG chunk fields and the checksum that closes a zlib stream need it.
void Put32BE(std::vector<uint8_t>& v, uint32_t x) {
    for (int s = 24; s >= 0; s -= 8) v.push_back((x >> s) & 0xFF);
}

// CRC-32 with the reflected polynomial, one table lookup per byte; the first call builds the
// table. Because the value is complemented on entry and again on return, an earlier result can be
// passed as `crc` to carry on over further bytes.
uint32_t Crc32(const uint8_t* p, size_t n, uint32_t crc = 0) {
    static uint32_t table[256];
    static bool ready = false;
    if (!ready) {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
        ready = true;
    }
    crc = ~crc;
    for (size_t i = 0; i < n; ++i) crc = table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose stands before `ok` so that the file is closed even after a short write, and a failure
    // while flushing also counts.
    return std::fclose(f) == 0 && ok;
}

// The length field counts the data alone, while the CRC covers the type and the data, so the two
// are joined in `body` first. Empty data still gives a valid chunk of 12 bytes.
void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    Put32BE(out, static_cast<uint32_t>(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    Put32BE(out, Crc32(body.data(), body.size()));
}

// Needs a rectangle that is not empty and lies within the surface, which Write makes sure of.
bool WritePng(const std::string& path, const platform::Surface32& s, const TRect& r) {
    std::vector<uint8_t> raw;
    raw.reserve(static_cast<size_t>(r.Height()) * (r.Width() * 3 + 1));
    for (int y = r.top; y < r.bottom; ++y) {
        raw.push_back(0);  // no filter
        for (int x = r.left; x < r.right; ++x) {
            const uint32_t c = s.At(x, y);
            raw.push_back((c >> 16) & 0xFF);
            raw.push_back((c >> 8) & 0xFF);
            raw.push_back(c & 0xFF);
        }
    }
    // zlib stream of stored blocks.
    std::vector<uint8_t> z = {0x78, 0x01};
    size_t pos = 0;
    do {
        // A stored block holds its length in 16 bits, so longer data is split: 70000 bytes become
        // a block of 65535 and a last one of 4465.
        const size_t n = std::min<size_t>(65535, raw.size() - pos);
        const bool last = pos + n == raw.size();
        // Bit 0 marks the final block and the two type bits stay 0 for "stored". The rest of the
        // byte is padding, so each block starts on a byte boundary.
        z.push_back(last ? 1 : 0);
        Put16(z, static_cast<uint32_t>(n));
        // The complement of the length, which a decoder compares with the length itself.
        Put16(z, static_cast<uint32_t>(~n & 0xFFFF));
        z.insert(z.end(), raw.begin() + static_cast<long>(pos), raw.begin() + static_cast<long>(pos + n));
        pos += n;
    } while (pos < raw.size());
    // Adler-32 runs over the raw bytes, not over the block headers. Reducing at each step keeps
    // both sums below 65521, so `b` fits the upper 16 bits.
    uint32_t a = 1, b = 0;
    for (uint8_t c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    Put32BE(z, (b << 16) | a);
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    Put32BE(ihdr, static_cast<uint32_t>(r.Width()));
    Put32BE(ihdr, static_cast<uint32_t>(r.Height()));
    // Eight bits per sample, colour type 2 (RGB without alpha), then the standard compression and
    // filter methods and no interlacing.
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
    Chunk(out, "IHDR", ihdr);
    Chunk(out, "IDAT", z);
    Chunk(out, "IEND", {});
    return WriteFile(path, out);
}

bool WriteBmp24(const std::string& path, const platform::Surface32& s, const TRect& r) {
    // BMP rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes 16.
    const int stride = (r.Width() * 3 + 3) & ~3;
    std::vector<uint8_t> out = {'B', 'M'};
    Put32(out, static_cast<uint32_t>(54 + stride * r.Height()));
    Put32(out, 0);
    Put32(out, 54);
    Put32(out, 40);
    Put32(out, static_cast<uint32_t>(r.Width()));
    Put32(out, static_cast<uint32_t>(r.Height()));
    Put16(out, 1);
    Put16(out, 24);
    // The six remaining header fields; only the second, the size of the pixel data, is set.
    for (int i = 0; i < 6; ++i) Put32(out, i == 1 ? static_cast<uint32_t>(stride * r.Height()) : 0);
    // A positive height in the header means that the bottom row is stored first.
    for (int y = r.bottom - 1; y >= r.top; --y) {
        // Padding is counted from the start of the row, since the 54 header bytes are not
        // themselves a multiple of four.
        size_t start = out.size();
        for (int x = r.left; x < r.right; ++x) {
            const uint32_t c = s.At(x, y);
            out.push_back(c & 0xFF);
            out.push_back((c >> 8) & 0xFF);
            out.push_back((c >> 16) & 0xFF);
        }
        while ((out.size() - start) % 4) out.push_back(0);
    }
    return WriteFile(path, out);
}

// Clips to the surface, so a window partly off the screen yields just the part on it, and one
// wholly outside yields false and no file. An ending other than ".png" or ".PNG", even ".Png",
// selects BMP.
bool Write(const std::string& path, const platform::Surface32& s, TRect r) {
    r = r.Intersect(s.Bounds());
    if (r.IsEmpty()) return false;
    const bool png = path.size() >= 4 && (path.compare(path.size() - 4, 4, ".png") == 0 || path.compare(path.size() - 4, 4, ".PNG") == 0);
    return png ? WritePng(path, s, r) : WriteBmp24(path, s, r);
}

}  // namespace

bool CaptureScreen(const std::string& path) {
    const auto& s = platform::WindowManager::Get().ComposedScreen();
    return Write(path, s, s.Bounds());
}

// The pixels come from the composed screen, so the picture is what the screen holds within the
// window's rectangle.
bool CaptureWindow(const TWindow& w, const std::string& path) {
    const auto& s = platform::WindowManager::Get().ComposedScreen();
    if (!w.IsWindow()) return false;
    return Write(path, s, w.GetWindowRect());
}

bool CaptureDib(const TDib& dib, const std::string& path) {
    if (dib.Width() <= 0 || dib.Height() <= 0) return false;
    const int colours = 256;
    const int stride = (dib.Width() + 3) & ~3;
    // The pixels follow 54 header bytes and 256 palette entries of four bytes: 54 + 1024 = 1078.
    const uint32_t offset = 54 + colours * 4;
    std::vector<uint8_t> out = {'B', 'M'};
    Put32(out, offset + static_cast<uint32_t>(stride * dib.Height()));
    Put32(out, 0);
    Put32(out, offset);
    Put32(out, 40);
    Put32(out, static_cast<uint32_t>(dib.Width()));
    Put32(out, static_cast<uint32_t>(dib.Height()));
    Put16(out, 1);
    Put16(out, 8);
    Put32(out, 0);
    Put32(out, static_cast<uint32_t>(stride * dib.Height()));
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, colours);
    Put32(out, 0);
    // The palette is written with all 256 entries whatever the picture has, because the offset
    // above counts on that size; missing entries get a default colour.
    for (int i = 0; i < colours; ++i) {
        TRgbQuad q = i < dib.NumColors() ? dib.Colors()[i] : TRgbQuad{};
        out.insert(out.end(), {q.blue, q.green, q.red, 0});
    }
    for (int y = dib.Height() - 1; y >= 0; --y) {
        const uint8_t* row = dib.PixelRow(y);
        out.insert(out.end(), row, row + dib.Width());
        for (int p = dib.Width(); p < stride; ++p) out.push_back(0);
    }
    return WriteFile(path, out);
}

}  // namespace headless
