/*
 * Rolls the random events of a season in a fixed order, changes the world records at once and
 * queues the pictures, lines and marks that show it. RollRandomEvents drives the functions in
 * namespace events, each of which makes its own draws and leaves early when nothing happens.
 * Events influence one another through passed results and through disasterFlags and disasterMark,
 * which last from summer to autumn and from autumn to winter. Castles lost to rebels go through
 * shared steps: find a castle and a free corps record, place the corps, then hand the castle to
 * the independents. Many record ids are cast to unsigned, so that an empty -1 fails the range
 * test.
 */
#include "season/SeasonEvents.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/DisplaySteps.h"
#include "core/GamePort.h"
#include "core/HouseHelpers.h"
#include "core/Random.h"
#include "core/RuleHelpers.h"
#include "core/Texts.h"
#include "core/World.h"
#include "season/EventNames.h"
#include "season/SeasonHelpers.h"
#include "season/SeasonTables.h"
#include "season/SeasonTexts.h"

namespace {

constexpr int kGood = 12, kBad = 13;  // the tunes of good and bad news
// HeavyRain and Drought set this bit in season 1. In season 2 it makes CropFailure likelier and
// rules out GoodHarvest.
constexpr uint8_t kSummerDisaster = 0x01;
constexpr int kSectGunner = 470;  // the sect's general who brings three times the guns
constexpr uint8_t kShogunDebut = 60;

int Season() { return world.game.season; }

// Calls fn(castle) for every castle of the province.
template <typename Fn>
void ForEachSiro(int province, Fn fn) {
    // lastSiro belongs to the province, so the loop includes it.
    const KuniRecord& k = world.kuni[province];
    for (int c = k.firstSiro; c <= k.lastSiro && c < kSiroCount; ++c) fn(c);
}

// A field times `percent` %, truncated.
uint8_t Percent(int value, int percent) { return static_cast<uint8_t>(value * percent / 100); }
// koku needs 16 bits, as a province can hold more than 255.
uint16_t Percent16(int value, int percent) { return static_cast<uint16_t>(value * percent / 100); }

// A field lowered by a draw of a..b: r = a + Random(b - a).
uint8_t LoseRange(int value, int a, int b) { return static_cast<uint8_t>(LoweredTo1(value, a + Random(b - a))); }

bool KuniHasGarrison(int province) {
    bool any = false;
    ForEachSiro(province, [&any](int c) { any = any || GarrisonCount(c) > 0; });
    return any;
}

// The provinces of each region struck by a seasonal disaster: every region draws its
// chance (a chance of 0 too); a struck region shows the picture, its line, then each of its
// provinces marked and struck, then a pause. Answers whether any region was struck.
template <typename Chance, typename Strike>
bool StrikeRegions(EventPicture& picture, const char* line, Chance chance, Strike strike) {
    bool struck = false;
    for (int r = 0; r < kRegionCount; ++r) {
        // Random(99) draws from 0 to 99, both included, so a chance of 30 strikes in 30 cases of
        // 100 and a chance of 0 never does.
        if (Random(99) >= chance(r)) continue;
        struck = true;
        picture.Hit();
        QueueLine(Say(line, kRegionNames[r]));
        for (int p = kRegions[r].first; p < kRegions[r].first + kRegions[r].count; ++p) {
            MarkKuni(p);
            strike(p);
        }
        QueuePause();
    }
    return struck;
}

// The soldiers a rising costs a general: 10 + Random(spread), at least one left; guns follow.
void LoseSoldiers(int general, int spread) {
    BusyoRecord& b = world.busyo[general];
    b.soldiers = static_cast<uint16_t>(LoweredTo1(b.soldiers, 10 + Random(spread)));
    // A general never carries more guns than he has soldiers, so the guns are cut after the
    // soldiers fall.
    b.guns = std::min(b.guns, b.soldiers);
}

// A master visits a province with a garrison and teaches every general there: the field
// rises by base + Random(spread), at most `cap`.
void Visit(int picture, uint8_t BusyoRecord::*field, int base, int spread, int cap,
           const std::function<std::string(int)>& message) {
    // The tests stand before the picture, so a visit that fails shows nothing. If the province
    // drawn has no garrison, the visit is lost and no other province is tried.
    if (Random(99) >= 50) return;
    const int d = Random(kKuniCount - 1);
    if (!KuniHasGarrison(d)) return;
    EventPicture pic(picture, kGood);
    pic.Hit();
    MarkKuni(d);
    QueueMessage(message(d));
    // Every general makes his own draw, so the gains within one province differ. The member
    // pointer lets one routine serve lifespan, military, intellect and politics.
    ForEachKuniGeneral(d, [&](int b) {
        uint8_t& v = world.busyo[b].*field;
        v = static_cast<uint8_t>(RaisedTo(v, base + Random(spread), cap));
    });
    pic.Close();
}

// One to three tries on provinces drawn at random; a try on a province without a mine is
// spent. A hit shows the picture and calls fn(province, record, h), h the tenth of its
// maximum output and at least 10.
template <typename Fn>
void TryMines(EventPicture& picture, Fn fn) {
    const int tries = 1 + Random(2);
    for (int t = 0; t < tries; ++t) {
        // The tries are independent, so the same province can be hit twice; the second hit then
        // works with the maximum that the first one left.
        const int d = Random(kKuniCount - 1);
        KuniRecord& k = world.kuni[d];
        if (k.mineMax == 0) continue;
        picture.Hit();
        // A mineMax of 150 gives h = 15, while 60 gives the minimum of 10.
        fn(d, k, std::max(k.mineMax / 10, 10));
    }
}

// The title the court grants for a prestige.
int TitleForPrestige(int prestige) {
    if (prestige <= 8) return 0;
    // Each prestige from 9 to 15 has four titles of its own, one of which is drawn: 9 gives 1 to
    // 4, 10 gives 5 to 8 and 15 gives 25 to 28. From 16 on the title is fixed: 16 gives 29, and 25
    // gives 38.
    if (prestige <= 15) return 4 * (prestige - 9) + 1 + Random(3);
    return std::min(prestige, 25) + 13;
}

// A house takes a castle back: owner, no independents' tag, level + 5, full provisions.
void TakeSiro(int castle, int house) {
    SiroRecord& s = world.siro[castle];
    s.owner = static_cast<uint8_t>(house);
    s.indepTag = kNone8;
    s.level = static_cast<uint8_t>(RaisedTo(s.level, 5, s.levelMax));
    s.food = 100;
}

// The first general out of service who rises with the peasants of the province.
int PeasantLeader(int province) {
    for (int g = 0; g < kBusyoCount; ++g) {
        const BusyoRecord& b = world.busyo[g];
        // Only a general who has made his debut, serves nobody, has his home here and is bound to
        // no house qualifies. Without one the answer is kNone16, and the rising takes no castle.
        if (!Serves(g) && b.homeKuni == province && b.joinDaimyo == kNone8 && HasDebuted(g)) return g;
    }
    return kNone16;
}

// Up to `g` generals who lead a sect rising: the sect's leader first when g >= 2, then the
// sect's followers out of service, in id order.
std::vector<int> SectMembers(int g) {
    std::vector<int> members;
    const int leader = world.game.eventBusyo[0];
    if (g >= 2 && leader < kBusyoCount && !Serves(leader)) members.push_back(leader);
    for (int b = 0; b < kBusyoCount && static_cast<int>(members.size()) < g; ++b) {
        const BusyoRecord& r = world.busyo[b];
        // The leader is passed over even when he was not added above, so he is never listed twice
        // and does not slip into a rising of intensity 1. Followers have status 2 and the sect's
        // name in the first 12 bytes of family. The list can stay shorter than g, or empty.
        if (b == leader || r.status != 2 || Serves(b) || std::memcmp(r.family, kSectName, 12) != 0) continue;
        members.push_back(b);
    }
    return members;
}

// The castle that a defecting vassal corps holds: its own, unless a corps of the family
// stands there; then the castle of its province of the house, not full and without the
// family, whose first two corps hold the most soldiers.
int DefectionSiro(int house, int corps) {
    const auto familyLed = [](int castle) {
        for (int16_t slot : world.siro[castle].gundan) {
            const int c = static_cast<uint16_t>(slot);
            if (c >= kGundanCount) continue;
            const int leader = static_cast<uint16_t>(world.gundan[c].busyo[0]);
            // A corps counts as the family's when its first general has a status other than 0.
            if (leader < kBusyoCount && world.busyo[leader].status != 0) return true;
        }
        return false;
    };
    const int own = static_cast<uint16_t>(world.gundan[corps].siro);
    // A corps that stands in no castle has no province to search, so it cannot defect.
    if (!IsSiro(own)) return kNone16;
    if (!familyLed(own)) return own;
    const int province = SiroKuni(own);
    if (province >= kKuniCount) return kNone16;
    int best = kNone16, most = -1;
    ForEachSiro(province, [&](int c) {
        if (world.siro[c].owner != house || GarrisonCount(c) >= 3 || familyLed(c)) return;
        const int soldiers = GundanSoldiers(world.siro[c].gundan[0]) + GundanSoldiers(world.siro[c].gundan[1]);
        // The start of -1 lets a castle without soldiers win, and on a tie the first castle found
        // stays.
        if (soldiers > most) {
            best = c;
            most = soldiers;
        }
    });
    return best;
}

// The new independents' soldiers and guns, as every rebel of a house gets them.
void ArmRebel(int general, int province) {
    world.busyo[general].stipend = 0;
    TopUpSoldiers(general, province);
    TopUpGuns(general, RebelGuns());
}

}  // namespace

// The last three arguments are the percentages that remain, so 100 keeps a value. The cap by the
// maximum comes after the floor of 1: a province with mineMax 0 goes from 1 back to 0 and gains no
// mine. People have no floor and can fall to 0.
void DamageKuni(int province, int k, int m, int p) {
    if (province < 0 || province >= kKuniCount) return;
    KuniRecord& r = world.kuni[province];
    r.koku = static_cast<uint16_t>(std::min<int>(std::max(r.koku * k / 100, 1), r.kokuMax));
    r.mine = static_cast<uint8_t>(std::min<int>(std::max(r.mine * m / 100, 1), r.mineMax));
    r.people = static_cast<uint8_t>(r.people * p / 100);
}

// Level, food and town keep l, f and t percent. None of them falls below 1 unless its own maximum
// is lower; food has no such maximum.
void DamageSiro(int castle, int l, int f, int t) {
    if (!IsSiro(castle)) return;
    SiroRecord& s = world.siro[castle];
    s.level = static_cast<uint8_t>(std::min<int>(std::max(s.level * l / 100, 1), s.levelMax));
    s.food = static_cast<uint8_t>(std::max(s.food * f / 100, 1));
    s.town = static_cast<uint8_t>(std::min<int>(std::max(s.town * t / 100, 1), s.townMax));
}

// `first` is 1 until a rising has opened the picture. Each call hands it on through its return
// value, also when it leaves early, so the picture opens once for all provinces of both lists.
int RaiseIkkoIkki(int province, int first, int list) {
    if (province < 0 || province >= kKuniCount || list < 0 || list > 1) return first;
    // Refreshes the ruler first, because castles may have changed hands in earlier events.
    UpdateKuniRuler(province);
    KuniRecord& k = world.kuni[province];
    const int ruler = k.ruler;
    // Periods last five years: 1550 gives 0, 1551 gives 1 and 1585 gives 7. Outside the table the
    // intensity is 0, and nothing rises.
    const int period = (world.game.year - 1546) / 5;
    const int g = period >= 0 && period < kIkkoPeriods ? kIkkoIntensity[list][period] : 0;
    if (!IsHouse(ruler) || g == 0) return first;
    const int a = Random(49), b = Random(49), c = Random(119);
    // The province rises when the three draws and its people together stay within g * 10 + 90.
    // With g = 2 and people 40 the draws may total at most 70, out of a possible 217. Content
    // people and a low intensity both make a rising rarer.
    if (g * 10 + 90 < a + b + c + k.people) return first;

    if (first) {
        Port().AddEvent(new PicEvent1(10, kBad));
        first = 0;
    }
    QueueLine(Say(kMsgSectRising, KuniName(province)));
    MarkKuni(province);
    k.people = static_cast<uint8_t>(RaisedTo(k.people, 1 + Random(9), 100));
    k.koku = Percent16(k.koku, 100 - Random(20));
    k.harvest = LoseRange(k.harvest, 10, 30);
    ForEachSiro(province, [](int c) {
        world.siro[c].town = Percent(world.siro[c].town, 80 - Random(20));
        ForEachGarrisonGeneral(c, [](int b) { LoseSoldiers(b, 10); });
    });
    QueuePause();

    // The sect may take the first empty castle of the ruler.
    int castle = kNone16;
    ForEachSiro(province, [&](int c) {
        if (castle == kNone16 && world.siro[c].owner == ruler && GarrisonCount(c) == 0) castle = c;
    });
    // The chance of losing the castle is g * 10 + 20 in 100, so 50 at intensity 3. The free corps
    // record is looked for here, before RaiseCorps needs one.
    if (castle == kNone16 || Random(99) >= g * 10 + 20 || FindFreeGundan(kNone8) == kNone16) return first;
    const std::vector<int> members = SectMembers(g);
    if (members.empty()) return first;
    const int corps = RaiseCorps(kNone8, castle, members[0]);
    // The sect's generals get one gun less than the province's gun level, and none below level 2:
    // level 4 gives 3, and 9 for kSectGunner.
    const int guns = k.gunLevel >= 2 ? k.gunLevel - 1 : 0;
    for (int m : members) {
        if (m != members[0]) JoinCorps(corps, m);
        BusyoRecord& r = world.busyo[m];
        r.stipend = 0;
        TopUpSoldiers(m, province);
        // Runs after TopUpSoldiers, as the guns are limited by the soldiers he then has.
        r.guns = static_cast<uint16_t>(std::min<int>(m == kSectGunner ? 3 * guns : guns, r.soldiers));
    }
    GiveSiroToIndependents(castle);
    world.siro[castle].food = 100;
    QueueLine(Say(kMsgSectTakesSiro, SiroName(castle)));
    QueuePause();
    return first;
}

namespace events {

void Earthquake() {
    if (Random(99) >= 2) return;
    EventPicture pic(0, kBad);
    pic.Hit();
    const int d = Random(kKuniCount - 1);
    const int r1 = Random(20), r2 = Random(20), r3 = Random(20);
    // The province keeps 70 to 90 % of its koku and people and 60 to 80 % of its mine. Below,
    // every castle draws its own losses.
    DamageKuni(d, 90 - r1, 80 - r2, 90 - r3);
    ForEachSiro(d, [](int c) {
        const int a = Random(20), b = Random(20), t = Random(20);
        DamageSiro(c, 90 - a, 80 - b, 80 - t);
    });
    MarkKuni(d);
    QueueLine(Say(kMsgEarthquake, KuniName(d)));
    QueuePause();
    const int region = world.kuni[d].region;
    if (region < kRegionCount) {
        QueueLine(Say(kMsgEarthquakeRegion, kRegionNames[region]));
        for (int p = kRegions[region].first; p < kRegions[region].first + kRegions[region].count; ++p) {
            // The province at the centre has had the heavy damage already and must not be struck
            // again with its region. The others lose at most 10 % of koku and people and 10 to 20
            // % of the mine.
            if (p == d) continue;
            MarkKuni(p, 3);
            const int a = Random(10), b = Random(10), t = Random(10);
            DamageKuni(p, 100 - a, 90 - b, 100 - t);
            ForEachSiro(p, [](int c) {
                const int l = Random(10), f = Random(10), t = Random(10);
                DamageSiro(c, 100 - l, 90 - f, 90 - t);
            });
        }
    }
    QueuePause();
    pic.Close();
}

bool HeavyRain() {
    // Two stages: 20 in 100 for a rainy season, then 30 in 100 for each region. The season can
    // therefore pass the first draw and still strike no region, which the caller learns from the
    // result.
    if (Season() != 1 || Random(99) >= 20) return false;
    EventPicture pic(1, kBad);
    const bool struck = StrikeRegions(pic, kMsgHeavyRain, [](int) { return 30; }, [](int p) {
        KuniRecord& k = world.kuni[p];
        k.koku = Percent16(k.koku, 100 - Random(10));
        k.harvest = LoseRange(k.harvest, 5, 15);
        ForEachSiro(p, [](int c) { world.siro[c].food = LoseRange(world.siro[c].food, 5, 15); });
    });
    if (struck) {
        pic.Close();
        world.game.disasterFlags |= kSummerDisaster;
    }
    return struck;
}

void Drought(bool rainStruck) {
    // Rain that struck in the same season rules out a drought.
    if (Season() != 1 || rainStruck || Random(99) >= 20) return;
    EventPicture pic(2, kBad);
    const bool struck = StrikeRegions(pic, kMsgDrought, [](int) { return 30; }, [](int p) {
        KuniRecord& k = world.kuni[p];
        k.koku = Percent16(k.koku, 100 - Random(5));
        k.harvest = LoseRange(k.harvest, 10, 30);
        ForEachSiro(p, [](int c) {
            DamageSiro(c, 100, 100, 100 - Random(5));
            for (int16_t slot : world.siro[c].gundan) {
                if (slot == -1) continue;
                GundanRecord& g = world.gundan[slot];
                // Corps in the castles tire by 5 to 10, up to 99, while the castles lose up to 5 %
                // of their town.
                g.fatigue = static_cast<uint8_t>(RaisedTo(g.fatigue, 5 + Random(5), 99));
            }
        });
    });
    if (struck) {
        pic.Close();
        world.game.disasterFlags |= kSummerDisaster;
    }
}

void Typhoon() {
    if (Season() != 1) return;
    EventPicture pic(3, kBad);
    // Only regions 1, 2, 5, 8 and 9 can be struck; the rest have a chance of 0 but still make
    // their draw.
    const auto chance = [](int r) { return r == 1 || r == 2 || r == 5 ? 10 : r == 8 ? 15 : r == 9 ? 20 : 0; };
    const bool struck = StrikeRegions(pic, kMsgTyphoon, chance, [](int p) {
        KuniRecord& k = world.kuni[p];
        k.koku = Percent16(k.koku, 100 - Random(10));
        k.harvest = LoseRange(k.harvest, 5, 15);
        ForEachSiro(p, [](int c) {
            const int l = Random(5), t = Random(10);
            DamageSiro(c, 100 - l, 100, 90 - t);
            // The mark stays until RollRandomEvents clears it at the start of the next roll.
            world.siro[c].hardGoing = 1;
        });
    });
    if (struck) {
        pic.Close();
        world.game.disasterFlags |= kTyphoonFlag;
    }
}

void HeavySnow() {
    if (Season() != 0 && Season() != 3) return;
    EventPicture pic(4, kBad);
    const bool winter = Season() == 3;
    // Region 0 has a chance of 50 in both seasons, region 4 has 75 in winter and 25 in season 0.
    // Snow takes nothing from a province; it only marks its castles.
    const auto chance = [winter](int r) { return r == 0 ? 50 : r == 4 ? (winter ? 75 : 25) : 0; };
    StrikeRegions(pic, kMsgHeavySnow, chance, [](int p) { ForEachSiro(p, [](int c) { world.siro[c].hardGoing = 1; }); });
    pic.Close();
}

bool CropFailure() {
    if (Season() != 2) return false;
    const bool dry = world.game.disasterFlags & kSummerDisaster;
    // After a summer disaster every chance grows by half, truncated: 15 becomes 22, 20 becomes 30
    // and 50 becomes 75.
    const auto scaled = [dry](int x) { return dry ? x * 3 / 2 : x; };
    if (Random(99) >= scaled(15)) return false;
    EventPicture pic(5, kBad);
    const bool struck = StrikeRegions(pic, kMsgCropFailure, [&](int r) { return scaled(r == 0 ? 50 : 20); }, [](int p) {
        KuniRecord& k = world.kuni[p];
        k.harvest = LoseRange(k.harvest, 20, 40);
        // Famine looks for this mark in the next season, so only provinces whose crop failed can
        // starve.
        k.disasterMark = 1;
    });
    pic.Close();
    return struck;
}

void GoodHarvest(bool cropFailed) {
    // A summer disaster or a crop failure rules out a good harvest, and the chance of 40 in 100 is
    // drawn only when neither has happened.
    if (Season() != 2 || (world.game.disasterFlags & kSummerDisaster) || cropFailed || Random(99) >= 40) return;
    EventPicture pic(6, kGood);
    StrikeRegions(pic, kMsgGoodHarvest, [](int) { return 50; }, [](int p) {
        KuniRecord& k = world.kuni[p];
        k.harvest = static_cast<uint8_t>(RaisedTo(k.harvest, 20 + Random(20), 255));
        ForEachSiro(p, [](int c) { world.siro[c].food = static_cast<uint8_t>(RaisedTo(world.siro[c].food, 1 + Random(19), 100)); });
    });
    pic.Close();
}

void Famine() {
    if (Season() != 3) return;
    EventPicture pic(7, kBad);
    for (int p = 0; p < kKuniCount; ++p) {
        KuniRecord& k = world.kuni[p];
        if (k.disasterMark != 1) continue;
        // The mark is used up before the draw, so a province that escapes now is not tested again
        // for the same crop failure.
        k.disasterMark = 0;
        // Half of the marked provinces in region 0 starve on average, a quarter elsewhere.
        if (Random(99) >= (k.region == 0 ? 50 : 25)) continue;
        pic.Hit();
        QueueLine(Say(kMsgFamine, KuniName(p)));
        MarkKuni(p);
        k.koku = Percent16(k.koku, 90 - Random(10));
        k.people = LoseRange(k.people, 10, 30);
        k.harvest = LoseRange(k.harvest, 10, 20);
        ForEachSiro(p, [](int c) { world.siro[c].town = Percent(world.siro[c].town, 80 - Random(20)); });
        QueuePause();
    }
    pic.Close();
}

void Epidemic() {
    if (Random(99) >= 5) return;
    EventPicture pic(8, kBad);
    pic.Hit();
    const int d = Random(kKuniCount - 1);
    std::vector<int> reached;
    for (uint8_t n : world.kuni[d].neighbour)
        if (n < kKuniCount && Random(99) < 50) reached.push_back(n);
    // Source and neighbours suffer by the same rule and differ only in the mark and the line.
    // Besides koku, harvest and towns, each general of a garrison loses 10 to 30 soldiers and up
    // to 5 of his lifespan, with at least 1 left.
    const auto sicken = [](int p, int state, const char* line) {
        KuniRecord& k = world.kuni[p];
        MarkKuni(p, state);
        QueueLine(Say(line, KuniName(p)));
        k.koku = Percent16(k.koku, 80 - Random(20));
        k.harvest = LoseRange(k.harvest, 10, 20);
        ForEachSiro(p, [](int c) {
            world.siro[c].town = Percent(world.siro[c].town, 70 - Random(20));
            ForEachGarrisonGeneral(c, [](int b) {
                LoseSoldiers(b, 20);
                world.busyo[b].lifespan = static_cast<uint8_t>(LoweredTo1(world.busyo[b].lifespan, Random(5)));
            });
        });
        QueuePause();
    };
    sicken(d, 2, kMsgEpidemic);
    for (int p : reached) sicken(p, 3, kMsgEpidemicSpread);
    pic.Close();
}

void PeasantRisings() {
    EventPicture pic(9, kBad);
    for (int p = 0; p < kKuniCount; ++p) {
        UpdateKuniRuler(p);
        KuniRecord& k = world.kuni[p];
        const int ruler = k.ruler;
        if (k.people >= 60 || !IsHouse(ruler)) continue;
        const int r1 = 1 + Random(29);
        // Two draws must both fit under 61 - people. With people 40 that is 21: if r1 is 5, the
        // second draw of 1 to 60 may be at most 16. With people 59 it is 2, so both draws must be
        // 1, which makes a rising very rare.
        if (r1 >= 61 - k.people || 1 + Random(59) > 61 - k.people - r1) continue;
        pic.Hit();
        QueueLine(Say(kMsgPeasantRising, KuniName(p)));
        MarkKuni(p);
        // The rising lets off anger: people goes up by 1 to 10, which makes the next one less
        // likely.
        k.people = static_cast<uint8_t>(RaisedTo(k.people, 1 + Random(9), 100));
        k.koku = Percent16(k.koku, 100 - Random(20));
        ForEachSiro(p, [](int c) {
            const int l = Random(20), t = Random(20);
            DamageSiro(c, 100 - l, 100, 80 - t);
        });
        QueuePause();

        // The rebels may take the ruler's strongest empty castle.
        const int castle = BestEmptySiro(p, ruler);
        if (castle == kNone16) continue;
        const int leader = PeasantLeader(p);
        // Everything a takeover needs is tested before it is announced: a leader, a province whose
        // indepQuiet is not 0 and a free independent corps record. Otherwise the rising ends with
        // its damage.
        if (leader == kNone16 || k.indepQuiet == 0 || FindFreeGundan(kNone8) == kNone16) continue;
        // The castle falls in 50 cases of 100 when the player rules the province, and in 25 when
        // another house does.
        if (Random(99) < (ruler == world.game.playerDaimyo ? 50 : 75)) continue;
        QueueLine(Say(kMsgRebelsTakeSiro, GeneralName(leader), SiroName(castle)));
        RaiseCorps(kNone8, castle, leader);
        GiveSiroToIndependents(castle);
        SiroRecord& s = world.siro[castle];
        s.level = static_cast<uint8_t>(RaisedTo(s.level, 5, s.levelMax));
        world.busyo[leader].stipend = 0;
        TopUpSoldiers(leader, p);
        TopUpGuns(leader, 0);
        QueuePause();
    }
    pic.Close();
}

void SectRisings() {
    // The years of the sect's risings; outside them no draw is made.
    if (world.game.year < 1550 || world.game.year > 1585) return;
    int first = 1;
    for (int p : kIkkoListA) first = RaiseIkkoIkki(p, first, 0);
    for (int p : kIkkoListB) first = RaiseIkkoIkki(p, first, 1);
    // Closes the picture only if some call of RaiseIkkoIkki opened it.
    if (!first) Port().AddEvent(new PicEvent2);
}

void MineDiscovery() {
    if (Random(99) >= 25) return;
    EventPicture pic(11, kGood);
    TryMines(pic, [](int d, KuniRecord& k, int h) {
        QueueLine(Say(kMsgMineFound, KuniName(d)));
        MarkKuni(d);
        // Output and maximum grow by the same h: a mineMax of 120 becomes 132. The limit of 250
        // keeps both within a byte.
        k.mine = static_cast<uint8_t>(RaisedTo(k.mine, h, 250));
        k.mineMax = static_cast<uint8_t>(RaisedTo(k.mineMax, h, 250));
        QueuePause();
    });
    pic.Close();
}

void ForeignShips() {
    // The chance grows by 1 in 100 every five years: q is 0 up to 1545, which means no ships, 1
    // from 1546 and 10 from 1591. It counts twice, here for the event and below for each port,
    // where q * weight is a chance in 1000.
    const int q = (world.game.year - 1541) / 5;
    if (Random(99) >= q) return;
    EventPicture pic(12, kGood);
    for (const ShipPort& port : kShipPorts) {
        if (Random(999) >= q * port.weight) continue;
        const int p = port.kuni;
        KuniRecord& k = world.kuni[p];
        pic.Hit();
        QueueLine(Say(kMsgForeignShip, KuniName(p)));
        MarkKuni(p);
        // Ships bring a province no further than gun level 4.
        if (k.gunLevel < 4) ++k.gunLevel;
        ForEachSiro(p, [](int c) {
            SiroRecord& s = world.siro[c];
            s.town = static_cast<uint8_t>(RaisedTo(s.town, 1, 255));
            s.townMax = static_cast<uint8_t>(RaisedTo(s.townMax, 1 + Random(4), 255));
            ForEachGarrisonGeneral(c, [](int b) {
                BusyoRecord& r = world.busyo[b];
                // Each general gains 1 to 5 guns, limited first to 250 and then to the number of
                // his soldiers.
                r.guns = static_cast<uint16_t>(std::min<int>(RaisedTo(r.guns, 1 + Random(4), 250), r.soldiers));
            });
        });
        QueuePause();
    }
    pic.Close();
}

void CastleBuilding() {
    if (Random(99) >= 10) return;
    const int count = CountLivingHouses();
    if (count == 0) return;
    const int h = NthLivingHouse(Random(count - 1));  // the n-th from 1, n = 1 + Random(count - 1)
    EventPicture pic(13, kGood);
    pic.Hit();
    QueueLine(Say(kMsgCastleBuilding, HouseFamily(h)));
    MarkHouse(h);
    for (SiroRecord& s : world.siro) {
        // A castle with a maximum level of 1 cannot be improved.
        if (s.owner != h || s.levelMax == 1) continue;
        const int level = s.level + 1;
        s.levelMax = static_cast<uint8_t>(RaisedTo(s.levelMax, 1 + Random(2), 50));
        // The maximum rises first, so a castle that had reached its old limit still gains its
        // level.
        s.level = static_cast<uint8_t>(std::min<int>(level, s.levelMax));
    }
    QueuePause();
    pic.Close();
}

void CourtEnvoy() {
    if (Random(99) >= 25) return;
    bool came = false;
    for (int h = 0; h < kDaimyoCount; ++h) {
        DaimyoRecord& d = world.daimyo[h];
        if (!IsLiving(h) || !Serves(d.head)) continue;
        const bool holdsCapital = world.kuni[kCapitalKuni].ruler == h;
        // At prestige 25 an envoy could bring only a title. A house is passed over when its title
        // is 38 or more, or when it is below 36 and the house does not hold the capital, which the
        // higher titles require.
        if (d.prestige == 25 && (d.title >= 38 || (d.title < 36 && !holdsCapital))) continue;
        // The koku is brought up to date before the test below compares it.
        UpdateDaimyoKokudaka(h);
        const int cost = 10 * d.prestige * d.prestige;
        // The house needs koku above 10 * (prestige + 1)² and more than twice the cost in money.
        // At prestige 10 that is koku over 1210 and money over 2000, of which it pays 1000.
        if (10 * (d.prestige + 1) * (d.prestige + 1) >= d.koku || d.money <= 2 * cost) continue;
        Port().AddEvent(new PicEvent1(14, kGood));
        came = true;
        QueueLine(Say(kMsgCourtEnvoy, HouseFamily(h)));
        MarkHouse(h);
        d.money -= cost;
        QueuePause();
        for (int j = 0; j < kDaimyoCount; ++j)
            if (j != h) ChangeRelation(h, j, 1);
        if (d.prestige < 25) ++d.prestige;
        int title = TitleForPrestige(d.prestige);
        // Titles from 36 up go only to the holder of the capital; any other house keeps what it
        // has.
        if (title >= 36 && !holdsCapital) title = d.title;
        // Titles 39 and 40 lie above anything TitleForPrestige gives, so they are kept and not
        // lowered.
        if (d.title == 39 || d.title == 40) title = d.title;
        if (title == d.title) continue;
        d.title = static_cast<uint8_t>(title);
        QueueMessage(Say(kMsgCourtTitle, HouseFamily(h), kCourtTitleNames[title]), title == 40 ? 13 : -1);
    }
    if (came) Port().AddEvent(new PicEvent2);
}

void ExiledShogun() {
    const int house = world.game.eventDaimyo;
    const int shogun = world.game.eventBusyo[1];
    // The shogun comes only when his own house has fallen, from 1560 on, and while he serves
    // nobody.
    if (!IsHouse(house) || IsLiving(house) || world.game.year < 1560) return;
    if (shogun >= kBusyoCount || world.busyo[shogun].debut != kShogunDebut || Serves(shogun)) return;
    if (Random(99) >= 10) return;
    int host = kNone8;
    for (int h = 0; h < kDaimyoCount; ++h) {
        // A house may lead 64 corps. The limit of 62 leaves room for the shogun's corps and that
        // of his retainers.
        if (!IsLiving(h) || !Serves(world.daimyo[h].head) || DaimyoCorpsCount(h) > 62) continue;
        // The host is the house with the most koku; on a tie the lower id stays.
        if (host == kNone8 || world.daimyo[h].koku > world.daimyo[host].koku) host = h;
    }
    if (host == kNone8) return;
    int castle = BusyoSiro(world.daimyo[host].head);
    // A castle holds three corps, so more than one in it leaves no room for two new ones. The
    // castles linked to it are then searched for one of the host's with space, and the last one
    // that fits is taken.
    if (GarrisonCount(castle) > 1) {
        const int seat = castle;
        castle = kNone16;
        for (uint16_t link : world.siro[seat].link) {
            const int c = SiroLinkTarget(link);
            if (IsSiro(c) && world.siro[c].owner == host && GarrisonCount(c) <= 1) castle = c;
        }
    }
    if (castle == kNone16) return;
    std::vector<int> retainers;
    for (int i = 2; i <= 4; ++i) {
        const int b = world.game.eventBusyo[i];
        if (b < kBusyoCount && !Serves(b)) retainers.push_back(b);
    }
    // Both corps records are found before anything happens.
    if (CountFreeGundan(host) < (retainers.empty() ? 1 : 2)) return;

    EventPicture pic(15, kGood);
    pic.Hit();
    QueueLine(GeneralName(shogun) + Say(kMsgShogunArrives, HouseFamily(host)));
    MarkHouse(host);
    DaimyoRecord& d = world.daimyo[host];
    d.money /= 2;
    d.prestige = static_cast<uint8_t>(RaisedTo(d.prestige, 2, 25));
    for (int j = 0; j < kDaimyoCount; ++j)
        if (j != host) ChangeRelation(host, j, 5);
    const int first = RaiseCorps(host, castle, shogun);
    // The shogun's corps is a vassal, so Defection can later turn it against its host.
    world.gundan[first].flags = kVassalBit;
    world.busyo[shogun].debut = kEventFigureDebut;
    if (!retainers.empty()) {
        // The first retainer found leads the second corps, and the others join him.
        const int second = RaiseCorps(host, castle, retainers[0]);
        for (int b : retainers) {
            if (b != retainers[0]) JoinCorps(second, b);
            world.busyo[b].debut = kEventFigureDebut;
        }
    }
    QueuePause();
    pic.Close();
}

void Rebellion() {
    const int year = world.game.year;
    // The chance falls with the years: 35 in 100 in 1550, 10 in 1600 and 1 from 1616 on.
    if (Random(99) >= (year < 1618 ? (1620 - year) / 2 : 1)) return;
    const int count = CountLivingHouses();
    if (count == 0) return;
    const int u = NthLivingHouse(Random(count - 1));
    DaimyoRecord& d = world.daimyo[u];
    EventPicture pic(16, kBad);
    int n = 0;

    // Whole corps rise in an empty castle of their province.
    int16_t corpsList[64];
    // The loop walks a copy, because exchanging and compacting corps reorders d.gundan while it
    // runs.
    std::memcpy(corpsList, d.gundan, sizeof corpsList);
    for (int16_t entry : corpsList) {
        const int c = static_cast<uint16_t>(entry);
        // An entry of the copy can be out of date, so the corps must still be found with the
        // house.
        if (c >= kGundanCount || FindDaimyoCorps(u, c) < 0) continue;
        const int leader = static_cast<uint16_t>(world.gundan[c].busyo[0]);
        if (leader >= kBusyoCount || world.busyo[leader].status != 0) continue;
        const int m = GundanMemberCount(c);
        const int a = Random(80), b = Random(80);
        // The corps stays when size, rank and loyalty reach the two draws, which total 0 to 160.
        // Three members, rank 2 and loyalty 70 make 120, so it rises only on 121 or more.
        if ((m + d.rank) * 10 + world.busyo[leader].loyalty >= a + b) continue;
        const int p = SiroKuni(world.gundan[c].siro);
        if (p >= kKuniCount || world.kuni[p].indepQuiet == 0) continue;
        const int castle = BestEmptySiro(p, u);
        if (castle == kNone16 || FindFreeGundan(kNone8) == kNone16) continue;
        pic.Hit();
        QueueLine(Say(kMsgCorpsRebels, GeneralName(leader), SiroName(castle)));
        MarkKuni(p);
        // From here on the corps is known by its new independent record id, no longer by c, so the
        // move and the arming use id.
        const int id = ExchangeForIndependent(u, c);
        CompactDaimyoCorps(u);
        MoveCorpsTo(id, castle);
        GiveSiroToIndependents(castle);
        for (int16_t member : world.gundan[id].busyo)
            if (member != -1) ArmRebel(member, p);
        QueuePause();
        ++n;
    }

    // Then single retainers, each in a castle of his province drawn at random.
    for (int16_t entry : d.gundan) {
        const int c = static_cast<uint16_t>(entry);
        if (c >= kGundanCount) continue;
        // Starts at 1: the leader in slot 0 does not leave his own corps alone.
        for (int k = 1; k < 4; ++k) {
            const int g = static_cast<uint16_t>(world.gundan[c].busyo[k]);
            if (g >= kBusyoCount || world.busyo[g].status != 0) continue;
            const int a = Random(80), b = Random(80);
            if (world.busyo[g].loyalty + d.rank * 10 >= a + b) continue;
            const int p = SiroKuni(world.gundan[c].siro);
            if (p >= kKuniCount || world.kuni[p].indepQuiet == 0) continue;
            const KuniRecord& kr = world.kuni[p];
            const int castle = kr.firstSiro + Random(kr.lastSiro - kr.firstSiro);
            // The castle is drawn without regard to its state. If the house does not own it or it
            // is garrisoned, the retainer stays.
            if (!IsSiro(castle) || world.siro[castle].owner != u || GarrisonCount(castle) != 0) continue;
            if (FindFreeGundan(kNone8) == kNone16) continue;
            pic.Hit();
            QueueLine(Say(kMsgGeneralRebels, GeneralName(g), SiroName(castle)));
            MarkKuni(p);
            // He is taken out on both sides, corps and general, before he gets his own corps;
            // otherwise two corps would list him.
            world.gundan[c].busyo[k] = -1;
            world.busyo[g].gundan = -1;
            RaiseCorps(kNone8, castle, g);
            GiveSiroToIndependents(castle);
            ArmRebel(g, p);
            QueuePause();
            ++n;
        }
    }
    // Sorting waits until the loop is over, because k walks the same slots that it rearranges.
    for (int16_t entry : d.gundan) SortGundanMembers(entry);
    if (n == 0) return;
    // Every two risings cost one point with each living house: 5 risings take 2, a single one
    // takes nothing.
    if (n / 2 > 0)
        for (int j = 0; j < kDaimyoCount; ++j)
            if (j != u && IsLiving(j)) ChangeRelation(u, j, -(n / 2));
    // High prestige is lost more easily: at 25 the chance is 24 in 40, and at 1 it is none.
    if (1 + Random(39) < d.prestige) --d.prestige;
    pic.Close();
}

void Physician() {
    Visit(17, &BusyoRecord::lifespan, 2, 5, 99,
          [](int d) { return std::string(kMsgPhysicianOf) + kPhysicianName + Say(kMsgVisitsKuni, KuniName(d)); });
}

void Defection() {
    if (Random(99) >= 10) return;
    const int count = CountLivingHouses();
    if (count == 0) return;
    const int u = NthLivingHouse(Random(count - 1));
    DaimyoRecord& d = world.daimyo[u];
    EventPicture pic(18, kBad);
    bool any = false;
    for (int i = 0; i < 64; ++i) {
        const int c = static_cast<uint16_t>(d.gundan[i]);
        if (c >= kGundanCount || !(world.gundan[c].flags & kVassalBit)) continue;
        const int leader = static_cast<uint16_t>(world.gundan[c].busyo[0]);
        if (leader >= kBusyoCount) continue;
        // The corps stays when loyalty + 10 * rank reaches a draw of 50 to 200. Loyalty 80 and
        // rank 3 make 110, so it goes when Random(150) gives 61 or more.
        if (world.busyo[leader].loyalty + d.rank * 10 >= Random(150) + 50) continue;
        const int castle = DefectionSiro(u, c);
        if (castle == kNone16) continue;
        // Every corps that goes over needs an independent record, or none goes.
        const bool moves = world.gundan[c].siro != castle;
        // The whole garrison of the castle goes over with the corps, so each of its corps is
        // counted, plus the defector when he comes from elsewhere.
        if (CountFreeGundan(kNone8) < GarrisonCount(castle) + (moves ? 1 : 0)) continue;
        const int p = SiroKuni(castle);
        QueueLine(Say(kMsgDefects, GeneralName(leader), HouseFamily(u)));
        pic.Hit();
        MarkKuni(p);
        QueuePause();
        QueueMessage(Say(kMsgOccupies, GeneralName(leader), SiroName(castle)));
        // PeasantRisings and Rebellion take no castle where this is 0, so a defection opens the
        // province to them.
        if (p < kKuniCount) world.kuni[p].indepQuiet = 1;
        SiroRecord& s = world.siro[castle];
        s.level = static_cast<uint8_t>(RaisedTo(s.level, 5, s.levelMax));
        s.food = 100;
        // The corps moves in before the garrison is copied, so that it is exchanged with the rest.
        // The copy is needed because the exchange can change the castle's slots.
        if (moves) MoveCorpsTo(c, castle);
        int16_t garrison[3];
        std::memcpy(garrison, s.gundan, sizeof garrison);
        for (int16_t slot : garrison) {
            if (slot == -1) continue;
            const int id = ExchangeForIndependent(u, slot);
            // Clears the vassal bit, which has no meaning for independents.
            world.gundan[id].flags = 0;
            for (int16_t member : world.gundan[id].busyo)
                if (member != -1) TopUpSoldiers(member, p);
        }
        GiveSiroToIndependents(castle);
        any = true;
    }
    if (!any) return;
    if (1 + Random(39) < d.prestige) --d.prestige;
    pic.Close();
}

void Independence() {
    if (Random(100) >= 50) return;
    EventPicture pic(19, kBad);
    for (int i = 0; i < kDaimyoCount; ++i) {
        DaimyoRecord& d = world.daimyo[i];
        const int m = d.master;
        // A house that is its own master is already free, and the player's house never breaks away
        // by chance.
        if (!IsLiving(i) || i == world.game.playerDaimyo || !IsHouse(m) || m == i) continue;
        // A vassal with at least as much koku as its master leaves without a further draw. A
        // weaker one needs two draws that reach relation + 50: with relation 20 they must total at
        // least 70 of 100.
        if (d.koku < world.daimyo[m].koku) {
            const int a = Random(50), b = Random(50);
            if (a + b < d.relation[m] + 50) continue;
        }
        pic.Hit();
        MarkHouse(i);
        QueueMessage(Say(kMsgIndependence, HouseFamily(i), HouseFamily(m)));
        d.master = static_cast<uint8_t>(i);
        ClearPartnerEntry(m, i);
        // The break costs 0 to 5 points with every house and 5 more with the old master.
        for (int j = 0; j < kDaimyoCount; ++j)
            if (j != i) ChangeRelation(i, j, -(Random(5) + (j == m ? 5 : 0)));
    }
    pic.Close();
}

void Restoration() {
    if (Random(99) >= 10) return;
    EventPicture pic(20, kBad);
    for (int g = 0; g < kBusyoCount; ++g) {
        const BusyoRecord& b = world.busyo[g];
        if (b.status != 1 || !HasDebuted(g) || Serves(g) || b.homeKuni != kNone8) continue;
        const int u = b.joinDaimyo;
        // Only an heir listed by a fallen house can restore it.
        if (!IsHouse(u) || IsLiving(u) || FindHeirSlot(u, g) == kNone16) continue;
        const int d = world.daimyo[u].aiKuni[0];
        if (d >= kKuniCount) continue;
        const int ruler = world.kuni[d].ruler;
        // The house comes back only against a ruler of rank 2 or 3.
        if (!IsHouse(ruler) || (world.daimyo[ruler].rank != 2 && world.daimyo[ruler].rank != 3)) continue;
        // Unhappy people help: the chance is 7 in 100 at people 40 and 0 from 93 up.
        if (Random(99) >= (100 - world.kuni[d].people) / 8) continue;
        const int castle = BestEmptySiro(d, -1);
        // Castle and corps record are both found before the world changes.
        if (castle == kNone16 || !HasRoomForCorps(u, castle)) continue;
        pic.Hit();
        MarkKuni(d);
        QueueMessage(Say(kMsgRestoration, GeneralName(g), SiroName(castle)));
        world.daimyo[u].head = static_cast<int16_t>(g);
        RaiseCorps(u, castle, g);
        TakeSiro(castle, u);
        // Ungarrisoned castles linked to the first may join as well, each with a chance of about
        // one half.
        for (uint16_t link : world.siro[castle].link) {
            const int c = SiroLinkTarget(link);
            if (IsSiro(c) && GarrisonCount(c) == 0 && Random(100) >= 50) TakeSiro(c, u);
        }
        TopUpSoldiers(g, d);
        TopUpGuns(g, RebelGuns());
    }
    pic.Close();
}

void HouseDispute() {
    if (Random(99) >= 25) return;
    EventPicture pic(21, kBad);
    for (int u = 0; u < kDaimyoCount; ++u) {
        if (!IsLiving(u)) continue;
        DaimyoRecord& d = world.daimyo[u];
        const int h = static_cast<uint16_t>(d.head);
        const int seat = BusyoSiro(h);
        if (seat == kNone16 || world.siro[seat].owner != u) continue;
        const BusyoRecord& head = world.busyo[h];
        // A dispute needs a weak head: older than 50, or with less than three years of lifespan
        // left.
        if (!(head.age > 50 || head.lifespan < head.age + 3)) continue;
        int a = kNone16;
        for (int16_t entry : d.heir) {
            const int e = static_cast<uint16_t>(entry);
            if (e >= kBusyoCount || e == h || world.busyo[e].status != 1) continue;
            const int castle = BusyoSiro(e);
            if (castle == kNone16 || world.siro[castle].owner != u) continue;
            // Looks for the best rated heir who stays in a castle of the house; on a tie the
            // earlier entry of the list keeps his place.
            if (a == kNone16 || BusyoRating(e) > BusyoRating(a)) a = e;
        }
        // The heir must be rated above the head, and then 21 of the 101 possible draws let the
        // dispute happen.
        if (a == kNone16 || BusyoRating(h) >= BusyoRating(a) || Random(100) > 20) continue;
        pic.Hit();
        MarkHouse(u);
        QueueMessage(Say(kMsgHouseDispute, HouseFamily(u)));
        QueueMessage(Say(kMsgNewHead, GeneralName(a)));
        // Must be queued before CreateRandomBusyo, which gives record h to a new person; after
        // that GeneralName(h) would name the newcomer.
        QueueMessage(Say(kMsgRetired, GeneralName(h)));
        d.head = static_cast<int16_t>(a);
        // The old head leaves the list of heirs before his record is used again, so that the
        // newcomer is not listed twice.
        if (const int slot = FindHeirSlot(u, h); slot != kNone16) {
            d.heir[slot] = -1;
            CompactHeirList(u);
        }
        CreateRandomBusyo(h);
        // The record now belongs to a new member of the family, who enters the list as an heir in
        // slot 5 and is moved up by the compaction.
        world.busyo[h].status = 1;
        d.heir[5] = static_cast<int16_t>(h);
        CompactHeirList(u);
        QueueMessage(Say(kMsgInHisPlace, GeneralName(h)));
        // Both corps are sorted again, since the new head and the new person in record h have
        // changed standing.
        SortGundanMembers(world.busyo[a].gundan);
        SortGundanMembers(world.busyo[h].gundan);
        ForEachHouseGeneral(u, [](int b) {
            BusyoRecord& r = world.busyo[b];
            // Generals outside the family lose 1 to 10 loyalty, with at least 1 left.
            if (r.status != 1) r.loyalty = static_cast<uint8_t>(LoweredTo1(r.loyalty, 1 + Random(9)));
        });
        for (int j = 0; j < kDaimyoCount; ++j)
            if (j != u && IsLiving(j)) ChangeRelation(u, j, -(1 + Random(4)));
    }
    pic.Close();
}

void SwordMaster() {
    Visit(22, &BusyoRecord::military, 1, 4, 200, [](int d) {
        // The year picks the row, and Random(2) picks one of its three masters.
        const char* name = kSwordMasterNames[SwordMasterPeriod(world.game.year)][Random(2)];
        return Say(kMsgSwordMaster, name, KuniName(d));
    });
}

void Strategist() {
    Visit(23, &BusyoRecord::intellect, 1, 4, 200, [](int d) { return Say(kMsgStrategist, KuniName(d)); });
}

void Books() {
    Visit(24, &BusyoRecord::politics, 1, 4, 200, [](int d) { return Say(kMsgBooks, KuniName(d)); });
}

void ExhaustedMine() {
    if (Random(99) >= 25) return;
    EventPicture pic(25, kBad);
    TryMines(pic, [](int d, KuniRecord& k, int h) {
        MarkKuni(d);
        QueueMessage(Say(kMsgMineExhausted, KuniName(d)));
        // Falls to 0 at the lowest: a maximum of 8 loses h = 10 and ends at 0. TryMines then
        // passes the province over, so MineDiscovery cannot bring the mine back.
        k.mineMax = static_cast<uint8_t>(k.mineMax > h ? k.mineMax - h : 0);
        k.mine = static_cast<uint8_t>(k.mine > h ? k.mine - h : 0);
    });
    pic.Close();
}

}  // namespace events

void RollRandomEvents() {
    // Old marks go first, because Typhoon and HeavySnow set them anew for this season.
    for (SiroRecord& s : world.siro) s.hardGoing = 0;
    using namespace events;
    Earthquake();
    // The inner call runs first, so rain is settled before drought; crop failure and good harvest
    // work the same way below.
    Drought(HeavyRain());
    Typhoon();
    HeavySnow();
    GoodHarvest(CropFailure());
    Famine();
    Epidemic();
    // Runs after the disasters, so the people lost to them in this roll already count towards a
    // rising.
    PeasantRisings();
    SectRisings();
    MineDiscovery();
    ForeignShips();
    CastleBuilding();
    CourtEnvoy();
    ExiledShogun();
    Rebellion();
    Physician();
    Defection();
    Independence();
    Restoration();
    HouseDispute();
    SwordMaster();
    Strategist();
    Books();
    ExhaustedMine();
    // Cleared only after the autumn events have read the flags that summer set.
    if (world.game.season == 2) world.game.disasterFlags = 0;
    // Removes what is left of autumn's marks, so that none lasts into another year.
    if (world.game.season == 3)
        for (KuniRecord& k : world.kuni) k.disasterMark = 0;
}
