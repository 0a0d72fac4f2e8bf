// The tune table and the effect table: file names relative to the program folder.
#pragma once

constexpr int kTuneCount = 14;    // 0 (an empty name) to 13
constexpr int kEffectCount = 14;  // 0 to 13

extern const char* const kTuneFiles[kTuneCount];
extern const char* const kEffectFiles[kEffectCount];

// The file of a tune or an effect; an empty name for an index outside its table.
const char* TuneFile(int index);
const char* EffectFile(int index);
