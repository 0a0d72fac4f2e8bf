// A copy of the game's state that can be put back whole: the seven tables, the game block,
// the random state and the province map record. Loads keep one to undo a failed new game;
// benchmarks and tests start each run from one.
#pragma once

#include <cstdint>
#include <vector>

#include "core/World.h"

class WorldSnapshot {
public:
    WorldSnapshot() { Take(); }
    void Take();  // the world as it stands now
    void Restore() const;

private:
    KuniRecord kuni_[kKuniCount];
    SiroRecord siro_[kSiroCount];
    DaimyoRecord daimyo_[kDaimyoCount];
    GundanRecord gundan_[kGundanCount];
    BusyoRecord busyo_[kBusyoCount];
    BusyoRenameRecord busyoRename_[kRenameCount];
    SiroRenameRecord siroRename_[kRenameCount];
    GameBlock game_;
    RandomGenerator random_;
    SenzyutuRecord senzyutu_;
};

// The seven tables as their file bytes, in table order: for comparing the world before and
// after.
std::vector<uint8_t> TableBytes();
