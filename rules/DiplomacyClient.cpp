// The diplomatic members of the main client: thin callers of the window-free rules, and the
// grid of houses that each runs from its corps list.
#include "app/TR5MDIClient.h"
#include "rules/CommandSteps.h"
#include "rules/CommandWindows.h"
#include "rules/DiplomacyCommands.h"
#include "ui/CommandLists.h"

namespace {

// Nonzero means not accepted; the rules called here answer 0 on success.
constexpr uint16_t kRefused = 1;

// The grid of houses with the envoy of the corps row chosen; its selection cell.
uint16_t RunGrid(int command) {
    // The corps row has to be chosen first. With none, the index is negative and the grid is not
    // opened.
    const int corps = commands::ChosenCorps();
    // GridPrompt asks about breaking an alliance for 39 and about sending an envoy for the other
    // commands.
    return corps < 0 ? kRefused : RunCommandGrid(command, corps, diplomacy::GridPrompt(command));
}

}  // namespace

// The five commands run the same steps in order: Start fills the corps list, Select marks the
// envoy, Targets opens the grid for that envoy, and Execute acts on the marked house.
void TR5MDIClient::Com33Start() { diplomacy::Com33Start(); }
uint16_t TR5MDIClient::Com33Select(int entry) { return commands::SelectEnvoy(entry); }
// A chosen envoy row cannot be released through this step; the same holds for the four commands
// below.
uint16_t TR5MDIClient::Com33Unselect(int) { return kRefused; }
uint16_t TR5MDIClient::Com33Targets() { return RunGrid(33); }
// By now listEntries is read as houses, so the envoy comes from GridCorps() and not from a corps
// row.
uint16_t TR5MDIClient::Com33Execute() { return diplomacy::Com33Execute(GridCorps()); }

void TR5MDIClient::Com36Start() { diplomacy::Com36Start(); }
uint16_t TR5MDIClient::Com36Select(int entry) { return commands::SelectEnvoy(entry); }
uint16_t TR5MDIClient::Com36Unselect(int) { return kRefused; }
uint16_t TR5MDIClient::Com36Targets() { return RunGrid(36); }
uint16_t TR5MDIClient::Com36Execute() { return diplomacy::Com36Execute(GridCorps()); }

void TR5MDIClient::Com37Start() { diplomacy::Com37Start(); }
uint16_t TR5MDIClient::Com37Select(int entry) { return commands::SelectEnvoy(entry); }
uint16_t TR5MDIClient::Com37Unselect(int) { return kRefused; }
uint16_t TR5MDIClient::Com37Targets() { return RunGrid(37); }
uint16_t TR5MDIClient::Com37Execute() { return diplomacy::Com37Execute(GridCorps()); }

void TR5MDIClient::Com38Start() { diplomacy::Com38Start(); }
uint16_t TR5MDIClient::Com38Select(int entry) { return commands::SelectEnvoy(entry); }
uint16_t TR5MDIClient::Com38Unselect(int) { return kRefused; }
uint16_t TR5MDIClient::Com38Targets() { return RunGrid(38); }
uint16_t TR5MDIClient::Com38Execute() { return diplomacy::Com38Execute(GridCorps()); }

void TR5MDIClient::Com39Start() { diplomacy::Com39Start(); }
uint16_t TR5MDIClient::Com39Select(int entry) { return commands::SelectEnvoy(entry); }
uint16_t TR5MDIClient::Com39Unselect(int) { return kRefused; }
uint16_t TR5MDIClient::Com39Targets() { return RunGrid(39); }
uint16_t TR5MDIClient::Com39Execute() { return diplomacy::Com39Execute(GridCorps()); }
