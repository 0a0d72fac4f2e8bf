// TPlacedFrame: a frame that keeps its place on the screen in a position pair its opener
// holds for the whole run. The first time (x = kUnplaced) it opens at a default point, which
// becomes the remembered place; after that it opens where it was last moved to.
#pragma once

#include <cstdint>
#include <limits>
#include <utility>

#include "platform/Geometry.h"

constexpr int32_t kUnplaced = std::numeric_limits<int32_t>::min();

// A remembered place: the pair's x is kUnplaced until the frame is first placed.
struct TPlaceRef {
    int32_t& x;
    int32_t& y;
};

template <class Frame>
class TPlacedFrame : public Frame {
public:
    template <class... FrameArgs>
    TPlacedFrame(TPlaceRef place, TPoint firstPlace, FrameArgs&&... frameArgs)
        : Frame(std::forward<FrameArgs>(frameArgs)...), place_(place) {
        if (place_.x == kUnplaced) {
            place_.x = firstPlace.x;
            place_.y = firstPlace.y;
        }
        this->Attr.X = place_.x;
        this->Attr.Y = place_.y;
    }

    void EvMove(const TPoint& topLeft) override {
        Frame::EvMove(topLeft);
        place_.x = topLeft.x;
        place_.y = topLeft.y;
    }

private:
    TPlaceRef place_;
};
