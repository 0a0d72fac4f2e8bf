// The painter of the generated pictures: shapes cover the pixel centres inside them and nothing
// outside the picture or the clip; a dithered tone keeps its mean.
#include <gtest/gtest.h>

#include <algorithm>

#include "tools/datagen/Raster.h"

namespace {

int Count(const Raster& r, uint8_t v) { return static_cast<int>(std::count(r.pixels().begin(), r.pixels().end(), v)); }

}  // namespace

TEST(Raster, ShapesCoverTheirPixelCentresAndStayInside) {
    struct Case {
        const char* what;
        void (*draw)(Raster&);
        int painted;
    };
    const Case cases[] = {
        {"a square on whole pixels", [](Raster& r) { r.Polygon({{2, 2}, {6, 2}, {6, 6}, {2, 6}}, 1); }, 16},
        {"a rectangle half off every edge", [](Raster& r) { r.Rect(-5, -5, 30, 30, 1); }, 20 * 10},
        {"a triangle reaching past the right edge", [](Raster& r) { r.Polygon({{10, 0}, {40, 0}, {10, 10}}, 1); }, -1},
        {"an ellipse around a corner", [](Raster& r) { r.Ellipse({0, 0}, 3, 3, 1); }, 8},
        {"a stroke leaving the picture", [](Raster& r) { r.Stroke({{-10, 5.5}, {30, 5.5}}, 1, 1, 1); }, 20},
        {"a clipped rectangle", [](Raster& r) {
             r.Clip(4, 2, 8, 5);
             r.Rect(0, 0, 20, 10, 1);
         }, 12},
    };
    for (const Case& c : cases) {
        Raster r(20, 10, 0);
        c.draw(r);
        if (c.painted > 0) {
            EXPECT_EQ(Count(r, 1), c.painted) << c.what;
        }
        EXPECT_EQ(Count(r, 0) + Count(r, 1), 200) << c.what;
    }
    // The triangle: row y (centre y + 0.5) covers x from 10 to 40 - 3 (y + 0.5), inside 20 columns.
    Raster t(20, 10, 0);
    t.Polygon({{10, 0}, {40, 0}, {10, 10}}, 1);
    for (int y = 0; y < 10; ++y) {
        int row = 0;
        for (int x = 0; x < 20; ++x) row += t.Get(x, y) == 1;
        const int right = std::min(19, static_cast<int>(40 - 3 * (y + 0.5) - 0.5));
        EXPECT_EQ(row, right - 10 + 1) << "row " << y;
    }
}

TEST(Raster, ADitheredToneKeepsItsMean) {
    const Ramp ramp = Ramp::Run(10, 5);
    for (double t : {0.0, 0.3, 0.5, 0.85, 1.0}) {
        Raster r(64, 64, 0);
        r.Fill(Paint::Tone(ramp, t));
        double sum = 0;
        for (uint8_t v : r.pixels()) {
            ASSERT_GE(v, 10);
            ASSERT_LE(v, 14);
            sum += v - 10;
        }
        EXPECT_NEAR(sum / (64 * 64) / 4, t, 0.01) << t;
    }
    // A gradient only ever steps up along its direction, row by row.
    Raster g(8, 64, 0);
    g.Fill(Paint::Linear(ramp, {0, 0}, 0, {0, 64}, 1));
    double last = -1;
    for (int y = 0; y < 64; y += 8) {
        double mean = 0;
        for (int v = y; v < y + 8; ++v)
            for (int x = 0; x < 8; ++x) mean += g.Get(x, v);
        EXPECT_GT(mean, last);
        last = mean;
    }
}
