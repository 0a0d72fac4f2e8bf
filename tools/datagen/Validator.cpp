/*
 * Checks a generated data folder and collects every complaint as a line of text in one report,
 * going on after a fault instead of stopping. ValidateDataFolder first loads the scenario tables,
 * because the later checks of neighbours, ports and castle icons compare pictures with them. It
 * then paints the province overlays into one label canvas, which the hit test, land mass, spur,
 * border and coast checks share. A file that can't be read is reported, and the checks that depend
 * on it are skipped.
 */
#include "tools/datagen/Validator.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <set>

#include "gfx/KuniPlacement.h"
#include "platform/Help.h"
#include "res/DefaultPalette.h"
#include "tools/datagen/Bmp8.h"
#include "tools/datagen/MediaChecks.h"
#include "tools/datagen/OutputFolder.h"
#include "tools/datagen/TableChecks.h"

namespace {

// Size of the canvas on which the province overlays are laid. A label vector holds one byte per
// pixel at y * kW + x: the province number, or 255 where no province lies, which the checks take
// as sea.
constexpr int kW = 640, kH = 288;
using Fault = std::function<void(const std::string&)>;
std::string Num(int n) { return std::to_string(n); }

// Both ends are included, so index 0 and everything from 107 up is refused. Overlays also need
// their transparent index, which their check lets through separately.
bool FixedArt(uint8_t i) { return i >= 1 && i <= 106; }

// Reads and decodes in one step. On failure it adds the reason to errors itself, so callers only
// skip the work that needs the picture. These lines go straight into the list and aren't held back
// by the limit of 200 in fault.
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

// The size is tested first because the loop reads 256 entries; a shorter table is refused rather
// than read past its end.
bool DefaultTable(const Bmp8& b) {
    if (b.colours.size() != 256) return false;
    for (int i = 0; i < 256; ++i)
        if (!(b.colours[i] == kDefaultPalette[i])) return false;
    return true;
}

// Shikoku, Awaji and Kyushu are islands, Honshu holds every other province: no land joins two of
// them, and each is one land mass (a province may have islands of its own, as Echigo has Sado).
void CheckLandMasses(const std::vector<uint8_t>& label, const Fault& fault) {
    // Maps a province number to an index into kMass: 54 gives 1, 55 to 58 give 2, 59 and up give
    // 3, and the rest 0.
    auto massOf = [](int k) { return k == 54 ? 1 : k >= 55 && k <= 58 ? 2 : k >= 59 ? 3 : 0; };
    static const char* const kMass[4] = {"Honshu", "Awaji", "Shikoku", "Kyushu"};
    std::vector<int> part(label.size(), -1);
    std::vector<std::set<int>> parts;
    // Flood fill over land pixels that touch by a side, not by a corner. Each unvisited land pixel
    // starts a new part, and parts[id] gathers the provinces met in it. A province with an island
    // of its own therefore appears in more than one part.
    for (int start = 0; start < kW * kH; ++start) {
        if (label[start] == 255 || part[start] >= 0) continue;
        const int id = static_cast<int>(parts.size());
        parts.emplace_back();
        std::vector<int> stack = {start};
        part[start] = id;
        while (!stack.empty()) {
            const int i = stack.back();
            stack.pop_back();
            parts[id].insert(label[i]);
            const int x = i % kW, y = i / kW;
            const int next[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
            for (const auto& n : next) {
                if (n[0] < 0 || n[1] < 0 || n[0] >= kW || n[1] >= kH) continue;
                const int j = n[1] * kW + n[0];
                // The pixel is marked when it is pushed, not when it is popped, so it enters the
                // stack only once even if several neighbours reach it.
                if (label[j] != 255 && part[j] < 0) part[j] = id, stack.push_back(j);
            }
        }
    }
    for (const std::set<int>& p : parts) {
        std::set<int> masses;
        for (int k : p) masses.insert(massOf(k));
        // The set is sorted, so the message names the lowest and highest mass; if a part joins
        // three, the middle one isn't named.
        if (masses.size() > 1)
            fault(std::string("land joins ") + kMass[*masses.begin()] + " and " + kMass[*masses.rbegin()]);
    }
    // A mass is whole when at least one part contains all its provinces. Small extra islands do no
    // harm, since they are merely further parts that hold fewer provinces.
    for (int m = 0; m < 4; ++m) {
        bool whole = false;
        for (const std::set<int>& p : parts) {
            bool all = true;
            for (int k = 0; k < kKuniCount; ++k) all = all && (massOf(k) != m || p.count(k));
            whole = whole || all;
        }
        if (!whole) fault(std::string(kMass[m]) + " is not one land mass");
    }
}

// A pixel with at most one neighbour of its own province sticks out of its border as a spur.
void CheckSpurs(const std::vector<uint8_t>& label, const Fault& fault) {
    std::vector<int> spurs(kKuniCount, 0);
    // Canvas index of the first spur found for each province, turned back into x,y for the
    // message: 1290 is 10,2, as 1290 = 2 * 640 + 10.
    std::vector<int> first(kKuniCount, -1);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const int k = label[y * kW + x];
            if (k == 255) continue;
            int same = 0;
            // Each comparison adds 0 or 1. The bounds test comes first, so a pixel on the canvas
            // edge never reads outside label; the missing side counts as a different province.
            same += x + 1 < kW && label[y * kW + x + 1] == k;
            same += x > 0 && label[y * kW + x - 1] == k;
            same += y + 1 < kH && label[(y + 1) * kW + x] == k;
            same += y > 0 && label[(y - 1) * kW + x] == k;
            if (same > 1) continue;
            if (spurs[k]++ == 0) first[k] = y * kW + x;
        }
    for (int k = 0; k < kKuniCount; ++k)
        if (spurs[k] > 0)
            fault("province " + Num(k) + ": " + Num(spurs[k]) + " spur pixels, the first at " + Num(first[k] % kW) + "," +
                  Num(first[k] / kW));
}

// Neighbours are the provinces that share a border, every one of them, and those joined by a
// sea route of their castles.
void CheckNeighbours(const std::vector<uint8_t>& label, const ScenarioTables& t, const Fault& fault) {
    // A square table indexed a * kKuniCount + b that counts touching pixel pairs. Both orders are
    // raised together, so it can be read from either province.
    std::vector<int> contact(kKuniCount * kKuniCount, 0);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const int a = label[y * kW + x];
            if (a == 255) continue;
            // Looking only right and down visits each touching pair once. The edge of the canvas
            // yields 255 and is passed over like sea.
            for (const int b : {x + 1 < kW ? label[y * kW + x + 1] : 255, y + 1 < kH ? label[(y + 1) * kW + x] : 255})
                if (b != 255 && b != a) ++contact[a * kKuniCount + b], ++contact[b * kKuniCount + a];
        }
    std::vector<bool> sea(kKuniCount * kKuniCount, false);
    for (int c = 0; c < kSiroCount; ++c)
        for (uint16_t w : t.siro[c].link) {
            // Bit 0x8000 marks a link as a sea route and the low nine bits are the castle number:
            // 0x8005 is a sea route to castle 5. Land links, empty slots and numbers past the last
            // castle are ignored here.
            if (w == kNone16 || !(w & 0x8000) || (w & 0x1FF) >= kSiroCount) continue;
            const int a = KuniOfSiro(t, c), b = KuniOfSiro(t, w & 0x1FF);
            // Set in both directions, so a route entered at only one of the two castles serves
            // both provinces.
            if (a < kKuniCount && b < kKuniCount) sea[a * kKuniCount + b] = sea[b * kKuniCount + a] = true;
        }
    for (int a = 0; a < kKuniCount; ++a) {
        const uint8_t* list = t.kuni[a].neighbour;
        for (int i = 0; i < 8; ++i) {
            const int b = list[i];
            // A 255 slot is skipped rather than ending the list, so gaps between entries are
            // accepted.
            if (b == 255 || b >= kKuniCount) continue;
            if (contact[a * kKuniCount + b] == 0 && !sea[a * kKuniCount + b])
                fault("provinces " + Num(a) + " and " + Num(b) + " are listed as neighbours but share no border and no sea route");
        }
        // The opposite direction: each shared border must be in the list. A sea route allows an
        // entry but isn't demanded here.
        for (int b = 0; b < kKuniCount; ++b)
            if (contact[a * kKuniCount + b] > 0 && std::find(list, list + 8, b) == list + 8)
                fault("provinces " + Num(a) + " and " + Num(b) + " share a border but are not neighbours");
    }
}

// One cast per house across the scenarios: a house's man in two of them is older by the springs
// he lived through between them, and a house's head in a later one was already one of its people
// in an earlier one, when he was born by then.
void CheckCasts(const std::vector<ScenarioTables>& scenarios, const Fault& fault) {
    // A man counts as belonging to a house if any one of three fields says so: his status, the
    // house he is to join, or a gundan within the house range.
    auto ofHouse = [](const ScenarioTables& t, int b) {
        const BusyoRecord& r = t.busyo[b];
        return r.status == 1 || r.joinDaimyo != 255 || (r.gundan >= kHouseGundanFirst && r.gundan <= kHouseGundanLast);
    };
    for (size_t i = 0; i < scenarios.size(); ++i)
        for (size_t j = i + 1; j < scenarios.size(); ++j) {
            const ScenarioTables& a = scenarios[i];
            const ScenarioTables& b = scenarios[j];
            const int ya = a.sysdat.year, yb = b.sysdat.year;
            // The key is all 12 bytes, padding included, so names must be padded alike in both
            // scenarios to match. If two men share a key, the one entered last stands.
            std::map<std::string, int> names;  // 12-byte name in the earlier scenario, with his renames
            for (int g = 0; g < kBusyoCount; ++g)
                if (ofHouse(a, g)) names[std::string(a.busyo[g].family, 12)] = g;
            // Renames that have taken effect by the later year are added beside the old name, so a
            // man is found under either.
            for (const BusyoRenameRecord& r : a.busyoRename)
                if (r.busyo < kBusyoCount && r.fromYear <= yb) names[std::string(r.newName, 12)] = r.busyo;
            for (int g = 0; g < kBusyoCount; ++g) {
                const auto it = names.find(std::string(b.busyo[g].family, 12));
                if (!ofHouse(b, g) || it == names.end()) continue;
                const BusyoRecord& then = a.busyo[it->second];
                // Counting starts the year after the earlier scenario, or in his debut year if
                // that is later. With years 1560 and 1582, debut 70 gives from = 1570 and 13
                // springs, while debut 50 gives 1561 and 22. A debut of 255 becomes 9999, which
                // leaves no springs, so his age must be unchanged.
                const int from = std::max(ya + 1, then.debut == 255 ? 9999 : 1500 + then.debut);
                const int springs = std::max(0, yb - from + 1);
                if (b.busyo[g].age != then.age + springs)
                    fault("general " + Num(g) + " of " + Num(yb) + " is " + Num(b.busyo[g].age) + ", but " + Num(then.age) + " in " +
                          Num(ya) + " (" + Num(springs) + " springs)");
            }
            for (int h = 0; h < kDaimyoCount; ++h) {
                const int head = b.daimyo[h].head;
                // Passes over houses without a valid head, houses that had no head in the earlier
                // scenario, and heads too young to have been born then: across 22 years, anyone
                // aged 22 or less.
                if (head < 0 || head >= kBusyoCount || a.daimyo[h].head == -1 || b.busyo[head].age <= yb - ya) continue;
                if (!names.count(std::string(b.busyo[head].family, 12)))
                    fault("house " + Num(h) + ": its head of " + Num(yb) + " is none of its people of " + Num(ya));
            }
        }
}

}  // namespace

// masks may be null; the hit test then runs on masks rebuilt from the overlays. If given, all
// kKuniCount pointers must stay valid during the call.
ValidationReport ValidateDataFolder(const std::filesystem::path& dir, const std::array<const uint8_t*, kKuniCount>* masks) {
    ValidationReport report;
    std::vector<std::string>& err = report.errors;
    // Limits this channel to 200 lines, because some checks report once per pixel and a single
    // misplaced overlay could otherwise flood the report.
    auto fault = [&](const std::string& s) {
        if (err.size() < 200) err.push_back(s);
    };

    // --- the scenario folders and the save slots ---
    std::vector<ScenarioTables> scenarios;
    for (const char* folder : {"DA", "DB", "DC"}) {
        ScenarioTables t;
        // A folder that fails to load is left out, so scenarios may hold fewer than three entries
        // and scenarios[0] is the first one that could be read.
        if (!ReadScenarioFolder((dir / folder).string(), &t, &err)) continue;
        CheckScenarioTables(t, folder, &err);
        scenarios.push_back(t);
    }
    for (int slot = 0; slot < 5; ++slot) {
        std::vector<uint8_t> bytes;
        const auto path = dir / ("D" + std::to_string(slot)) / "SYSTEM.BIN";
        if (!ReadWholeFile(path, &bytes) || bytes.size() != sizeof(SlotHeader)) fault(path.string() + ": missing or not 16 bytes");
    }
    CheckCasts(scenarios, fault);
    // Later checks of the map and icons use only scenarios[0]; this comparison is what lets their
    // results stand for the other scenarios. The neighbour lists are compared byte by byte, so
    // even a different order is a fault.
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
                // A topic that exists but has no lines counts as missing.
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
    // Once one overlay can't be read this stays false. The remaining files are still checked one
    // by one, but painting stops and the picture checks are skipped, since an incomplete canvas
    // would yield false faults.
    bool overlaysOk = true;
    for (int k = 0; k < kKuniCount; ++k) {
        const KuniPlacement& p = kKuniPlacement[k];
        const int ox = p.x, oy = p.y - kKuniPlacementYOffset;
        Bmp8 sets[4];
        for (int s = 0; s < 4; ++s) {
            char name[32];
            // The set number comes first, then the province in two digits: set 2 of province 7 is
            // KMAP/MAP2_07.BMP.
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
        // Sets 1 to 3 must have the same size and the same transparent pixels as set 0, yet not be
        // identical to it. Only set 0 is painted below, so equal shapes make that one painting
        // valid for all four.
        for (int s = 1; s < 4; ++s) {
            bool same = sets[s].width == sets[0].width && sets[s].height == sets[0].height;
            // same is tested before each access, so overlays of different size never have their
            // pixels compared.
            for (size_t i = 0; same && i < sets[0].pixels.size(); ++i)
                same = (sets[s].pixels[i] == kTransparentIndex) == (sets[0].pixels[i] == kTransparentIndex);
            if (!same) fault("province " + std::to_string(k) + ": its overlay sets differ in shape");
            if (sets[s].pixels == sets[0].pixels) fault("province " + std::to_string(k) + ": overlay set looks like the plain one");
        }
        // An overlay that crosses the right or bottom edge was reported above; painting it would
        // write to the wrong row or past the end of label.
        if (ox + sets[0].width > kW || oy + sets[0].height > kH) continue;
        int even = 0;
        for (int v = 0; v < sets[0].height; ++v)
            for (int u = 0; u < sets[0].width; ++u) {
                if (sets[0].At(u, v) == kTransparentIndex) continue;
                uint8_t& l = label[(oy + v) * kW + ox + u];
                // Reported for each shared pixel, after which the later province takes it over.
                if (l != 255) fault("provinces " + std::to_string(l) + " and " + std::to_string(k) + " overlap");
                l = static_cast<uint8_t>(k);
                even += (ox + u) % 2 == 0 && (oy + v) % 2 == 0;
            }
        // Hit testing below samples only points with even x and y, so a province needs enough of
        // them to be found at all.
        if (even < 16) fault("province " + std::to_string(k) + " has only " + std::to_string(even) + " even points");
    }
    if (overlaysOk) {
        // The masks as the program holds them (or as rebuilt from the overlays): every even
        // point answers the province its overlay shows, and the sea answers none.
        for (int k = 0; k < kKuniCount; ++k) {
            // Rebuilds a mask with one bit per pixel, leftmost pixel in the highest bit and
            // box.width / 8 bytes to a row. Column 10 lands in byte 1 as 0x80 >> 2 = 0x20. This
            // relies on box widths being multiples of 8 and on boxes lying inside the canvas.
            const KuniMaskBox box = MaskBoxOf(k);
            rebuilt[k].assign(MaskSizeOf(k), 0);
            for (int r = 0; r < box.height; ++r)
                for (int c = 0; c < box.width; ++c)
                    if (label[(box.top + r) * kW + box.left + c] == k)
                        rebuilt[k][r * (box.width / 8) + c / 8] |= static_cast<uint8_t>(0x80 >> (c % 8));
        }
        // These pointers refer into rebuilt, so its vectors must not be resized until the hit test
        // is done.
        std::array<const uint8_t*, kKuniCount> own{};
        for (int k = 0; k < kKuniCount; ++k) own[k] = rebuilt[k].data();
        const auto& use = masks ? *masks : own;
        int wrong = 0;
        for (int y = 0; y < kH; y += 2)
            for (int x = 0; x < kW; x += 2) {
                const int want = label[y * kW + x] == 255 ? -1 : label[y * kW + x];
                const int got = KuniHitTest(use, x, y);
                // The counter is reached only on a mismatch, so the first ten are reported and the
                // rest stay silent.
                if (got != want && wrong++ < 10)
                    fault("hit test at " + std::to_string(x) + "," + std::to_string(y) + " answers " + std::to_string(got) +
                          ", the picture shows " + std::to_string(want));
            }
        CheckLandMasses(label, fault);
        CheckSpurs(label, fault);
        if (!scenarios.empty()) {
            const ScenarioTables& t = scenarios[0];
            CheckNeighbours(label, t, fault);
            // The ports where foreign ships call lie on the sea.
            static const int ports[] = {61, 60, 63, 67, 18, 37, 39, 52, 53, 58, 59, 64, 65, 66, 7, 11, 12, 13, 14, 15, 16};
            for (int k : ports) {
                bool coast = false;
                // The outermost rows and columns are left out so that all four neighbours exist.
                // One land pixel with sea beside it is enough and ends both loops.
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
    // The size must match exactly before any record is addressed: record k starts at k * 2532, so
    // record 2 starts at byte 5064.
    if (!ReadWholeFile(dir / "SENZYUTU.BIN", &senzyutu) || senzyutu.size() != kKuniCount * kSenzyutuRecordSize) {
        fault("SENZYUTU.BIN: missing or not 68 records of 2532 bytes");
    } else if (!scenarios.empty()) {
        const ScenarioTables& t = scenarios[0];
        for (int k = 0; k < kKuniCount; ++k) {
            const uint8_t* rec = &senzyutu[k * kSenzyutuRecordSize];
            if (std::any_of(rec, rec + kSenzyutuIconOffset, [](uint8_t c) { return c != 0; }))
                fault("SENZYUTU.BIN record " + std::to_string(k) + ": unused bytes not zero");
            SenzyutuIcon icons[kSenzyutuIconCount];
            // Copied into an array of structs instead of being read in place, so the record's
            // alignment in the byte buffer doesn't matter; the struct layout must match the file.
            std::memcpy(icons, rec + kSenzyutuIconOffset, sizeof icons);
            std::set<int> seen;
            bool gap = false;
            for (int i = 0; i < kSenzyutuIconCount; ++i) {
                const SenzyutuIcon& e = icons[i];
                if (e.siro == kNone16) {
                    gap = true;
                    // Positions count in steps of 8 pixels, so an unused entry must have x8 or y8
                    // at 44 or more, because 44 * 8 = 352 is the first position outside the
                    // picture.
                    if (e.x8 * 8 < 352 && e.y8 * 8 < 352) fault("SENZYUTU.BIN record " + std::to_string(k) + ": empty entry inside the picture");
                    continue;
                }
                // Used entries must come before all empty ones. The insert runs last, so seen
                // collects only castles of this province, each once; a repeated castle fails the
                // insert.
                if (gap || e.siro < t.kuni[k].firstSiro || e.siro > t.kuni[k].lastSiro || !seen.insert(e.siro).second)
                    fault("SENZYUTU.BIN record " + std::to_string(k) + ": entry " + std::to_string(i) + " is not a castle of the province once");
                // An icon takes up 3 steps each way, so 41 is the last position that fits: (41 +
                // 3) * 8 = 352.
                if (e.x8 > 41 || e.y8 > 41) fault("SENZYUTU.BIN record " + std::to_string(k) + ": icon outside the picture");
                // Two icons overlap only if they are closer than 3 steps on both axes: 10,10 and
                // 12,12 do, 10,10 and 13,10 don't.
                for (int j = 0; j < i; ++j)
                    if (icons[j].siro != kNone16 && std::abs(icons[j].x8 - e.x8) < 3 && std::abs(icons[j].y8 - e.y8) < 3)
                        fault("SENZYUTU.BIN record " + std::to_string(k) + ": icons " + std::to_string(j) + " and " + std::to_string(i) + " overlap");
            }
            // Since seen holds only distinct castles within the range, an equal count proves that
            // none is missing. Both ends belong to the range: castles 12 to 15 need 4 icons.
            if (static_cast<int>(seen.size()) != t.kuni[k].lastSiro - t.kuni[k].firstSiro + 1)
                fault("SENZYUTU.BIN record " + std::to_string(k) + ": not every castle has an icon");
        }
    }
    return report;
}
