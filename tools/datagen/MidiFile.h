// Standard MIDI files: the writer of the generated tunes and the reader their checks use.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct MidiEvent {
    uint32_t tick = 0;             // from the start of the song
    uint8_t status = 0;            // 0x80-0xEF channel messages, 0xFF a meta event
    uint8_t data1 = 0, data2 = 0;  // channel message data; the meta type in data1
    std::vector<uint8_t> meta;     // a meta event's data
};

struct MidiTrack {
    std::vector<MidiEvent> events;  // in time order
    uint32_t end = 0;               // the tick of the end of the track
};

struct MidiSong {
    int format = 1;
    int division = 480;  // ticks per quarter note
    std::vector<MidiTrack> tracks;
};

std::vector<uint8_t> EncodeMidi(const MidiSong& song);
// Reads a format 0 or 1 file; false with a reason when it is not a whole one.
bool DecodeMidi(const std::vector<uint8_t>& bytes, MidiSong* song, std::string* error);

// The length of the song in seconds (to the last end of track), following its tempo changes.
double MidiSeconds(const MidiSong& song);
