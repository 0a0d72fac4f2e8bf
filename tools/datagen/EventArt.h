// The pictures of the event window: the frame EWAKU.BMP (fixed-index art, 400 × 163) and the
// 26 event pictures (64 colours, 384 × 147, shown in the frame at (8, 8)).
#pragma once

#include <string>
#include <vector>

#include "tools/datagen/Bmp8.h"

constexpr int kEventFrameWidth = 400, kEventFrameHeight = 163;
constexpr int kEventPictureWidth = 384, kEventPictureHeight = 147;
constexpr int kEventPictureCount = 26;

// The file of event picture `index` (0-25), as the data folder names it ("EVENT/E1.BMP").
std::string EventPictureFile(int index);

Bmp8 DrawEventFrame();
Bmp8 DrawEventPicture(int index);
