// The label map of the national map: which province (or none) every pixel of the 640 × 288
// canvas belongs to. The base map, the overlays, the hit masks, the test points and the
// provinces' neighbours all derive from it, so that pictures and clicks agree.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/Records.h"

constexpr int kCanvasWidth = 640;
constexpr int kCanvasHeight = 288;
constexpr uint8_t kNoKuni = 255;

struct MapPoint {
    int x = 0, y = 0;
};

// The pixels a province may cover: the intersection of its overlay rectangle (which starts at
// the placement point) and its mask box. Right and bottom are exclusive.
struct KuniArea {
    int left, top, right, bottom;
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};
KuniArea AllowedAreaOf(int kuni);

enum class Water : uint8_t { Land, Sea, Lake };

class NationalMap {
public:
    static NationalMap Build();

    uint8_t KuniAt(int x, int y) const {
        if (x < 0 || y < 0 || x >= kCanvasWidth || y >= kCanvasHeight) return kNoKuni;
        return label_[static_cast<size_t>(y) * kCanvasWidth + x];
    }
    Water WaterAt(int x, int y) const {
        if (x < 0 || y < 0 || x >= kCanvasWidth || y >= kCanvasHeight) return Water::Sea;
        return water_[static_cast<size_t>(y) * kCanvasWidth + x];
    }

    // An even point well inside the province.
    MapPoint TestPoint(int kuni) const { return testPoint_[kuni]; }

    // Provinces sharing a border (the longest first), then those joined by a sea lane (at most 8,
    // symmetric).
    const std::vector<uint8_t>& Neighbours(int kuni) const { return neighbours_[kuni]; }

    // Pixel edges that two provinces share; 0 when they do not meet by land.
    int BorderLength(int a, int b) const { return contact_[a * kKuniCount + b]; }

    // Smallest rectangle holding the province's pixels (right and bottom exclusive).
    KuniArea Bounds(int kuni) const { return bounds_[kuni]; }

    // Number of pixels of the province.
    int Area(int kuni) const { return area_[kuni]; }

    // Distance in pixels from (x, y) to the nearest water pixel (capped).
    int CoastDistance(int x, int y) const {
        return coastDistance_[static_cast<size_t>(y) * kCanvasWidth + x];
    }

private:
    void Grow();
    bool MayTake(int x, int y, int kuni) const;
    int SameNeighbours(int x, int y) const;
    void FillGaps();
    void RemoveSpurs();
    void CheckShapes() const;  // no spur left, no hole in the land
    void FindNeighbours();
    void FindTestPoints();
    void MeasureCoast();

    std::vector<uint8_t> label_ = std::vector<uint8_t>(kCanvasWidth * kCanvasHeight, kNoKuni);
    std::vector<Water> water_ = std::vector<Water>(kCanvasWidth * kCanvasHeight, Water::Sea);
    std::vector<uint8_t> coastDistance_ = std::vector<uint8_t>(kCanvasWidth * kCanvasHeight, 0);
    std::array<MapPoint, kKuniCount> testPoint_{};
    std::array<std::vector<uint8_t>, kKuniCount> neighbours_{};
    std::vector<int> contact_ = std::vector<int>(kKuniCount * kKuniCount, 0);
    std::array<KuniArea, kKuniCount> bounds_{};
    std::array<int, kKuniCount> area_{};
};

// Smooth deterministic noise in [0, 1) over the plane, for borders, coasts and terrain.
double ValueNoise(double x, double y, uint32_t seed);
