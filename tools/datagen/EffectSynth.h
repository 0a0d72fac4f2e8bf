// The effects under SOUND\, synthesised as short 16-bit mono sounds at 22050 Hz.
#pragma once

#include <string>
#include <vector>

#include "tools/datagen/WaveFile.h"

std::vector<std::string> EffectNames();
WaveSound SynthesiseEffect(const std::string& name);
