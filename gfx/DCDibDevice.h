// A device context as the device a canvas draws itself into.
#pragma once

#include "gfx/BitMap.h"
#include "platform/DC.h"

class DCDibDevice final : public DibDevice {
public:
    explicit DCDibDevice(TDC& dc) : dc_(dc) {}
    bool StretchDIBits(const TRect& dest, const TRect& src, const TDib& dib) override {
        return dc_.StretchDIBits(dest, src, dib) != 0;
    }
    bool SetDIBitsToDevice(const TRect& dest, TPoint src, const TDib& dib) override {
        return dc_.SetDIBitsToDevice(dest, src, dib) != 0;
    }

private:
    TDC& dc_;
};
