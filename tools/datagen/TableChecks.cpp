/*
 * Loads the binary tables of one scenario folder into a ScenarioTables and tests the loaded tables
 * against each other, adding one line of text per fault to a caller's list. Reading comes first
 * and checks only that the files are there and the fixed tables have the right size; what the
 * bytes mean is left to CheckScenarioTables. That function goes from provinces and castles to
 * corps, generals, houses, the date and the rename schedules, and its later parts reuse what
 * earlier ones collected, such as the set of castle names and the house that lists each corps.
 * Derived fields are compared with values recomputed by the shared rule functions. A fault does
 * not end the run; a check skips just the entry whose bad index would spoil what follows.
 */
#include "tools/datagen/TableChecks.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>

#include "tools/datagen/Cp932Text.h"
#include "tools/datagen/HouseCatalog.h"
#include "tools/datagen/OutputFolder.h"
#include "tools/datagen/ProvinceCatalog.h"

namespace {

// Formats a fault like printf and appends it with the label in front. The arguments pass through C
// varargs, so they must match the format: numbers and char pointers work, a std::string does not.
class Faults {
public:
    // The list is borrowed, not owned, so it must outlive this object.
    Faults(const std::string& label, std::vector<std::string>* out) : label_(label), out_(out) {}
    template <typename... A>
    void operator()(const char* fmt, A... args) {
        // The limit counts for the whole object, and CheckScenarioTables makes one per call. After
        // the fortieth fault the remaining checks still run but add nothing, so a late section may
        // look fine until the early faults are mended.
        if (++count_ > 40) return;  // enough to see what is wrong
        // snprintf cuts a message at 255 characters and still terminates it.
        char buf[256];
        std::snprintf(buf, sizeof buf, fmt, args...);
        out_->push_back(label_ + ": " + buf);
    }

private:
    std::string label_;
    std::vector<std::string>* out_;
    int count_ = 0;
};

// The names of famous places, known castles and the provinces themselves, with the provinces
// where they lie (CP932).
const std::map<std::string, std::set<int>>& FamousNames() {
    // Built once, on the first call, and shared by later calls. The value is a set because one
    // name can belong to several provinces, and a castle may then bear it in each of them.
    static const std::map<std::string, std::set<int>> names = [] {
        std::map<std::string, std::set<int>> m;
        const auto& provinces = Provinces();
        for (int k = 0; k < kKuniCount; ++k) {
            m[Sjis(provinces[k].name)].insert(k);
            for (const CastleInfo& c : provinces[k].castles) m[Sjis(c.name)].insert(k);
        }
        for (const FamousPlace& f : FamousPlaces()) m[Sjis(f.name)].insert(f.kuni);
        // A rebuilt castle's new name belongs to the province of the old one, so the old name is
        // looked up among the castles of every province. The comparison uses the catalogue's own
        // text; conversion to CP932 happens just for the key.
        for (const CastleRebuild& r : CastleRebuilds())
            for (int k = 0; k < kKuniCount; ++k)
                for (const CastleInfo& c : provinces[k].castles)
                    if (std::string(c.name) == r.oldName) m[Sjis(r.newName)].insert(k);
        return m;
    }();
    return names;
}

bool Named(const char* field, size_t width) {
    // A CP932 name: not empty, NUL-terminated within its field.
    return field[0] != 0 && std::memchr(field, 0, width) != nullptr;
}

// Loads a file straight over the array, so the record structs must have exactly the byte layout of
// the file. The table is written only after the size test has passed; on failure it keeps what it
// held and one line goes to the list.
template <typename T, size_t N>
bool ReadTable(const std::string& path, std::array<T, N>* table, std::vector<std::string>* errors) {
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, &bytes)) {
        errors->push_back(path + ": missing");
        return false;
    }
    // The size must match exactly: a longer file is refused as well as a shorter one, since either
    // means that the records do not line up with T.
    if (bytes.size() != sizeof(T) * N) {
        errors->push_back(path + ": " + std::to_string(bytes.size()) + " bytes, not " + std::to_string(sizeof(T) * N));
        return false;
    }
    std::memcpy(table->data(), bytes.data(), bytes.size());
    return true;
}

// Reads a file holding a single record as a table of one, so that it gets the same size test. The
// target is assigned only on success.
template <typename T>
bool ReadRecord(const std::string& path, T* rec, std::vector<std::string>* errors) {
    std::array<T, 1> a;
    if (!ReadTable(path, &a, errors)) return false;
    *rec = a[0];
    return true;
}

}  // namespace

bool ReadScenarioFolder(const std::string& dir, ScenarioTables* t, std::vector<std::string>* errors) {
    bool ok = ReadRecord(dir + "/SYSTEM.BIN", &t->header, errors);
    // The read stands before "&& ok" so that it runs even after an earlier failure; the other way
    // round, the short circuit would skip it and one run would name just the first bad file.
    ok = ReadRecord(dir + "/SYSDAT.BIN", &t->sysdat, errors) && ok;
    ok = ReadTable(dir + "/BUSYO.BIN", &t->busyo, errors) && ok;
    ok = ReadTable(dir + "/GUNDAN.BIN", &t->gundan, errors) && ok;
    ok = ReadTable(dir + "/DAIMYO.BIN", &t->daimyo, errors) && ok;
    ok = ReadTable(dir + "/KUNI.BIN", &t->kuni, errors) && ok;
    ok = ReadTable(dir + "/SIROB.BIN", &t->siro, errors) && ok;
    ok = ReadTable(dir + "/RBNAM.BIN", &t->busyoRename, errors) && ok;
    ok = ReadTable(dir + "/RSNAM.BIN", &t->siroRename, errors) && ok;
    // The title has no fixed size, so any length is accepted here and CheckScenarioTables judges
    // its form.
    if (!ReadWholeFile(dir + "/TITLE.BIN", &t->title)) {
        errors->push_back(dir + "/TITLE.BIN: missing");
        ok = false;
    }
    return ok;
}

// The order of the sections matters: the castle part fills castleNames for the rebuild schedule,
// and the corps part fills listedBy, which the house part reads. Run it on tables that
// ReadScenarioFolder loaded in full, because a table left at its defaults produces a flood of
// faults that hides the real ones.
void CheckScenarioTables(const ScenarioTables& t, const std::string& label, std::vector<std::string>* errors) {
    Faults fault(label, errors);
    const SysDatRecord& sys = t.sysdat;

    // --- provinces: contiguous castle ranges, regions, neighbours ---
    static const int regionFirst[10] = {0, 4, 12, 20, 24, 30, 40, 47, 54, 59};
    for (int k = 0; k < kKuniCount; ++k) {
        const KuniRecord& r = t.kuni[k];
        if (!Named(r.name, sizeof r.name)) fault("province %d has no name", k);
        // Ranges follow on without gap or overlap: if province 0 ends at castle 6, province 1 must
        // start at 7. The expected start comes from the record before, so one wrong lastSiro can
        // be reported for two provinces.
        const int expectFirst = k == 0 ? 0 : t.kuni[k - 1].lastSiro + 1;
        if (r.firstSiro != expectFirst || r.lastSiro < r.firstSiro || r.lastSiro >= kSiroCount ||
            r.lastSiro - r.firstSiro + 1 > 28)
            fault("province %d: castle range %d-%d does not follow on", k, r.firstSiro, r.lastSiro);
        // Finds the last region whose first province is not beyond k. For k = 13 the loop passes 4
        // and 12, stops at 20 and leaves region 2.
        int region = 0;
        while (region < 9 && k >= regionFirst[region + 1]) ++region;
        if (r.region != region) fault("province %d: region %d, the region table says %d", k, r.region, region);
        if (r.koku > r.kokuMax || r.kokuMax == 0) fault("province %d: rice yield %d above %d", k, r.koku, r.kokuMax);
        if (r.mine > r.mineMax) fault("province %d: mine above its maximum", k);
        if (r.people > 100 || r.harvest != 100 || r.troopQuality > 150 || r.gunLevel > 12)
            fault("province %d: mood, harvest, troops or guns out of range", k);
        if (r.mapState != 4) fault("province %d: map state %d", k, r.mapState);
        bool gap = false;
        std::set<int> seen;
        // Neighbours are packed to the front of the list and 255 fills the rest, so a province
        // after a 255 is a fault, as is one named twice or the province itself. The search for the
        // way back is in the else branch because n may be used as an index only once it has passed
        // these tests.
        for (uint8_t n : r.neighbour) {
            if (n == 255) {
                gap = true;
                continue;
            }
            if (gap || n >= kKuniCount || n == k || !seen.insert(n).second)
                fault("province %d: bad neighbour %d", k, n);
            else if (std::find(std::begin(t.kuni[n].neighbour), std::end(t.kuni[n].neighbour), k) ==
                     std::end(t.kuni[n].neighbour))
                fault("provinces %d and %d: neighbours one way only", k, n);
        }
    }
    // With the follow-on test above, this makes sure that the ranges cover the castles from first
    // to last, each in one province.
    if (t.kuni[kKuniCount - 1].lastSiro != kSiroCount - 1) fault("the castle ranges do not end at castle 430");

    // --- houses alive ---
    auto alive = [&](int h) { return h >= 0 && h < kDaimyoCount && t.daimyo[h].head != -1; };

    // --- castles: fields, garrisons, roads ---
    std::set<std::string> castleNames;
    for (int c = 0; c < kSiroCount; ++c) {
        const SiroRecord& s = t.siro[c];
        if (!Named(s.name, sizeof s.name)) fault("castle %d has no name", c);
        // The name is read through strnlen, so one that fills its field without a NUL is still cut
        // at seven bytes. The set is used again below, where a rebuilt castle must not take a name
        // already on the map.
        if (!castleNames.insert(std::string(s.name, strnlen(s.name, 7))).second) fault("castle %d: name used twice", c);
        if (s.levelMax < 1 || s.levelMax > 50 || s.level < 1 || s.level > s.levelMax)
            fault("castle %d: level %d of %d", c, s.level, s.levelMax);
        if (s.town > s.townMax || s.food > 100) fault("castle %d: town or food out of range", c);
        if (s.picture > 3) fault("castle %d: picture %d, the castle data window has four", c, s.picture);
        if (s.owner != 255 && !alive(s.owner)) fault("castle %d: owner %d is no living house", c, s.owner);
        // Exactly one of the two fields is set: a castle without an owner carries an independents'
        // tag, and a castle with an owner has 255 there.
        if ((s.owner == 255) != (s.indepTag != 255)) fault("castle %d: independents' tag %d with owner %d", c, s.indepTag, s.owner);
        bool gap = false;
        for (int i = 0; i < 3; ++i) {
            if (s.attackers[i] != -1) fault("castle %d: attackers before any battle", c);
            if (s.gundan[i] == -1) {
                gap = true;
                continue;
            }
            if (gap || s.gundan[i] < 0 || s.gundan[i] >= kGundanCount) fault("castle %d: bad garrison slot %d", c, i);
        }
        for (int i = 0; i < 5; ++i) {
            const uint16_t w = s.link[i];
            if (w == kNone16) continue;
            // A road word packs the castle at its other end in the low 9 bits, the distance in the
            // next 6 and the sea lane flag in the top bit. 0x8605 is a sea lane of distance 3 to
            // castle 5.
            const int to = w & 0x1FF, dist = (w & 0x7FFF) >> 9;
            if (to >= kSiroCount || to == c || dist < 1) {
                fault("castle %d: bad road %04X", c, w);
                continue;
            }
            bool back = false;
            // The way back must have the same distance and the same sea flag, with just the castle
            // number exchanged. If castle 9 holds 0x8605, castle 5 must hold 0x8609.
            for (uint16_t v : t.siro[to].link) back = back || (v != kNone16 && (v & 0x1FF) == c && v == ((w & ~0x1FF) | c));
            if (!back) fault("castles %d and %d: road one way only or unequal", c, to);
        }
        if (s.phaseMarkA || s.phaseMarkB || s.moveCost || s.relMark || s.reach || s.hardGoing || s.aiMark || s.aiTarget)
            fault("castle %d: working marks set", c);
    }
    // A castle bears a famous name only in the province where that place lies.
    {
        const auto& famous = FamousNames();
        for (int c = 0; c < kSiroCount; ++c) {
            // The lookup cuts the name at seven bytes, as the test for double names does. A name
            // missing from the map is free for any province.
            const auto it = famous.find(std::string(t.siro[c].name, strnlen(t.siro[c].name, 7)));
            const int k = KuniOfSiro(t, c);
            // The message gives just the first province of the set, though the name may be allowed
            // in others too.
            if (it != famous.end() && !it->second.count(k)) fault("castle %d in province %d bears the name of a place in province %d", c, k, *it->second.begin());
        }
    }
    {
        // Floods the road network from castle 0 with an explicit stack. A castle is marked when it
        // is pushed, so each enters the stack at most once; those still at 0 at the end cannot be
        // reached.
        std::vector<int> seen(kSiroCount, 0), stack = {0};
        seen[0] = 1;
        while (!stack.empty()) {
            const int c = stack.back();
            stack.pop_back();
            for (uint16_t w : t.siro[c].link)
                if (w != kNone16 && (w & 0x1FF) < kSiroCount && !seen[w & 0x1FF]) seen[w & 0x1FF] = 1, stack.push_back(w & 0x1FF);
        }
        if (std::count(seen.begin(), seen.end(), 0) > 0) fault("the roads do not join every castle");
    }
    // Roads and sea routes between provinces run only between neighbours, and join every pair of them.
    {
        // A flat matrix, row a and column b, of the province pairs that some road crosses. The
        // first loop fills it and tests that each crossing joins neighbours; the second loop turns
        // the question round and looks for neighbours that no road joins.
        std::vector<bool> joined(kKuniCount * kKuniCount, false);
        for (int c = 0; c < kSiroCount; ++c)
            for (uint16_t w : t.siro[c].link) {
                if (w == kNone16 || (w & 0x1FF) >= kSiroCount) continue;
                const int a = KuniOfSiro(t, c), b = KuniOfSiro(t, w & 0x1FF);
                if (a == b || a >= kKuniCount || b >= kKuniCount) continue;
                joined[a * kKuniCount + b] = true;
                if (std::find(std::begin(t.kuni[a].neighbour), std::end(t.kuni[a].neighbour), b) == std::end(t.kuni[a].neighbour))
                    fault("castles %d and %d: a %s between provinces %d and %d, which are no neighbours", c, w & 0x1FF,
                          (w & 0x8000) ? "sea lane" : "road", a, b);
            }
        for (int a = 0; a < kKuniCount; ++a)
            for (uint8_t b : t.kuni[a].neighbour)
                if (b < kKuniCount && !joined[a * kKuniCount + b]) fault("provinces %d and %d: neighbours without a road", a, b);
    }

    // --- corps, and the cross references of the consistency check ---
    std::vector<int> listedBy(kGundanCount, -1);
    // Notes for each corps the house that lists it, for the corps and house checks below. A number
    // outside the houses' range is reported and not noted; when two houses list one corps, the
    // first keeps it.
    for (int h = 0; h < kDaimyoCount; ++h)
        for (int16_t g : t.daimyo[h].gundan) {
            if (g == -1) continue;
            if (g < kHouseGundanFirst || g > kHouseGundanLast) fault("house %d lists corps %d outside 64-319", h, g);
            else if (listedBy[g] != -1) fault("corps %d listed by two houses", g);
            else listedBy[g] = h;
        }
    for (int g = 0; g < kGundanCount; ++g) {
        const GundanRecord& r = t.gundan[g];
        // The first member slot tells whether a corps is in use. A free corps must have its other
        // members, castle, target, lender and flags at their empty values too, and nothing further
        // is tested for it.
        if (r.busyo[0] == -1) {
            if (r.busyo[1] != -1 || r.busyo[2] != -1 || r.busyo[3] != -1 || r.siro != -1 || r.target != -1 ||
                r.lender != 255 || r.flags != 0)
                fault("corps %d is free but not clean", g);
            continue;
        }
        if (g <= kPlayerGundanLast) fault("corps %d in the player's range is used", g);
        bool gap = false;
        std::set<int> members;
        for (int i = 0; i < 4; ++i) {
            const int b = r.busyo[i];
            if (b == -1) {
                gap = true;
                continue;
            }
            // Members fill the slots from the front without repeats. The insert comes last in the
            // condition, so only a valid number enters the set, and the bad slot is skipped before
            // it could index the generals.
            if (gap || b < 0 || b >= kBusyoCount || !members.insert(b).second) {
                fault("corps %d: bad member slot %d", g, i);
                continue;
            }
            // One half of a two-way reference: the corps names the general and his record must
            // name the corps. The general section tests the other half.
            if (t.busyo[b].gundan != g) fault("general %X serves in corps %X by its record", b, t.busyo[b].gundan);
        }
        if (r.siro == -1) {
            fault("corps %x stands nowhere [%x]", g, r.siro);
            continue;
        }
        if (r.siro < 0 || r.siro >= kSiroCount) {
            fault("corps %d: castle %d out of range", g, r.siro);
            continue;
        }
        const SiroRecord& s = t.siro[r.siro];
        if (std::find(std::begin(s.gundan), std::end(s.gundan), g) == std::end(s.gundan))
            fault("corps %x is not in the garrison of its castle", g);
        // Members in the order the game keeps them: the owner's head, the family, the rest.
        {
            const int owner = s.owner;
            int last = 0;
            for (int i = 0; i < 4; ++i) {
                const int b = r.busyo[i];
                if (b < 0 || b >= kBusyoCount) continue;
                // Ranks a member 0 for the head of the house that owns the castle, 1 for family
                // and 2 for the rest; the ranks may not fall along the slots. Ranks 0, 1, 2, 2
                // pass, while 0, 2, 1 fails at the third member. In an independent castle nobody
                // gets 0.
                const int key = owner != 255 && t.daimyo[owner].head == b ? 0 : t.busyo[b].status == 1 ? 1 : 2;
                if (key < last) fault("corps %d: members out of order", g);
                last = std::max(last, key);
            }
        }
        if (r.target != -1 || r.lender != 255 || r.fatigue > 100 || r.morale > 150 || r.flags != 0)
            fault("corps %d: orders, lender, fatigue or morale out of place", g);
        // Corps numbers from kIndepGundanFirst upward belong to independents and must stand in a
        // castle without an owner. Those below need a house that lists them, and that same house
        // must own the castle.
        if (g >= kIndepGundanFirst) {
            if (s.owner != 255) fault("independent corps %d in castle %d of house %d", g, r.siro, s.owner);
        } else if (listedBy[g] == -1) {
            fault("corps %d belongs to no house", g);
        } else if (s.owner != listedBy[g]) {
            fault("house %d has corps %x in castle %d it does not own", listedBy[g], g, r.siro);
        }
    }
    // The reverse of the garrison test above: it catches a corps that a second castle also claims,
    // which the corps' own record cannot show.
    for (int c = 0; c < kSiroCount; ++c)
        for (int16_t g : t.siro[c].gundan)
            if (g != -1 && g < kGundanCount && t.gundan[g].siro != c) fault("castle %d holds corps %d standing elsewhere", c, g);

    // --- generals ---
    const int cap = sys.soldierCap;
    const int year = sys.year;
    const std::string sect = Sjis(" 一向一揆   ");
    for (int b = 0; b < kBusyoCount; ++b) {
        const BusyoRecord& r = t.busyo[b];
        // The name bytes may hold no NUL at all, so a short name is padded with spaces, and the
        // terminator must be zero.
        if (r.terminator != 0 || std::memchr(r.family, 0, 12) != nullptr) fault("general %d: name not 12 bytes", b);
        // The tests below show what the values stand for: 1 is a house's family, 2 a follower of
        // the sect, 9 a dormant follower, and 0 the ordinary general.
        if (r.status != 0 && r.status != 1 && r.status != 2 && r.status != 9) fault("general %d: status %d", b, r.status);
        if (r.military > 200 || r.intellect > 200 || r.politics > 200 || r.loyalty > 200 || r.stipend > 250)
            fault("general %d: abilities out of range", b);
        if (r.soldiers > cap || r.guns > 250 || r.guns > r.soldiers) fault("general %d: %d soldiers, %d guns", b, r.soldiers, r.guns);
        if (r.homeKuni != 255 && r.homeKuni >= kKuniCount) fault("general %d: home province %d", b, r.homeKuni);
        if (r.joinDaimyo != 255 && r.joinDaimyo >= kDaimyoCount) fault("general %d: house %d", b, r.joinDaimyo);
        if (r.age >= 100) fault("general %d: age %d", b, r.age);
        // A debut counts years from 1500, so in a scenario of 1560 a serving general needs one of
        // 60 or less, and 255 never passes. One who is not serving but has a debut needs a home
        // province or a house to appear in, unless he is an event figure.
        if (r.gundan != -1) {
            if (r.gundan < 0 || r.gundan >= kGundanCount) {
                fault("general %d: corps %d out of range", b, r.gundan);
                continue;
            }
            const GundanRecord& g = t.gundan[r.gundan];
            if (std::find(std::begin(g.busyo), std::end(g.busyo), b) == std::end(g.busyo))
                fault("general [%3d] is missing from his corps", b);
            // Serving generals have appeared, so that they age.
            if (r.debut == 255 || r.debut > year - 1500) fault("general %d serves before his debut", b);
            // Family members serve their own house.
            const int owner = g.siro >= 0 && g.siro < kSiroCount ? t.siro[g.siro].owner : 255;
            if (r.status == 1 && (owner == 255 || std::find(std::begin(t.daimyo[owner].heir), std::end(t.daimyo[owner].heir), b) ==
                                                     std::end(t.daimyo[owner].heir)))
                fault("general %d of a house's family serves outside its line", b);
        } else if (r.debut != 255 && r.status == 0 && r.homeKuni == 255 && r.joinDaimyo == 255 &&
                   std::find(std::begin(sys.eventBusyo), std::end(sys.eventBusyo), b) == std::end(sys.eventBusyo)) {
            fault("general %d waits to appear with nowhere to appear", b);
        }
    }

    // --- the people of the age: grown men in service, lifespans of the age, grown-up names ---
    {
        const std::string boy = Sjis("丸");
        int old = 0, longLived = 0;
        for (int b = 0; b < kBusyoCount; ++b) {
            const BusyoRecord& r = t.busyo[b];
            if (r.lifespan < 30 || r.lifespan > 99) fault("general %d: lifespan %d", b, r.lifespan);
            longLived += r.lifespan >= 80;
            const std::string given(r.given, strnlen(r.given, 6));
            // Skips the padding to find the last real byte. A name of four bytes and two spaces
            // gives end = 3, and bytes 2 and 3, its last CP932 character, are compared.
            const size_t end = given.find_last_not_of(' ');
            if (end != std::string::npos && end >= 1 && given.compare(end - 1, 2, boy) == 0)
                fault("general %d bears a childhood name", b);
            // Lifespan and name are tested for every general, but age only for those in service.
            if (r.gundan == -1) continue;
            old += r.age > 60;
            // Ordinary generals serve from 16; family and sect followers may serve from 10, so a
            // young head can lead his house.
            if ((r.status == 0 && r.age < 16) || r.age < 10) fault("general %d serves at the age of %d", b, r.age);
        }
        if (old < 5) fault("only %d generals in service are past 60", old);
        if (longLived < 10) fault("only %d generals may live past 80", longLived);
    }

    // --- houses ---
    int living = 0;
    for (int h = 0; h < kDaimyoCount; ++h) {
        const DaimyoRecord& d = t.daimyo[h];
        bool gap = false;
        for (int16_t e : d.heir) {
            if (e == -1) {
                gap = true;
                continue;
            }
            if (gap || e < 0 || e >= kBusyoCount) fault("house %d: bad heir entry", h);
        }
        // The first aim must be a real province, while the other three may be 255 for none.
        if (d.aiKuni[0] >= kKuniCount) fault("house %d: first aim %d is no province", h, d.aiKuni[0]);
        for (int i = 1; i < 4; ++i)
            if (d.aiKuni[i] != 255 && d.aiKuni[i] >= kKuniCount) fault("house %d: aim %d", h, d.aiKuni[i]);
        // Relations are held twice, once in each house's row, and both copies must agree. Extinct
        // houses are included, since this runs before they are skipped.
        for (int o = 0; o < kDaimyoCount; ++o)
            if (d.relation[o] > 100 || d.relation[o] != t.daimyo[o].relation[h]) fault("houses %d and %d: relations differ", h, o);
        if (!alive(h)) {
            if (d.head != -1) fault("house %d: head out of range", h);
            for (int c = 0; c < kSiroCount; ++c)
                if (t.siro[c].owner == h) fault("extinct house %d owns castle %d", h, c);
            // The rest reads the head's record, which an extinct house does not have.
            continue;
        }
        ++living;
        if (d.head < 0 || d.head >= kBusyoCount) {
            fault("house %d: head %d out of range", h, d.head);
            continue;
        }
        const BusyoRecord& head = t.busyo[d.head];
        if (head.status != 1) fault("house %d: head of status %d", h, head.status);
        if (head.gundan == -1 || listedBy[head.gundan] != h) fault("house %d: head serves in none of its corps", h);
        // A child at the head of a house is not its best soldier.
        if (head.age < 16) {
            // Looks for the best military among the other members of the house's corps. A tie is a
            // fault too, and a child with no fellow generals fails at once, because best stays 0.
            int best = 0;
            for (int16_t g : d.gundan)
                if (g >= 0 && g < kGundanCount)
                    for (int16_t m : t.gundan[g].busyo)
                        if (m >= 0 && m < kBusyoCount && m != d.head) best = std::max<int>(best, t.busyo[m].military);
            if (head.military >= best) fault("house %d: its head, a child of %d, has the highest military", h, head.age);
        }
        // The head stands first in his own line, so that no heir succeeds him at once.
        if (d.heir[0] != d.head) fault("house %d: the head does not stand first in the line of heirs", h);
        for (int16_t e : d.heir)
            if (e >= 0 && e < kBusyoCount && t.busyo[e].status != 1) fault("house %d: heir %d of status %d", h, e, t.busyo[e].status);
        // Rank and rice yield are stored copies of what the house's holdings give, so a change of
        // castle owners or province yields must be followed by recomputing them.
        if (d.rank > 5 || d.rank != RankFromHoldings(t, h)) fault("house %d: rank %d, its land gives %d", h, d.rank, RankFromHoldings(t, h));
        if (d.koku != HouseKokuOf(t, h)) fault("house %d: rice yield %d, its land gives %d", h, d.koku, HouseKokuOf(t, h));
        if (d.title != 255 && d.title > 40) fault("house %d: title %d", h, d.title);
        if (d.prestige > 25 || d.mobilize > 100 || d.money < 0 || d.money > 999999 || d.aiLevel > 2)
            fault("house %d: prestige, mobilisation, money or caution out of range", h);
        int corps = 0;
        for (int16_t g : d.gundan) corps += g != -1;
        if (corps == 0) fault("house %d has no corps", h);
        // Partner slots may be empty anywhere; unlike heirs and garrisons they need not be packed.
        for (int i = 0; i < 8; ++i) {
            const int p = d.partner[i];
            if (p == 255) continue;
            if (!alive(p) || p == h || d.partnerKind[i] > 1) {
                fault("house %d: bad partner %d", h, p);
                continue;
            }
            const DaimyoRecord& q = t.daimyo[p];
            // Kind 0 is an alliance and must stand in both houses' lists. Kind 1 is a subordinate:
            // if house 3 lists house 8 that way, house 8 must have 3 as its master and does not
            // list the bond in return.
            if (d.partnerKind[i] == 0) {
                bool back = false;
                for (int j = 0; j < 8; ++j) back = back || (q.partner[j] == h && q.partnerKind[j] == 0);
                if (!back) fault("houses %d and %d: alliance one way only", h, p);
            } else if (q.master != h) {
                fault("house %d lists %d as subordinate, which serves %d", h, p, q.master);
            }
        }
        // A house that serves nobody is its own master. For the others this is the way back of the
        // test above: the master must list them with kind 1.
        if (d.master != h) {
            if (!alive(d.master)) {
                fault("house %d serves a dead house", h);
            } else {
                const DaimyoRecord& m = t.daimyo[d.master];
                bool listed = false;
                for (int j = 0; j < 8; ++j) listed = listed || (m.partner[j] == h && m.partnerKind[j] == 1);
                if (!listed) fault("house %d serves %d, which does not list it", h, d.master);
            }
        }
        // The player picks a house through a province where it is among the first three owners.
        bool pickable = false;
        for (int k = 0; k < kKuniCount && !pickable; ++k) {
            // Owners are gathered in the order of their first castle, leaving out independents and
            // repeats. Castles owned by 4, 4, 255, 7, 2 and 9 give 4, 7, 2, 9; the first three can
            // be picked here, and house 9 needs another province.
            std::vector<int> owners;
            for (int c = t.kuni[k].firstSiro; c <= t.kuni[k].lastSiro; ++c) {
                const int o = t.siro[c].owner;
                if (o != 255 && std::find(owners.begin(), owners.end(), o) == owners.end()) owners.push_back(o);
            }
            for (size_t i = 0; i < owners.size() && i < 3; ++i) pickable = pickable || owners[i] == h;
        }
        if (!pickable) fault("house %d cannot be chosen on the map", h);
    }
    for (int k = 0; k < kKuniCount; ++k)
        if (t.kuni[k].ruler != RulerOf(t, k)) fault("province %d: ruler %d, its castles give %d", k, t.kuni[k].ruler, RulerOf(t, k));

    // --- the scalars ---
    int era = 0, eraYear = 0;
    EraOf(sys.year, sys.season, &era, &eraYear);
    if (sys.season > 3 || sys.era != era || sys.eraYear != eraYear) fault("date %d/%d: era %d year %d, expected %d year %d", sys.year, sys.season, sys.era, sys.eraYear, era, eraYear);
    if (sys.phase != 6 || sys.playerDaimyo != 255) fault("phase %d, player %d", sys.phase, sys.playerDaimyo);
    // The game must run at least two years: a start in 1560 needs an end in 1562 or later.
    if (sys.endYear <= sys.year + 1) fault("end year %d", sys.endYear);
    if (sys.soldierCap != SoldierCapOf(sys.year)) fault("soldier cap %d", sys.soldierCap);
    {
        // A duplicate makes the set smaller and a foreign number raises its largest member, so
        // size and limit together prove a permutation. The independents' order is tested the same
        // way at both ends of its range.
        std::set<int> order(std::begin(sys.turnOrder), std::end(sys.turnOrder));
        if (order.size() != kDaimyoCount || *order.rbegin() >= kDaimyoCount) fault("turn order is no permutation");
        std::set<int> indep(std::begin(sys.indepOrder), std::end(sys.indepOrder));
        if (indep.size() != 256 || *indep.begin() != kIndepGundanFirst || *indep.rbegin() != kIndepGundanLast)
            fault("independent order is no permutation");
    }
    if (t.header.year != sys.year || t.header.season != sys.season) fault("SYSTEM.BIN shows another date");
    // The order of the tests matters. The size comes first, so that byte 18 exists, and the last
    // byte must be zero before strlen runs, which keeps it within the buffer. The shortest title
    // passing has 20 bytes: 18 blanks, one character and the final zero.
    if (t.title.size() > 60 || t.title.size() < 20 || std::any_of(t.title.begin(), t.title.begin() + std::min<size_t>(18, t.title.size()), [](uint8_t b) { return b != 0; }) ||
        t.title.back() != 0 || std::strlen(reinterpret_cast<const char*>(t.title.data()) + 18) > 12)
        fault("TITLE.BIN is not 18 blank bytes and a title of at most 12");

    // --- rename schedules ---
    for (int i = 0; i < kRenameCount; ++i) {
        const BusyoRenameRecord& r = t.busyoRename[i];
        if (r.busyo == kNone16) continue;
        // A change must lie after the start year; one dated in the start year itself is refused.
        if (r.busyo >= kBusyoCount || r.fromYear <= sys.year) {
            fault("rename %d: general %d from %d", i, r.busyo, r.fromYear);
            continue;
        }
        // The old name is the general's, or the new name of an earlier entry for him.
        bool matches = std::memcmp(r.oldName, t.busyo[r.busyo].family, 12) == 0;
        // Renames can form a chain: if entry 2 turns A into B, entry 5 may turn B into C. Only
        // earlier entries count, so a chain must stand in the table in order of time.
        for (int j = 0; j < i; ++j)
            matches = matches || (t.busyoRename[j].busyo == r.busyo && std::memcmp(t.busyoRename[j].newName, r.oldName, 12) == 0);
        if (!matches) fault("rename %d: the old name is not the general's", i);
    }
    for (int i = 0; i < kRenameCount; ++i) {
        const SiroRenameRecord& r = t.siroRename[i];
        if (r.siro == kNone16) continue;
        if (r.siro >= kSiroCount || r.fromYear <= sys.year || r.newName[0] == 0 || r.terminator != 0 ||
            std::memcmp(r.newName, t.siro[r.siro].name, 6) == 0 || castleNames.count(std::string(r.newName, strnlen(r.newName, 6))))
            fault("castle rebuild %d is not a new name for an existing castle", i);
    }

    // --- the figures and indices the rules name ---
    if (Sjis("山城") != std::string(t.kuni[33].name)) fault("province 33 is not the capital's province");
    // The places in this list have fixed roles: 0 is the sect's leader and 1 the exiled shogun. An
    // index out of range is reported once, and the tests after it repeat the range check before
    // using it.
    const uint16_t* ev = sys.eventBusyo;
    for (int i = 0; i < 5; ++i)
        if (ev[i] >= kBusyoCount) fault("event general %d out of range", i);
    if (ev[0] < kBusyoCount && (t.busyo[ev[0]].gundan != -1 || t.busyo[ev[0]].status != 2)) fault("the sect's leader serves or is no follower");
    // Debut 60 is the year 1560. Without a home province and a corps he stays out of play until
    // then.
    if (ev[1] < kBusyoCount && (t.busyo[ev[1]].debut != 60 || t.busyo[ev[1]].gundan != -1 || t.busyo[ev[1]].homeKuni != 255))
        fault("the exiled shogun is not waiting for 1560");
    for (int i = 1; i < 5; ++i)
        if (ev[i] < kBusyoCount && (t.busyo[ev[i]].debut == 50 || t.busyo[ev[i]].gundan != -1)) fault("event figure %d would appear on his own", i);
    if (!alive(sys.eventDaimyo)) fault("the shogun's house is not alive");
    if (t.busyo[470].status != 2 || t.busyo[470].gundan != -1) fault("general 470 is no follower of the sect");
    int pool = 0;
    // Only followers outside any corps count as waiting, and the name must match in all twelve
    // bytes, padding included.
    for (const BusyoRecord& b : t.busyo)
        pool += b.status == 2 && b.gundan == -1 && std::memcmp(b.family, sect.data(), 12) == 0;
    if (pool < 8) fault("only %d sect followers wait to rise", pool);
    // Each of these provinces needs at least one general of status 9 in a garrison, so moving
    // corps between castles can break this rule.
    for (int k : {18, 33, 35, 39}) {
        int dormant = 0;
        for (int c = t.kuni[k].firstSiro; c <= t.kuni[k].lastSiro; ++c)
            for (int16_t g : t.siro[c].gundan)
                if (g >= 0 && g < kGundanCount)
                    for (int16_t b : t.gundan[g].busyo) dormant += b >= 0 && b < kBusyoCount && t.busyo[b].status == 9;
        if (dormant == 0) fault("no dormant sect followers in province %d", k);
    }
    for (const char* code : {"\xEB\x9F\xEB\xA0\xEB\xA1", "\xEB\xA2\xEB\xA0\xEB\xA1"}) {
        bool found = false;
        // The house must be alive before its head is used, because an extinct house has -1 there.
        for (int h = 0; h < kDaimyoCount; ++h)
            found = found || (alive(h) && std::memcmp(t.busyo[t.daimyo[h].head].family, code, 6) == 0);
        if (!found) fault("no living house of a four-kanji family");
    }
    int kokuMax = 0, bigCastles = 0;
    for (const KuniRecord& r : t.kuni) kokuMax += r.kokuMax;
    for (const SiroRecord& s : t.siro) bigCastles += s.levelMax >= 30;
    // The regent needs far more than a third of the realm; the yields are 16-bit sums.
    if (kokuMax < 15000 || kokuMax > 40000) fault("the realm's rice yield %d leaves the thresholds unreachable or overflowing", kokuMax);
    if (bigCastles == 0) fault("no castle can be built to level 30");
    if (living < 40) fault("only %d houses alive", living);
}
