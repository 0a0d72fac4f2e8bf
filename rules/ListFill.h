// What the list fills and texts share: the list buffer and its end and the player's castles of
// the current province.
#pragma once

#include <cstdint>
#include <string>

#include "core/ListEntry.h"
#include "core/World.h"
#include "rules/TableIndex.h"

namespace listfill {

constexpr uint8_t kChosen = 0x80;
constexpr int kWhite = 7, kYellow = 6, kRed = 2;

// Every entry's id := 0xFFFF and its state := 0; `all` clears the other fields too.
void Clear(bool all);

// Appends entries from index 0; a full buffer takes no more.
class Filler {
public:
    // The next entry with `id`, or null when the buffer is full.
    ListEntry* Add(int id);
    int Count() const { return count_; }

private:
    int count_ = 0;
};

// listTop := 0 and the colours of states 0, 1, 2 and of a chosen entry.
void Finish(int state0, int state1, int state2, int chosen);

// The entry at index `entry`, or null past the buffer or for an entry of id 0xFFFF.
const ListEntry* EntryAt(int entry);

bool PlayerHolds(int castle);
// Visits the player's castles of the current province in index order.
template <typename Visit>
void ForEachPlayerSiro(Visit visit) {
    const SiroRange range = KuniSiro(world.game.currentKuni);
    for (int c = range.first; c <= range.last; ++c)
        if (PlayerHolds(c)) visit(c);
}

// A general's twelve name bytes (empty for none); a line that begins with them is shown
// through NameLine, which writes the family name in its display form.
std::string Name(int general);
std::string NameLine(const std::string& line);
// A castle's or a province's name field.
std::string SiroName(int castle);
std::string KuniName(int province);

}  // namespace listfill
