/*
 * Copies the game's state out of the global world and back by plain assignment and byte copies.
 * Interface flags, palette places, the selection, the music track and the slot table are not part
 * of it and keep their current values through a Restore. A table added to World must be added to
 * Take, Restore and TableBytes alike.
 */
#include "core/WorldSnapshot.h"

#include <cstring>

void WorldSnapshot::Take() {
    game_ = world.game;
    random_ = world.random;
    senzyutu_ = world.senzyutu;
    std::memcpy(kuni_, world.kuni, sizeof kuni_);
    std::memcpy(siro_, world.siro, sizeof siro_);
    std::memcpy(daimyo_, world.daimyo, sizeof daimyo_);
    std::memcpy(gundan_, world.gundan, sizeof gundan_);
    std::memcpy(busyo_, world.busyo, sizeof busyo_);
    std::memcpy(busyoRename_, world.busyoRename, sizeof busyoRename_);
    std::memcpy(siroRename_, world.siroRename, sizeof siroRename_);
}

// Leaves the snapshot unchanged, so one can be restored many times; the random state returns too,
// so each run draws the same numbers.
void WorldSnapshot::Restore() const {
    std::memcpy(world.kuni, kuni_, sizeof kuni_);
    std::memcpy(world.siro, siro_, sizeof siro_);
    std::memcpy(world.daimyo, daimyo_, sizeof daimyo_);
    std::memcpy(world.gundan, gundan_, sizeof gundan_);
    std::memcpy(world.busyo, busyo_, sizeof busyo_);
    std::memcpy(world.busyoRename, busyoRename_, sizeof busyoRename_);
    std::memcpy(world.siroRename, siroRename_, sizeof siroRename_);
    world.game = game_;
    world.random = random_;
    world.senzyutu = senzyutu_;
}

std::vector<uint8_t> TableBytes() {
    std::vector<uint8_t> bytes;
    // Appends raw bytes, so two results have equal length and can be compared directly.
    const auto add = [&bytes](const void* data, size_t size) {
        const auto* p = static_cast<const uint8_t*>(data);
        bytes.insert(bytes.end(), p, p + size);
    };
    add(world.kuni, sizeof world.kuni);
    add(world.siro, sizeof world.siro);
    add(world.daimyo, sizeof world.daimyo);
    add(world.gundan, sizeof world.gundan);
    add(world.busyo, sizeof world.busyo);
    add(world.busyoRename, sizeof world.busyoRename);
    add(world.siroRename, sizeof world.siroRename);
    return bytes;
}
