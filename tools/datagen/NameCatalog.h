// Name parts of the data set. Families are clan names of the age; given names are composed
// from the characters such names were made of, so no general is a real person.
#pragma once

#include <string>
#include <vector>

// Retainer and local families by region (0..9), UTF-8.
const std::vector<const char*>& RegionFamilies(int region);

// Characters of given names: the first and the second of two.
const std::vector<const char*>& GivenFirst();
const std::vector<const char*>& GivenSecond();

// Families of the sect's commanders, and of the exiled shogun's retainers.
const std::vector<const char*>& SectFamilies();
const std::vector<const char*>& ShogunRetainerFamilies();

// Whole names of well-known people, which a composed name must not repeat.
bool IsReservedName(const std::string& familyUtf8, const std::string& givenUtf8);
