// The tunes under SOUND\, composed as General MIDI files on Japanese scales with the
// instruments of the age (koto, shakuhachi, shamisen, taiko).
#pragma once

#include <string>
#include <vector>

#include "tools/datagen/MidiFile.h"

// The tunes by file name ("KOUSHIN", ...), each a song of 30 to 90 seconds.
std::vector<std::string> TuneNames();
MidiSong ComposeTune(const std::string& name);
