// The people of each house across the age: the line of its heads with their sons, and the
// retainers who serve it, each with the year of his birth. Every scenario takes from it those who
// are alive and of age at its start, so that the same people recur with their ages advancing.
#pragma once

#include <string>
#include <vector>

// A later name, from a year on (UTF-8; an empty family keeps the family).
struct CastRename {
    int year;
    std::string family, given;
};

struct CastMember {
    std::string family;  // UTF-8; the line bears the house's family of the day instead
    std::string given;   // UTF-8, his grown-up name
    int born = 0;
    int joins = 0;       // the year he enters the house's service
    int lifespan = 0;    // the age from which illness may strike
    int dies = 0;        // the year he is gone by
    int military = 0, intellect = 0, politics = 0;  // in his prime
    int parent = -1;     // in the line: his father's place in it
    std::vector<CastRename> renames;

    bool AliveIn(int year) const { return born <= year && year < dies; }
    int AgeIn(int year) const { return year - born; }
    // His name in a year: the given name and the family (empty: the house's or his own).
    CastRename NameIn(int year) const;
};

// A post in the house's service, held by one retainer after another: each serves from his
// predecessor's death (or from his coming of age) until his own.
struct CastPost {
    std::vector<CastMember> holders;

    // The holder serving in a year, and the one to come after him; nullptr for none.
    const CastMember* HolderIn(int year) const;
    const CastMember* NextAfter(int year) const;
};

struct HouseCast {
    std::vector<CastMember> line;  // the first head, his sons and grandsons (at most 6)
    std::vector<CastPost> posts;   // the first the highest
};

// The 61 houses' casts, the same on every run.
const std::vector<HouseCast>& HouseCasts();

// An ability as it stands at an age: a youth has not yet come into his strength.
int AbilityAtAge(int prime, int age);

constexpr int kHeirOfAge = 15;      // heirs serve from 15
constexpr int kRetainerOfAge = 16;  // retainers from 16
