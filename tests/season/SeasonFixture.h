// Small worlds and readers of the queued display steps for the tests of the season's steps.
#pragma once

#include <string>
#include <vector>

#include "tests/support/RecordingPort.h"

namespace season_test {

// The empty map of the fixture (every castle independent, every house extinct, generals out
// of service), each province in the region that the region table gives it.
void BuildMap();

// A world in 1565 where every event can happen: six houses (1 holds the capital, 6 serves 1)
// with a corps in the first castle of each province they hold (and a vassal corps beside the
// head's castle), disloyal retainers, an old head of house 3 with a better heir, mines,
// unquiet independents, the shogun's extinct house 10 and his party, the sect's leader 470
// and followers, an extinct house 11 whose heir 700 waits for province 16, and a peasant
// leader 710 at home in 35.
void BuildEventWorld();

// Every castle of the province owned by the house.
void OwnKuni(int house, int province);

// A general out of service with the given age, lifespan, status and debut year.
void Person(int general, int age, int lifespan, int status = 0, int debutYear = 1500);

// One line per queued step, in order: "pic1:<picture>:<track>", "pic2", "kuni:<p>:<state>",
// "map:<house>:<mode>", "line:<text>", "msg:<text>:<wave>", "k1:<p>:<text>:<wave>",
// "k2:<p>:<text>", "k3:<p>:<text>:<wave>", "wait:<ticks>", "daim", "nendo".
std::vector<std::string> Steps(const RecordingPort& port);
// The steps whose line starts with `kind` ("msg:", "line:", ...).
std::vector<std::string> StepsOf(const RecordingPort& port, const std::string& kind);
// Whether some step holds the text.
bool Shows(const RecordingPort& port, const std::string& text);

}  // namespace season_test
