// The player's policy commands, window-free: flood control (28), free markets (29), mines (30),
// moving a corps (32), poaching a general (40), scheming against a province (41) and the
// envoy to the court (42), each carried out by a corps of the current province. They work on
// the tables, the list buffer and its totals, and reach the screen only through the port.
// Select, Unselect and TargetSelect take the index of the clicked list entry; every method
// answers 0 when accepted or carried out.
#pragma once

#include <cstdint>

namespace policy {

// Result of 32's Execute when the castle picked lies in another province, now shown.
constexpr uint16_t kOtherProvince = 1000;

void Com28Start();
uint16_t Com28Select(int entry);
uint16_t Com28Unselect(int entry);
uint16_t Com28Execute();

void Com29Start();
uint16_t Com29Select(int entry);
uint16_t Com29Unselect(int entry);
uint16_t Com29Execute();

void Com30Start();
uint16_t Com30Select(int entry);
uint16_t Com30Unselect(int entry);
uint16_t Com30Execute();

void Com32Start();
uint16_t Com32Select(int entry);
uint16_t Com32Unselect(int entry);
uint16_t Com32Execute(int castle);
// A click on the national map in its mode 32 on `province` (255 none).
void Com32PickKuni(int province);
void Com32BackToStartKuni();
void Com32Reset();
void Com32Close();
void Com32ColorReach();

void Com40Start();
uint16_t Com40Select(int entry);
uint16_t Com40Unselect(int entry);
// The second list of targets for `corps`, filled and drawn.
uint16_t Com40Targets(int corps);
uint16_t Com40TargetSelect(int entry);
uint16_t Com40TargetUnselect(int entry);
uint16_t Com40Execute(int corps);
void Com40Attempt(int corps, int general);

void Com41Start();
uint16_t Com41Select(int entry);
uint16_t Com41Unselect(int entry);
uint16_t Com41Targets(int corps);
uint16_t Com41TargetSelect(int entry);
uint16_t Com41TargetUnselect(int entry);
uint16_t Com41Execute(int corps);
void Com41Attempt(int corps, int province);

void Com42Start();
uint16_t Com42Select(int entry);
uint16_t Com42Unselect(int entry);
uint16_t Com42Execute();
void Com42Attempt(int corps);
// The court title of a house at prestige `prestige` whose title was `old`; `holdsCapital`: it
// rules province 33. Draws Random(3) for prestige 9 to 15 only.
int CourtTitleFor(int prestige, int old, bool holdsCapital);

}  // namespace policy
