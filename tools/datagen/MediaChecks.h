// Checks of the pictures, tunes and effects: sizes, depths, the index ranges of the palette
// model (fixed-index art in 0-106 and 240-254, 64-colour pictures in 0-63, 255 only as the key
// of sprites and cursors), sprite sizes, tunes that are whole standard MIDI files of the right
// length and effects that the mixer loads. Used on the generator's output before it is written
// and on a data folder by the validator.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/datagen/Bmp8.h"

// Checks one file of the data folder by its name; faults are appended, each naming the file.
// A name the checks do not know is a fault.
void CheckMediaFile(const std::string& name, const std::vector<uint8_t>& bytes, std::vector<std::string>* errors);

// Checks that need several files: the four weather pictures share one index image, the door
// picture's colours are in the palettes of the pictures it opens on.
void CheckMediaSet(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& files, std::vector<std::string>* errors);

// Every picture, tune and effect that the game opens, present in the folder and sound.
void ValidateMedia(const std::filesystem::path& dir, std::vector<std::string>* errors);

// The names of those files ("EVENT/E1.BMP", "SOUND/KASSEN.MID", ...).
const std::vector<std::string>& MediaFileNames();

// A picture compiled into the program: bitmap resources 1-4 and 6-41, cursor 1000.
void CheckResourcePicture(int id, const Bmp8& picture, std::vector<std::string>* errors);
