// Small fixture worlds built straight into the global world.
#pragma once

#include <initializer_list>

namespace fixture {

// The world as at program start, no message box answers, default game hooks.
void ResetAll();

// A map that every load accepts: 68 provinces with contiguous castle ranges over all 431
// castles (6 per province, the last province takes the rest), every castle independent with
// level 1 and terrain 0, no roads; every house extinct with itself as master, every corps
// free, every general out of service; the player's house 255; all other indices none.
void BuildEmptyMap();

// General b with a six-byte family and given name (blank-padded) and his abilities.
void SetGeneral(int b, const char* family, const char* given, int military = 50, int intellect = 50,
                int politics = 50);

// Corps record `corps` standing in `castle` with the given generals (the first leads), placed
// in the castle's first free garrison slot; the generals' `gundan` point to it.
void PlaceCorps(int corps, int castle, std::initializer_list<int> generals);

// House h alive with `head` (status 1) leading corps `corps` in `castle`, which it owns; the
// corps is its first list entry.
void MakeHouse(int house, int head, int castle, int corps);

// Puts an existing corps in the house's first empty list slot.
void ListCorps(int house, int corps);

// A road from a to b and back, in the first free link slot of each.
void Link(int a, int b, int distance, bool sea = false);

}  // namespace fixture
