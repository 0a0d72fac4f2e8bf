#include "tools/datagen/Validator.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "gfx/DefaultPalette.h"
#include "gfx/KuniPlacement.h"
#include "platform/Help.h"
#include "tools/datagen/Bmp8.h"
#include "tools/datagen/MediaChecks.h"
#include "tools/datagen/OutputFolder.h"
#include "tools/datagen/TableChecks.h"

namespace {

constexpr int kW = 640, kH = 288;
constexpr int kStraitReach = 6;  // provinces this close across water count as neighbours

bool FixedArt(uint8_t i) { return i >= 1 && i <= 106; }

bool ReadBmp(const std::filesystem::path& path, Bmp8* b, std::vector<std::string>* errors) {
    std::vector<uint8_t> bytes;
    std::string why;
    if (!ReadWholeFile(path, &bytes)) {
        errors->push_back(path.string() + ": missing");
        return false;
    }
    if (!DecodeBmp8(bytes, b, &why)) {
        errors->push_back(path.string() + ": " + why);
        return false;
    }
    return true;
}

bool DefaultTable(const Bmp8& b) {
    if (b.colours.size() != 256) return false;
    for (int i = 0; i < 256; ++i)
        if (!(b.colours[i] == kDefaultPalette[i])) return false;
    return true;
}

}  // namespace

ValidationReport ValidateDataFolder(const std::filesystem::path& dir, const std::array<const uint8_t*, kKuniCount>* masks) {
    ValidationReport report;
    std::vector<std::string>& err = report.errors;
    auto fault = [&](const std::string& s) {
        if (err.size() < 200) err.push_back(s);
    };

    // --- the scenario folders and the save slots ---
    std::vector<ScenarioTables> scenarios;
    for (const char* folder : {"DA", "DB", "DC"}) {
        ScenarioTables t;
        if (!ReadScenarioFolder((dir / folder).string(), &t, &err)) continue;
        CheckScenarioTables(t, folder, &err);
        scenarios.push_back(t);
    }
    for (int slot = 0; slot < 5; ++slot) {
        std::vector<uint8_t> bytes;
        const auto path = dir / ("D" + std::to_string(slot)) / "SYSTEM.BIN";
        if (!ReadWholeFile(path, &bytes) || bytes.size() != sizeof(SlotHeader)) fault(path.string() + ": missing or not 16 bytes");
    }
    for (size_t i = 1; i < scenarios.size(); ++i)
        for (int k = 0; k < kKuniCount; ++k)
            if (scenarios[i].kuni[k].firstSiro != scenarios[0].kuni[k].firstSiro ||
                scenarios[i].kuni[k].lastSiro != scenarios[0].kuni[k].lastSiro ||
                std::memcmp(scenarios[i].kuni[k].neighbour, scenarios[0].kuni[k].neighbour, 8) != 0)
                fault("the scenarios disagree about province " + std::to_string(k));

    // --- the help file: a topic for the help command and every other menu command ---
    {
        std::vector<uint8_t> bytes;
        if (!ReadWholeFile(dir / "VESKA.HLP", &bytes)) {
            fault("VESKA.HLP: missing");
        } else {
            const auto topics = platform::ParseHelp(std::string(bytes.begin(), bytes.end()));
            for (uint32_t id : {55541u, 55532u, 55539u, 24310u, 1u, 2u, 55534u, 55533u, 55535u, 55536u, 55537u,
                                55538u, 3u, 4u, 6u}) {
                bool found = false;
                for (const auto& t : topics) found = found || (t.context == id && !t.lines.empty());
                if (!found) fault("VESKA.HLP: no topic for command " + std::to_string(id));
            }
        }
    }

    // --- the wallpapers: fixed art tiled by the main window ---
    for (int w = 1; w <= 3; ++w) {
        const std::string name = "WALL0" + std::to_string(w) + ".BMP";
        Bmp8 wall;
        if (!ReadBmp(dir / name, &wall, &err)) continue;
        if (!DefaultTable(wall)) fault(name + ": colour table is not the default palette");
        if (!std::all_of(wall.pixels.begin(), wall.pixels.end(), FixedArt)) fault(name + " uses colours outside 1-106");
    }

    // --- the national map: base map, overlays, hit masks ---
    Bmp8 base;
    if (ReadBmp(dir / "MAP000.BMP", &base, &err)) {
        if (base.width != 624 || base.height != 272) fault("MAP000.BMP is not 624 x 272");
        if (!DefaultTable(base)) fault("MAP000.BMP: colour table is not the default palette");
        if (!std::all_of(base.pixels.begin(), base.pixels.end(), FixedArt)) fault("MAP000.BMP uses colours outside 1-106");
    }
    std::vector<uint8_t> label(kW * kH, 255);
    std::array<std::vector<uint8_t>, kKuniCount> rebuilt;
    bool overlaysOk = true;
    for (int k = 0; k < kKuniCount; ++k) {
        const KuniPlacement& p = kKuniPlacement[k];
        const int ox = p.x, oy = p.y - kKuniPlacementYOffset;
        Bmp8 sets[4];
        for (int s = 0; s < 4; ++s) {
            char name[32];
            std::snprintf(name, sizeof name, "KMAP/MAP%d_%02d.BMP", s, k);
            if (!ReadBmp(dir / name, &sets[s], &err)) {
                overlaysOk = false;
                continue;
            }
            if (!DefaultTable(sets[s])) fault(std::string(name) + ": colour table is not the default palette");
            if (ox + sets[s].width > kW || oy + sets[s].height > kH) fault(std::string(name) + ": reaches past the canvas");
            for (uint8_t c : sets[s].pixels)
                if (c != kTransparentIndex && !FixedArt(c)) {
                    fault(std::string(name) + ": colours outside 1-106");
                    break;
                }
        }
        if (!overlaysOk) continue;
        for (int s = 1; s < 4; ++s) {
            bool same = sets[s].width == sets[0].width && sets[s].height == sets[0].height;
            for (size_t i = 0; same && i < sets[0].pixels.size(); ++i)
                same = (sets[s].pixels[i] == kTransparentIndex) == (sets[0].pixels[i] == kTransparentIndex);
            if (!same) fault("province " + std::to_string(k) + ": its overlay sets differ in shape");
            if (sets[s].pixels == sets[0].pixels) fault("province " + std::to_string(k) + ": overlay set looks like the plain one");
        }
        if (ox + sets[0].width > kW || oy + sets[0].height > kH) continue;
        int even = 0;
        for (int v = 0; v < sets[0].height; ++v)
            for (int u = 0; u < sets[0].width; ++u) {
                if (sets[0].At(u, v) == kTransparentIndex) continue;
                uint8_t& l = label[(oy + v) * kW + ox + u];
                if (l != 255) fault("provinces " + std::to_string(l) + " and " + std::to_string(k) + " overlap");
                l = static_cast<uint8_t>(k);
                even += (ox + u) % 2 == 0 && (oy + v) % 2 == 0;
            }
        if (even < 16) fault("province " + std::to_string(k) + " has only " + std::to_string(even) + " even points");
    }
    if (overlaysOk) {
        // The masks as the program holds them (or as rebuilt from the overlays): every even
        // point answers the province its overlay shows, and the sea answers none.
        for (int k = 0; k < kKuniCount; ++k) {
            const KuniMaskBox box = MaskBoxOf(k);
            rebuilt[k].assign(MaskSizeOf(k), 0);
            for (int r = 0; r < box.height; ++r)
                for (int c = 0; c < box.width; ++c)
                    if (label[(box.top + r) * kW + box.left + c] == k)
                        rebuilt[k][r * (box.width / 8) + c / 8] |= static_cast<uint8_t>(0x80 >> (c % 8));
        }
        std::array<const uint8_t*, kKuniCount> own{};
        for (int k = 0; k < kKuniCount; ++k) own[k] = rebuilt[k].data();
        const auto& use = masks ? *masks : own;
        int wrong = 0;
        for (int y = 0; y < kH; y += 2)
            for (int x = 0; x < kW; x += 2) {
                const int want = label[y * kW + x] == 255 ? -1 : label[y * kW + x];
                const int got = KuniHitTest(use, x, y);
                if (got != want && wrong++ < 10)
                    fault("hit test at " + std::to_string(x) + "," + std::to_string(y) + " answers " + std::to_string(got) +
                          ", the picture shows " + std::to_string(want));
            }
        // Neighbours: symmetric, and exactly the provinces that share a border or face each
        // other across a strait (at most 8, the strongest kept).
        std::vector<int> contact(kKuniCount * kKuniCount, 0), gap(kKuniCount * kKuniCount, 99);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const int a = label[y * kW + x];
                if (a == 255) continue;
                if (x + 1 < kW && label[y * kW + x + 1] != 255 && label[y * kW + x + 1] != a) ++contact[a * kKuniCount + label[y * kW + x + 1]], ++contact[label[y * kW + x + 1] * kKuniCount + a];
                if (y + 1 < kH && label[(y + 1) * kW + x] != 255 && label[(y + 1) * kW + x] != a) ++contact[a * kKuniCount + label[(y + 1) * kW + x]], ++contact[label[(y + 1) * kW + x] * kKuniCount + a];
                for (int oy = -kStraitReach; oy <= kStraitReach; ++oy)
                    for (int ox = -kStraitReach; ox <= kStraitReach; ++ox) {
                        const int xx = x + ox, yy = y + oy;
                        if (xx < 0 || yy < 0 || xx >= kW || yy >= kH) continue;
                        const int b = label[yy * kW + xx];
                        if (b == 255 || b == a) continue;
                        // A strait: only water between the two pixels.
                        const int d = std::max(std::abs(ox), std::abs(oy));
                        bool open = true;
                        for (int i = 1; i < d && open; ++i) open = label[(y + oy * i / d) * kW + x + ox * i / d] == 255;
                        if (open) gap[a * kKuniCount + b] = std::min(gap[a * kKuniCount + b], d);
                    }
            }
        if (!scenarios.empty()) {
            const ScenarioTables& t = scenarios[0];
            for (int a = 0; a < kKuniCount; ++a) {
                int listed = 0;
                for (uint8_t b : t.kuni[a].neighbour) {
                    if (b == 255 || b >= kKuniCount) continue;
                    ++listed;
                    if (contact[a * kKuniCount + b] == 0 && gap[a * kKuniCount + b] > kStraitReach)
                        fault("provinces " + std::to_string(a) + " and " + std::to_string(b) + " are listed as neighbours but do not meet");
                }
                for (int b = 0; b < kKuniCount; ++b) {
                    if (contact[a * kKuniCount + b] == 0 || listed >= 8) continue;
                    if (std::find(std::begin(t.kuni[a].neighbour), std::end(t.kuni[a].neighbour), b) == std::end(t.kuni[a].neighbour)) {
                        int other = 0;
                        for (uint8_t c : t.kuni[b].neighbour) other += c != 255;
                        if (other < 8) fault("provinces " + std::to_string(a) + " and " + std::to_string(b) + " share a border but are not neighbours");
                    }
                }
            }
            // The ports where foreign ships call lie on the sea.
            static const int ports[] = {61, 60, 63, 67, 18, 37, 39, 52, 53, 58, 59, 64, 65, 66, 7, 11, 12, 13, 14, 15, 16};
            for (int k : ports) {
                bool coast = false;
                for (int y = 1; y + 1 < kH && !coast; ++y)
                    for (int x = 1; x + 1 < kW && !coast; ++x)
                        coast = label[y * kW + x] == k && (label[y * kW + x + 1] == 255 || label[y * kW + x - 1] == 255 ||
                                                           label[(y + 1) * kW + x] == 255 || label[(y - 1) * kW + x] == 255);
                if (!coast) fault("port province " + std::to_string(k) + " has no coast");
            }
        }
    }

    ValidateMedia(dir, &err);

    // --- the province maps and the icons on them ---
    for (int k = 0; k < kKuniCount; ++k) {
        char name[32];
        std::snprintf(name, sizeof name, "SMAP/SMAP%02d.BMP", k);
        Bmp8 b;
        if (!ReadBmp(dir / name, &b, &err)) continue;
        if (b.width != 352 || b.height != 352) fault(std::string(name) + ": not 352 x 352");
        if (b.colours.size() < 64) fault(std::string(name) + ": fewer than 64 colours");
        if (!std::all_of(b.pixels.begin(), b.pixels.end(), [](uint8_t c) { return c < 64; })) fault(std::string(name) + ": pixels outside 0-63");
    }
    std::vector<uint8_t> senzyutu;
    if (!ReadWholeFile(dir / "SENZYUTU.BIN", &senzyutu) || senzyutu.size() != kKuniCount * kSenzyutuRecordSize) {
        fault("SENZYUTU.BIN: missing or not 68 records of 2532 bytes");
    } else if (!scenarios.empty()) {
        const ScenarioTables& t = scenarios[0];
        for (int k = 0; k < kKuniCount; ++k) {
            const uint8_t* rec = &senzyutu[k * kSenzyutuRecordSize];
            if (std::any_of(rec, rec + kSenzyutuIconOffset, [](uint8_t c) { return c != 0; }))
                fault("SENZYUTU.BIN record " + std::to_string(k) + ": unused bytes not zero");
            SenzyutuIcon icons[kSenzyutuIconCount];
            std::memcpy(icons, rec + kSenzyutuIconOffset, sizeof icons);
            std::set<int> seen;
            bool gap = false;
            for (int i = 0; i < kSenzyutuIconCount; ++i) {
                const SenzyutuIcon& e = icons[i];
                if (e.siro == kNone16) {
                    gap = true;
                    if (e.x8 * 8 < 352 && e.y8 * 8 < 352) fault("SENZYUTU.BIN record " + std::to_string(k) + ": empty entry inside the picture");
                    continue;
                }
                if (gap || e.siro < t.kuni[k].firstSiro || e.siro > t.kuni[k].lastSiro || !seen.insert(e.siro).second)
                    fault("SENZYUTU.BIN record " + std::to_string(k) + ": entry " + std::to_string(i) + " is not a castle of the province once");
                if (e.x8 > 41 || e.y8 > 41) fault("SENZYUTU.BIN record " + std::to_string(k) + ": icon outside the picture");
                for (int j = 0; j < i; ++j)
                    if (icons[j].siro != kNone16 && std::abs(icons[j].x8 - e.x8) < 3 && std::abs(icons[j].y8 - e.y8) < 3)
                        fault("SENZYUTU.BIN record " + std::to_string(k) + ": icons " + std::to_string(j) + " and " + std::to_string(i) + " overlap");
            }
            if (static_cast<int>(seen.size()) != t.kuni[k].lastSiro - t.kuni[k].firstSiro + 1)
                fault("SENZYUTU.BIN record " + std::to_string(k) + ": not every castle has an icon");
        }
    }
    return report;
}
