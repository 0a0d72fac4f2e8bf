// The pictures compiled into the program are the generator's, registered under their ids.
#include <gtest/gtest.h>

#include <cstring>

#include "res/DefaultPalette.h"
#include "platform/Dib.h"
#include "platform/Resources.h"
#include "res/GameResources.h"
#include "tools/datagen/MediaChecks.h"
#include "tools/datagen/ResourceArt.h"

// Registers the program's resources and compares each picture with the one the generator draws
// now: size, pixels, colours and, for a cursor, the hot spot. Resources is shared by the whole
// process, so it is emptied before the registration and again at the end.
TEST(ResourcePictures, TheProgramHasTheGeneratorsPictures) {
    platform::Resources::Get().Clear();
    RegisterGameResources();
    const platform::Resources& res = platform::Resources::Get();
    int count = 0;
    for (const ResourcePicture& p : DrawResourcePictures()) {
        const TDib* dib = p.cursor ? res.Cursor(p.id)->picture.get() : res.Bitmap(p.id);
        ASSERT_NE(dib, nullptr) << p.id;
        ASSERT_EQ(dib->Width(), p.picture.width) << p.id;
        ASSERT_EQ(dib->Height(), p.picture.height) << p.id;
        // Rows are compared one at a time over the picture's width, so padding behind a row does
        // not count. In a picture 64 wide, row 2 starts at pixel 128.
        for (int y = 0; y < dib->Height(); ++y)
            ASSERT_EQ(std::memcmp(dib->PixelRow(y), &p.picture.pixels[static_cast<size_t>(y) * p.picture.width], p.picture.width), 0)
                << p.id << " row " << y;
        for (int i = 0; i < 256; ++i) ASSERT_TRUE(dib->Colors()[i] == kDefaultPalette[static_cast<size_t>(i)]) << p.id;
        if (p.cursor) {
            EXPECT_EQ(res.Cursor(p.id)->hotSpot.x, p.hotX);
            EXPECT_EQ(res.Cursor(p.id)->hotSpot.y, p.hotY);
        }
        ++count;
    }
    // Brushes 1-4, the icon sheet, castle pictures, two tile sheets, 32 sprites and the cursor.
    EXPECT_EQ(count, 4 + 1 + 1 + 2 + 32 + 1);
    for (int id : {1, 2, 3, 4, 6, 7, 8, 9, 10, 41}) EXPECT_NE(res.Bitmap(id), nullptr) << id;
    EXPECT_NE(res.Cursor(1000), nullptr);
    platform::Resources::Get().Clear();
}
