// veska_contact_sheet: lays every generated picture out on one PNG, each under its name, shown
// through the game's own palette code (the shared palette built from resource 5, 64-colour
// pictures loaded into entries 128-191, the event pictures in their frame).
//   veska_contact_sheet [--zoom N] DATA_DIR OUT.png [NAME_PREFIX ...]
// Only the pictures whose names start with one of the prefixes are laid out, when any are given.
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/FieldGeometry.h"
#include "gfx/BitMap.h"
#include "gfx/KuniPlacement.h"
#include "gfx/SharedPalette.h"
#include "platform/Dib.h"
#include "platform/Palette.h"
#include "platform/Resources.h"
#include "platform/Surface.h"
#include "platform/TextRender.h"
#include "platform/text/Cp932.h"
#include "platform/text/FontGlyphSource.h"
#include "res/GameResources.h"

namespace fs = std::filesystem;
using platform::Surface32;

namespace {

// All in pixels. kSheetWidth is where Compose starts a new shelf, not a hard limit: a single
// picture wider than that still gets a shelf to itself and widens the sheet. kLabel is the strip
// kept above each picture for its name.
constexpr int kSheetWidth = 1680, kGap = 10, kLabel = 16;

struct Item {
    std::string label;
    Surface32 image;
};

uint32_t Rgb(const TPaletteEntry& e) { return platform::Rgb32(e.red, e.green, e.blue); }

// An 8-bit picture in colours through a palette; `key` shows as a grey checkerboard.
Surface32 Through(const TDib& dib, const TPalette& palette, int key = -1) {
    Surface32 s(dib.Width(), dib.Height());
    for (int y = 0; y < dib.Height(); ++y)
        for (int x = 0; x < dib.Width(); ++x) {
            const int v = dib.PixelRow(y)[x];
            // The key is compared with the palette index, not with a colour, so the default -1
            // matches no pixel. The checkerboard has squares of 4 pixels: at (5, 2) the sum is 1 +
            // 0, odd, so the darker grey; at (5, 6) it is 1 + 1, even, so the lighter.
            s.Row(y)[x] = v == key ? (((x / 4 + y / 4) & 1) ? 0x9A9A9A : 0xC8C8C8) : Rgb(palette.Entry(v));
        }
    return s;
}

// Each call builds a new palette. Loading a 64-colour picture changes entries 128-191, so pictures
// that load one take a palette of their own and can't spoil the colours of the next.
std::unique_ptr<TPalette> Shared() { return CreateSharedPalette(*platform::Resources::Get().Bitmap(5)); }

std::string Path(const fs::path& dir, const std::string& name) { return (dir / name).string(); }

// A 64-colour picture as its window shows it: loaded into entries 128-191 of a canvas.
Surface32 Shown64(const TDib& picture, const std::string& name) {
    auto shared = Shared();
    BitMap canvas(picture.Width(), picture.Height());
    // Must run before Through, which reads the palette entries at the moment it converts.
    ShowPicture64(canvas, picture, name.c_str(), 0, 0, *shared);
    return Through(canvas, *shared);
}

// The text is CP932 bytes and its length is given in bytes, so a double-byte character counts as
// two.
void Text(Surface32& s, int x, int y, const std::string& cp932, uint32_t colour, int height = 12) {
    platform::TextStyle style;
    style.height = height;
    platform::DrawText32(s, s.Bounds(), x, y, cp932.data(), static_cast<int>(cp932.size()), style, colour, false, 0);
}

// A brush tiled over a swatch, with text in the colours its windows use on it.
Surface32 Swatch(const TDib& brush, const TPalette& shared, const std::vector<std::pair<std::string, uint32_t>>& lines) {
    const Surface32 tile = Through(brush, shared);
    // 12 pixels of margin above and below and 20 for each line: four lines give a height of 104,
    // and no lines leave a plain strip of 24.
    Surface32 s(200, 24 + 20 * static_cast<int>(lines.size()));
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) s.Row(y)[x] = tile.At(x % tile.width, y % tile.height);
    for (size_t i = 0; i < lines.size(); ++i) Text(s, 6, 12 + 20 * static_cast<int>(i), lines[i].first, lines[i].second, 16);
    return s;
}

void WritePng(const std::string& path, const Surface32& s) {
    // libpng wants this struct zeroed with its version set before it is used.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(s.width);
    image.height = static_cast<png_uint_32>(s.height);
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(static_cast<size_t>(s.width) * s.height * 3);
    // Takes the pixels as 0xRRGGBB in one unbroken run of width * height values, the same number
    // rgb was sized for. 0x800000 becomes the bytes 80, 00, 00.
    for (size_t i = 0; i < s.pixels.size(); ++i) {
        rgb[3 * i] = static_cast<uint8_t>(s.pixels[i] >> 16);
        rgb[3 * i + 1] = static_cast<uint8_t>(s.pixels[i] >> 8);
        rgb[3 * i + 2] = static_cast<uint8_t>(s.pixels[i]);
    }
    // The first 0 asks for plain 8-bit output, the second, the row stride, says that the rows are
    // packed without padding. On failure libpng leaves its reason in image.message, which main
    // prints.
    if (!png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr))
        throw std::runtime_error("cannot write " + path + ": " + image.message);
}

// Collects named pictures in the order they are added, then lays them out in one go. The order of
// the Add and Section calls is therefore the order on the sheet.
class Sheet {
public:
    explicit Sheet(std::vector<std::string> prefixes) : prefixes_(std::move(prefixes)) {}

    bool Wanted(const std::string& label) const {
        if (prefixes_.empty()) return true;
        // rfind from position 0 can match nowhere but at the start. "SMAP/" takes
        // "SMAP/SMAP07.BMP" but not "KMAP/MAP0_07.BMP", and case matters.
        return std::any_of(prefixes_.begin(), prefixes_.end(), [&](const std::string& p) { return label.rfind(p, 0) == 0; });
    }
    // make runs at once, inside this call, so the lambdas may refer to the caller's locals. It
    // does not run for an unwanted name, so the files of skipped pictures are never opened.
    void Add(const std::string& label, const std::function<Surface32()>& make) {
        if (!Wanted(label)) return;
        try {
            items_.push_back({label, make()});
        } catch (const std::exception& e) {
            // A picture that fails becomes a dark red bar with the error in its label, and the
            // rest of the sheet is still drawn. make throws before push_back runs, so no half-made
            // item stays behind.
            Surface32 s(240, 20, 0x800000);
            items_.push_back({label + ": " + e.what(), s});
        }
    }
    // Stores the index that the next item will get. When the prefixes filter out a whole group,
    // two sections store the same index and Compose sees one break.
    void Section() { breaks_.push_back(items_.size()); }

    Surface32 Compose() const {
        // Shelves, left to right, a new shelf at each section.
        struct Place {
            int x, y;
        };
        // Places are worked out in a first pass because the sheet can't be allocated until its
        // full size is known; the second pass draws.
        std::vector<Place> at(items_.size());
        int x = kGap, y = kGap, shelf = 0, width = 0;
        for (size_t i = 0; i < items_.size(); ++i) {
            const Surface32& im = items_[i].image;
            const bool section = std::find(breaks_.begin(), breaks_.end(), i) != breaks_.end() && i > 0;
            // A slot is as wide as the picture or its label, whichever is wider, at 6 pixels for
            // each label byte. A 30-byte name over a 32-pixel sprite takes 180.
            const int w = std::max(im.width, static_cast<int>(items_[i].label.size()) * 6);
            // With pictures 800 wide, the first sits at x 10 and the second at 820, since 820 +
            // 800 + 10 is within 1680; the third would start at 1630 and wraps. The test x > kGap
            // keeps an oversized picture from leaving an empty shelf before it.
            if ((x + w + kGap > kSheetWidth && x > kGap) || section) {
                x = kGap;
                // The shelf is as high as its tallest picture plus label. A section adds 20 pixels
                // to the usual gap of 10.
                y += shelf + kGap + (section ? kGap * 2 : 0);
                shelf = 0;
            }
            at[i] = {x, y};
            x += w + kGap;
            shelf = std::max(shelf, im.height + kLabel);
            // x already includes the gap after the item, so the right margin is part of the width.
            width = std::max(width, x);
        }
        Surface32 s(width, y + shelf + kGap, 0x303030);
        for (size_t i = 0; i < items_.size(); ++i) {
            Text(s, at[i].x, at[i].y, items_[i].label, 0xF0F0F0);
            const Surface32& im = items_[i].image;
            // The rows are copied without clipping; they fit because the first pass sized the
            // sheet from these same places.
            for (int v = 0; v < im.height; ++v)
                std::copy(im.Row(v), im.Row(v) + im.width, s.Row(at[i].y + kLabel + v) + at[i].x);
        }
        return s;
    }

private:
    std::vector<std::string> prefixes_;
    std::vector<Item> items_;
    std::vector<size_t> breaks_;
};

void AddResources(Sheet& sheet) {
    const platform::Resources& res = platform::Resources::Get();
    // One palette serves all the pictures here, since none of them loads colours into it.
    auto shared = Shared();
    // The texts are named first: clang 14 fails on these literals inside nested braces.
    constexpr const char* panels = u8"大名情報 国内情報"_sj;
    constexpr const char* corps = u8"第一軍団 兵一千"_sj;
    constexpr const char* chosen = u8"選択 中の行"_sj;
    constexpr const char* enemy = u8"敵 城"_sj;
    constexpr const char* allied = u8"同盟"_sj;
    const std::vector<std::pair<std::string, uint32_t>> blackText = {{panels, 0x000000}};
    const std::vector<std::pair<std::string, uint32_t>> listText = {{corps, 0xFFFFFF}, {chosen, 0xFFFF00}, {enemy, 0xFF0000}, {allied, 0x00FFFF}};
    sheet.Add("bitmap 1: panels and rows", [&] { return Swatch(*res.Bitmap(1), *shared, {blackText[0], listText[0], listText[1]}); });
    sheet.Add("bitmap 2: the daimyo grid", [&] { return Swatch(*res.Bitmap(2), *shared, listText); });
    sheet.Add("bitmap 3: a hovered row", [&] { return Swatch(*res.Bitmap(3), *shared, {blackText[0], listText[0]}); });
    sheet.Add("bitmap 4: behind the lists", [&] { return Swatch(*res.Bitmap(4), *shared, {}); });
    for (int id : {6, 7, 8, 9}) sheet.Add("bitmap " + std::to_string(id), [&, id] { return Through(*res.Bitmap(id), *shared); });
    for (int row = 0; row < kFieldRows; ++row)
        for (int kind = 0; kind < kSpriteKinds; ++kind) {
            // The sprites are numbered row by row: one row further down is kSpriteKinds ids on.
            const int id = kSpriteResourceFirst + row * kSpriteKinds + kind;
            // Index 255 is the sprites' background, so it shows as the checkerboard.
            sheet.Add("sprite " + std::to_string(id), [&, id] { return Through(*res.Bitmap(id), *shared, 255); });
        }
    sheet.Add("cursor 1000", [&] { return Through(*res.Cursor(1000)->picture, *shared, 255); });
}

void AddEvents(Sheet& sheet, const fs::path& dir) {
    sheet.Add("EVENT/EWAKU.BMP", [&] {
        const TDib frame(Path(dir, "EVENT/EWAKU.BMP").c_str());
        return Through(frame, TPalette(frame));
    });
    std::vector<std::string> names;
    // The listing is read outside Add, so a missing EVENT directory throws through to main and no
    // sheet is written, whatever the prefixes. The order a directory gives is unspecified, hence
    // the sort below.
    for (const auto& e : fs::directory_iterator(dir / "EVENT")) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        // Sorts by the number after the first letter, then by the whole name, so a name with 2
        // comes before one with 10. A name without a number there counts as 0 and goes first.
        auto key = [](const std::string& n) { return std::make_pair(std::atoi(n.c_str() + 1), n); };
        return key(a) < key(b);
    });
    for (const std::string& n : names) {
        if (n == "EWAKU.BMP") continue;
        sheet.Add("EVENT/" + n, [&, n] {
            // As the event window composes it: the frame with its own colours, the picture at
            // (8, 8) in entries 128-191.
            auto shared = Shared();
            // Loaded afresh for each picture, because the picture is drawn into it.
            BitMap frame(Path(dir, "EVENT/EWAKU.BMP").c_str());
            LoadPicture64(frame, Path(dir, "EVENT/" + n).c_str(), 8, 8, *shared);
            return Through(frame, *shared);
        });
    }
}

void AddField(Sheet& sheet, const fs::path& dir) {
    // For pictures whose indices already refer to the shared palette: nothing is loaded into
    // entries 128-191.
    auto fixed = [&](const std::string& name) {
        sheet.Add(name, [&, name] {
            auto shared = Shared();
            return Through(TDib(Path(dir, name).c_str()), *shared);
        });
    };
    fixed("FIELD/BATTLE.BMP");
    for (const char* w : {"FIELD/HARE.BMP", "FIELD/AME.BMP", "FIELD/KIRI.BMP", "FIELD/YUKI.BMP"})
        sheet.Add(w, [&, w] { return Shown64(TDib(Path(dir, w).c_str()), w); });
    sheet.Add("FIELD/HARE.BMP with the sprites on the grid", [&] {
        auto shared = Shared();
        BitMap field(kFieldWidth, kFieldShownHeight);
        LoadPicture64(field, Path(dir, "FIELD/HARE.BMP").c_str(), 0, 0, *shared);
        field.SetTransparent(255);
        const platform::Resources& res = platform::Resources::Get();
        // Side 1 in rows 0-2, side 0 in rows 5-7, the detachments at their edges.
        for (int row = 0; row < kFieldRows; ++row) {
            if (row == 3 || row == 4) continue;
            const int kind = row < 3 ? 2 : 0;
            for (int c = 1; c <= 5; ++c) {
                // Fills every other cell like a chessboard: columns 2 and 4 in row 0, columns 1, 3
                // and 5 in row 1.
                if ((row + c) % 2) continue;
                const FieldPoint p = kCellCorner[row][c];
                field.Blit(p.x, p.y, *res.Bitmap(kSpriteResourceFirst + row * kSpriteKinds + kind), 0, 0, 0, 0, 0);
            }
        }
        // The detachments are kind 1 for side 0 and kind 3 for side 1, each one above the kind its
        // side's other sprites use.
        field.Blit(kCellCorner[7][0].x, kCellCorner[7][0].y, *res.Bitmap(kSpriteResourceFirst + 7 * kSpriteKinds + 1), 0, 0, 0, 0, 0);
        field.Blit(kCellCorner[0][6].x, kCellCorner[0][6].y, *res.Bitmap(kSpriteResourceFirst + 0 * kSpriteKinds + 3), 0, 0, 0, 0, 0);
        return Through(field, *shared);
    });
    fixed("FIELD/SIROCG.BMP");
    fixed("FIELD/KOJO.BMP");
}

void AddEnding(Sheet& sheet, const fs::path& dir) {
    for (const char* n : {"ENDING/SGNINMEI.BMP", "ENDING/ZENTOITU.BMP", "ENDING/FUSUMA.BMP", "ENDING/RAKUJYO.BMP"})
        sheet.Add(n, [&, n] {
            // The endings bring their own colour table, so the shared palette plays no part.
            const TDib p(Path(dir, n).c_str());
            return Through(p, TPalette(p));
        });
}

void AddMaps(Sheet& sheet, const fs::path& dir) {
    for (int s = 0; s < 4; ++s)
        sheet.Add("MAP000.BMP with KMAP set " + std::to_string(s), [&, s] {
            auto shared = Shared();
            BitMap map(640, 288);
            map.LoadBmp(Path(dir, "MAP000.BMP").c_str(), 8, 8, false);
            map.SetTransparent(255);
            for (int k = 0; k < 68; ++k) {
                char name[32];
                // Set 2 and number 7 give KMAP/MAP2_07.BMP. The same k picks the placement, so
                // files and table must keep one order. One missing overlay turns the whole map
                // item into an error bar.
                std::snprintf(name, sizeof name, "KMAP/MAP%d_%02d.BMP", s, k);
                const TDib overlay(Path(dir, name).c_str());
                const KuniPlacement& p = kKuniPlacement[static_cast<size_t>(k)];
                map.Blit(p.x, p.y - kKuniPlacementYOffset, overlay, 0, 0, 0, 0, 0);
            }
            return Through(map, *shared);
        });
    for (int k = 0; k < 68; ++k) {
        char name[32];
        std::snprintf(name, sizeof name, "SMAP/SMAP%02d.BMP", k);
        const std::string n = name;
        sheet.Add(n, [&, n] { return Shown64(TDib(Path(dir, n).c_str()), n); });
    }
    for (int w = 1; w <= 3; ++w) {
        const std::string n = "WALL0" + std::to_string(w) + ".BMP";
        sheet.Add(n, [&, n] {
            auto shared = Shared();
            return Through(TDib(Path(dir, n).c_str()), *shared);
        });
    }
}

}  // namespace

// Repeats each pixel zoom times both ways without blending: at zoom 3, columns 0-2 all come from
// source column 0. zoom must be at least 1.
Surface32 Zoomed(const Surface32& s, int zoom) {
    Surface32 z(s.width * zoom, s.height * zoom);
    for (int y = 0; y < z.height; ++y)
        for (int x = 0; x < z.width; ++x) z.Row(y)[x] = s.At(x / zoom, y / zoom);
    return z;
}

int main(int argc, char** argv) {
    int zoom = 1;
    if (argc > 2 && std::string(argv[1]) == "--zoom") {
        // Text that is not a number gives 0 and is raised to 1. Shifting argv afterwards puts
        // DATA_DIR at argv[1] with or without the option.
        zoom = std::max(1, std::atoi(argv[2]));
        argc -= 2;
        argv += 2;
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: veska_contact_sheet [--zoom N] DATA_DIR OUT.png [NAME_PREFIX ...]\n");
        return 2;
    }
    try {
        std::string error;
        auto fonts = platform::FontGlyphSource::Load(error);
        if (!fonts) throw std::runtime_error(error);
        // The glyph source is passed as a raw pointer that fonts still owns. It is set before the
        // first swatch draws text and cleared below while fonts is still alive.
        platform::SetGlyphSource(fonts.get());
        // Has to come before AddResources, which at once asks for bitmap 5 to build the shared
        // palette.
        RegisterGameResources();
        const fs::path dir = argv[1];
        Sheet sheet(std::vector<std::string>(argv + 3, argv + argc));
        AddResources(sheet);
        sheet.Section();
        AddEvents(sheet, dir);
        sheet.Section();
        AddField(sheet, dir);
        sheet.Section();
        AddEnding(sheet, dir);
        sheet.Section();
        AddMaps(sheet, dir);
        WritePng(argv[2], zoom > 1 ? Zoomed(sheet.Compose(), zoom) : sheet.Compose());
        platform::SetGlyphSource(nullptr);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "contact sheet: %s\n", e.what());
        return 1;
    }
    return 0;
}
