#include "platform/Dib.h"

TDib::TDib(int width, int height, int colours)
    : width_(width > 0 ? width : 0),
      height_(height > 0 ? height : 0),
      topDown_(false),
      stride_(((width_ * 8 + 31) / 32) * 4),
      bits_(static_cast<size_t>(stride_) * height_, 0),
      colors_(static_cast<size_t>(colours < 0 ? 0 : (colours > 256 ? 256 : colours))) {}
