// The player's operations commands, window-free: attack orders (44), the general mobilisation
// (48) and the schemes against an enemy castle: sabotage (52), burnt provisions (53) and
// confusion (54). The orders are only recorded (the corps' `target`, the castle's count of
// attackers in `phaseMarkA`); the battle phase carries them out. Select and TargetSelect take
// the index of the clicked list entry; every method answers 0 when accepted or carried out.
#pragma once

#include <cstdint>

// 0 when one of castle a's roads leads to castle b, else 1.
int SiroNotLinked(int a, int b);
// 0 when castle a's road to b crosses the sea, else 1.
int SiroLinkNotSea(int a, int b);
// `reach` 1 for every castle, then 0 for the castles that a corps of `castle` may attack (on
// its roads, not the player's, fewer than three orders on it this turn) and `castle` itself.
void Com44MarkTargets(int castle);

namespace operations {

void Com44Start();
uint16_t Com44Select(int entry);
uint16_t Com44Unselect(int entry);
// The corps chosen is remembered with its castle, whose targets are marked.
uint16_t Com44Targets();
uint16_t Com44Execute(int castle);

void Com48Start();

void Com52Start();
uint16_t Com52Select(int entry);
uint16_t Com52Unselect(int entry);
// The second list of target castles for `corps`, filled and drawn.
uint16_t Com52Targets(int corps);
uint16_t Com52TargetSelect(int entry);
uint16_t Com52TargetUnselect(int entry);
uint16_t Com52Execute(int corps);
void Com52Attempt(int corps, int castle);

void Com53Start();
uint16_t Com53Select(int entry);
uint16_t Com53Unselect(int entry);
uint16_t Com53Targets(int corps);
uint16_t Com53TargetSelect(int entry);
uint16_t Com53TargetUnselect(int entry);
uint16_t Com53Execute(int corps);
void Com53Attempt(int corps, int castle);

void Com54Start();
uint16_t Com54Select(int entry);
uint16_t Com54Unselect(int entry);
uint16_t Com54Targets(int corps);
uint16_t Com54TargetSelect(int entry);
uint16_t Com54TargetUnselect(int entry);
uint16_t Com54Execute(int corps);
void Com54Attempt(int corps, int castle);

}  // namespace operations
