// A small world for the tests of the computer houses' policy and operations: the empty map of
// the fixtures, with houses, corps and roads put in by each test. Generals of the corps made
// here have military and intellect 40 (ratings 4 and 4 for a corps of one) and their corps
// morale 84, so that a corps' GunStrength is its soldiers + guns at fatigue 0.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/World.h"
#include "tests/support/RecordingPort.h"

namespace computer_test {

class ComputerTest : public ::testing::Test {
public:
    void SetUp() override;

    // House h alive, its head (general 900 + h) leading corps `corps` in `castle`, which it
    // owns, with `soldiers`; every castle of `castles` owned too. Rank 2, 500 money, 20 CP.
    void House(int house, int castle, int corps, int soldiers = 100, std::initializer_list<int> castles = {});
    // A corps of `house` (255: independent) in `castle`, led by `general` with `soldiers` and
    // `guns`; listed by the house.
    int Corps(int house, int corps, int castle, int general, int soldiers, int guns = 0);
    // Another general joining `corps`.
    void Join(int corps, int general, int soldiers, int guns = 0);
    void Owner(int castle, int house) { world.siro[castle].owner = static_cast<uint8_t>(house); }
    // Relations of a and b, both ways.
    void Relation(int a, int b, int value);
    // b serves a: in a's partner list as kind 1, with a as its master; kind 0 for allies.
    void Subordinate(int master, int vassal);
    void Ally(int a, int b);

    DaimyoRecord& D(int house) { return world.daimyo[house]; }
    // A house's money by value (the field is not aligned, so gtest may not bind to it).
    int Money(int house) const { return world.daimyo[house].money; }
    GundanRecord& G(int corps) { return world.gundan[corps]; }
    BusyoRecord& B(int general) { return world.busyo[general]; }
    SiroRecord& S(int castle) { return world.siro[castle]; }
    KuniRecord& K(int province) { return world.kuni[province]; }

    RecordingPort port;
};

// A message from a format whose widths count CP932 bytes.
template <typename... Args>
std::string Text(const char* format, Args... args) {
    char text[200];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

// The types of the queued display steps, as "kuni:<province>:<state>", "msg:<text>",
// "line:<text>", "wait:<ticks>", "map:<house>:<mode>".
std::vector<std::string> Steps(const RecordingPort& port);

}  // namespace computer_test
