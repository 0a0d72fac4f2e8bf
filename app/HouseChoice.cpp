/*
 * Finds the houses that own castles in a province by walking its range of the castle table, and
 * formats the line that describes one such house to the player.
 */
#include "app/HouseChoice.h"

#include <algorithm>
#include <cstdio>

#include "core/NameFormat.h"
#include "core/RuleHelpers.h"
#include "core/Texts.h"
#include "core/World.h"
#include "rules/TableIndex.h"

namespace {
// SelDaimyou has three lines too; a house beyond them would have no button.
constexpr size_t kOffered = 3;
}  // namespace

std::vector<int> KuniHouses(int province) {
    std::vector<int> houses;
    const SiroRange range = KuniSiro(province);
    for (int s = range.first; s <= range.last && houses.size() < kOffered; ++s) {
        const int owner = HouseAt(world.siro[s].owner);
        if (owner >= 0 && std::find(houses.begin(), houses.end(), owner) == houses.end()) houses.push_back(owner);
    }
    return houses;
}

std::string HouseChoiceLine(int house) {
    if (HouseAt(house) < 0) return {};
    UpdateDaimyoKokudaka(house);
    const DaimyoRecord& d = world.daimyo[house];
    const int head = BusyoAt(d.head);
    const std::string given = head >= 0 ? std::string(FieldText(world.busyo[head].given)) : "";
    char line[160];
    // The yield counts units of 千石: 123 is split into 12万 and 3千石. A rank of 6 or more leaves its
    // column blank.
    std::snprintf(line, sizeof line, u8"%8s家 %6s %3d万%1d千石 %8s"_sj, DaimyoName(house).c_str(), given.c_str(), d.koku / 10,
                  d.koku % 10, d.rank < 6 ? kRankFields[d.rank] : "");
    return line;
}
