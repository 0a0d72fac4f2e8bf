// The player's diplomatic commands, window-free: asking a subordinate for reinforcements (33),
// a goodwill envoy (36), demanding subordination (37) and vassalage (38), and breaking an
// alliance (39). A corps of the current province goes as envoy to a house chosen on the grid
// of houses. Their corps rows are chosen by commands::SelectEnvoy; Execute takes the envoy
// corps, the house being the chosen cell of the grid. Every method answers 0 when accepted or carried out.
#pragma once

#include <cstdint>

namespace diplomacy {

void Com33Start();
void Com36Start();
void Com37Start();
void Com38Start();
void Com39Start();

// The prompt of the command's grid of houses.
const char* GridPrompt(int command);

uint16_t Com33Execute(int envoy);
uint16_t Com36Execute(int envoy);
uint16_t Com37Execute(int envoy);
uint16_t Com38Execute(int envoy);
uint16_t Com39Execute(int envoy);

}  // namespace diplomacy
