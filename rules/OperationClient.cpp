// The operations members of the main client: thin callers of the window-free rules.
#include "app/TR5MDIClient.h"
#include "rules/CommandWindows.h"
#include "rules/OperationCommands.h"

// These five calls pass their arguments and results through unchanged. Com44Targets hands over no
// corps and Com44Execute gets the castle from its caller, unlike commands 52 to 54 below, which
// look up the corps on this side.
void TR5MDIClient::Com44Start() { operations::Com44Start(); }
uint16_t TR5MDIClient::Com44Select(int entry) { return operations::Com44Select(entry); }
uint16_t TR5MDIClient::Com44Unselect(int entry) { return operations::Com44Unselect(entry); }
uint16_t TR5MDIClient::Com44Targets() { return operations::Com44Targets(); }
uint16_t TR5MDIClient::Com44Execute(int castle) { return operations::Com44Execute(castle); }

void TR5MDIClient::Com48Start() { operations::Com48Start(); }

void TR5MDIClient::Com52Start() { operations::Com52Start(); }
uint16_t TR5MDIClient::Com52Select(int entry) { return operations::Com52Select(entry); }
uint16_t TR5MDIClient::Com52Unselect(int entry) { return operations::Com52Unselect(entry); }
// HandChosenCorps() is asked at the moment of the call, so the rules get its answer as it stands
// then, not as it stood at Com52Start.
uint16_t TR5MDIClient::Com52Targets() { return operations::Com52Targets(HandChosenCorps()); }
uint16_t TR5MDIClient::Com52TargetSelect(int entry) { return operations::Com52TargetSelect(entry); }
uint16_t TR5MDIClient::Com52TargetUnselect(int entry) { return operations::Com52TargetUnselect(entry); }
// Execution takes its argument from SecondListCorps() and not from HandChosenCorps(), so the two
// sources must not be swapped.
uint16_t TR5MDIClient::Com52Execute() { return operations::Com52Execute(SecondListCorps()); }

// Command 53 is wired like 52, with the same two corps sources; a change to how either one is
// passed on concerns 52, 53 and 54 alike.
void TR5MDIClient::Com53Start() { operations::Com53Start(); }
uint16_t TR5MDIClient::Com53Select(int entry) { return operations::Com53Select(entry); }
uint16_t TR5MDIClient::Com53Unselect(int entry) { return operations::Com53Unselect(entry); }
uint16_t TR5MDIClient::Com53Targets() { return operations::Com53Targets(HandChosenCorps()); }
uint16_t TR5MDIClient::Com53TargetSelect(int entry) { return operations::Com53TargetSelect(entry); }
uint16_t TR5MDIClient::Com53TargetUnselect(int entry) { return operations::Com53TargetUnselect(entry); }
uint16_t TR5MDIClient::Com53Execute() { return operations::Com53Execute(SecondListCorps()); }

void TR5MDIClient::Com54Start() { operations::Com54Start(); }
uint16_t TR5MDIClient::Com54Select(int entry) { return operations::Com54Select(entry); }
uint16_t TR5MDIClient::Com54Unselect(int entry) { return operations::Com54Unselect(entry); }
// Here too the caller supplies no corps: the first lookup feeds the targets, the second the
// execution.
uint16_t TR5MDIClient::Com54Targets() { return operations::Com54Targets(HandChosenCorps()); }
uint16_t TR5MDIClient::Com54TargetSelect(int entry) { return operations::Com54TargetSelect(entry); }
uint16_t TR5MDIClient::Com54TargetUnselect(int entry) { return operations::Com54TargetUnselect(entry); }
uint16_t TR5MDIClient::Com54Execute() { return operations::Com54Execute(SecondListCorps()); }
