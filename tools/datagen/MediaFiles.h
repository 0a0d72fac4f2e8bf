// The pictures, tunes and effects of the data folder (EVENT, FIELD, ENDING, SOUND), made in
// memory and checked before anything is written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct GeneratedFile {
    std::string name;  // relative to the data folder, '/' between folders
    std::vector<uint8_t> bytes;
};

// Every file, in a fixed order. Throws naming the first file whose check fails.
std::vector<GeneratedFile> BuildMediaFiles();

// Checks made files each and together; throws naming the first file that fails.
void CheckGeneratedFiles(const std::vector<GeneratedFile>& files);
