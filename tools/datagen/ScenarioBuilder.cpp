/*
 * Turns a scenario plan and the shared geography into one complete set of game tables: provinces,
 * castles, houses, corps, generals, pending renames and the saved-game scalars. The plan's text is
 * parsed first, then the records are filled in dependency order: land, castle owners, houses with
 * their people and armies, then independents, the sect, event figures and spare generals, and last
 * the values computed from all of these. The steps share one table set, one random stream, running
 * record counters and a set of names in use, so their order decides both validity and the exact
 * output. A plan that contradicts itself or overfills a table ends in an exception that names the
 * trouble.
 */
#include "tools/datagen/ScenarioBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

#include "tools/datagen/Cp932Text.h"
#include "tools/datagen/DataRng.h"
#include "tools/datagen/HouseCast.h"
#include "tools/datagen/NameCatalog.h"
#include "tools/datagen/ProvinceCatalog.h"

namespace {

// A general serving in no corps, without a home province or a house to join; `debut` is
// the year of his appearance minus 1500, 255 for none.
void OutOfService(BusyoRecord& b, uint8_t debut = 255) {
    // These are defaults that callers overwrite, so this has to run before NewCorps sets gundan or
    // a caller sets debut, homeKuni or joinDaimyo. NewBusyo calls it for the records it makes; the
    // reserved records filled in place call it themselves.
    b.gundan = -1;
    b.debut = debut;
    b.homeKuni = 255;
    b.joinDaimyo = 255;
}


// AssignCastles counts one castle less for the houses in these provinces, and FillSect then needs
// an unowned castle with garrison room in each of them.
constexpr int kSectKuni[] = {18, 33, 35, 39};
// The sect's own castles in those provinces, which no house holds (UTF-8; Yamashiro has none).
const char* SectCastleOf(int kuni) { return kuni == 18 ? "長島" : kuni == 35 ? "石山" : kuni == 39 ? "鷺森" : nullptr; }
// FillDaimyoRecords copies a house's whole corps list into its record, so this bound has to fit
// the record's gundan array.
constexpr int kMaxCorpsPerHouse = 64;

// Splits at any run of white space, so line breaks and double blanks in the plan do no harm. An
// empty text gives an empty list; a null pointer is not allowed.
std::vector<std::string> Words(const char* text) {
    std::istringstream in(text);
    std::vector<std::string> w;
    for (std::string s; in >> s;) w.push_back(s);
    return w;
}

// Cuts at the first separator and leaves later ones in the second half: "a=b=c" gives "a" and
// "b=c". Empty halves pass here and are left to the lookups of the callers.
std::pair<std::string, std::string> SplitAt(const std::string& s, char sep) {
    const size_t p = s.find(sep);
    if (p == std::string::npos) throw std::runtime_error("bad entry: " + s);
    return {s.substr(0, p), s.substr(p + 1)};
}

// The position in Provinces() is the province number used throughout the tables and the geography,
// so both must keep the same order.
int KuniIndex(const std::string& name) {
    const auto& p = Provinces();
    for (size_t i = 0; i < p.size(); ++i)
        if (name == p[i].name) return static_cast<int>(i);
    throw std::runtime_error("unknown province: " + name);
}

// Good for a single Build: the counters, claims and used names pile up and are not reset. It keeps
// references to the geography and the plan, which must outlive it.
class Builder {
public:
    // The random seed depends only on the scenario index, so the same inputs replay the same
    // draws, while index 2, for instance, shifts the seed by 15838. The stored year is the one
    // before the start: a plan for 1560 is built as the world stands in 1559.
    Builder(const Geography& geo, const ScenarioPlan& plan, int index)
        : geo_(geo), plan_(plan), rng_(0xDA7A0000ull + static_cast<uint64_t>(index) * 7919),
          storedYear_(plan.startYear - 1) {}

    ScenarioTables Build();

private:
    // One house's part of a province; share is a percentage of the province's castles, not of its
    // koku.
    struct Claim {
        int house;
        int share;
    };

    // Steps.
    void ParsePlan();
    void FillProvinces();
    void FillCastles();
    void AssignCastles();
    void FillHouses();
    void FillIndependents();
    void FillSect();
    void FillEventFigures();
    void FillRoninAndFuture();
    void FillTemplates();
    void FillDaimyoRecords();
    void FillRenames();
    void FillScalars();

    // Generals.
    int NextBusyo();
    int NewBusyo(const std::string& familyBytes, const std::string& givenUtf8, int status);
    std::string FamilyBytesOf(int house) const;
    std::string ComposeGiven(const char* firstChars);
    std::string UniqueGiven(const std::string& familyBytes, const std::string& familyUtf8, const char* firstChars);
    void SetAbilities(BusyoRecord& b, int base, int spread);
    void SetLife(BusyoRecord& b, int age);
    // A new corps of a house (records 64-319) or of the independents (320-575) in a castle.
    int NewCorps(bool independent, int castle, const std::vector<int>& members);
    // A family of the region that no house bears.
    std::string RegionFamily(int region);
    // The castle of the geography that bears this name (UTF-8), or -1.
    int SiteNamed(const char* utf8) const;
    // The house's line alive in the stored year, in the order of succession (places in its cast).
    std::vector<int> LineOf(int house) const;
    // A general of a house's cast as he is in the stored year, serving or, not yet of age,
    // waiting for the year he comes of age, as he will be then.
    int CastBusyo(int house, const CastMember& m, int status, bool serving);
    void ReserveCastNames();

    const Geography& geo_;
    const ScenarioPlan& plan_;
    // The steps draw from this one stream in turn, so adding, removing or moving a draw changes
    // every random value that comes after it.
    DataRng rng_;
    int storedYear_;
    ScenarioTables t_;

    // Indexed by province, in the order the plan lists the houses. The order counts: the first
    // claim has a right to the chief castle, and the last is the first to be cut when land is
    // short.
    std::vector<std::vector<Claim>> claims_ = std::vector<std::vector<Claim>>(kKuniCount);
    // Disjoint, and together they cover every house once ParsePlan has returned. Being ordered
    // sets, they are walked by ascending house number, which keeps the random draws repeatable.
    std::set<int> alive_, extinct_;
    // Seats and titles are optional and have fallbacks; an aim is required for every house,
    // extinct ones too.
    std::map<int, int> seatKuni_, seatSite_, aim_, title_;  // seatSite_: the head's castle when the plan names one
    std::map<int, std::string> renamed_;  // house -> family its heads bear
    // In vassals_ the first of a pair is the vassal and the second its master; the order within
    // the other two lists has no meaning.
    std::vector<std::pair<int, int>> alliances_, vassals_, enemies_;

    // The next record to hand out. It only rises, and it jumps over the reserved block.
    int nextBusyo_ = 0;
    int nextHouseCorps_ = kHouseGundanFirst;
    int nextIndepCorps_ = kIndepGundanFirst;
    // Keys are the family and given name as padded Shift-JIS bytes, six each, just as they stand
    // in a general's record.
    std::set<std::string> usedNames_;
    // Corps numbers per house, the head's own corps first.
    std::vector<std::vector<int>> houseCorps_ = std::vector<std::vector<int>>(kDaimyoCount);
    // General numbers per house in order of succession. It includes those not yet of age, who have
    // a record but serve in no corps.
    std::vector<std::vector<int>> heirs_ = std::vector<std::vector<int>>(kDaimyoCount);
    // Stays -1 for an extinct house, so it may be used as an index only for houses in alive_.
    std::vector<int> head_ = std::vector<int>(kDaimyoCount, -1);
    std::vector<int> seatCastle_ = std::vector<int>(kDaimyoCount, -1);

    // Generals of the casts whose names change later.
    std::vector<std::pair<int, const CastMember*>> castRenames_;
};

// The order is fixed by what each step reads. Castles need owners before houses can be sized,
// houses need their corps before their soldiers can be summed, and rulers can be found only once
// ownership is settled.
ScenarioTables Builder::Build() {
    // Every corps record starts free.
    for (GundanRecord& g : t_.gundan) {
        // Zero is a valid general and castle number, so cleared records would seem to be in use
        // unless the empty marks are written.
        for (int16_t& b : g.busyo) b = -1;
        g.siro = g.target = -1;
        g.lender = 255;
    }
    ParsePlan();
    // Has to follow ParsePlan, because the family a house bears may come from the plan's renamed
    // list, and has to precede every step that invents a name.
    ReserveCastNames();
    FillProvinces();
    FillCastles();
    AssignCastles();
    FillHouses();
    FillIndependents();
    FillSect();
    FillEventFigures();
    FillRoninAndFuture();
    // Uses up all general records still free, so any step that creates a general must come before
    // it.
    FillTemplates();
    FillDaimyoRecords();
    FillRenames();
    FillScalars();
    return t_;
}

// A holdings entry is a province followed by house and share pairs, such as "P A 60 B 40", with
// entries parted by semicolons. The shares are not required to add up to 100; what is left stays
// free. Numbers that cannot be read make std::stoi throw.
void Builder::ParsePlan() {
    std::istringstream in(plan_.holdings);
    for (std::string entry; std::getline(in, entry, ';');) {
        const std::vector<std::string> w = Words(entry.c_str());
        // The text after a last semicolon, or between two in a row, is blank and not an error.
        if (w.empty()) continue;
        const int k = KuniIndex(w[0]);
        // One province and up to three pairs make 1, 3, 5 or 7 words; an even count means a house
        // without its share. A province named alone is accepted and leaves its castles unheld.
        if (w.size() % 2 != 1 || w.size() > 7) throw std::runtime_error("bad holding: " + entry);
        for (size_t i = 1; i + 1 < w.size(); i += 2) {
            const int h = HouseIndex(w[i]);
            claims_[k].push_back({h, std::stoi(w[i + 1])});
            alive_.insert(h);
        }
    }
    for (const std::string& h : Words(plan_.extinct)) extinct_.insert(HouseIndex(h));
    // With no house in both sets, the sum checked next can equal the house count only if each
    // house is named on exactly one side. A house forgotten by the plan is caught there.
    for (int h : extinct_)
        if (alive_.count(h)) throw std::runtime_error("an extinct house holds land");
    if (static_cast<int>(alive_.size() + extinct_.size()) != kDaimyoCount)
        throw std::runtime_error("every house must be alive or extinct");
    // Reads blank-separated pairs such as "A=B" or "A>B". HouseIndex resolves both sides, in the
    // order written.
    auto pairs = [](const char* text, char sep) {
        std::vector<std::pair<int, int>> v;
        for (const std::string& w : Words(text)) {
            const auto [a, b] = SplitAt(w, sep);
            v.push_back({HouseIndex(a), HouseIndex(b)});
        }
        return v;
    };
    alliances_ = pairs(plan_.alliances, '=');
    vassals_ = pairs(plan_.vassals, '>');
    enemies_ = pairs(plan_.enemies, '=');
    for (const std::string& w : Words(plan_.seats)) {
        const auto [h, place] = SplitAt(w, '=');
        const int site = SiteNamed(place.c_str());
        // A place name that is both a province and a castle is taken as the province, so seatSite_
        // stays unset and FillHouses chooses the castle. A name that is neither ends in
        // KuniIndex's exception.
        bool province = false;
        for (const ProvinceInfo& p : Provinces()) province = province || place == p.name;
        if (!province && site >= 0) {
            seatSite_[HouseIndex(h)] = site;
            seatKuni_[HouseIndex(h)] = geo_.castles[site].kuni;
        } else {
            seatKuni_[HouseIndex(h)] = KuniIndex(place);
        }
    }
    for (const std::string& w : Words(plan_.aims)) {
        const auto [h, k] = SplitAt(w, '=');
        aim_[HouseIndex(h)] = KuniIndex(k);
    }
    for (const std::string& w : Words(plan_.titles)) {
        const auto [h, n] = SplitAt(w, '=');
        title_[HouseIndex(h)] = std::stoi(n);
    }
    // The family is kept in UTF-8, since RegionFamily compares it with UTF-8 names; FamilyBytesOf
    // converts it when a record needs it.
    for (const std::string& w : Words(plan_.renamed)) {
        const auto [h, f] = SplitAt(w, '=');
        renamed_[HouseIndex(h)] = f;
    }
}

void Builder::FillProvinces() {
    const auto& info = Provinces();
    const int y = plan_.startYear;
    // The mean share of a province's greatest koku already developed by the start year. The draw
    // below moves it by up to five points either way: with kokuMax 200 and a 1560 start, koku
    // lands between 150 and 170.
    const double grown = y <= 1555 ? 0.76 : y <= 1560 ? 0.80 : 0.86;
    for (int k = 0; k < kKuniCount; ++k) {
        KuniRecord& r = t_.kuni[k];
        CopyField(r.name, sizeof r.name, geo_.kuni[k].name);
        // A placeholder: FillScalars works out the ruler after the castles have owners.
        r.ruler = 255;
        r.harvest = 100;
        r.kokuMax = static_cast<uint16_t>(info[k].kokuMax);
        r.koku = static_cast<uint16_t>(std::max(1.0, std::round(info[k].kokuMax * (grown + (rng_.Unit() - 0.5) * 0.1))));
        r.mineMax = static_cast<uint8_t>(info[k].mineMax);
        // Whole-number division rounds down, so a small mine loses proportionally more: mineMax 10
        // with a draw of 75 gives 7.
        r.mine = static_cast<uint8_t>(info[k].mineMax * rng_.Range(60, 90) / 100);
        r.people = static_cast<uint8_t>(std::clamp(info[k].people + rng_.Range(-8, 8), 20, 90));
        r.troopQuality = static_cast<uint8_t>(info[k].troopQuality);
        r.region = static_cast<uint8_t>(info[k].region);
        // 255 marks an unused place and later ends up skipped when a house looks for neighbouring
        // targets. Without it the unused places would read as province 0. Neighbours beyond the
        // eighth are dropped.
        std::memset(r.neighbour, 255, sizeof r.neighbour);
        for (size_t i = 0; i < geo_.kuni[k].neighbours.size() && i < 8; ++i) r.neighbour[i] = geo_.kuni[k].neighbours[i];
        r.firstSiro = static_cast<uint16_t>(geo_.kuni[k].firstSiro);
        r.lastSiro = static_cast<uint16_t>(geo_.kuni[k].lastSiro);
        r.mapState = 4;
        // Guns: the spring rules of the season update up to the stored year, then the
        // provinces where guns were made early.
        const int region = info[k].region;
        // The rules go by the stored year, so a 1560 start, stored as 1559, has not yet had the
        // 1560 step.
        int level = 0;
        if (storedYear_ >= 1550 && region == 5) level = 1;
        if (storedYear_ >= 1555 && (region == 6 || region == 7 || region == 8 || region == 2)) level = 1;
        if (storedYear_ >= 1560 && (region == 3 || region == 1 || region == 4)) level = 1;
        if (storedYear_ >= 1565 && region == 0) level = 1;
        // Keyed by province number, with one level each for starts up to 1555, up to 1560 and
        // later. The table can only raise a level: province 37 in a 1560 start gets at most 1 from
        // the rules and so takes the 4 given here. Level 2 and above is what later arms
        // independents and raises a house's share of guns.
        static const std::map<int, std::array<int, 3>> early = {
            {37, {3, 4, 9}}, {30, {2, 3, 4}}, {39, {2, 3, 5}}, {66, {2, 3, 4}}, {67, {1, 2, 4}}, {60, {1, 2, 4}},
            {63, {1, 2, 4}}, {35, {1, 2, 3}}, {33, {1, 2, 3}}, {16, {0, 1, 2}}, {31, {1, 1, 2}}, {61, {0, 1, 2}}};
        const auto it = early.find(k);
        if (it != early.end()) level = std::max(level, it->second[y <= 1555 ? 0 : y <= 1560 ? 1 : 2]);
        r.gunLevel = static_cast<uint8_t>(level);
    }
}

// Copies the fixed facts of each site and draws its present state. Owners and garrisons are left
// empty for the later steps.
void Builder::FillCastles() {
    // Castles rebuilt before the start already bear their new names.
    std::map<std::string, const CastleRebuild*> rebuilt;
    // The test is the exact opposite of the one in FillRenames, so a rebuilding is either already
    // done here or still pending there, never both. Names are keyed in Shift-JIS because the
    // geography stores them so. If two entries share an old name, the later one counts.
    for (const CastleRebuild& r : CastleRebuilds())
        if (r.year <= storedYear_) rebuilt[Sjis(r.oldName)] = &r;
    for (int c = 0; c < kSiroCount; ++c) {
        const CastleSite& site = geo_.castles[c];
        SiroRecord& s = t_.siro[c];
        std::string name = site.name;
        int levelMax = site.levelMax, townMax = site.townMax;
        if (const auto it = rebuilt.find(name); it != rebuilt.end()) {
            name = Sjis(it->second->newName);
            // A rebuilding can only raise the limits; a site that is already larger keeps its own.
            levelMax = std::max(levelMax, it->second->minLevelMax);
            townMax = std::max(townMax, it->second->minTownMax);
        }
        CopyField(s.name, sizeof s.name, name);
        s.terrain = static_cast<uint8_t>(site.terrain);
        s.levelMax = static_cast<uint8_t>(levelMax);
        const int pct = site.chief ? rng_.Range(55, 80) : rng_.Range(40, 75);
        // Rounds down but never below 1: levelMax 5 at 55 percent gives 2, and levelMax 1 would
        // give 0 without the lower bound.
        s.level = static_cast<uint8_t>(std::max(1, levelMax * pct / 100));
        s.picture = static_cast<uint8_t>(site.picture);
        s.owner = 255;
        s.indepTag = 255;
        s.townMax = static_cast<uint8_t>(townMax);
        s.town = static_cast<uint8_t>(townMax * rng_.Range(50, 85) / 100);
        s.food = static_cast<uint8_t>(rng_.Range(60, 100));
        for (int i = 0; i < 3; ++i) s.gundan[i] = s.attackers[i] = -1;
        for (int i = 0; i < 5; ++i) s.link[i] = kNone16;
        // The record has five places and the loop relies on the geography giving no castle more
        // than that; the rest keep kNone16.
        for (size_t i = 0; i < site.links.size(); ++i) {
            const CastleLink& l = site.links[i];
            // Packs a link into 16 bits: the castle in the low nine, the distance in the next six,
            // the sea flag on top. So castle numbers must stay below 512 and distances below 64. A
            // sea link to castle 10 at distance 3 becomes 10 + 1536 + 32768 = 34314.
            s.link[i] = static_cast<uint16_t>(l.to | (l.distance << 9) | (l.sea ? 0x8000 : 0));
        }
    }
}

// Compares with the geography's names, not the table's, so a castle that FillCastles has renamed
// is still found by its old name and not by its new one. A null name gives -1, which lets
// SectCastleOf's null pass straight through.
int Builder::SiteNamed(const char* utf8) const {
    if (!utf8) return -1;
    const std::string name = Sjis(utf8);
    for (int c = 0; c < kSiroCount; ++c)
        if (geo_.castles[c].name == name) return c;
    return -1;
}

// Works on one province at a time with castle places counted from 0. Room is set aside for the
// sect, each claim gets a castle count to aim for, each house gets a starting castle, and its land
// then grows outward from there. Castles nobody takes remain independent.
void Builder::AssignCastles() {
    for (int k = 0; k < kKuniCount; ++k) {
        const int first = geo_.kuni[k].firstSiro, n = geo_.kuni[k].lastSiro - first + 1;
        const std::vector<Claim>& claims = claims_[k];
        // Values from 0 up are positions in this province's claims, not house numbers; they are
        // translated when the owners are written.
        constexpr int kFree = -1, kSect = -2;
        std::vector<int> holder(n, kFree);  // claim index per castle
        // The sect keeps its castle, or a castle, in its provinces.
        const bool sect = std::count(std::begin(kSectKuni), std::end(kSectKuni), k) > 0;
        // A named sect castle must lie in this same province, since it is turned into a local
        // place without a further check.
        const int sectSite = SiteNamed(SectCastleOf(k));
        if (sectSite >= 0) holder[sectSite - first] = kSect;
        std::vector<int> want;
        int total = 0;
        for (const Claim& c : claims) {
            // Rounds to the nearest whole castle, with at least one for every claim: of 7 castles,
            // 60 percent gives 4, and 5 percent gives 0.35, raised to 1.
            want.push_back(std::max(1, static_cast<int>(std::lround(n * c.share / 100.0))));
            total += want.back();
        }
        // The sect's castle is taken off even in province 33, where none has a name of its own,
        // because FillSect fails if it finds no unowned castle there.
        const int room = n - (sect ? 1 : 0);
        while (total > room) {
            // Takes one castle at a time from the last claim that has more than one. Wants of 4, 3
            // and 1 with room for 6 become 4, 2, 1 and then 4, 1, 1. If every claim is down to one
            // and they still do not fit, the plan is refused.
            int pick = static_cast<int>(want.size()) - 1;
            while (pick > 0 && want[pick] <= 1) --pick;
            if (want[pick] <= 1) throw std::runtime_error("too many houses in a province");
            --want[pick];
            --total;
        }
        auto dist = [&](int a, int b) {
            return std::hypot(geo_.castles[first + a].pos.x - geo_.castles[first + b].pos.x,
                              geo_.castles[first + a].pos.y - geo_.castles[first + b].pos.y);
        };
        // Where each house's land starts: the castle the plan seats it in, else its own castle,
        // else (for the first house) the chief castle, else the free castle farthest from the others.
        std::vector<int> anchor(claims.size(), -1);
        // Settles the houses with a known castle before any others, so that a search or the
        // chief-castle rule cannot take a castle that belongs to a house later in the list.
        for (size_t i = 0; i < claims.size(); ++i) {
            const int h = claims[i].house;
            const auto seat = seatSite_.find(h);
            int site = seat != seatSite_.end() ? seat->second : -1;
            // A plan's seat in another province does not count here, and the house's own castle is
            // tried instead. The range tests come before the holder lookup and keep its index in
            // bounds. A castle already held leaves the house to the next loop.
            if (site < first || site >= first + n) site = SiteNamed(Houses()[h].home);
            if (site < first || site >= first + n || holder[site - first] != kFree) continue;
            anchor[i] = site - first;
            holder[anchor[i]] = static_cast<int>(i);
        }
        for (size_t i = 0; i < claims.size(); ++i) {
            if (anchor[i] >= 0) continue;
            int at = -1;
            if (i == 0 && holder[0] == kFree) {
                at = 0;
            } else {
                // Scores a free castle by its distance to the nearest starting castle and takes
                // the highest score. One at 3 and 10 from two anchors scores 3 and loses to one at
                // 5 and 6. With no anchors yet, all scores are equal and the first free castle
                // wins.
                double far = -1;
                for (int c = 0; c < n; ++c) {
                    if (holder[c] != kFree) continue;
                    double d = 1e9;
                    for (int a : anchor)
                        if (a >= 0) d = std::min(d, dist(a, c));
                    if (d > far) far = d, at = c;
                }
            }
            if (at < 0) throw std::runtime_error("no castle left for a house");
            anchor[i] = at;
            holder[at] = static_cast<int>(i);
        }
        // The houses take turns, each the free castle nearest to its land.
        std::vector<int> got(claims.size(), 1);
        for (bool more = true; more;) {
            more = false;
            for (size_t i = 0; i < claims.size(); ++i) {
                if (got[i] >= want[i]) continue;
                int pick = -1;
                double best = 1e9;
                // Distance is measured from any castle the house already holds, not just its
                // starting one. On a tie the lower castle number is kept.
                for (int c = 0; c < n; ++c) {
                    if (holder[c] != kFree) continue;
                    for (int o = 0; o < n; ++o)
                        if (holder[o] == static_cast<int>(i) && dist(o, c) < best) best = dist(o, c), pick = c;
                }
                if (pick < 0) continue;
                holder[pick] = static_cast<int>(i);
                more = more || ++got[i] < want[i];
            }
        }
        // Free and sect castles are both negative here and keep owner 255, so later steps see no
        // difference between them.
        for (int c = 0; c < n; ++c)
            if (holder[c] >= 0) t_.siro[first + c].owner = static_cast<uint8_t>(claims[holder[c]].house);
    }
    // A living house must own something, or FillHouses could find no seat for it.
    for (int h : alive_) {
        bool any = false;
        for (int c = 0; c < kSiroCount && !any; ++c) any = t_.siro[c].owner == h;
        if (!any) throw std::runtime_error("a house without a castle");
    }
    // Castles of one province share a tag. The remainder by 63 keeps the tags between 192 and 254,
    // clear of the 255 that means none: province 62 gets 254 and province 63 starts again at 192.
    for (int k = 0; k < kKuniCount; ++k)
        for (int c = t_.kuni[k].firstSiro; c <= t_.kuni[k].lastSiro; ++c)
            if (t_.siro[c].owner == 255) t_.siro[c].indepTag = static_cast<uint8_t>(0xC0 + k % 63);
}

// Hands out records in ascending order, so the order of the fill steps is the order of generals in
// the table.
int Builder::NextBusyo() {
    // Records 470 to 498 belong to the sect and the events' figures, filled in place.
    if (nextBusyo_ >= kSectLeader && nextBusyo_ <= kReservedLast) nextBusyo_ = kReservedLast + 1;
    if (nextBusyo_ >= kBusyoCount) throw std::runtime_error("more than 1024 generals");
    return nextBusyo_++;
}

// A special family wins over everything, the plan's renamed list included, and must point to at
// least six bytes, which are used as they are. Otherwise the plan's name comes before the clan's
// usual one.
std::string Builder::FamilyBytesOf(int house) const {
    const HouseInfo& h = Houses()[house];
    if (h.specialFamily) return std::string(h.specialFamily, 6);
    const auto it = renamed_.find(house);
    return SjisPadded(it != renamed_.end() ? it->second : h.clan, 6);
}

std::string Builder::ComposeGiven(const char* firstChars) {
    std::string first;
    if (firstChars) {
        // One of the house's characters (each a three-byte UTF-8 kanji).
        const std::string chars(firstChars);
        // Null means no preference, but an empty string is not allowed: it would give no
        // characters to draw from. A single character gives n = 1 and is always chosen.
        const int n = static_cast<int>(chars.size() / 3);
        first = chars.substr(3 * rng_.Range(0, n - 1), 3);
    } else {
        first = rng_.Pick(GivenFirst());
    }
    std::string second;
    // Draws again while both halves are the same, so the pool of second characters needs more than
    // one distinct entry.
    do second = rng_.Pick(GivenSecond());
    while (second == first);
    return first + second;
}

// Finds a given name that makes a new pair with the family, and claims it at once, so a caller
// that drops the result has still used it up. Names on the reserved list are passed over but count
// as tries.
std::string Builder::UniqueGiven(const std::string& familyBytes, const std::string& familyUtf8, const char* firstChars) {
    for (int tries = 0; tries < 500; ++tries) {
        const std::string given = ComposeGiven(firstChars);
        if (IsReservedName(familyUtf8, given)) continue;
        const std::string full = familyBytes + SjisPadded(given, 6);
        if (usedNames_.insert(full).second) return given;
        // A house with few characters can run out of combinations; after about a hundred failures
        // any first character will do.
        if (tries > 100) firstChars = nullptr;
    }
    throw std::runtime_error("no free name");
}

// Takes the next record and gives it name, status, loyalty and no service; abilities, age and the
// rest are the caller's task. The family must be six bytes long. Status is 1 for a house's line, 0
// for retainers and unattached generals and 9 for the sect's dormant followers.
int Builder::NewBusyo(const std::string& familyBytes, const std::string& givenUtf8, int status) {
    const int i = NextBusyo();
    BusyoRecord& b = t_.busyo[i];
    std::memcpy(b.family, familyBytes.data(), 6);
    const std::string given = SjisPadded(givenUtf8, 6);
    std::memcpy(b.given, given.data(), 6);
    usedNames_.insert(familyBytes + given);
    b.terminator = 0;
    b.status = static_cast<uint8_t>(status);
    OutOfService(b);
    // Status 1 takes no draw at all, so changing a general's status also shifts the random values
    // that follow.
    b.loyalty = status == 1 ? 100 : static_cast<uint8_t>(rng_.Range(70, 130));
    return i;
}

// The range leans upward, reaching a third of the spread below the base and all of it above: base
// 45 with spread 70 gives 22 to 115. One general in ten has a single ability raised by another 30
// to 60. Results stay within 10 and 195.
void Builder::SetAbilities(BusyoRecord& b, int base, int spread) {
    uint8_t* ab[3] = {&b.military, &b.intellect, &b.politics};
    for (uint8_t* a : ab) *a = static_cast<uint8_t>(std::clamp(base + rng_.Range(-spread / 3, spread), 10, 195));
    if (rng_.Chance(10)) {
        uint8_t* a = ab[rng_.Range(0, 2)];
        *a = static_cast<uint8_t>(std::min(195, *a + rng_.Range(30, 60)));
    }
}

// Two draws make middling lifespans likelier than extreme ones, from 38 to 88. Someone already
// near or past the result gets at least three more years: at 58, a draw of 45 becomes 61 to 69.
// The cap is 99.
void Builder::SetLife(BusyoRecord& b, int age) {
    b.age = static_cast<uint8_t>(age);
    int life = 38 + rng_.Range(0, 25) + rng_.Range(0, 25);
    if (life < age + 3) life = age + 3 + rng_.Range(0, 8);
    b.lifespan = static_cast<uint8_t>(std::min(99, life));
}

// Repeats until the draw is a family that is neither a clan's usual name nor one from the plan's
// renamed list. Each region's pool must therefore contain at least one such family, or the loop
// would not end.
std::string Builder::RegionFamily(int region) {
    const auto& pool = RegionFamilies(region);
    for (;;) {
        const std::string f = rng_.Pick(pool);
        bool house = false;
        for (const HouseInfo& h : Houses()) house = house || f == h.clan;
        for (const auto& [hh, fam] : renamed_) house = house || fam == f;
        if (!house) return f;
    }
}

// Links a corps both ways: the record names its generals and castle, and the generals and the
// castle's garrison name the corps. The members' order is kept, so the caller puts the leader
// first.
int Builder::NewCorps(bool independent, int castle, const std::vector<int>& members) {
    int id = -1;
    if (!independent) {
        if (nextHouseCorps_ > kHouseGundanLast) throw std::runtime_error("house corps records full");
        id = nextHouseCorps_++;
    } else {
        if (nextIndepCorps_ > kIndepGundanLast) throw std::runtime_error("independent corps records full");
        id = nextIndepCorps_++;
    }
    GundanRecord& g = t_.gundan[id];
    // A corps has four places, so callers must pass no more than four members; unused places get
    // -1.
    for (int i = 0; i < 4; ++i) g.busyo[i] = i < static_cast<int>(members.size()) ? static_cast<int16_t>(members[i]) : -1;
    const int k = KuniOfSiro(t_, castle);
    // The province's troop quality plus up to 25, held at 150: quality 130 with a draw of 25 gives
    // 150, not 155.
    g.morale = static_cast<uint8_t>(std::min(150, t_.kuni[k].troopQuality + rng_.Range(0, 25)));
    g.fatigue = 0;
    g.siro = static_cast<int16_t>(castle);
    g.target = -1;
    g.flags = 0;
    g.lender = 255;
    for (int m : members) t_.busyo[m].gundan = static_cast<int16_t>(id);
    // Garrison places fill from the first, which lets FillSect judge a castle full by its third
    // place alone.
    SiroRecord& s = t_.siro[castle];
    int slot = 0;
    while (slot < 3 && s.gundan[slot] != -1) ++slot;
    if (slot == 3) throw std::runtime_error("castle garrison full");
    s.gundan[slot] = static_cast<int16_t>(id);
    return id;
}

void Builder::ReserveCastNames() {
    // No one outside a house's cast bears the name of one of its people, in any scenario.
    for (size_t h = 0; h < HouseCasts().size(); ++h) {
        const HouseCast& cast = HouseCasts()[h];
        const HouseInfo& info = Houses()[h];
        for (const CastMember& m : cast.line) {
            // A person of the line may appear under the family the house bears in this scenario,
            // its usual one or one he takes later, so each is combined with each of his given
            // names. Two families and two given names reserve four pairs. A special family has no
            // usual one to add.
            std::set<std::string> families = {FamilyBytesOf(static_cast<int>(h))};
            if (!info.specialFamily) families.insert(SjisPadded(info.clan, 6));
            for (const CastRename& r : m.renames)
                if (!r.family.empty()) families.insert(SjisPadded(r.family, 6));
            for (const std::string& f : families) {
                usedNames_.insert(f + SjisPadded(m.given, 6));
                for (const CastRename& r : m.renames) usedNames_.insert(f + SjisPadded(r.given, 6));
            }
        }
        for (const CastPost& post : cast.posts)
            for (const CastMember& m : post.holders) {
                usedNames_.insert(SjisPadded(m.family, 6) + SjisPadded(m.given, 6));
                for (const CastRename& r : m.renames) usedNames_.insert(SjisPadded(r.family, 6) + SjisPadded(r.given, 6));
            }
    }
}

// The result holds positions in the cast's line, not general records, and is empty if nobody is
// alive.
std::vector<int> Builder::LineOf(int house) const {
    const std::vector<CastMember>& line = HouseCasts()[house].line;
    std::vector<int> alive;
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i].AliveIn(storedYear_)) alive.push_back(static_cast<int>(i));
    if (alive.empty()) return alive;
    // The first of the line old enough to hold the house heads it; his sons come next.
    int head = alive[0];
    // Cast order decides, not age: the first who is at least ten. If an eight-year-old stands
    // before a twelve-year-old, the latter heads the house. With nobody that old, the first one
    // alive does.
    for (int i : alive)
        if (line[i].AgeIn(storedYear_) >= 10) {
            head = i;
            break;
        }
    // The head's children follow him in cast order, then everyone else alive. The parent field is
    // compared with a position in this same line.
    std::vector<int> order = {head};
    for (int i : alive)
        if (line[i].parent == head) order.push_back(i);
    for (int i : alive)
        if (std::find(order.begin(), order.end(), i) == order.end()) order.push_back(i);
    return order;
}

int Builder::CastBusyo(int house, const CastMember& m, int status, bool serving) {
    const CastRename name = m.NameIn(storedYear_);
    // A family taken by renaming comes first, then the house's name for its own line, then the
    // retainer's own.
    const std::string family = !name.family.empty() ? SjisPadded(name.family, 6)
                               : status == 1        ? FamilyBytesOf(house)
                                                    : SjisPadded(m.family, 6);
    const int b = NewBusyo(family, name.given, status);
    BusyoRecord& r = t_.busyo[b];
    // An explicit joining year wins; zero means he comes when he reaches the age set for his
    // status.
    const int comes = m.joins ? m.joins : m.born + (status == 1 ? kHeirOfAge : kRetainerOfAge);
    // One who waits turns the age he comes at in the spring of his year, as the season update
    // ages him from his debut on.
    const int age = serving ? m.AgeIn(storedYear_) : comes - m.born - 1;
    // Someone born in 1540 who joins in 1556 is stored at 15, and the yearly ageing makes him 16
    // when he appears.
    r.age = static_cast<uint8_t>(age);
    r.lifespan = static_cast<uint8_t>(std::min(99, m.lifespan));
    // A man who waits gets the abilities of his arrival age, because the record already has to
    // hold what he will bring then.
    const int prime = serving ? age : comes - m.born;
    r.military = static_cast<uint8_t>(AbilityAtAge(m.military, prime));
    r.intellect = static_cast<uint8_t>(AbilityAtAge(m.intellect, prime));
    r.politics = static_cast<uint8_t>(AbilityAtAge(m.politics, prime));
    // Years are stored less 1500, so 1556 becomes 56. One who serves already never gets a debut
    // after the stored year, even a child head whose coming of age still lies ahead.
    r.debut = static_cast<uint8_t>(std::max(0, (serving ? std::min(storedYear_, comes) : comes) - 1500));
    // Keeps a pointer into the cast for FillRenames, so the cast data must stay in place until
    // Build is done.
    if (!m.renames.empty()) castRenames_.push_back({b, &m});
    return b;
}

// Goes house by house: seat, people, corps, then soldiers and guns. Corps are created before any
// independent ones, so the garrisons a house finds are empty apart from its own.
void Builder::FillHouses() {
    const int cap = SoldierCapOf(storedYear_);
    // Koku and rank first: they decide the size of each house.
    for (int h : alive_) {
        t_.daimyo[h].koku = static_cast<uint16_t>(HouseKokuOf(t_, h));
        t_.daimyo[h].rank = static_cast<uint8_t>(RankFromHoldings(t_, h));
        t_.daimyo[h].mobilize = static_cast<uint8_t>(rng_.Range(20, 35));
    }
    for (int h : alive_) {
        const HouseInfo& info = Houses()[h];
        DaimyoRecord& d = t_.daimyo[h];
        // Castles of the house: the seat first, then the strongest.
        std::vector<int> castles;
        for (int c = 0; c < kSiroCount; ++c)
            if (t_.siro[c].owner == h) castles.push_back(c);
        // Without a seat in the plan, the province where the house owns most castles is used; on a
        // tie, the lowest number.
        int seatKuni = -1;
        if (seatKuni_.count(h)) seatKuni = seatKuni_[h];
        else {
            int best = -1;
            for (int k = 0; k < kKuniCount; ++k) {
                int n = 0;
                for (int c = t_.kuni[k].firstSiro; c <= t_.kuni[k].lastSiro; ++c) n += t_.siro[c].owner == h;
                if (n > best) best = n, seatKuni = k;
            }
        }
        // The head sits where the plan seats him, else at the house's own castle, else at its
        // first castle of the province.
        int seat = -1;
        // Both preferred castles are checked for ownership, and the house's own must also lie in
        // the seat province. If the plan seats a house in a province where it has no castle,
        // nothing fits and the build stops.
        const int own = SiteNamed(info.home);
        if (seatSite_.count(h) && t_.siro[seatSite_[h]].owner == h) seat = seatSite_[h];
        else if (own >= 0 && t_.siro[own].owner == h && KuniOfSiro(t_, own) == seatKuni) seat = own;
        for (int c : castles)
            if (seat < 0 && KuniOfSiro(t_, c) == seatKuni) seat = c;
        if (seat < 0) throw std::runtime_error(std::string("no castle at the seat of ") + info.clan);
        seatCastle_[h] = seat;
        // Puts the seat at place 0, which the placing of the head's corps relies on. The others
        // follow by greatest possible level, not present level, and equals stay in castle order.
        std::stable_sort(castles.begin(), castles.end(), [&](int a, int b) {
            if ((a == seat) != (b == seat)) return a == seat;
            return t_.siro[a].levelMax > t_.siro[b].levelMax;
        });

        // The house's people of the day: its head, those in line after him, and its retainers.
        const HouseCast& cast = HouseCasts()[h];
        const int need = std::max(1, MaxSoldiersOf(t_, h) / cap);
        // A quarter more generals than full commands would need, between 3 and 40. Room for 3000
        // soldiers at 300 a man gives a need of 10, so 12 to 14 generals.
        const int count = std::clamp(need * 5 / 4 + rng_.Range(0, 2), 3, 40);
        const std::vector<int> line = LineOf(h);
        if (line.empty()) throw std::runtime_error(std::string("nobody left of the line of ") + info.clan);
        const int head = CastBusyo(h, cast.line[line[0]], 1, true);
        head_[h] = head;
        std::vector<int> members = {head};
        std::vector<int>& heirs = heirs_[h];
        heirs.push_back(head);  // the head stands first in his own line of succession
        // Six places of succession, the head's included. Those under age go into heirs but not
        // members, so they get no corps or soldiers yet.
        for (size_t i = 1; i < line.size() && heirs.size() < 6; ++i) {
            const CastMember& m = cast.line[line[i]];
            const bool grown = m.AgeIn(storedYear_) >= kHeirOfAge;
            const int heir = CastBusyo(h, m, 1, grown);
            t_.busyo[heir].joinDaimyo = static_cast<uint8_t>(h);
            heirs.push_back(heir);
            if (grown) members.push_back(heir);
        }
        // The holders of its first posts, as many as it keeps; the next holders of those posts
        // wait for their year.
        std::vector<const CastMember*> successors;
        for (const CastPost& post : cast.posts) {
            if (static_cast<int>(members.size()) >= count) break;
            const CastMember* m = post.HolderIn(storedYear_);
            if (!m) continue;
            members.push_back(CastBusyo(h, *m, 0, true));
            // Only successors due within 35 years get a record: with a stored year of 1559, those
            // who join by 1594.
            if (const CastMember* n = post.NextAfter(storedYear_); n && n->joins <= storedYear_ + 35) successors.push_back(n);
        }
        // Limits how many records go to people who only wait: a house of 14 keeps at most 4.
        for (size_t i = 0; i < successors.size() && static_cast<int>(i) < 1 + count / 4; ++i) {
            const int b = CastBusyo(h, *successors[i], 0, false);
            t_.busyo[b].homeKuni = static_cast<uint8_t>(seatKuni);
            t_.busyo[b].joinDaimyo = static_cast<uint8_t>(h);
            t_.busyo[b].stipend = static_cast<uint8_t>(rng_.Range(10, 40));
        }
        // A child at the head leads none of the house's armies: the best soldier is another.
        if (t_.busyo[head].age < 16) {
            // A young head who would match or beat the best of the others is set 5 to 15 below
            // him: with a best of 120 he gets 105 to 115. With nobody else in the house, best
            // stays 0 and he gets the floor of 10.
            int best = 0;
            for (int m : members)
                if (m != head) best = std::max<int>(best, t_.busyo[m].military);
            if (t_.busyo[head].military >= best) t_.busyo[head].military = static_cast<uint8_t>(std::max(10, best - rng_.Range(5, 15)));
        }
        for (int m : members) {
            BusyoRecord& b = t_.busyo[m];
            b.homeKuni = static_cast<uint8_t>(seatKuni);
            if (b.status == 1) b.joinDaimyo = static_cast<uint8_t>(h);
            // Pay grows with abilities and rank: abilities totalling 180 at rank 2 give 8 + 10 + 6
            // = 24, plus up to 8. The house's own line draws no stipend.
            if (b.status == 0)
                b.stipend = static_cast<uint8_t>(std::min(250, 8 + (b.military + b.intellect + b.politics) / 18 + 3 * d.rank + rng_.Range(0, 8)));
        }

        // Corps: the head's at the seat, the others spread over the strongest castles.
        const int corpsCount = std::clamp((static_cast<int>(members.size()) * 10 + 31) / 32, 1,
                                          std::min<int>(kMaxCorpsPerHouse, 3 * static_cast<int>(castles.size())));
        // The count is the members divided by 3.2 and rounded up, within three corps per castle:
        // 14 members give 171 / 32 = 5. It never exceeds the number of members, so each corps is
        // sure of a first man.
        std::vector<std::vector<int>> corps(corpsCount);
        corps[0].push_back(head);
        size_t next = 1;
        for (int c = 1; c < corpsCount; ++c) corps[c].push_back(members[next++]);
        // The rest join the smallest corps with a free place, the lower number on a tie, which
        // keeps the sizes even.
        for (; next < members.size(); ++next) {
            int best = -1;
            for (int c = 0; c < corpsCount; ++c)
                if (corps[c].size() < 4 && (best < 0 || corps[c].size() < corps[best].size())) best = c;
            if (best < 0) break;  // every corps is full: the rest wait without corps
            corps[best].push_back(members[next]);
        }
        std::vector<int> garrison(castles.size(), 0);
        for (int c = 0; c < corpsCount; ++c) {
            // The head's corps stays at place 0, the seat. Since that already counts as one, the
            // next corps go to the other castles before the seat gets a second: with three
            // castles, the fourth corps is the first to join the head.
            size_t at = 0;
            if (c > 0) {
                // The castle with the fewest corps, the strongest first.
                for (size_t i = 0; i < castles.size(); ++i)
                    if (garrison[i] < garrison[at] || garrison[at] >= 3) at = i;
                if (garrison[at] >= 3) throw std::runtime_error("no room for a corps");
            }
            // Family members lead: the head first, then heirs (the order the game keeps).
            std::stable_sort(corps[c].begin(), corps[c].end(), [&](int a, int b) {
                // A stable sort keeps the earlier order among equals, and NewCorps then copies it
                // into the record's places.
                const int ra = a == head ? 0 : t_.busyo[a].status == 1 ? 1 : 2;
                const int rb = b == head ? 0 : t_.busyo[b].status == 1 ? 1 : 2;
                return ra < rb;
            });
            ++garrison[at];
            houseCorps_[h].push_back(NewCorps(false, castles[at], corps[c]));
        }
        // Generals who found no corps leave the records' service: they become ronin of the region.
        for (int m : members)
            if (t_.busyo[m].gundan == -1) {
                // Heirs under age and waiting successors are not in members, so they are untouched
                // and keep the house they will join.
                t_.busyo[m].homeKuni = static_cast<uint8_t>(seatKuni);
                t_.busyo[m].joinDaimyo = 255;
                if (t_.busyo[m].status == 1) t_.busyo[m].status = 0;
            }

        // Soldiers: most of what the house can keep, the leaders first.
        int budget = MaxSoldiersOf(t_, h) * rng_.Range(55, 80) / 100;
        // Holding any part of a province at gun level 2 or more is enough for the full share.
        bool gunLand = false;
        for (int k = 0; k < kKuniCount; ++k) gunLand = gunLand || (t_.kuni[k].gunLevel >= 2 && KuniControlOf(t_, k, h) > 0);
        // The share grows by a hundredth a year from 1545 and stops at 0.35. A 1560 start gives
        // 0.15, or 0.0525 for a house without such land.
        const double gunShare = std::clamp((plan_.startYear - 1545) / 100.0, 0.0, 0.35) * (gunLand ? 1.0 : 0.35);
        std::vector<int> serving;
        for (int id : houseCorps_[h])
            for (int i = 0; i < 4; ++i)
                if (t_.gundan[id].busyo[i] != -1) serving.push_back(t_.gundan[id].busyo[i]);
        // Everyone gets a share first, then the rest goes to the leaders of the corps.
        const int base = serving.empty() ? 0 : std::min(cap / 4, budget / static_cast<int>(serving.size()));
        // Sharing equally first means that a small budget does not leave the last generals with
        // nothing. With a cap of 400, a budget of 3000 and 12 generals, each gets 100 and 1800
        // remain.
        for (int m : serving) {
            t_.busyo[m].soldiers = static_cast<uint16_t>(base);
            budget -= base;
        }
        // The first pass adds a random part of the cap, the second fills up to it. Both go corps
        // by corps from the head's, so when the budget runs out it is the later corps that stay
        // thin.
        for (int pass = 0; pass < 2 && budget > 0; ++pass)
            for (int m : serving) {
                BusyoRecord& b = t_.busyo[m];
                const int want = pass == 0 ? cap * rng_.Range(30, 70) / 100 : cap - b.soldiers;
                const int give = std::min({want, budget, cap - static_cast<int>(b.soldiers)});
                if (give <= 0) continue;
                b.soldiers = static_cast<uint16_t>(b.soldiers + give);
                budget -= give;
            }
        for (int m : serving) {
            BusyoRecord& b = t_.busyo[m];
            // Never more guns than soldiers, and 250 at most. With 200 soldiers, a share of 0.15
            // and a draw of 100, about 30.
            b.guns = static_cast<uint16_t>(std::min<int>({250, b.soldiers, static_cast<int>(b.soldiers * gunShare * rng_.Range(50, 150) / 100)}));
        }
    }
}

// Runs after the houses, so any castle still at owner 255 is really unheld. Some of these stay
// without a garrison by chance.
void Builder::FillIndependents() {
    const int cap = SoldierCapOf(storedYear_);
    for (int k = 0; k < kKuniCount; ++k) {
        int owned = 0, n = 0;
        for (int c = t_.kuni[k].firstSiro; c <= t_.kuni[k].lastSiro; ++c, ++n) owned += t_.siro[c].owner != 255;
        for (int c = t_.kuni[k].firstSiro; c <= t_.kuni[k].lastSiro; ++c) {
            if (t_.siro[c].owner != 255) continue;
            // Land that no house has touched is garrisoned more often than leftover castles in a
            // contested province.
            if (!rng_.Chance(owned == 0 ? 85 : 55)) continue;
            std::vector<int> members;
            const int size = rng_.Chance(35) ? 2 : 1;
            for (int i = 0; i < size; ++i) {
                const std::string fam = RegionFamily(RegionOf(k));
                const std::string fb = SjisPadded(fam, 6);
                const int b = NewBusyo(fb, UniqueGiven(fb, fam, nullptr), 0);
                SetAbilities(t_.busyo[b], 45, 70);
                SetLife(t_.busyo[b], rng_.Range(20, 58));
                BusyoRecord& r = t_.busyo[b];
                // Counts back to the year he was 16: aged 40 in 1559, he gets 59 - 24 = 35. Years
                // before 1500 are held at 0.
                r.debut = static_cast<uint8_t>(std::max(0, storedYear_ - 1500 - std::max(0, r.age - 16)));
                r.homeKuni = static_cast<uint8_t>(k);
                r.stipend = 0;
                r.soldiers = static_cast<uint16_t>(cap * rng_.Range(30, 90) / 100);
                r.guns = static_cast<uint16_t>(t_.kuni[k].gunLevel >= 2 ? r.soldiers * rng_.Range(0, 20) / 100 : 0);
                members.push_back(b);
            }
            NewCorps(true, c, members);
        }
    }
}

// Fills two kinds of records: dormant corps made through NewCorps, and the reserved records for
// the leader and his pool, written in place and in no corps.
void Builder::FillSect() {
    const int cap = SoldierCapOf(storedYear_);
    // Dormant followers in the garrisons of the sect's castles, waiting for a great house.
    for (int k : kSectKuni) {
        int placed = 0;
        // The sect's own castle first, then the others from the last.
        std::vector<int> order;
        if (SiteNamed(SectCastleOf(k)) >= 0) order.push_back(SiteNamed(SectCastleOf(k)));
        for (int c = t_.kuni[k].lastSiro; c >= t_.kuni[k].firstSiro; --c)
            if (std::find(order.begin(), order.end(), c) == order.end()) order.push_back(c);
        for (size_t i = 0; i < order.size() && placed < 2; ++i) {
            const int c = order[i];
            SiroRecord& s = t_.siro[c];
            // Castles of a house and full garrisons are passed over; independents placed earlier
            // may share the castle. Up to two castles per province get a corps.
            if (s.owner != 255 || s.gundan[2] != -1) continue;
            std::vector<int> members;
            for (int i = 0; i < 2; ++i) {
                const std::string fam = rng_.Pick(SectFamilies());
                const std::string fb = SjisPadded(fam, 6);
                const int b = NewBusyo(fb, UniqueGiven(fb, fam, nullptr), 9);
                SetAbilities(t_.busyo[b], 55, 60);
                SetLife(t_.busyo[b], rng_.Range(25, 55));
                t_.busyo[b].soldiers = static_cast<uint16_t>(cap * rng_.Range(60, 100) / 100);
                // A quarter of the men carry guns in province 39 and a tenth elsewhere: 50 or 20
                // of 200.
                t_.busyo[b].guns = static_cast<uint16_t>(k == 39 ? t_.busyo[b].soldiers / 4 : t_.busyo[b].soldiers / 10);
                t_.busyo[b].debut = static_cast<uint8_t>(storedYear_ - 1500 - 5);
                t_.busyo[b].homeKuni = static_cast<uint8_t>(k);
                t_.busyo[b].loyalty = 100;
                members.push_back(b);
            }
            // The dormant corps stands first in the garrison, so that its castle stays quiet.
            const int id = NewCorps(true, c, members);
            // NewCorps used the first empty place, so the corps may stand behind an independent
            // one; the swap sends that one back to the place just left.
            for (int i = 2; i > 0; --i)
                if (s.gundan[i] == id) std::swap(s.gundan[i], s.gundan[0]);
            ++placed;
        }
        if (placed == 0) throw std::runtime_error("no castle for the sect in province " + std::to_string(k));
    }
    // The sect's leader and the followers who rise with him; they serve nowhere yet.
    {
        const std::string fb = SjisPadded("本願寺", 6);
        // A reserved record does not pass through NewBusyo, so name, status, service and loyalty
        // must all be set here.
        BusyoRecord& r = t_.busyo[kSectLeader];
        std::memcpy(r.family, fb.data(), 6);
        const std::string given = SjisPadded(UniqueGiven(fb, "本願寺", "光"), 6);
        std::memcpy(r.given, given.data(), 6);
        r.status = 2;
        OutOfService(r);
        r.military = 110;
        r.intellect = 150;
        r.politics = 160;
        r.loyalty = 100;
        // His age follows from the start year: 17 for a start in 1560.
        SetLife(r, plan_.startYear - 1543);
    }
    const std::string sect = Sjis(" 一向一揆   ");
    if (sect.size() != 12) throw std::runtime_error("the sect's name must fill 12 bytes");
    for (int i = 0; i < kSectPoolCount; ++i) {
        BusyoRecord& r = t_.busyo[kSectPoolFirst + i];
        // Writes twelve bytes from family on into given, so the two fields must stay adjacent. The
        // whole pool shares this one name, which is why it bypasses the check for used names.
        std::memcpy(r.family, sect.data(), 12);
        r.status = 2;
        OutOfService(r);
        r.loyalty = 100;
        SetAbilities(r, 45, 50);
        SetLife(r, rng_.Range(20, 45));
    }
}

void Builder::FillEventFigures() {
    // The exiled shogun, who comes of age in 1560, and his three retainers.
    const std::string fb = FamilyBytesOf(kShogunHouse);
    // The four records stand one after another from kExiledShogun, and FillScalars lists them by
    // that arithmetic.
    BusyoRecord& s = t_.busyo[kExiledShogun];
    std::memcpy(s.family, fb.data(), 6);
    const std::string given = SjisPadded(UniqueGiven(fb, "足利", "義"), 6);
    std::memcpy(s.given, given.data(), 6);
    s.status = 0;
    OutOfService(s, 60);
    s.loyalty = 100;
    s.military = 60;
    s.intellect = 110;
    s.politics = 130;
    // At least 20, otherwise reckoned from 1537: 22 in a stored year of 1559. The retainers are
    // set five years apart in the same way, 29, 34 and 39, with a floor of 25.
    SetLife(s, std::max(20, storedYear_ - 1537));
    for (int i = 0; i < 3; ++i) {
        const std::string fam = ShogunRetainerFamilies()[i];
        const std::string rb = SjisPadded(fam, 6);
        BusyoRecord& r = t_.busyo[kExiledShogun + 1 + i];
        std::memcpy(r.family, rb.data(), 6);
        const std::string g = SjisPadded(UniqueGiven(rb, fam, nullptr), 6);
        std::memcpy(r.given, g.data(), 6);
        r.status = 0;
        OutOfService(r, 60);
        r.loyalty = 110;
        SetAbilities(r, 75, 60);
        SetLife(r, std::max(25, storedYear_ - 1530 + 5 * i));
    }
}

void Builder::FillRoninAndFuture() {
    const int y = storedYear_ - 1500;
    // Ronin of every region, ready to serve or to lead a rising.
    for (int i = 0; i < 48; ++i) {
        const int k = rng_.Range(0, kKuniCount - 1);
        const std::string fam = RegionFamily(RegionOf(k));
        const std::string fb = SjisPadded(fam, 6);
        const int b = NewBusyo(fb, UniqueGiven(fb, fam, nullptr), 0);
        SetAbilities(t_.busyo[b], 50, 80);
        SetLife(t_.busyo[b], rng_.Range(18, 45));
        // They appeared within the last six years, so they count as present from the start; a
        // stored year of 1559 gives 53 to 59.
        t_.busyo[b].debut = static_cast<uint8_t>(y - rng_.Range(0, 6));
        t_.busyo[b].homeKuni = static_cast<uint8_t>(k);
        t_.busyo[b].stipend = static_cast<uint8_t>(rng_.Range(10, 40));
    }
    // Generals of the years to come who belong to no house: they appear in their province.
    // (Those who will join a house come from its cast.)
    for (int i = 0; i < 85; ++i) {
        const int k = rng_.Range(0, kKuniCount - 1);
        const std::string fam = RegionFamily(RegionOf(k));
        const std::string fb = SjisPadded(fam, 6);
        const int b = NewBusyo(fb, UniqueGiven(fb, fam, nullptr), 0);
        SetAbilities(t_.busyo[b], 55, 85);
        SetLife(t_.busyo[b], rng_.Range(15, 22));
        // Always later than the stored year, spread over the next 35: 60 to 94 for 1559. Their
        // joinDaimyo stays 255.
        t_.busyo[b].debut = static_cast<uint8_t>(y + 1 + rng_.Range(0, 34));
        t_.busyo[b].homeKuni = static_cast<uint8_t>(k);
        t_.busyo[b].stipend = static_cast<uint8_t>(rng_.Range(10, 40));
    }
    // Heirs of the destroyed houses, waiting for the day their house rises again: the first of
    // the line still alive and grown.
    for (int h : extinct_) {
        // If nobody of the line is alive and grown, the house simply has no heir and its
        // succession list stays empty.
        const HouseCast& cast = HouseCasts()[h];
        for (int i : LineOf(h)) {
            if (cast.line[i].AgeIn(storedYear_) < kHeirOfAge) continue;
            const int b = CastBusyo(h, cast.line[i], 1, true);
            t_.busyo[b].joinDaimyo = static_cast<uint8_t>(h);
            heirs_[h].push_back(b);
            break;
        }
    }
}

// Their debut stays at 255, the mark for no appearance.
void Builder::FillTemplates() {
    // The remaining records carry names and abilities too (new generals are modelled on any
    // record), but never appear.
    for (;;) {
        // Repeats the skip of NextBusyo so that the end of the table can be seen before asking for
        // a record; NextBusyo itself would throw there.
        if (nextBusyo_ >= kSectLeader && nextBusyo_ <= kReservedLast) nextBusyo_ = kReservedLast + 1;
        if (nextBusyo_ >= kBusyoCount) break;
        const std::string fam = RegionFamily(rng_.Range(0, 9));
        const std::string fb = SjisPadded(fam, 6);
        const int b = NewBusyo(fb, UniqueGiven(fb, fam, nullptr), 0);
        SetAbilities(t_.busyo[b], 50, 80);
        SetLife(t_.busyo[b], rng_.Range(18, 40));
        t_.busyo[b].stipend = static_cast<uint8_t>(rng_.Range(10, 40));
    }
}

// Houses that are extinct get cleared lists, their heirs and their aim, then drop out of the loop.
// Alliances, vassals and enemies come after it, because they overwrite the neutral relations and
// need the partner lists cleared.
void Builder::FillDaimyoRecords() {
    // Writes both directions, so the two houses always hold the same value for each other.
    auto relation = [&](int a, int b, int v) {
        t_.daimyo[a].relation[b] = static_cast<uint8_t>(v);
        t_.daimyo[b].relation[a] = static_cast<uint8_t>(v);
    };
    for (int a = 0; a < kDaimyoCount; ++a)
        for (int b = a; b < kDaimyoCount; ++b) relation(a, b, a == b ? 100 : rng_.Range(40, 60));
    for (int h = 0; h < kDaimyoCount; ++h) {
        DaimyoRecord& d = t_.daimyo[h];
        d.head = -1;
        for (int16_t& e : d.heir) e = -1;
        for (int16_t& g : d.gundan) g = -1;
        std::memset(d.partner, 255, sizeof d.partner);
        std::memset(d.partnerKind, 0, sizeof d.partnerKind);
        std::memset(d.aiDiploList, 255, sizeof d.aiDiploList);
        std::memset(d.aiTargets, 255, sizeof d.aiTargets);
        std::memset(d.aiKuni, 255, sizeof d.aiKuni);
        // A house that is its own master is nobody's vassal; the vassal pairs change this later.
        d.master = static_cast<uint8_t>(h);
        d.title = 255;
        for (size_t i = 0; i < heirs_[h].size() && i < 6; ++i) d.heir[i] = static_cast<int16_t>(heirs_[h][i]);
        const auto aim = aim_.find(h);
        // Checked before extinct houses are skipped, so the plan has to give them an aim as well.
        if (aim == aim_.end()) throw std::runtime_error(std::string("no aim for ") + Houses()[h].clan);
        d.aiKuni[0] = static_cast<uint8_t>(aim->second);
        if (!alive_.count(h)) continue;

        const HouseInfo& info = Houses()[h];
        const BusyoRecord& head = t_.busyo[head_[h]];
        d.head = static_cast<int16_t>(head_[h]);
        for (size_t i = 0; i < houseCorps_[h].size(); ++i) d.gundan[i] = static_cast<int16_t>(houseCorps_[h][i]);
        static const int kRankBonus[6] = {1, 2, 5, 8, 11, 15};
        // Politics of 130 at rank 3 gives 13 + 8 = 21. The bonus table covers ranks 0 to 5.
        d.cp = static_cast<uint8_t>(head.politics / 10 + kRankBonus[d.rank]);
        d.prestige = static_cast<uint8_t>(std::clamp(1 + 2 * d.rank + info.fame + rng_.Range(0, 2), 1, 15));
        // Lies above the ceiling of 15 that holds for all other houses.
        if (h == kShogunHouse) d.prestige = 20;
        if (const auto t = title_.find(h); t != title_.end()) d.title = static_cast<uint8_t>(t->second);
        d.mobilizeStep = static_cast<uint8_t>(rng_.Chance(15) ? 0 : rng_.Range(3, 8));
        uint32_t soldiers = 0;
        for (int id : houseCorps_[h])
            for (int i = 0; i < 4; ++i)
                if (t_.gundan[id].busyo[i] != -1) soldiers += t_.busyo[t_.gundan[id].busyo[i]].soldiers;
        d.soldiers = soldiers;
        // Koku 1000 with a draw of 100 at rank 2 gives 150 + 1000 + 400 = 1550, and never more
        // than 999999.
        d.money = std::min(999999, 150 + d.koku * rng_.Range(80, 160) / 100 + 200 * d.rank);
        d.aiLevel = static_cast<uint8_t>(std::clamp(2 - info.fame + rng_.Range(0, 1), 0, 2));
        d.aiAmity = static_cast<uint8_t>(rng_.Range(30, 60));
        // Provinces next to the house's land that it does not hold whole.
        int n = 1;
        // The plan's aim already fills the first place, so at most three neighbours are added,
        // taken in province order.
        for (int k = 0; k < kKuniCount && n < 4; ++k) {
            if (KuniControlOf(t_, k, h) == 0) continue;
            for (uint8_t nb : t_.kuni[k].neighbour) {
                // A province the house controls to 80 or more is no target. The search for
                // duplicates includes the aim, so that is not listed twice.
                if (nb == 255 || n >= 4 || KuniControlOf(t_, nb, h) >= 80) continue;
                if (std::find(d.aiKuni, d.aiKuni + n, nb) != d.aiKuni + n) continue;
                d.aiKuni[n++] = nb;
            }
        }
    }
    // Fills one side only, in the first empty of eight places; an alliance therefore needs two
    // calls.
    auto addPartner = [&](int a, int b, int kind) {
        DaimyoRecord& d = t_.daimyo[a];
        for (int i = 0; i < 8; ++i)
            if (d.partner[i] == 255) {
                d.partner[i] = static_cast<uint8_t>(b);
                d.partnerKind[i] = static_cast<uint8_t>(kind);
                return;
            }
        throw std::runtime_error("partner list full");
    };
    for (const auto& [a, b] : alliances_) {
        if (!alive_.count(a) || !alive_.count(b)) throw std::runtime_error("alliance with a dead house");
        addPartner(a, b, 0);
        addPartner(b, a, 0);
        relation(a, b, rng_.Range(85, 95));
    }
    // Only the master lists the partner, with kind 1; the vassal points back through its master
    // field.
    for (const auto& [v, m] : vassals_) {
        if (!alive_.count(v) || !alive_.count(m)) throw std::runtime_error("vassal of a dead house");
        addPartner(m, v, 1);
        t_.daimyo[v].master = static_cast<uint8_t>(m);
        relation(v, m, rng_.Range(80, 90));
    }
    // Enmity is only a low relation, with no partner entry. Coming last, it overrides the value of
    // an alliance or vassalage between the same two houses.
    for (const auto& [a, b] : enemies_) relation(a, b, rng_.Range(15, 30));
}

// Lists the changes of name still to come. Unused places carry kNone16, since 0 would be a real
// general or castle.
void Builder::FillRenames() {
    for (auto& r : t_.busyoRename) {
        r = BusyoRenameRecord{};
        r.busyo = kNone16;
    }
    for (auto& r : t_.siroRename) {
        r = SiroRenameRecord{};
        r.siro = kNone16;
    }
    int nb = 0;
    // Reads both names at one go, which again needs family and given to be adjacent.
    auto name12 = [&](int b) { return std::string(t_.busyo[b].family, 12); };
    auto addRename = [&](int b, int year, const std::string& oldName, const std::string& newName) {
        // When the table is full, further renames are left out without an error, so earlier casts
        // have precedence.
        if (nb >= kRenameCount || b < 0 || year <= storedYear_) return;
        BusyoRenameRecord& r = t_.busyoRename[nb++];
        r.busyo = static_cast<uint16_t>(b);
        r.fromYear = static_cast<uint16_t>(year);
        std::memcpy(r.oldName, oldName.data(), 12);
        std::memcpy(r.newName, newName.data(), 12);
    };
    // The people of the casts who take new names or families in the years to come.
    for (const auto& [b, m] : castRenames_) {
        // Renames form a chain in which each old name is the previous new one: A to B in 1562 and
        // B to C in 1570. The cast must list them by year, because the chain follows the list.
        std::string current = name12(b);
        for (const CastRename& r : m->renames) {
            if (r.year <= storedYear_) continue;
            // Without a new family, the first six bytes of the current name carry over.
            const std::string next = (r.family.empty() ? current.substr(0, 6) : SjisPadded(r.family, 6)) + SjisPadded(r.given, 6);
            addRename(b, r.year, current, next);
            current = next;
        }
    }

    int ns = 0;
    for (const CastleRebuild& r : CastleRebuilds()) {
        // Rebuildings up to the stored year are already in the castle table.
        if (r.year <= storedYear_ || ns >= kRenameCount) continue;
        const std::string old = Sjis(r.oldName);
        // The geography still has the original names and the same numbering as the castle table,
        // so the position found is the castle number to store.
        for (int c = 0; c < kSiroCount; ++c)
            if (geo_.castles[c].name == old) {
                SiroRenameRecord& e = t_.siroRename[ns++];
                e.siro = static_cast<uint16_t>(c);
                e.fromYear = static_cast<uint16_t>(r.year);
                CopyField(e.newName, sizeof e.newName, Sjis(r.newName));
                e.terminator = 0;
                e.minLevelMax = static_cast<uint8_t>(r.minLevelMax);
                e.minTownMax = static_cast<uint8_t>(r.minTownMax);
            }
    }
}

void Builder::FillScalars() {
    for (int k = 0; k < kKuniCount; ++k) {
        KuniRecord& r = t_.kuni[k];
        r.ruler = static_cast<uint8_t>(RulerOf(t_, k));
        // Control by 255 is the unowned part of the province. A part of up to 40, or the whole
        // province, counts as quiet; anything from 41 to 99 does not.
        const int indep = KuniControlOf(t_, k, 255);
        r.indepQuiet = indep <= 40 || indep == 100 ? 1 : 0;
    }
    SysDatRecord& s = t_.sysdat;
    s.year = static_cast<int16_t>(storedYear_);
    s.endYear = kEndYear;
    s.season = 3;
    int era = 0, eraYear = 0;
    EraOf(storedYear_, 3, &era, &eraYear);
    s.era = static_cast<uint8_t>(era);
    s.eraYear = static_cast<uint8_t>(eraYear);
    s.phase = 6;
    s.playerDaimyo = 255;
    for (int i = 0; i < kDaimyoCount; ++i) s.turnOrder[i] = static_cast<uint8_t>(i);
    for (int i = 0; i < 256; ++i) s.indepOrder[i] = static_cast<uint16_t>(kIndepGundanFirst + i);
    s.soldierCap = static_cast<uint16_t>(SoldierCapOf(storedYear_));
    // Follows the koku of the largest living house: 999 gives 0, 1000 to 4999 gives 1, and 5000 or
    // more gives 2.
    int largest = 0;
    for (int h : alive_) largest = std::max<int>(largest, t_.daimyo[h].koku);
    s.eraPhase = largest >= 5000 ? 2 : largest >= 1000 ? 1 : 0;
    s.bgmOn = 1;
    // Differs by start year but is the same on each build: 15450 + 1560 = 17010.
    s.seed = static_cast<uint16_t>(0x3C5A + plan_.startYear);
    s.difficulty = 1;
    s.battlePictures = 1;
    s.eventBusyo[0] = kSectLeader;
    // Places 1 to 4 hold the exiled shogun and his three retainers, in the order of their records.
    for (int i = 1; i < 5; ++i) s.eventBusyo[i] = static_cast<uint16_t>(kExiledShogun + i - 1);
    s.eventDaimyo = kShogunHouse;

    // Repeats year, season and phase from the system record; change them together.
    SlotHeader& h = t_.header;
    h.year = static_cast<int16_t>(storedYear_);
    h.season = 3;
    h.phase = 6;
    // The layout is 18 zero bytes, up to 12 bytes of Shift-JIS text and a closing zero, so 31
    // bytes at most. The limit counts bytes, which means six kanji.
    t_.title.assign(18, 0);
    const std::string title = Sjis(plan_.title);
    if (title.size() > 12) throw std::runtime_error("scenario title too long");
    t_.title.insert(t_.title.end(), title.begin(), title.end());
    t_.title.push_back(0);
}

}  // namespace

// A new Builder for each call keeps scenarios independent of one another. The index affects only
// the random seed. Bad plans come out as std::runtime_error or as what the parsing calls throw.
ScenarioTables BuildScenario(const Geography& geo, const ScenarioPlan& plan, int scenarioIndex) {
    Builder b(geo, plan, scenarioIndex);
    return b.Build();
}
