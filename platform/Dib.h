// TDib: an 8-bit device-independent bitmap (pixels plus a colour table of up to 256 entries).
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Color.h"

// Thrown when a picture file or resource cannot be loaded; the text names the file.
class TXBitmapLoad : public std::runtime_error {
public:
    explicit TXBitmapLoad(const std::string& what) : std::runtime_error(what) {}
};

class TDib {
public:
    // A new picture: 8 bits per pixel, rows stored bottom-up (top-down on request), pixels 0,
    // `colours` black entries.
    TDib(int width, int height, int colours = 256, bool topDown = false);
    // Loads an 8-bit BMP. `fileName` is CP932, spelled as the game spells it (".\SMAP\SMAP01.BMP").
    explicit TDib(const char* fileName);
    // Loads an 8-bit BMP held in memory (a resource compiled into the program); `name` names it
    // in the error.
    TDib(const uint8_t* data, size_t size, const char* name);
    TDib(const TDib&) = default;
    TDib& operator=(const TDib&) = default;
    virtual ~TDib() = default;

    int Width() const { return width_; }
    int Height() const { return height_; }  // magnitude
    bool IsTopDown() const { return topDown_; }
    int Stride() const { return stride_; }   // bytes per stored row, a multiple of 4
    int NumColors() const { return static_cast<int>(colors_.size()); }

    uint8_t* Bits() { return bits_.data(); }  // stored rows, in storage order
    const uint8_t* Bits() const { return bits_.data(); }
    // Row y counted from the top of the picture.
    uint8_t* PixelRow(int y) { return bits_.data() + static_cast<size_t>(StoredRow(y)) * stride_; }
    const uint8_t* PixelRow(int y) const { return bits_.data() + static_cast<size_t>(StoredRow(y)) * stride_; }
    int StoredRow(int y) const { return topDown_ ? y : height_ - 1 - y; }

    TRgbQuad* Colors() { return colors_.data(); }
    const TRgbQuad* Colors() const { return colors_.data(); }

protected:
    TDib() = default;
    // Grows or shrinks the colour table to `count` entries (0 to 256); new entries are black.
    void ResizeColors(int count);

    int width_ = 0;
    int height_ = 0;
    bool topDown_ = false;
    int stride_ = 0;
    std::vector<uint8_t> bits_;
    std::vector<TRgbQuad> colors_;

private:
    void LoadFrom(const uint8_t* data, size_t size, const char* name);
};
