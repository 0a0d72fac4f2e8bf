// The game's random numbers: one 32-bit linear congruential state. Only Random and the
// save's fresh seed draw from it, so a saved seed replays a game exactly.
#pragma once

#include <cstdint>
#include <functional>

class RandomGenerator {
public:
    // Advances the state and yields bits 16-30 of the new state (0..32767).
    uint16_t Draw() {
        state = state * 22695477u + 1u;
        ++draws;
        return static_cast<uint16_t>((state >> 16) & 0x7FFF);
    }
    void Reseed(uint16_t seed) { state = seed; }

    uint32_t state = 1;
    uint64_t draws = 0;  // number of draws so far, for tests that pin the order of draws
    // Sees every draw: the n of Random(n) (or -1 for the save's seed) and the result.
    std::function<void(int n, int result)> observer;
};

// 0 for n = 0 without a draw, else (draw * (n + 1)) >> 15: a value from 0 to n inclusive.
int Random(int n);

// A fresh seed for a save: one raw draw.
uint16_t DrawSeed();
