#include "core/GameBlock.h"

#include <cstring>

#include "core/Random.h"
#include "core/World.h"

SysDatRecord PackSysDat() {
    GameBlock& g = world.game;
    SysDatRecord r{};
    r.year = g.year;
    r.endYear = g.endYear;
    r.season = g.season;
    r.era = g.era;
    r.eraYear = g.eraYear;
    r.phase = static_cast<uint8_t>(g.phase - 1);
    r.playerDaimyo = g.playerDaimyo;
    std::memcpy(r.turnOrder, g.turnOrder, sizeof r.turnOrder);
    std::memcpy(r.indepOrder, g.indepOrder, sizeof r.indepOrder);
    r.soldierCap = g.soldierCap;
    r.disasterFlags = g.disasterFlags;
    r.eraPhase = g.eraPhase;
    r.bgmOn = g.bgmOn;
    r.kanpakuOfferDone = g.kanpakuOfferDone;
    r.difficulty = g.difficulty;
    r.battlePictures = g.battlePictures;
    std::memcpy(r.eventBusyo, g.eventBusyo, sizeof r.eventBusyo);
    r.eventDaimyo = g.eventDaimyo;
    g.seed = DrawSeed();
    r.seed = g.seed;
    return r;
}

void UnpackSysDat(const SysDatRecord& r) {
    GameBlock& g = world.game;
    g.year = r.year;
    g.endYear = r.endYear;
    g.season = r.season;
    g.era = r.era;
    g.eraYear = r.eraYear;
    g.phase = r.phase;
    g.playerDaimyo = r.playerDaimyo;
    std::memcpy(g.turnOrder, r.turnOrder, sizeof g.turnOrder);
    std::memcpy(g.indepOrder, r.indepOrder, sizeof g.indepOrder);
    g.soldierCap = r.soldierCap;
    g.disasterFlags = r.disasterFlags;
    g.eraPhase = r.eraPhase;
    g.bgmOn = r.bgmOn;
    g.seed = r.seed;
    g.kanpakuOfferDone = r.kanpakuOfferDone;
    g.difficulty = r.difficulty;
    g.battlePictures = r.battlePictures;
    std::memcpy(g.eventBusyo, r.eventBusyo, sizeof g.eventBusyo);
    g.eventDaimyo = r.eventDaimyo;
    world.random.Reseed(g.seed);
}
