// The 61 houses of the data set and the three scenarios: who holds what, who serves whom,
// who is allied with whom, in each start year.
#pragma once

#include <string>
#include <vector>

struct HouseInfo {
    const char* clan;       // UTF-8 family name; the house is named after its head's family
    const char* headChars;  // characters the house's heads and heirs use in their given names
    int fame;               // 0..3: how strong and able its heads tend to be
    // The special six-byte family code of a four-kanji family, or nullptr.
    const char* specialFamily;
    // The house's own castle (UTF-8), where it sits whenever it holds land in that province.
    const char* home;
    // The families its retainers come from (UTF-8, separated by blanks).
    const char* retainers;
};

const std::vector<HouseInfo>& Houses();
int HouseIndex(const std::string& clan);  // throws for an unknown clan

// The bytes that stand for the two four-kanji families in a general's family field.
extern const char kChosokabeCode[6];
extern const char kIjiminoCode[6];

struct ScenarioPlan {
    const char* folder;   // "DA", "DB", "DC"
    int startYear;        // the first season played is the spring of this year
    const char* title;    // UTF-8, at most six kanji
    // Province by province: "province house share house share ...;" with shares in percent
    // of the province's castles, the first house holding the chief castle. The rest of the
    // castles belong to independent forces.
    const char* holdings;
    const char* alliances;  // "a=b a=c ..."
    const char* vassals;    // "vassal>master ..."
    const char* extinct;    // houses destroyed before the start, whose heirs wait for a restoration
    const char* titles;     // "house=title ..." court titles by index
    const char* aims;       // "house=province ..." the first province each house aims at
    const char* enemies;    // "a=b ..." houses at odds
    const char* seats;      // "house=castle" or "house=province ...": where the head resides (else at
                            // the house's own castle, or in its largest holding)
    const char* renamed;    // "house=family ...": families that heads bear by this year
};

const std::vector<ScenarioPlan>& Scenarios();

// Castles rebuilt under a new name from a year on (the rename schedule of the castles).
struct CastleRebuild {
    const char* oldName;  // the site's name in the geography (UTF-8)
    int year;
    const char* newName;
    int minLevelMax, minTownMax;
};
const std::vector<CastleRebuild>& CastleRebuilds();

constexpr int kEndYear = 1615;   // the time limit strikes in the winter of the year before
constexpr int kShogunHouse = 33; // the house the historical events name
