/*
 * Scales a 15-bit draw to 0..n, or hands it out raw as a seed, telling the observer, if set, about
 * each.
 */
#include "core/Random.h"

#include "core/World.h"

int Random(int n) {
    if (n <= 0) return 0;
    const uint32_t draw = world.random.Draw();
    const int result = static_cast<int>((draw * static_cast<uint32_t>(n + 1)) >> 15);
    if (world.random.observer) world.random.observer(n, result);
    return result;
}

uint16_t DrawSeed() {
    const uint16_t seed = world.random.Draw();
    if (world.random.observer) world.random.observer(-1, seed);
    return seed;
}
