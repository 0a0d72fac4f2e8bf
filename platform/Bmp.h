// 8-bit BMP files (file header, 40-byte or longer info header, BI_RGB): the reader behind
// TDib's loaders and a writer for tests and the data generator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class TDib;

namespace platform {

// Where the parts of a checked 8-bit BMP lie inside its bytes.
struct BmpLayout {
    int width = 0;
    int height = 0;  // magnitude
    bool topDown = false;
    int stride = 0;     // bytes per stored row
    int numColors = 0;  // entries of the colour table, 1 to 256
    size_t colorOffset = 0;
    size_t bitsOffset = 0;
};

// Checks `size` bytes of a BMP file and answers its layout; throws TXBitmapLoad naming `name`
// when the picture is not an uncompressed 8-bit BMP that lies wholly inside the bytes.
BmpLayout ParseBmp(const uint8_t* data, size_t size, const char* name);

// The whole file image of `dib`: its colour table as it stands, its rows in its own order
// (a top-down picture gets a negative height).
std::vector<uint8_t> EncodeBmp(const TDib& dib);

// Writes EncodeBmp(dib) to `hostPath` (a host file name); answers whether every byte was written.
bool WriteBmpFile(const TDib& dib, const std::string& hostPath);

}  // namespace platform
