// The validator must catch broken data: each case breaks one thing in a sound scenario or
// folder and expects the fault to be named.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>

#include "res/DefaultPalette.h"
#include "gfx/KuniPlacement.h"
#include "tests/datagen/ScenarioFolder.h"
#include "tools/datagen/Bmp8.h"
#include "tools/datagen/OutputFolder.h"
#include "tools/datagen/TableChecks.h"
#include "tools/datagen/Validator.h"

namespace fs = std::filesystem;

namespace {

// The sound scenario that the table cases start from. They break a copy of it, so its contents
// must keep what the cases look for, such as a living house with a second man in its first corps.
ScenarioTables LoadScenario() { return LoadScenarioFolder("DB"); }

// The lowest house index that has a head. The cases use the result as an index without testing for
// -1, so they need a scenario with at least one living house.
int FirstLivingHouse(const ScenarioTables& t) {
    for (int h = 0; h < kDaimyoCount; ++h)
        if (t.daimyo[h].head != -1) return h;
    return -1;
}

// Matches a part of the message, not the whole, so a case needs to give just the words that name
// its fault. Other errors may stand in the list, since one break can upset several checks.
bool Reports(const std::vector<std::string>& errors, const std::string& fragment) {
    for (const std::string& e : errors)
        if (e.find(fragment) != std::string::npos) return true;
    return false;
}

// One fault: `breakIt` changes the tables in place, and `expected` is a fragment that must turn up
// in one of the messages.
struct TableCase {
    const char* name;
    std::function<void(ScenarioTables&)> breakIt;
    const char* expected;
};

}  // namespace

// The ground for the cases below: unbroken tables give no error, so what a case reports comes from
// its own change.
TEST(Validator, SoundTablesPass) {
    std::vector<std::string> errors;
    CheckScenarioTables(LoadScenario(), "DB", &errors);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors[0]);
}

TEST(Validator, CatchesBrokenTables) {
    const TableCase cases[] = {
        {"general in another corps", [](ScenarioTables& t) {
             // The corps still lists the man while his own record names the next corps, so the two
             // sides of the link disagree.
             const int g = t.daimyo[FirstLivingHouse(t)].gundan[0];
             t.busyo[t.gundan[g].busyo[0]].gundan = static_cast<int16_t>(g + 1);
         }, "serves in corps"},
        {"corps missing from its castle", [](ScenarioTables& t) {
             const int g = t.daimyo[FirstLivingHouse(t)].gundan[0];
             SiroRecord& s = t.siro[t.gundan[g].siro];
             // Clears just the castle's side of the link. The corps goes on naming this castle as
             // its place.
             for (int16_t& slot : s.gundan)
                 if (slot == g) slot = -1;
         }, "not in the garrison"},
        {"corps in a castle of another house", [](ScenarioTables& t) {
             const int h = FirstLivingHouse(t);
             t.siro[t.gundan[t.daimyo[h].gundan[0]].siro].owner = static_cast<uint8_t>(h + 1);
         }, "does not own"},
        {"head behind his retainer", [](ScenarioTables& t) {
             for (const DaimyoRecord& d : t.daimyo) {
                 if (d.head == -1) continue;
                 GundanRecord& g = t.gundan[t.busyo[d.head].gundan];
                 // Needs a corps with a second man, since swapping with an empty slot would leave
                 // no retainer in front of the head. The first house that has one is changed and
                 // the loop ends there.
                 if (g.busyo[1] == -1) continue;
                 std::swap(g.busyo[0], g.busyo[1]);
                 return;
             }
         }, "out of order"},
        {"one-way road", [](ScenarioTables& t) {
             // The low nine bits of a link are the castle at the other end; the bits above them
             // are kept apart by the mask. The way back to castle 0 is removed at the neighbour,
             // while castle 0 keeps its own link. `kNone16` is tested before masking, as its low
             // bits are no castle number.
             const int to = t.siro[0].link[0] & 0x1FF;
             for (uint16_t& w : t.siro[to].link)
                 if (w != kNone16 && (w & 0x1FF) == 0) w = kNone16;
         }, "one way"},
        {"gap in the castle ranges", [](ScenarioTables& t) { t.kuni[10].firstSiro += 1; }, "does not follow"},
        {"corps in the player's range", [](ScenarioTables& t) {
             // Copies a living house's corps into slot 5, where the validator accepts none.
             t.gundan[5] = t.gundan[t.daimyo[FirstLivingHouse(t)].gundan[0]];
         }, "player's range"},
        {"relations one way", [](ScenarioTables& t) { t.daimyo[3].relation[7] = static_cast<uint8_t>(t.daimyo[7].relation[3] + 1); }, "relations differ"},
        {"head not first of his line", [](ScenarioTables& t) {
             DaimyoRecord& d = t.daimyo[FirstLivingHouse(t)];
             std::swap(d.heir[0], d.heir[1]);
         }, "line of heirs"},
        {"soldiers above the cap", [](ScenarioTables& t) { t.busyo[0].soldiers = static_cast<uint16_t>(t.sysdat.soldierCap + 1); }, "soldiers"},
        {"the shogun comes back on his own", [](ScenarioTables& t) { t.busyo[t.sysdat.eventBusyo[1]].debut = 50; }, "exiled shogun"},
        {"capital elsewhere", [](ScenarioTables& t) { std::memcpy(t.kuni[33].name, "X", 2); }, "capital"},
        {"wrong era", [](ScenarioTables& t) { t.sysdat.eraYear += 1; }, "era"},
        {"stale rename", [](ScenarioTables& t) {
             // Flipping one bit of the first byte is enough to make the recorded old name differ
             // from the name it should match.
             t.busyoRename[0].oldName[0] ^= 1;
         }, "old name"},
        {"no dormant followers", [](ScenarioTables& t) {
             for (BusyoRecord& b : t.busyo)
                 if (b.status == 9) b.status = 0;
         }, "dormant"},
        {"rank that the land does not give", [](ScenarioTables& t) { t.daimyo[FirstLivingHouse(t)].rank += 1; }, "rank"},
        {"a road to a province that is no neighbour", [](ScenarioTables& t) {
             // Castle 0's first road leads instead to the last castle of the realm, and back.
             const int from = 0, to = kSiroCount - 1;
             // The road is moved with both its ends, so that it is not reported as one way: the
             // old neighbour loses its link back, castle 0 gets the new target, and the target
             // gets a link to castle 0 in its first free slot.
             const int old = t.siro[from].link[0] & 0x1FF;
             for (uint16_t& w : t.siro[old].link)
                 if (w != kNone16 && (w & 0x1FF) == from) w = kNone16;
             // Keeps the upper seven bits of the link and replaces the castle number. A link of
             // 0x0405, for example, holds castle 5 and the upper bits 0x0400, which are carried
             // over to the new castle.
             t.siro[from].link[0] = static_cast<uint16_t>(to | (t.siro[from].link[0] & 0xFE00));
             for (uint16_t& w : t.siro[to].link)
                 if (w == kNone16) {
                     w = static_cast<uint16_t>(from | (t.siro[from].link[0] & 0xFE00));
                     break;
                 }
         }, "which are no neighbours"},
        {"neighbours without a road", [](ScenarioTables& t) {
             // Hitachi and Satsuma listed as neighbours.
             *std::find(std::begin(t.kuni[4].neighbour), std::end(t.kuni[4].neighbour), 255) = 67;
             *std::find(std::begin(t.kuni[67].neighbour), std::end(t.kuni[67].neighbour), 255) = 4;
         }, "neighbours without a road"},
        {"a fifth castle picture", [](ScenarioTables& t) { t.siro[7].picture = 4; }, "castle data window has four"},
        {"a famous name in another province", [](ScenarioTables& t) { std::memcpy(t.siro[0].name, "\x92\xb7\x8d\xe8", 5); }, "bears the name of a place in province 63"},
        {"a child at the head is the best soldier", [](ScenarioTables& t) {
             // Both values are needed: the age makes the head a child, and the military value puts
             // him above the others. The message expected below names the age set here.
             BusyoRecord& head = t.busyo[t.daimyo[FirstLivingHouse(t)].head];
             head.age = 12;
             head.military = 200;
         }, "a child of 12, has the highest military"},
        {"a grown man under a childhood name", [](ScenarioTables& t) {
             // The second man of the corps is taken, so the head keeps his name. Six bytes are
             // written, three characters of two bytes each, and no terminator is added.
             BusyoRecord& b = t.busyo[t.gundan[t.daimyo[FirstLivingHouse(t)].gundan[0]].busyo[1]];
             std::memcpy(b.given, "\x8f\xbc\x8e\xf5\x8a\xdb", 6);  // 松寿丸
         }, "childhood name"},
        {"a boy in service", [](ScenarioTables& t) {
             // Picks the first man who belongs to a corps and has status 0, so the dormant men of
             // status 9 are passed over.
             for (BusyoRecord& b : t.busyo)
                 if (b.gundan != -1 && b.status == 0) {
                     b.age = 11;
                     return;
                 }
         }, "serves at the age of 11"},
        {"nobody of great age", [](ScenarioTables& t) {
             // Lowers the ages above 55 and the lifespans above 70 and leaves smaller values
             // alone, so that nobody remains past 60. A man of 63 becomes 55, while one of 40
             // stays 40.
             for (BusyoRecord& b : t.busyo) b.age = std::min<uint8_t>(b.age, 55), b.lifespan = std::min<uint8_t>(b.lifespan, 70);
         }, "past 60"},
        {"subordinate without its master", [](ScenarioTables& t) {
             // Removes the entries of kind 1 from the partner lists and leaves the others, so one
             // house still names a partner that no longer lists it.
             for (DaimyoRecord& d : t.daimyo)
                 for (int i = 0; i < 8; ++i)
                     if (d.partner[i] != 255 && d.partnerKind[i] == 1) d.partner[i] = 255;
         }, "does not list it"},
    };
    // Read once and copied for each case, so that no case sees the damage of an earlier one.
    const ScenarioTables sound = LoadScenario();
    for (const TableCase& c : cases) {
        ScenarioTables t = sound;
        c.breakIt(t);
        std::vector<std::string> errors;
        CheckScenarioTables(t, "DB", &errors);
        EXPECT_TRUE(Reports(errors, c.expected)) << c.name << (errors.empty() ? ": nothing reported" : ": " + errors[0]);
    }
}

TEST(Validator, CatchesBrokenPicturesAndIcons) {
    // The process id keeps test processes running side by side out of each other's folders. A
    // leftover folder of the same name is removed first, because `fs::copy` fails on files that
    // already exist.
    const fs::path copy = fs::temp_directory_path() / ("veska_validator_" + std::to_string(::getpid()));
    fs::remove_all(copy);
    fs::copy(VESKA_DATA_DIR, copy, fs::copy_options::recursive);

    // A mask bit cleared under a province: its overlay no longer answers there.
    std::vector<uint8_t> mask(kKuniHitMask[33], kKuniHitMask[33] + MaskSizeOf(33));
    std::fill(mask.begin(), mask.end(), 0);
    // Copies the table of mask pointers and redirects entry 33 alone. The entry points into
    // `mask`, which must therefore live until the validation returns. This run comes before the
    // files of the copy are changed.
    auto masks = kKuniHitMask;
    masks[33] = mask.data();
    EXPECT_TRUE(Reports(ValidateDataFolder(copy, &masks).errors, "hit test"));

    // Two castle icons on top of each other.
    std::vector<uint8_t> senzyutu;
    ASSERT_TRUE(ReadWholeFile(copy / "SENZYUTU.BIN", &senzyutu));
    // The icon entries are four bytes long here. Bytes 2 and 3 of the first are copied over those
    // of the second, at offsets 6 and 7.
    uint8_t* icons = &senzyutu[kSenzyutuIconOffset];
    icons[4 + 2] = icons[2];
    icons[4 + 3] = icons[3];
    OutputFolder(copy).Write("SENZYUTU.BIN", senzyutu);
    // A colour of the picture range in the base map.
    std::vector<uint8_t> base;
    ASSERT_TRUE(ReadWholeFile(copy / "MAP000.BMP", &base));
    base[base.size() - 1] = 130;
    OutputFolder(copy).Write("MAP000.BMP", base);
    // A province overlay reaching into its neighbour's pixels.
    std::vector<uint8_t> overlay;
    ASSERT_TRUE(ReadWholeFile(copy / "KMAP" / "MAP0_36.BMP", &overlay));
    std::fill(overlay.end() - 40, overlay.end(), 7);
    OutputFolder(copy).Write("KMAP/MAP0_36.BMP", overlay);

    // Land across the strait from Sanuki to Bizen, and a spur on the coast of Kawachi.
    auto paint = [&](const char* file, auto change) {
        std::vector<uint8_t> bytes;
        // An ASSERT inside the lambda leaves the lambda alone and the test goes on. The file is
        // then not rewritten, and the report expected for it further down fails as well.
        ASSERT_TRUE(ReadWholeFile(copy / "KMAP" / file, &bytes));
        Bmp8 b;
        std::string why;
        ASSERT_TRUE(DecodeBmp8(bytes, &b, &why)) << why;
        change(b);
        OutputFolder(copy).Write(std::string("KMAP/") + file, EncodeBmp8(b));
    };
    paint("MAP0_56.BMP", [](Bmp8& b) {
        // Turns column 226 of the whole map into a column of this overlay by taking off the
        // overlay's own left edge. With an edge at 200, for example, it would be column 26.
        const int u = 226 - kKuniPlacement[56].x;
        for (int v = 0; v < 8; ++v) b.pixels[v * b.width + u] = 7;
    });
    paint("MAP0_38.BMP", [](Bmp8& b) {
        // A transparent pixel beside exactly one pixel of the province.
        for (int v = 1; v + 1 < b.height; ++v)
            for (int u = 1; u + 1 < b.width; ++u) {
                auto land = [&](int x, int y) { return b.At(x, y) != kTransparentIndex; };
                // Adds up the four neighbours as 0 or 1 and takes a transparent pixel with a sum
                // of exactly 1. The loops leave out the border, so the four neighbours are inside
                // the picture. Returning after the first find paints a single pixel, which is why
                // the report says "1 spur pixels".
                if (land(u, v) || land(u - 1, v) + land(u + 1, v) + land(u, v - 1) + land(u, v + 1) != 1) continue;
                b.pixels[v * b.width + u] = 7;
                return;
            }
    });

    // A retainer of 1560 who did not age from 1555, and a head of 1570 out of nowhere.
    {
        // The faults here lie between scenarios: each folder's table could pass by itself, and
        // just the comparison of one year with another shows them.
        ScenarioTables db, dc;
        std::vector<std::string> errors;
        ASSERT_TRUE(ReadScenarioFolder((copy / "DB").string(), &db, &errors));
        ASSERT_TRUE(ReadScenarioFolder((copy / "DC").string(), &dc, &errors));
        const int h = FirstLivingHouse(db);
        // Takes the five years between the scenarios off the man again. If he is 30 in DA and 35
        // in DB, he is now 30 in both.
        db.busyo[db.gundan[db.daimyo[h].gundan[0]].busyo[1]].age -= 5;
        // The house index was found in DB, so this needs a house that still has a head in DC.
        std::memcpy(dc.busyo[dc.daimyo[h].head].given, "\x88\xea\x94\x67", 4);  // 一波
        OutputFolder(copy).Write("DB/BUSYO.BIN", BytesOf(db.busyo));
        OutputFolder(copy).Write("DC/BUSYO.BIN", BytesOf(dc.busyo));
    }

    // One run over the copy with its faults together, so no fault may keep the validator from
    // finding the others.
    const ValidationReport r = ValidateDataFolder(copy);
    EXPECT_TRUE(Reports(r.errors, "springs)"));
    EXPECT_TRUE(Reports(r.errors, "is none of its people of 1559"));
    EXPECT_TRUE(Reports(r.errors, "land joins Honshu and Shikoku"));
    EXPECT_TRUE(Reports(r.errors, "province 38: 1 spur pixels"));
    EXPECT_TRUE(Reports(r.errors, "overlap"));
    EXPECT_TRUE(Reports(r.errors, "MAP000.BMP uses colours"));
    EXPECT_TRUE(Reports(r.errors, "sets differ in shape"));
    fs::remove_all(copy);
}
