// The armaments members of the main client: thin callers of the window-free rules.
#include "app/TR5MDIClient.h"
#include "core/World.h"
#include "rules/ArmamentCommands.h"
#include "rules/ComputerArmament.h"

// The leading :: reaches the free function of the same name; without it the member would call
// itself without end.
void TR5MDIClient::UpdateEraPhase() { ::UpdateEraPhase(); }
// Takes the house from the world's current one, so the caller has nothing to pass.
void TR5MDIClient::ComputerArmament() { ::ComputerArmament(world.game.currentDaimyo); }

// A command with a list has four steps: Start opens it, Select and Unselect change the row
// numbered entry, and Execute carries out the marked rows.
void TR5MDIClient::Com12Start() { armament::Com12Start(); }
// Each call adds one unit to the row, so an allotment of five takes five calls.
uint16_t TR5MDIClient::Com12Select(int entry) { return armament::Com12Select(entry); }
uint16_t TR5MDIClient::Com12Unselect(int entry) { return armament::Com12Unselect(entry); }
void TR5MDIClient::Com12Execute() { armament::Com12Execute(); }
void TR5MDIClient::Com13Start() { armament::Com13Start(); }
uint16_t TR5MDIClient::Com13Select(int entry) { return armament::Com13Select(entry); }
uint16_t TR5MDIClient::Com13Unselect(int entry) { return armament::Com13Unselect(entry); }
void TR5MDIClient::Com13Execute() { armament::Com13Execute(); }
void TR5MDIClient::Com16Start() { armament::Com16Start(); }
uint16_t TR5MDIClient::Com16Select(int entry) { return armament::Com16Select(entry); }
// A pick cannot be undone here: this refuses any row, as do the Unselects of 17, 18 and 19.
uint16_t TR5MDIClient::Com16Unselect(int entry) { return armament::Com16Unselect(entry); }
void TR5MDIClient::Com16Execute() { armament::Com16Execute(); }
void TR5MDIClient::Com17Start() { armament::Com17Start(); }
// Answers kRefused even after marking the row, so the result does not tell a taken row from a
// refused one.
uint16_t TR5MDIClient::Com17Select(int entry) { return armament::Com17Select(entry); }
uint16_t TR5MDIClient::Com17Unselect(int entry) { return armament::Com17Unselect(entry); }
void TR5MDIClient::Com17Execute() { armament::Com17Execute(); }
void TR5MDIClient::Com18Start() { armament::Com18Start(); }
uint16_t TR5MDIClient::Com18Select(int entry) { return armament::Com18Select(entry); }
uint16_t TR5MDIClient::Com18Unselect(int entry) { return armament::Com18Unselect(entry); }
void TR5MDIClient::Com18Execute() { armament::Com18Execute(); }
void TR5MDIClient::Com19Start() { armament::Com19Start(); }
uint16_t TR5MDIClient::Com19Select(int entry) { return armament::Com19Select(entry); }
uint16_t TR5MDIClient::Com19Unselect(int entry) { return armament::Com19Unselect(entry); }
void TR5MDIClient::Com19Execute() { armament::Com19Execute(); }
// 20 and 21 have only a Start: it asks, applies the change and ends the command without a list.
void TR5MDIClient::Com20Start() { armament::Com20Start(); }
void TR5MDIClient::Com21Start() { armament::Com21Start(); }
void TR5MDIClient::Com24Start() { armament::Com24Start(); }
// Repeated calls on one castle order further levels, up to three; each Unselect takes the latest
// back.
uint16_t TR5MDIClient::Com24Select(int entry) { return armament::Com24Select(entry); }
uint16_t TR5MDIClient::Com24Unselect(int entry) { return armament::Com24Unselect(entry); }
void TR5MDIClient::Com24Execute() { armament::Com24Execute(); }
void TR5MDIClient::Com25Start() { armament::Com25Start(); }
// One call orders a castle's whole increase, and a second is refused until Unselect clears the
// row.
uint16_t TR5MDIClient::Com25Select(int entry) { return armament::Com25Select(entry); }
uint16_t TR5MDIClient::Com25Unselect(int entry) { return armament::Com25Unselect(entry); }
void TR5MDIClient::Com25Execute() { armament::Com25Execute(); }
