// 16-bit PCM WAV files: the writer of the generated effects and the reader their checks use.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct WaveSound {
    int rate = 22050;
    int channels = 1;
    std::vector<int16_t> samples;  // interleaved
};

std::vector<uint8_t> EncodeWave(const WaveSound& sound);
// Reads a 16-bit PCM file; false with a reason otherwise.
bool DecodeWave(const std::vector<uint8_t>& bytes, WaveSound* sound, std::string* error);
