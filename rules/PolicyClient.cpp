// The policy members of the main client: thin callers of the window-free rules.
#include "app/TR5MDIClient.h"
#include "gfx/MainDib.h"
#include "gfx/NationalMap.h"
#include "rules/CommandWindows.h"
#include "rules/PolicyCommands.h"

// The answers of the rules are passed back unchanged, and `entry` is the row index as it was
// clicked. Range checks are left to the rules.
void TR5MDIClient::Com28Start() { policy::Com28Start(); }
uint16_t TR5MDIClient::Com28Select(int entry) { return policy::Com28Select(entry); }
uint16_t TR5MDIClient::Com28Unselect(int entry) { return policy::Com28Unselect(entry); }
// Needs no corps, because the rule reads the chosen rows from the list in world.game.
uint16_t TR5MDIClient::Com28Execute() { return policy::Com28Execute(); }
void TR5MDIClient::Com29Start() { policy::Com29Start(); }
uint16_t TR5MDIClient::Com29Select(int entry) { return policy::Com29Select(entry); }
uint16_t TR5MDIClient::Com29Unselect(int entry) { return policy::Com29Unselect(entry); }
uint16_t TR5MDIClient::Com29Execute() { return policy::Com29Execute(); }
void TR5MDIClient::Com30Start() { policy::Com30Start(); }
uint16_t TR5MDIClient::Com30Select(int entry) { return policy::Com30Select(entry); }
uint16_t TR5MDIClient::Com30Unselect(int entry) { return policy::Com30Unselect(entry); }
uint16_t TR5MDIClient::Com30Execute() { return policy::Com30Execute(); }

void TR5MDIClient::Com32Start() { policy::Com32Start(); }
uint16_t TR5MDIClient::Com32Select(int entry) { return policy::Com32Select(entry); }
uint16_t TR5MDIClient::Com32Unselect(int entry) { return policy::Com32Unselect(entry); }
// Takes just the castle; the rule has remembered the corps since Com32Select.
uint16_t TR5MDIClient::Com32Execute(int castle) { return policy::Com32Execute(castle); }
// Turns a point on the national map into a province number. Without a canvas there is nothing to
// look up and the click is dropped; nationalMap itself must already exist.
void TR5MDIClient::Com32PickKuni(int x, int y) {
    const MainDib* map = nationalMap->Canvas();
    if (map) policy::Com32PickKuni(map->KuniAt(x, y));
}
void TR5MDIClient::Com32BackToStartKuni() { policy::Com32BackToStartKuni(); }
// Goes back to the choice of a corps and keeps the starting province, whereas Com32Close ends the
// command and forgets it.
void TR5MDIClient::Com32Reset() { policy::Com32Reset(); }
void TR5MDIClient::Com32Close() { policy::Com32Close(); }

void TR5MDIClient::Com40Start() { policy::Com40Start(); }
uint16_t TR5MDIClient::Com40Select(int entry) { return policy::Com40Select(entry); }
uint16_t TR5MDIClient::Com40Unselect(int entry) { return policy::Com40Unselect(entry); }
// The corps is read before the call, because the rule rebuilds the list with the generals to pick
// from.
uint16_t TR5MDIClient::Com40Targets() { return policy::Com40Targets(HandChosenCorps()); }
uint16_t TR5MDIClient::Com40TargetSelect(int entry) { return policy::Com40TargetSelect(entry); }
uint16_t TR5MDIClient::Com40TargetUnselect(int entry) { return policy::Com40TargetUnselect(entry); }
// The corps has to come from outside here: the list now marks the general, which the rule looks up
// itself.
uint16_t TR5MDIClient::Com40Execute() { return policy::Com40Execute(SecondListCorps()); }

void TR5MDIClient::Com41Start() { policy::Com41Start(); }
uint16_t TR5MDIClient::Com41Select(int entry) { return policy::Com41Select(entry); }
uint16_t TR5MDIClient::Com41Unselect(int entry) { return policy::Com41Unselect(entry); }
// Works like 40, with provinces as the second list.
uint16_t TR5MDIClient::Com41Targets() { return policy::Com41Targets(HandChosenCorps()); }
uint16_t TR5MDIClient::Com41TargetSelect(int entry) { return policy::Com41TargetSelect(entry); }
uint16_t TR5MDIClient::Com41TargetUnselect(int entry) { return policy::Com41TargetUnselect(entry); }
uint16_t TR5MDIClient::Com41Execute() { return policy::Com41Execute(SecondListCorps()); }

void TR5MDIClient::Com42Start() { policy::Com42Start(); }
uint16_t TR5MDIClient::Com42Select(int entry) { return policy::Com42Select(entry); }
uint16_t TR5MDIClient::Com42Unselect(int entry) { return policy::Com42Unselect(entry); }
// There is no second list in 42, so the rule finds the corps in the chosen row.
uint16_t TR5MDIClient::Com42Execute() { return policy::Com42Execute(); }
