/*
 * Builds 8-bit pictures, blank or filled from a file or from memory. Both loading constructors end
 * in LoadFrom, which takes sizes and offsets from ParseBmp and copies colours and pixel rows into
 * the object's own vectors, so the source bytes may go away afterwards. A file that cannot be read
 * raises TXBitmapLoad before any parsing.
 */
#include "platform/Dib.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/Bmp.h"
#include "platform/Path.h"

namespace {

bool ReadWholeFile(const std::string& hostPath, std::vector<uint8_t>& out) {
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(hostPath.c_str(), "rb"), std::fclose);
    if (!f) return false;
    out.clear();
    uint8_t buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f.get())) > 0) out.insert(out.end(), buffer, buffer + n);
    // fread answers 0 both at the end of the file and on an error, so ferror tells them apart.
    return !std::ferror(f.get());
}

}  // namespace

TDib::TDib(int width, int height, int colours, bool topDown)
    : width_(width > 0 ? width : 0),
      height_(height > 0 ? height : 0),
      topDown_(topDown),
      stride_(((width_ * 8 + 31) / 32) * 4),
      bits_(static_cast<size_t>(stride_) * height_, 0),
      colors_(static_cast<size_t>(std::clamp(colours, 0, 256))) {}

TDib::TDib(const char* fileName) {
    const std::string name = fileName ? fileName : "";
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(platform::HostPath(name), bytes))
        throw TXBitmapLoad("cannot read the picture " + name);
    LoadFrom(bytes.data(), bytes.size(), name.c_str());
}

TDib::TDib(const uint8_t* data, size_t size, const char* name) { LoadFrom(data, size, name); }

void TDib::LoadFrom(const uint8_t* data, size_t size, const char* name) {
    const platform::BmpLayout layout = platform::ParseBmp(data, size, name);
    width_ = layout.width;
    height_ = layout.height;
    topDown_ = layout.topDown;
    stride_ = layout.stride;
    colors_.resize(static_cast<size_t>(layout.numColors));
    std::memcpy(colors_.data(), data + layout.colorOffset, colors_.size() * sizeof(TRgbQuad));
    const uint8_t* bits = data + layout.bitsOffset;
    // Rows keep the order they have in the source; StoredRow does the flipping on access.
    bits_.assign(bits, bits + static_cast<size_t>(stride_) * height_);
}

void TDib::ResizeColors(int count) { colors_.resize(static_cast<size_t>(std::clamp(count, 0, 256))); }
