/*
 * Passes presses and right clicks to the host one by one and leaves Execute to Decide, so amounts
 * can be built up over many clicks before the command runs.
 */
#include "ui/RepeatListClient.h"

#include "ui/CommandHost.h"

RepeatListClient::RepeatListClient(int command, ListRows rows) : CommandListClient(command, rows) {
    SetSingleButton(false);
    SetAutoRepeat(true);
}

int RepeatListClient::SelectRow(int entry) {
    CommandHost* host = Host();
    return host ? host->Select(Command(), entry) : 0;
}

int RepeatListClient::UnselectRow(int entry) {
    CommandHost* host = Host();
    return host ? host->Unselect(Command(), entry) : 0;
}

void RepeatListClient::Decide() {
    if (CommandHost* host = Host()) host->Execute(Command());
}
