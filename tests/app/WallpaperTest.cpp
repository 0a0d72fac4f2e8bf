// The wallpaper of the main client: tiles from the top-left corner, drawn through the shared
// palette, and the plain background when there is none.
#include <gtest/gtest.h>

#include <vector>

#include "core/World.h"
#include "gfx/BitMap.h"
#include "platform/Dib.h"
#include "platform/Palette.h"
#include "platform/headless/Headless.h"
#include "res/DefaultPalette.h"
#include "res/MenuIds.h"
#include "tests/support/ShellFixture.h"

namespace {

// Records the copies asked of it.
class RecordingDevice : public DibDevice {
public:
    bool StretchDIBits(const TRect&, const TRect&, const TDib&) override { return false; }
    bool SetDIBitsToDevice(const TRect& dest, TPoint src, const TDib&) override {
        tiles.push_back(dest);
        EXPECT_EQ(src, TPoint(0, 0));
        return true;
    }
    std::vector<TRect> tiles;
};

TEST(WallpaperTilesTest, OneColumnAndRowMoreThanWholeTilesFitAndAtLeastOneTile) {
    struct Case {
        const char* name;
        TSize client;
        int columns, rows;
    };
    const TDib picture(32, 16);
    for (const Case& k : {Case{"a whole multiple wider and higher: one more each", {96, 32}, 4, 3},
                          Case{"smaller than the picture: one tile", {20, 10}, 1, 1},
                          Case{"a part tile at the edges", {100, 40}, 4, 3},
                          Case{"exactly the picture", {32, 16}, 2, 2}}) {
        SCOPED_TRACE(k.name);
        RecordingDevice device;
        TR5MDIClient::TileWallpaper(device, picture, k.client);
        ASSERT_EQ(device.tiles.size(), static_cast<size_t>(k.columns * k.rows));
        EXPECT_EQ(device.tiles.front(), TRect(0, 0, 32, 16));
        EXPECT_EQ(device.tiles.back(), TRect(32 * (k.columns - 1), 16 * (k.rows - 1), 32 * k.columns, 16 * k.rows));
    }
}

using WallpaperTest = ShellTest;

uint32_t Rgb(const TRgbQuad& q) { return static_cast<uint32_t>(q.red) << 16 | q.green << 8 | q.blue; }

TEST_F(WallpaperTest, TheClientShowsTheTilesThroughTheSharedPaletteOrThePlainBackground) {
    StartShell();
    Frame().ShowWindow(SW_SHOW);
    // A point of the client below the map child.
    const TPoint spot = headless::ScreenPoint(Client(), {700, 400});
    EXPECT_EQ(headless::ScreenPixel(spot.x, spot.y), Rgb(kDefaultPalette[241]));  // WALL01 is all 241

    // New colours for the entry repaint the client in them.
    TPaletteEntry red{255, 0, 0, 0};
    world.game.palette->SetPaletteEntries(241, 1, &red);
    headless::RunPending();
    EXPECT_EQ(headless::ScreenPixel(spot.x, spot.y), 0xFF0000u);

    ASSERT_TRUE(headless::PickMenu(Frame(), kCmWallpaperNone));
    EXPECT_EQ(headless::ScreenPixel(spot.x, spot.y), 0x808080u);
    ASSERT_TRUE(headless::PickMenu(Frame(), kCmWallpaper3));
    EXPECT_EQ(headless::ScreenPixel(spot.x, spot.y), Rgb(kDefaultPalette[244]));
}

}  // namespace
