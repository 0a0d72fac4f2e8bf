// The three wallpapers of the main window, WALL01.BMP to WALL03.BMP: small tiles of
// traditional motifs in the fixed colours of the default palette.
#pragma once

#include "tools/datagen/Bmp8.h"

constexpr int kWallpaperCount = 3;

// Wallpaper 0: overlapping waves; 1: hemp leaves; 2: tortoise-shell hexagons.
Bmp8 DrawWallpaper(int index);
