/*
 * Moves the saved fields between the running game's block and its SYSDAT.BIN record, with one copy
 * routine for both directions. SysDatImage copies and nothing more, while PackSysDat and
 * UnpackSysDat also handle the random seed.
 */
#include "core/GameBlock.h"

#include <cstring>

#include "core/Random.h"
#include "core/World.h"

namespace {

// The saved fields, by name, in either direction between the game block and SYSDAT.BIN.
template <typename To, typename From>
void CopySavedFields(To& to, const From& from) {
    to.year = from.year;
    to.endYear = from.endYear;
    to.season = from.season;
    to.era = from.era;
    to.eraYear = from.eraYear;
    to.phase = from.phase;
    to.playerDaimyo = from.playerDaimyo;
    // Sized by the destination; the asserts below keep both sides equal, so neither direction
    // reads past its source.
    std::memcpy(to.turnOrder, from.turnOrder, sizeof to.turnOrder);
    std::memcpy(to.indepOrder, from.indepOrder, sizeof to.indepOrder);
    to.soldierCap = from.soldierCap;
    to.disasterFlags = from.disasterFlags;
    to.eraPhase = from.eraPhase;
    to.bgmOn = from.bgmOn;
    to.seed = from.seed;
    to.kanpakuOfferDone = from.kanpakuOfferDone;
    to.difficulty = from.difficulty;
    to.battlePictures = from.battlePictures;
    std::memcpy(to.eventBusyo, from.eventBusyo, sizeof to.eventBusyo);
    to.eventDaimyo = from.eventDaimyo;
}
static_assert(sizeof(GameBlock::turnOrder) == sizeof(SysDatRecord::turnOrder));
static_assert(sizeof(GameBlock::indepOrder) == sizeof(SysDatRecord::indepOrder));
static_assert(sizeof(GameBlock::eventBusyo) == sizeof(SysDatRecord::eventBusyo));

}  // namespace

SysDatRecord SysDatImage() {
    SysDatRecord r{};
    CopySavedFields(r, world.game);
    return r;
}

SysDatRecord PackSysDat() {
    GameBlock& g = world.game;
    // Drawn before the image is taken, so that the record picks up the new seed as well.
    g.seed = DrawSeed();
    SysDatRecord r = SysDatImage();
    // Lowered in the record alone: in phase 3 it stores 2 while the block keeps 3.
    r.phase = static_cast<uint8_t>(g.phase - 1);
    return r;
}

void UnpackSysDat(const SysDatRecord& r) {
    CopySavedFields(world.game, r);
    world.random.Reseed(world.game.seed);
}
