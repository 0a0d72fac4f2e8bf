/*
 * Converts between a WaveSound and the bytes of a RIFF WAVE file. EncodeWave writes a fixed
 * 44-byte header and then the samples, while DecodeWave walks the chunks, so it also accepts files
 * that carry other chunks before the data. Numbers are built and read by shifting, which gives
 * little-endian files on any host.
 */
#include "tools/datagen/WaveFile.h"

namespace {

// Lowest byte first: v = 0x1234 with 2 bytes appends 0x34, then 0x12.
void Put(std::vector<uint8_t>& b, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Tag(std::vector<uint8_t>& b, const char* t) { b.insert(b.end(), t, t + 4); }

// Has no bounds check, so the caller must know that `at + bytes` lies inside the buffer.
uint32_t Get(const std::vector<uint8_t>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<size_t>(i)];
    return v;
}
// The length test comes first, so a tag cut off by the end of the buffer is a mismatch, not a read
// past it.
bool Is(const std::vector<uint8_t>& b, size_t at, const char* t) {
    return at + 4 <= b.size() && b[at] == t[0] && b[at + 1] == t[1] && b[at + 2] == t[2] && b[at + 3] == t[3];
}

}  // namespace

std::vector<uint8_t> EncodeWave(const WaveSound& s) {
    const uint32_t data = static_cast<uint32_t>(s.samples.size() * 2);
    std::vector<uint8_t> b;
    Tag(b, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 header bytes less 8 is 36.
    Put(b, 36 + data, 4);
    Tag(b, "WAVE");
    Tag(b, "fmt ");
    Put(b, 16, 4);
    Put(b, 1, 2);
    Put(b, static_cast<uint32_t>(s.channels), 2);
    Put(b, static_cast<uint32_t>(s.rate), 4);
    // Bytes a second: 22050 mono gives 44100, stereo 88200.
    Put(b, static_cast<uint32_t>(s.rate * s.channels * 2), 4);
    Put(b, static_cast<uint32_t>(s.channels * 2), 2);
    Put(b, 16, 2);
    Tag(b, "data");
    Put(b, data, 4);
    for (int16_t v : s.samples) Put(b, static_cast<uint16_t>(v), 2);
    return b;
}

// On failure `s` may already hold a new rate and channel count, so use it only after true. `error`
// may be null.
bool DecodeWave(const std::vector<uint8_t>& b, WaveSound* s, std::string* error) {
    auto fail = [&](const char* why) {
        if (error) *error = why;
        return false;
    };
    if (!Is(b, 0, "RIFF") || !Is(b, 8, "WAVE")) return fail("not a RIFF WAVE file");
    bool format = false;
    for (size_t pos = 12; pos + 8 <= b.size();) {
        const uint32_t len = Get(b, pos + 4, 4);
        // The loop condition guarantees pos + 8 <= size, so this subtraction can't wrap, whereas
        // adding `len` to `pos` could where size_t has 32 bits.
        if (len > b.size() - pos - 8) return fail("a chunk runs past the end of the file");
        if (Is(b, pos, "fmt ")) {
            // With 16 bytes present, the reads below, up to pos + 23, stay inside the chunk.
            if (len < 16) return fail("a short format chunk");
            if (Get(b, pos + 8, 2) != 1) return fail("not PCM");
            s->channels = static_cast<int>(Get(b, pos + 10, 2));
            s->rate = static_cast<int>(Get(b, pos + 12, 4));
            if (Get(b, pos + 22, 2) != 16) return fail("not 16 bits a sample");
            if (s->channels < 1 || s->channels > 2) return fail("neither mono nor stereo");
            format = true;
        } else if (Is(b, pos, "data")) {
            if (!format) return fail("data before the format");
            // An odd last byte is dropped: a length of 7 gives 3 samples.
            s->samples.resize(len / 2);
            for (size_t i = 0; i < s->samples.size(); ++i) s->samples[i] = static_cast<int16_t>(Get(b, pos + 8 + 2 * i, 2));
            return true;
        }
        // Chunks are padded to an even length that `len` doesn't count: a length of 5 moves on by
        // 14.
        pos += 8 + len + (len & 1);
    }
    return fail("no data");
}
