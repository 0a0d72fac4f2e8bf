// The battle picture: the unit under a point, sprites drawn and erased back to the field byte
// for byte, and sprites that would not fit their save areas.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "battle/BattleArt.h"
#include "battle/FieldDib.h"
#include "platform/Dib.h"

namespace {

// A field that no two neighbouring pixels share, with a few pixels of the sprites'
// transparent colour: the background comes back opaque, those included.
void Pattern(FieldDib& f) {
    for (int y = 0; y < FieldDib::kViewHeight; ++y)
        for (int x = 0; x < FieldDib::kWidth; ++x)
            f.PixelRow(y)[x] = (x + y) % 97 == 0 ? 255 : static_cast<uint8_t>(128 + (x * 7 + y * 13) % 64);
}

std::vector<uint8_t> View(const FieldDib& f) {
    std::vector<uint8_t> v;
    for (int y = 0; y < FieldDib::kViewHeight; ++y) v.insert(v.end(), f.PixelRow(y), f.PixelRow(y) + FieldDib::kWidth);
    return v;
}

TEST(FieldDib, TheUnitUnderAPointIsTheNearestDrawnOne) {
    FieldDib f;
    f.DrawUnit(3, 6, 128 + 2);  // a far enemy
    f.DrawUnit(3, 7, 2);        // in front of it, overlapping
    f.DrawUnit(4, 7, 3);        // whose sprite reaches past its hit rectangle into (5, 6)'s
    f.DrawUnit(5, 5, 128 + 4);
    const struct {
        const char* what;
        int x, y, code;
    } cases[] = {
        {"rows 6 and 7 overlap: row 7 answers", 300, 285, 2},
        {"row 6 alone above row 7", 300, 250, 128 + 2},
        {"edges are inside: row 7's top-left", 272, 280, 2},
        {"edges are inside: row 7's bottom-right", 367, 335, 2},
        {"just past row 7's bottom", 300, 336, 255},
        {"cell (5, 6) begins at x 472: x 471 is (5, 5)'s", 471, 250, 128 + 4},
        {"an empty cell under a neighbour's sprite answers none", 474, 285, 255},
        {"nowhere near a unit", 20, 20, 255},
    };
    for (const auto& c : cases) EXPECT_EQ(f.UnitAt(c.x, c.y), c.code) << c.what;
    // Only what is drawn answers: a unit erased is no longer under the point.
    f.EraseUnit(3, 7, 2);
    EXPECT_EQ(f.UnitAt(300, 285), 128 + 2);
}

TEST(FieldDib, DrawingThenErasingGivesTheFieldBackByteForByte) {
    FieldDib f;
    Pattern(f);
    const std::vector<uint8_t> field = View(f);
    // Drawn as the grid is, rows 0 to 7: near and far units in one column, both
    // detachments, and side 1's detachment at the far right corner.
    const struct {
        int column, row, code;
    } units[] = {{3, 1, 128 + 2}, {3, 2, 128 + 1}, {2, 5, 1}, {2, 6, 128 + 0}, {0, 6, 5}, {3, 6, 2}, {3, 7, 3}, {6, 7, 128 + 5}, {5, 7, 4}};
    for (const auto& u : units) {
        const TRect r = f.DrawUnit(u.column, u.row, u.code);
        const SpriteSize s = SpriteSizeOf(u.row, FieldDib::KindOf(u.code));
        EXPECT_EQ(r, TRect(FieldDib::Corner(u.column, u.row), TSize(s.width, s.height)));
        EXPECT_LE(r.right, FieldDib::kWidth);
    }
    EXPECT_NE(View(f), field);
    EXPECT_EQ(f.DrawnCode(6, 7), 128 + 5);
    // Erased as the grid is, rows 7 to 0.
    for (int i = static_cast<int>(std::size(units)) - 1; i >= 0; --i) f.EraseUnit(units[i].column, units[i].row, units[i].code);
    EXPECT_EQ(View(f), field);
    // A cell that holds no sprite is not "erased" with whatever its save area held.
    EXPECT_TRUE(f.EraseUnit(4, 3, 3).IsEmpty());
    EXPECT_EQ(View(f), field);
    // Drawn twice in one cell, or twice in one save area: the first goes before the second.
    f.DrawUnit(2, 7, 1);
    f.DrawUnit(2, 7, 1);
    f.DrawUnit(2, 6, 1);
    f.EraseAllUnits();
    EXPECT_EQ(View(f), field);
}

TEST(FieldDib, ASpriteLargerThanItsSaveAreaIsRefused) {
    const struct {
        const char* what;
        int row, kind, width, height;
        bool fits;
    } cases[] = {
        {"side 1's detachment at the right edge", 7, 3, 61, 52, true},
        {"side 1's detachment past the right edge", 7, 3, 65, 52, false},
        {"a unit of the widest size", 7, 2, 102, 53, true},
        {"a unit wider than its save area", 7, 0, 103, 53, false},
        {"side 0's detachment wider than column 0's area", 6, 1, 63, 47, false},
        {"side 0 higher than its band", 5, 0, 80, 56, false},
        {"side 1 as high as its band", 0, 2, 40, 65, true},
        {"side 1 higher than its band", 0, 2, 40, 66, false},
    };
    for (const auto& c : cases) {
        const TDib sprite(c.width, c.height);
        if (c.fits) {
            EXPECT_NO_THROW(FieldDib::CheckSprite(sprite, c.row, c.kind)) << c.what;
        } else {
            try {
                FieldDib::CheckSprite(sprite, c.row, c.kind);
                ADD_FAILURE() << c.what;
            } catch (const TXBitmapLoad& e) {
                EXPECT_NE(std::string(e.what()).find("battle sprite " + std::to_string(10 + 4 * c.row + c.kind)), std::string::npos) << e.what();
            }
        }
    }
}

}  // namespace
