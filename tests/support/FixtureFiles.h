// Small writers of fixture folders, independent of the game's file layer. Paths are host
// paths relative to the current directory ("DA/SYSTEM.BIN").
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/Records.h"

namespace fixture {

void WriteBytes(const std::string& path, const void* data, size_t size);
std::vector<char> ReadBytes(const std::string& path);  // empty when missing
bool Exists(const std::string& path);

// The SYSDAT.BIN image of the world's game block, with the phase byte as given.
SysDatRecord SysDatOf(int storedPhase);

// A folder ("DA", "D0", ...) holding the world's tables, SYSDAT.BIN with `storedPhase` and
// SYSTEM.BIN with `header`; scenario folders get a TITLE.BIN, slots a KANIME.BIN.
void WriteGameFolder(const std::string& folder, int storedPhase, const SlotHeader& header);

// SYSTEM.BIN of year -1 in D0..D4.
void WriteEmptySlots();

// SENZYUTU.BIN with every province's icons taken from the castle ranges of the world.
void WriteSenzyutu();

// Links files or folders of the generated data set ("KMAP", "MAP000.BMP") into the current folder.
void LinkDataSet(std::initializer_list<const char*> names);

// A message of the file layer: `format` with the file name for its %s.
std::string FileMessage(const char* format, const std::string& name);

// Runs `action`, expecting the file layer's fatal path for `file`.
void ExpectFatalFile(const std::function<void()>& action, const std::string& file);

// The texts of the message boxes shown since the last headless reset.
std::vector<std::string> MessageBoxTexts();

// EVENT\EWAKU.BMP (every pixel `frameValue`) and EVENT\<file>, a w x h picture of 64 colours.
void WriteEventPicture(const char* file, int w, int h, int frameValue);
// The frame and every event picture, as stand-ins for a test folder.
void WriteEventPictures();

}  // namespace fixture
