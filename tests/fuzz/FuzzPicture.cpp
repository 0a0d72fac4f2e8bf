// A BMP picture: read as a TDib from a file and from memory, and shown as a 64-colour picture.
#include <filesystem>
#include <memory>

#include "gfx/BitMap.h"
#include "gfx/SharedPalette.h"
#include "res/DefaultPalette.h"
#include "platform/Palette.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {
// Every pixel of a loaded picture lies in its rows.
void CheckPixels(const TDib& dib) {
    fuzz::Check(dib.Width() > 0 && dib.Height() > 0 && dib.Stride() >= dib.Width(), "a picture of no size");
    volatile uint8_t last = 0;
    for (int y = 0; y < dib.Height(); ++y) last = dib.PixelRow(y)[dib.Width() - 1];
    (void)last;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::BeginInput();
    static const std::unique_ptr<TPalette> shared = CreateSharedPalette(DefaultPaletteDib());
    fuzz::WriteFile("PIC.BMP", Bytes(data, data + size));
    try {
        const TDib dib(".\\PIC.BMP");
        CheckPixels(dib);
    } catch (const TXBitmapLoad&) {
    }
    try {
        const TDib dib(data, size, "fuzz");
        CheckPixels(dib);
    } catch (const TXBitmapLoad&) {
    }
    try {
        BitMap canvas(352, 352);
        LoadPicture64(canvas, ".\\PIC.BMP", -8, 8, *shared);
    } catch (const TXBitmapLoad&) {
    }
    return 0;
}

std::vector<Bytes> FuzzSeeds(const std::string& dataDir) {
    std::vector<Bytes> seeds;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dataDir)) {
        if (e.path().extension() != ".BMP") continue;
        // One of each folder's pictures: the overlays and maps are alike.
        static std::string lastFolder;
        const std::string folder = e.path().parent_path().string();
        if (folder == lastFolder && folder != dataDir) continue;
        lastFolder = folder;
        if (auto bytes = fuzz::ReadFile(e.path().string())) seeds.push_back(*bytes);
    }
    return seeds;
}
