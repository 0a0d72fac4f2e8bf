#include "platform/text/FontGlyphSource.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GZIP_H
#include FT_SYSTEM_H

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "platform/text/Cp932.h"

// How the fonts are addressed through FreeType:
// - shnm8x16a / shnm6x12a (ISO 8859-1): FreeType exposes a Unicode charmap; ASCII 20-7E
//   come from here, by their byte.
// - shnm8x16r / shnm6x12r (JIS X 0201): one charmap without encoding (FT_ENCODING_NONE,
//   platform 0, encoding 0) whose codes are the bytes themselves; the half-width katakana
//   A1-DF come from here. (Its 21-7E are JIS-Roman, with the yen sign at 5C, so ASCII is
//   taken from the ISO 8859-1 file, as CP932 decodes 5C to the backslash.)
// - shnmk16 / shnmk12 (JIS X 0208): one charmap without encoding whose codes are the JIS
//   codes (row + 0x20) << 8 | (cell + 0x20), 0x2121-0x7426; rows 1-8 and 16-84 are present.
// - ipag.ttf: a Unicode charmap; it draws the NEC row 13, the NEC-selected and IBM
//   extensions, which have no JIS X 0208 code, and every height other than 16 and 12.
// The PCF files are inflated into memory first: FreeType's gzip stream re-inflates from the
// start of the file for each backward seek, which costs about a millisecond a glyph.

namespace platform {
namespace {

enum FaceId { kAscii16, kKana16, kKanji16, kAscii12, kKana12, kKanji12, kOutline, kFaceCount };

struct FontFile {
    const char* name;
    bool outline;    // else a bitmap font in the bitmap folder
    int width, height;  // the cell of a bitmap font
};

constexpr FontFile kFiles[kFaceCount] = {
    {"shnm8x16a.pcf.gz", false, 8, 16},  {"shnm8x16r.pcf.gz", false, 8, 16}, {"shnmk16.pcf.gz", false, 16, 16},
    {"shnm6x12a.pcf.gz", false, 6, 12},  {"shnm6x12r.pcf.gz", false, 6, 12}, {"shnmk12.pcf.gz", false, 12, 12},
    {"ipag.ttf", true, 0, 0},
};

constexpr int kMaxHeight = 1024;  // taller than the desktop; heights are clamped to 1..this

constexpr const char* kBitmapPackage = "xfonts-shinonome";
constexpr const char* kOutlinePackage = "fonts-ipafont-gothic";

void* MemAlloc(FT_Memory, long size) { return std::malloc(static_cast<size_t>(size)); }
void MemFree(FT_Memory, void* block) { std::free(block); }
void* MemRealloc(FT_Memory, long, long size, void* block) { return std::realloc(block, static_cast<size_t>(size)); }

bool ReadFile(const std::string& path, std::vector<FT_Byte>& bytes) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    if (size < 0) return false;
    bytes.resize(static_cast<size_t>(size));
    in.seekg(0);
    return static_cast<bool>(in.read(reinterpret_cast<char*>(bytes.data()), size));
}

// Inflates a gzip file image in place; a file that is not gzip'ed stays as it is.
bool Inflate(std::vector<FT_Byte>& bytes) {
    if (bytes.size() < 18 || bytes[0] != 0x1F || bytes[1] != 0x8B) return true;
    const size_t n = bytes.size();
    const FT_ULong size = static_cast<FT_ULong>(bytes[n - 4]) | static_cast<FT_ULong>(bytes[n - 3]) << 8 |
                          static_cast<FT_ULong>(bytes[n - 2]) << 16 | static_cast<FT_ULong>(bytes[n - 1]) << 24;
    constexpr FT_ULong kLimit = 64u << 20;
    if (size == 0 || size > kLimit) return false;
    FT_MemoryRec_ memory{nullptr, MemAlloc, MemFree, MemRealloc};
    std::vector<FT_Byte> out(size);
    FT_ULong outLength = size;
    if (FT_Gzip_Uncompress(&memory, out.data(), &outLength, bytes.data(), bytes.size()) != 0) return false;
    out.resize(outLength);
    bytes = std::move(out);
    return true;
}

bool PixelSet(const FT_Bitmap& bitmap, unsigned x, unsigned y) {
    const int pitch = bitmap.pitch;
    const unsigned row = pitch >= 0 ? y : bitmap.rows - 1 - y;
    const FT_Byte* line = bitmap.buffer + static_cast<ptrdiff_t>(row) * (pitch >= 0 ? pitch : -pitch);
    if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) return (line[x / 8] >> (7 - x % 8)) & 1;
    if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) return line[x] >= 128;
    return false;
}

// Copies the rendered glyph of `slot` into the cell, its origin at (0, baseline).
void Place(const FT_GlyphSlot slot, int baseline, Glyph& glyph) {
    const FT_Bitmap& bitmap = slot->bitmap;
    if (!bitmap.buffer) return;
    for (unsigned r = 0; r < bitmap.rows; ++r) {
        const int y = baseline - slot->bitmap_top + static_cast<int>(r);
        if (y < 0 || y >= glyph.height) continue;
        for (unsigned c = 0; c < bitmap.width; ++c) {
            const int x = slot->bitmap_left + static_cast<int>(c);
            if (x < 0 || x >= glyph.width) continue;
            if (PixelSet(bitmap, c, r)) glyph.coverage[static_cast<size_t>(y) * glyph.width + x] = 255;
        }
    }
}

}  // namespace

struct FontGlyphSource::Fonts {
    FT_Library library = nullptr;
    FT_Face faces[kFaceCount] = {};
    std::vector<FT_Byte> images[kFaceCount];  // the inflated files the bitmap faces read from
    int outlineHeight = 0;                    // the pixel size set on the outline face

    ~Fonts() {
        for (FT_Face face : faces)
            if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

std::unique_ptr<FontGlyphSource> FontGlyphSource::Load(std::string& error, const FontFolders& folders) {
    auto fonts = std::make_unique<Fonts>();
    if (FT_Init_FreeType(&fonts->library) != 0) {
        error = "Cannot start the FreeType library.";
        return nullptr;
    }
    for (int id = 0; id < kFaceCount; ++id) {
        const FontFile& file = kFiles[id];
        const std::string path = (file.outline ? folders.outline : folders.bitmap) + "/" + file.name;
        const std::string package = file.outline ? kOutlinePackage : kBitmapPackage;
        const std::string install = " Install the Debian package " + package + " (apt-get install " + package + ").";
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) {
            error = "Font file not found: " + path + "." + install;
            return nullptr;
        }
        // The bitmap fonts are read from memory, the outline font from its file.
        std::vector<FT_Byte>& image = fonts->images[id];
        FT_Face face = nullptr;
        const bool opened =
            file.outline ? FT_New_Face(fonts->library, path.c_str(), 0, &face) == 0
                         : ReadFile(path, image) && Inflate(image) &&
                               FT_New_Memory_Face(fonts->library, image.data(), static_cast<FT_Long>(image.size()), 0,
                                                  &face) == 0;
        if (!opened) {
            error = "Cannot read the font file " + path + "." + install;
            return nullptr;
        }
        fonts->faces[id] = face;
        if (file.outline) {
            if (!FT_IS_SCALABLE(face) || !face->charmap || face->charmap->encoding != FT_ENCODING_UNICODE) {
                error = "The font file " + path + " is not the expected outline font." + install;
                return nullptr;
            }
            continue;
        }
        if (face->num_fixed_sizes < 1 || face->available_sizes[0].width != file.width ||
            face->available_sizes[0].height != file.height || face->num_charmaps < 1 ||
            FT_Select_Size(face, 0) != 0 || FT_Set_Charmap(face, face->charmaps[0]) != 0) {
            error = "The font file " + path + " is not the expected " + std::to_string(file.width) + " x " +
                    std::to_string(file.height) + " bitmap font." + install;
            return nullptr;
        }
    }
    return std::unique_ptr<FontGlyphSource>(new FontGlyphSource(std::move(fonts)));
}

FontGlyphSource::FontGlyphSource(std::unique_ptr<Fonts> fonts) : fonts_(std::move(fonts)) {}
FontGlyphSource::~FontGlyphSource() = default;

const Glyph& FontGlyphSource::Get(int pixelHeight, uint16_t code) {
    const int height = pixelHeight < 1 ? 1 : pixelHeight > kMaxHeight ? kMaxHeight : pixelHeight;
    const uint32_t key = static_cast<uint32_t>(height) << 16 | code;
    auto it = cache_.find(key);
    if (it != cache_.end()) return it->second;
    return cache_.emplace(key, Render(height, code)).first->second;
}

Glyph FontGlyphSource::Render(int height, uint16_t code) {
    const bool wide = code > 0xFF;
    Glyph glyph;
    glyph.height = height;
    glyph.width = wide ? height : (height + 1) / 2;
    glyph.coverage.assign(static_cast<size_t>(glyph.width) * glyph.height, 0);

    // A bitmap font of the interface sizes, when it has the character.
    if (height == 16 || height == 12) {
        const bool large = height == 16;
        FT_Face face = nullptr;
        FT_ULong charCode = 0;
        if (!wide && code >= 0x20 && code <= 0x7E) {
            face = fonts_->faces[large ? kAscii16 : kAscii12];
            charCode = code;
        } else if (!wide && code >= 0xA1 && code <= 0xDF) {
            face = fonts_->faces[large ? kKana16 : kKana12];
            charCode = code;
        } else if (wide) {
            face = fonts_->faces[large ? kKanji16 : kKanji12];
            charCode = Cp932ToJis(code);
        }
        const FT_UInt index = face && charCode ? FT_Get_Char_Index(face, charCode) : 0;
        if (index != 0) {
            if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) == 0)
                Place(face->glyph, static_cast<int>(face->size->metrics.ascender >> 6), glyph);
            return glyph;
        }
    }

    // Otherwise the outline font, by the character's Unicode value.
    const std::optional<char32_t> unicode = Cp932ToUnicode(code);
    if (!unicode || *unicode < 0x20) return glyph;
    FT_Face face = fonts_->faces[kOutline];
    const FT_UInt index = FT_Get_Char_Index(face, *unicode);
    if (index == 0) return glyph;
    if (fonts_->outlineHeight != height) {
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(height)) != 0) return glyph;
        fonts_->outlineHeight = height;
    }
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0) return glyph;
    const long em = face->units_per_EM > 0 ? face->units_per_EM : 1;
    const int baseline = static_cast<int>((static_cast<long>(height) * face->ascender + em / 2) / em);
    Place(face->glyph, baseline, glyph);
    return glyph;
}

}  // namespace platform
