/*
 * Invents the people of each house: a line of the head with his sons and grandsons, and 40 posts,
 * each held by one retainer after another. MakeCast draws a house from its own random stream
 * through CastMaker, while one set of taken full names is shared by all houses, so a name changed
 * in one house can alter the draws of later ones. HouseCasts does this once, in house order, and
 * keeps the result. HolderIn, NextAfter and NameIn then answer for a given year from the finished
 * lists.
 */
#include "tools/datagen/HouseCast.h"

#include <algorithm>
#include <set>
#include <sstream>
#include <stdexcept>

#include "tools/datagen/DataRng.h"
#include "tools/datagen/HouseCatalog.h"
#include "tools/datagen/NameCatalog.h"

namespace {

constexpr size_t kPosts = 40;  // as many as the greatest house keeps

// The kanji of a UTF-8 string (three bytes each).
std::vector<std::string> Chars(const char* utf8) {
    std::vector<std::string> v;
    for (const std::string s(utf8); v.size() * 3 < s.size();) v.push_back(s.substr(v.size() * 3, 3));
    return v;
}

class CastMaker {
public:
    CastMaker(int house, std::set<std::string>* taken) : rng_(0xCA570000ull + static_cast<uint64_t>(house)), taken_(taken) {}

    // Lifespans of the age: most between 50 and 75, some into their eighties, some cut short.
    void Life(CastMember& m, int livesTo = 0) {
        // Two draws added together make the middle likeliest: 38 to 88 years, centred on 63.
        // `livesTo` can push `dies` later but leaves `lifespan` as drawn.
        m.lifespan = 38 + rng_.Range(0, 25) + rng_.Range(0, 25);
        m.dies = std::max(m.born + m.lifespan + rng_.Range(0, 12), livesTo);
    }

    void Abilities(CastMember& m, int base, int spread) {
        int* ab[3] = {&m.military, &m.intellect, &m.politics};
        // The range leans upwards: base 50 with spread 80 gives 24 to 130, before the one in ten
        // chance of 30 to 60 more in one ability.
        for (int* a : ab) *a = std::clamp(base + rng_.Range(-spread / 3, spread), 10, 195);
        if (rng_.Chance(10)) {
            int* a = ab[rng_.Range(0, 2)];
            *a = std::min(195, *a + rng_.Range(30, 60));
        }
    }

    // A given name whose first kanji is one of `first` (any when empty), free under the
    // families given, and no real person's.
    std::string Given(const std::vector<std::string>& first, const std::vector<std::string>& families) {
        // A name must be free under all the families and is then taken under all of them, which a
        // head who changes family later needs.
        for (int tries = 0; tries < 500; ++tries) {
            const std::string a = first.empty() ? rng_.Pick(GivenFirst()) : rng_.Pick(first);
            const std::string b = rng_.Pick(GivenSecond());
            if (a == b) continue;
            const std::string given = a + b;
            bool free = true;
            for (const std::string& f : families) free = free && !IsReservedName(f, given) && !taken_->count(f + given);
            if (!free) continue;
            for (const std::string& f : families) taken_->insert(f + given);
            return given;
        }
        throw std::runtime_error("no free name for the cast");
    }

    int Range(int lo, int hi) { return rng_.Range(lo, hi); }
    bool Chance(int percent) { return rng_.Chance(percent); }
    template <typename T>
    const T& Pick(const std::vector<T>& v) { return rng_.Pick(v); }

private:
    DataRng rng_;
    std::set<std::string>* taken_;
};

// Heads whose names the age changed: the new given name keeps the second kanji.
struct HeadRename {
    int house;
    int born;  // 0: any
    // An empty kanji keeps the first kanji the head started with, not that of the step before.
    // Steps must stand in year order, as NameIn lets the last matching one win.
    std::vector<std::pair<int, std::pair<const char*, const char*>>> steps;  // year, family ("" same), new first kanji
};
const std::vector<HeadRename>& HeadRenames() {
    static const std::vector<HeadRename> r = {
        {26, 0, {{1561, {"上杉", "政"}}, {1562, {"上杉", "輝"}}}},
        {18, 1542, {{1563, {"", "家"}}, {1566, {"徳川", "家"}}}},
        {25, 0, {{1562, {"姉小路", ""}}}},
        {55, 0, {{1562, {"", "宗"}}}},
    };
    return r;
}

HouseCast MakeCast(int h, std::set<std::string>* taken) {
    const HouseInfo& info = Houses()[h];
    CastMaker make(h, taken);
    HouseCast cast;
    const std::vector<std::string> chars = Chars(info.headChars);
    const HeadRename* special = nullptr;
    for (const HeadRename& r : HeadRenames()) special = r.house == h ? &r : special;

    // The first head; one whose name changes keeps the house's first kanji, and lives to see it.
    CastMember head;
    head.family = info.clan;
    head.born = special && special->born ? special->born : make.Range(1505, 1531);
    if (special) {
        std::vector<std::string> families = {info.clan};
        for (const auto& [year, step] : special->steps)
            if (*step.first) families.push_back(step.first);
        // Given has checked the starting name only, so the loop draws again until no renamed form
        // is reserved either. `family` carries over from step to step, so a step without one is
        // checked under the latest family.
        for (;;) {
            head.given = make.Given({chars[0]}, families);
            const std::string second = head.given.substr(3);
            bool free = true;
            head.renames.clear();
            std::string family = info.clan;
            for (const auto& [year, step] : special->steps) {
                if (*step.first) family = step.first;
                const std::string given = (*step.second ? std::string(step.second) : head.given.substr(0, 3)) + second;
                free = free && !IsReservedName(family, given);
                head.renames.push_back({year, step.first, given});
            }
            if (free) break;
        }
        // He lives to 1575 at least, past 1566, the last year in the rename table.
        make.Life(head, 1575 + make.Range(0, 10));
    } else {
        head.given = make.Given(chars, {info.clan});
        make.Life(head);
    }
    make.Abilities(head, 70 + 18 * info.fame, 45);
    cast.line.push_back(head);
    // His sons, and the eldest son's sons, born before the last scenario's years are out.
    auto sons = [&](int father, int most, int lastBorn) {
        const int n = make.Range(1, most);
        for (int i = 0; i < n && cast.line.size() < 6; ++i) {
            CastMember son;
            son.family = info.clan;
            son.parent = father;
            // `father` is an index because push_back may move the line's members. The first son
            // comes 19 to 30 years after his father, the second 22 to 33.
            son.born = cast.line[father].born + make.Range(19, 30) + 3 * i;
            if (son.born > lastBorn) break;
            son.given = make.Given(chars, {info.clan});
            make.Life(son);
            make.Abilities(son, 60 + 12 * info.fame, 50);
            cast.line.push_back(son);
        }
    };
    sons(0, 3, 1572);
    if (cast.line.size() > 1) sons(1, 2, 1575);

    // The posts of its retainers, from before the first scenario to after the last: a son often
    // follows his father; two posts go first to the men of the rename schedule.
    std::vector<std::string> pool;
    {
        std::istringstream in(info.retainers);
        for (std::string f; in >> f;) pool.push_back(f);
    }
    if (pool.empty()) throw std::runtime_error(std::string("no retainer families for ") + info.clan);
    auto retainer = [&](const std::string& family, int born, const char* first, int base, int spread) {
        CastMember r;
        r.family = family;
        r.born = born;
        r.given = make.Given(first ? std::vector<std::string>{first} : std::vector<std::string>{}, {family});
        make.Abilities(r, base, spread);
        return r;
    };
    // A retainer holds his post until he dies or, grown too old for the field, hands it on.
    auto serve = [&](CastMember& r, int livesTo = 0) {
        make.Life(r, livesTo);
        // `dies` also stands for leaving the post, at 66 to 80 if death doesn't come first. The
        // last bound gives at least one year of service, so `joins` must be set before this is
        // called.
        r.dies = std::max(std::min(r.dies, r.born + 66 + make.Range(0, 14)), std::max(livesTo, r.joins + 1));
    };
    auto fill = [&](CastPost& post) {
        while (post.holders.back().dies <= 1615) {
            // A reference into `holders`, valid only until the push_back below, so everything is
            // read from it before that.
            const CastMember& before = post.holders.back();
            const std::string family = make.Chance(50)                                  ? before.family
                                       : !info.specialFamily && make.Chance(8) ? std::string(info.clan)
                                                                                        : make.Pick(pool);
            // The successor is at least kRetainerOfAge and at most 35 when the post falls vacant.
            // He joins in the year the other leaves, so there is neither gap nor overlap.
            CastMember r = retainer(family, before.dies - make.Range(kRetainerOfAge, 35), nullptr, 50, 80);
            r.joins = before.dies;
            serve(r);
            post.holders.push_back(r);
        }
    };
    if (h == 19) {
        CastMember r = retainer("木下", 1537, "秀", 80, 70);
        r.joins = r.born + kRetainerOfAge;
        serve(r, 1580);
        r.renames.push_back({1573, "羽柴", r.given});
        cast.posts.push_back({{r}});
    }
    if (h == 0) {
        CastMember before = retainer(make.Pick(pool), 1500 + make.Range(0, 12), nullptr, 50, 80);
        before.joins = before.born + kRetainerOfAge;
        serve(before);
        // Overrides the drawn year so that the post falls vacant exactly when the next man, born
        // 1550, joins at 16.
        before.dies = 1566;
        CastMember r = retainer("大浦", 1550, "為", 70, 60);
        r.joins = 1566;
        serve(r, 1595);
        r.renames.push_back({1590, "津軽", r.given});
        cast.posts.push_back({{before, r}});
    }
    for (CastPost& post : cast.posts) fill(post);
    while (cast.posts.size() < kPosts) {
        const std::string family = !info.specialFamily && make.Chance(8) ? std::string(info.clan) : make.Pick(pool);
        CastMember r = retainer(family, make.Range(1470, 1530), nullptr, 50, 80);
        r.joins = r.born + kRetainerOfAge;
        serve(r);
        cast.posts.push_back({{r}});
        fill(cast.posts.back());
    }
    return cast;
}

}  // namespace

// The leaving year is excluded, so in a year of change only the successor matches. Before the
// first holder joins the result is null.
const CastMember* CastPost::HolderIn(int year) const {
    for (const CastMember& m : holders)
        if (m.joins <= year && year < m.dies) return &m;
    return nullptr;
}

const CastMember* CastPost::NextAfter(int year) const {
    for (const CastMember& m : holders)
        if (m.joins > year) return &m;
    return nullptr;
}

// Later renames overwrite earlier ones, and a step without a family keeps the one set before. An
// empty family in the result means that no rename has touched it yet; `year` stays 0.
CastRename CastMember::NameIn(int year) const {
    CastRename name{0, "", given};
    for (const CastRename& r : renames)
        if (r.year <= year) {
            name.given = r.given;
            if (!r.family.empty()) name.family = r.family;
        }
    return name;
}

const std::vector<HouseCast>& HouseCasts() {
    static const std::vector<HouseCast> casts = [] {
        std::set<std::string> taken;
        std::vector<HouseCast> v;
        for (size_t h = 0; h < Houses().size(); ++h) v.push_back(MakeCast(static_cast<int>(h), &taken));
        return v;
    }();
    return casts;
}

// Below 20 the value grows evenly from 55 % at age 10 or less: a prime of 100 gives 77 at 15. The
// result for the young never drops under 10.
int AbilityAtAge(int prime, int age) {
    if (age >= 20) return prime;
    const double f = 0.55 + 0.45 * std::max(0, age - 10) / 10.0;
    return std::max(10, static_cast<int>(prime * f));
}
