/*
 * Writes songs as standard MIDI files, reads them back and works out how long they last. In memory
 * each event carries its absolute tick, while the file holds the distance from the event before;
 * EncodeMidi and DecodeMidi convert between the two. The end of a track is kept as MidiTrack's end
 * instead of as an event. MidiSeconds relies on a division above zero, which DecodeMidi makes sure
 * of.
 */
#include "tools/datagen/MidiFile.h"

#include <algorithm>
#include <map>

namespace {

// Highest byte first, as MIDI files want it: 480 in two bytes is 01 E0.
void Put(std::vector<uint8_t>& b, uint32_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Seven bits to a byte, the high bit set on all but the last. The groups come out lowest first and
// are written backwards: 480 gives 60, then 83, and is stored as 83 60. Five bytes are enough for
// 32 bits.
void PutVar(std::vector<uint8_t>& b, uint32_t v) {
    uint8_t buf[5];
    int n = 0;
    buf[n++] = v & 0x7F;
    while (v >>= 7) buf[n++] = static_cast<uint8_t>(0x80 | (v & 0x7F));
    while (n) b.push_back(buf[--n]);
}

int DataBytes(uint8_t status) { return (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2; }

// A cursor over one track's data that fails instead of running past its end. It keeps a reference,
// so the bytes must outlive it, and end must not exceed their size.
class Reader {
public:
    Reader(const std::vector<uint8_t>& b, size_t pos, size_t end) : b_(b), pos_(pos), end_(end) {}
    bool More() const { return pos_ < end_; }
    bool Byte(uint8_t* v) {
        if (pos_ >= end_) return false;
        *v = b_[pos_++];
        return true;
    }
    // Reverses PutVar: 83 60 gives 3 * 128 + 96 = 480. The format allows four bytes at most, so a
    // fourth one that still announces another is a failure.
    bool Var(uint32_t* v) {
        *v = 0;
        for (int i = 0; i < 4; ++i) {
            uint8_t c;
            if (!Byte(&c)) return false;
            *v = (*v << 7) | (c & 0x7F);
            if (!(c & 0x80)) return true;
        }
        return false;
    }
    bool Skip(uint32_t n, std::vector<uint8_t>* out) {
        // Compared with what is left rather than by adding n to the position, so a huge length
        // cannot overflow.
        if (end_ - pos_ < n) return false;
        if (out) out->assign(b_.begin() + static_cast<long>(pos_), b_.begin() + static_cast<long>(pos_ + n));
        pos_ += n;
        return true;
    }

private:
    const std::vector<uint8_t>& b_;
    size_t pos_, end_;
};

// Does no bounds check; callers make sure beforehand that the bytes are there.
uint32_t Get(const std::vector<uint8_t>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | b[at + static_cast<size_t>(i)];
    return v;
}

}  // namespace

std::vector<uint8_t> EncodeMidi(const MidiSong& song) {
    std::vector<uint8_t> out = {'M', 'T', 'h', 'd'};
    Put(out, 6, 4);
    Put(out, static_cast<uint32_t>(song.format), 2);
    Put(out, static_cast<uint32_t>(song.tracks.size()), 2);
    Put(out, static_cast<uint32_t>(song.division), 2);
    for (const MidiTrack& t : song.tracks) {
        std::vector<MidiEvent> events = t.events;
        // Stable, so that events on the same tick keep their order: an instrument set just before
        // a note must stay before it. Sorting also keeps the differences below from going under
        // zero.
        std::stable_sort(events.begin(), events.end(), [](const MidiEvent& a, const MidiEvent& b) { return a.tick < b.tick; });
        std::vector<uint8_t> body;
        uint32_t now = 0;
        for (const MidiEvent& e : events) {
            PutVar(body, e.tick - now);
            now = e.tick;
            body.push_back(e.status);
            if (e.status == 0xFF) {
                body.push_back(e.data1);
                PutVar(body, static_cast<uint32_t>(e.meta.size()));
                body.insert(body.end(), e.meta.begin(), e.meta.end());
            } else {
                body.push_back(e.data1);
                if (DataBytes(e.status) == 2) body.push_back(e.data2);
            }
        }
        // An event later than the stated end pushes the end back, since the unsigned difference
        // would wrap otherwise.
        PutVar(body, std::max(t.end, now) - now);
        body.insert(body.end(), {0xFF, 0x2F, 0x00});
        for (char c : std::string("MTrk")) out.push_back(static_cast<uint8_t>(c));
        // The length stands before the data, hence the separate body.
        Put(out, static_cast<uint32_t>(body.size()), 4);
        out.insert(out.end(), body.begin(), body.end());
    }
    return out;
}

bool DecodeMidi(const std::vector<uint8_t>& b, MidiSong* song, std::string* error) {
    auto fail = [&](const char* why) {
        if (error) *error = why;
        return false;
    };
    if (b.size() < 14 || Get(b, 0, 4) != 0x4D546864 || Get(b, 4, 4) < 6) return fail("not a standard MIDI file");
    song->format = static_cast<int>(Get(b, 8, 2));
    const uint32_t count = Get(b, 10, 2);
    song->division = static_cast<int>(Get(b, 12, 2));
    if (song->format > 1) return fail("neither format 0 nor 1");
    // With the high bit set, the division counts parts of a second instead of ticks per quarter
    // note, which MidiSeconds could not use.
    if (song->division == 0 || (song->division & 0x8000)) return fail("no ticks per quarter note");
    if (count == 0) return fail("no tracks");
    song->tracks.clear();
    // The header's own length is used, so one longer than 6 bytes is stepped over correctly.
    size_t pos = 8 + Get(b, 4, 4);
    while (song->tracks.size() < count) {
        if (pos + 8 > b.size()) return fail("a track is missing");
        const uint32_t len = Get(b, pos + 4, 4);
        // The test above guarantees eight bytes from pos, so this subtraction cannot wrap.
        if (len > b.size() - pos - 8) return fail("a track runs past the end of the file");
        // Chunks of other kinds are skipped and do not count as tracks.
        if (Get(b, pos, 4) != 0x4D54726B) {
            pos += 8 + len;
            continue;
        }
        MidiTrack t;
        Reader r(b, pos + 8, pos + 8 + len);
        uint32_t now = 0;
        uint8_t running = 0;
        bool ended = false;
        while (r.More() && !ended) {
            uint32_t delta;
            uint8_t c;
            if (!r.Var(&delta) || !r.Byte(&c)) return fail("a track's data is cut off");
            now += delta;
            MidiEvent e;
            e.tick = now;
            if (c == 0xFF) {
                uint32_t n;
                if (!r.Byte(&e.data1) || !r.Var(&n) || !r.Skip(n, &e.meta)) return fail("a meta event is cut off");
                e.status = 0xFF;
                if (e.data1 == 0x2F) ended = true;
            } else if (c == 0xF0 || c == 0xF7) {
                uint32_t n;
                if (!r.Var(&n) || !r.Skip(n, nullptr)) return fail("a system exclusive message is cut off");
                // The message is dropped, but its delay is already in now, so later events keep
                // their ticks.
                continue;
            } else {
                if (c & 0x80) {
                    running = c;
                    if (!r.Byte(&e.data1)) return fail("a message is cut off");
                } else {
                    // A byte below 128 here is the first data byte of a message that repeats the
                    // last status: after 90 3C 40, the bytes 00 3E 40 strike another note.
                    if (!running) return fail("data without a status");
                    e.data1 = c;
                }
                e.status = running;
                if (DataBytes(running) == 2 && !r.Byte(&e.data2)) return fail("a message is cut off");
                if ((e.data1 | e.data2) & 0x80) return fail("a data byte above 127");
            }
            // The end mark is not stored; its tick becomes the track's end, and EncodeMidi writes
            // a new mark.
            if (!ended) t.events.push_back(e);
        }
        if (!ended) return fail("a track without its end");
        t.end = now;
        song->tracks.push_back(std::move(t));
        pos += 8 + len;
    }
    return true;
}

double MidiSeconds(const MidiSong& song) {
    uint32_t end = 0;
    // Microseconds per quarter note by tick. Without a tempo event MIDI assumes 500000, or 120
    // beats a minute. Changes from all tracks are merged, a later one replacing an earlier one on
    // the same tick.
    std::map<uint32_t, uint32_t> tempo = {{0, 500000}};
    for (const MidiTrack& t : song.tracks) {
        end = std::max(end, t.end);
        for (const MidiEvent& e : t.events)
            if (e.status == 0xFF && e.data1 == 0x51 && e.meta.size() == 3)
                tempo[e.tick] = (static_cast<uint32_t>(e.meta[0]) << 16) | (e.meta[1] << 8) | e.meta[2];
    }
    double seconds = 0;
    // Adds up the stretches between tempo changes; changes at or after the end add nothing. At 480
    // ticks and 500000, a stretch of 1920 ticks gives 1920 * 0.5 / 480 = 2 seconds.
    for (auto it = tempo.begin(); it != tempo.end() && it->first < end; ++it) {
        const auto next = std::next(it);
        const uint32_t until = next == tempo.end() ? end : std::min(end, next->first);
        seconds += static_cast<double>(until - it->first) * it->second / 1e6 / song.division;
    }
    return seconds;
}
