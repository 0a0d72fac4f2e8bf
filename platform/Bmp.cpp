/*
 * Checks uncompressed 8-bit BMP images and writes them. ParseBmp stops at the first bad field by
 * throwing, and copies nothing: its layout gives offsets into the caller's bytes, with the colour
 * table and all rows proven to lie inside them. EncodeBmp builds the complete file in memory, and
 * WriteBmpFile stores that image in a single write.
 */
#include "platform/Bmp.h"

#include <cstdio>
#include <memory>

#include "platform/Dib.h"

static_assert(sizeof(TRgbQuad) == 4, "a colour-table entry is four bytes in the file");

namespace platform {
namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;
constexpr int64_t kMaxSide = 1 << 16;  // no picture of the game comes near this

// Assembles the value from single bytes, low byte first, so neither the host's byte order nor the
// alignment of p matters.
uint32_t U16(const uint8_t* p) { return p[0] | (p[1] << 8); }
uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}
int32_t I32(const uint8_t* p) { return static_cast<int32_t>(U32(p)); }

void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

[[noreturn]] void Fail(const char* name, const char* reason) {
    throw TXBitmapLoad(std::string("cannot load the picture ") + (name ? name : "") + ": " + reason);
}

}  // namespace

BmpLayout ParseBmp(const uint8_t* data, size_t size, const char* name) {
    // The size test stands before the reads of data, and it guarantees the 54 bytes that the fixed
    // header fields below need.
    if (!data || size < kFileHeaderSize + kInfoHeaderSize || data[0] != 'B' || data[1] != 'M')
        Fail(name, "not a BMP file");
    const uint8_t* info = data + kFileHeaderSize;
    const uint32_t infoSize = U32(info);
    // The subtraction cannot wrap, since size is at least 54 here.
    if (infoSize < kInfoHeaderSize || infoSize > size - kFileHeaderSize) Fail(name, "bad info header");
    const int64_t width = I32(info + 4);
    const int64_t rawHeight = I32(info + 8);
    if (U16(info + 12) != 1) Fail(name, "bad plane count");
    if (U16(info + 14) != 8) Fail(name, "not 8 bits per pixel");
    if (U32(info + 16) != 0) Fail(name, "compressed");
    const uint32_t colorsUsed = U32(info + 32);

    // In 64 bits even the lowest 32-bit height can be negated without overflow.
    const int64_t height = rawHeight < 0 ? -rawHeight : rawHeight;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) Fail(name, "bad size");
    if (colorsUsed > 256) Fail(name, "colour table of more than 256 entries");

    BmpLayout layout;
    layout.width = static_cast<int>(width);
    layout.height = static_cast<int>(height);
    layout.topDown = rawHeight < 0;
    // Rows are padded to a multiple of four bytes: width 5 gives (40 + 31) / 32 = 2 words, so 8
    // bytes.
    layout.stride = static_cast<int>(((width * 8 + 31) / 32) * 4);
    layout.numColors = colorsUsed == 0 ? 256 : static_cast<int>(colorsUsed);
    layout.colorOffset = kFileHeaderSize + infoSize;
    if (layout.colorOffset + 4u * layout.numColors > size) Fail(name, "colour table past the end of the file");
    layout.bitsOffset = U32(data + 10);
    // A gap between table and pixels is allowed; only an overlap is refused.
    if (layout.bitsOffset < layout.colorOffset) Fail(name, "pixels inside the header");
    const uint64_t bitsSize = static_cast<uint64_t>(layout.stride) * static_cast<uint64_t>(height);
    // The offset is compared first, because size - bitsOffset would wrap if it were larger than
    // size.
    if (layout.bitsOffset > size || bitsSize > size - layout.bitsOffset) Fail(name, "pixels past the end of the file");
    return layout;
}

std::vector<uint8_t> EncodeBmp(const TDib& dib) {
    // A picture without a table gets 256 black entries: 0 in the header means 256.
    const int colours = dib.NumColors() == 0 ? 256 : dib.NumColors();
    const uint32_t tableSize = 4u * static_cast<uint32_t>(colours);
    const uint32_t bitsSize = static_cast<uint32_t>(dib.Stride()) * static_cast<uint32_t>(dib.Height());
    // With 256 colours the pixels start at 54 + 1024 = 1078.
    const uint32_t bitsOffset = static_cast<uint32_t>(kFileHeaderSize + kInfoHeaderSize) + tableSize;
    std::vector<uint8_t> out;
    out.reserve(bitsOffset + bitsSize);
    out.push_back('B');
    out.push_back('M');
    Put32(out, bitsOffset + bitsSize);
    Put32(out, 0);
    Put32(out, bitsOffset);
    Put32(out, kInfoHeaderSize);
    Put32(out, static_cast<uint32_t>(dib.Width()));
    Put32(out, static_cast<uint32_t>(dib.IsTopDown() ? -dib.Height() : dib.Height()));
    Put16(out, 1);
    Put16(out, 8);
    Put32(out, 0);  // BI_RGB
    Put32(out, bitsSize);
    Put32(out, 2835);  // 72 dots per inch
    Put32(out, 2835);
    Put32(out, colours == 256 ? 0 : static_cast<uint32_t>(colours));
    Put32(out, 0);
    const auto* table = reinterpret_cast<const uint8_t*>(dib.Colors());
    out.insert(out.end(), table, table + 4u * static_cast<uint32_t>(dib.NumColors()));
    // Fills the table up to bitsOffset with zeros when the picture has no colours of its own;
    // otherwise the length already fits.
    out.resize(bitsOffset, 0);
    out.insert(out.end(), dib.Bits(), dib.Bits() + bitsSize);
    return out;
}

bool WriteBmpFile(const TDib& dib, const std::string& hostPath) {
    const std::vector<uint8_t> bytes = EncodeBmp(dib);
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(hostPath.c_str(), "wb"), std::fclose);
    if (!f) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f.get()) == bytes.size();
    // Buffered bytes may fail to reach the disk only at the close, so its result counts too.
    // release keeps the unique_ptr from closing the file again, and the close runs even after a
    // short write.
    return std::fclose(f.release()) == 0 && written;
}

}  // namespace platform
