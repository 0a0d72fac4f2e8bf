/*
 * Carries a command out on a single click: SelectRow chains the host's Select and Execute, and the
 * flow given at construction decides whether a refusal stops it and how the list closes.
 */
#include "ui/OneStepListClient.h"

#include "ui/CommandHost.h"

OneStepListClient::OneStepListClient(int command, ListRows rows, Flow flow)
    : CommandListClient(command, rows), flow_(flow) {}

int OneStepListClient::SelectRow(int entry) {
    CommandHost* host = Host();
    if (!host) return 1;
    const uint16_t selected = host->Select(Command(), entry);
    // With ExecuteAlways a refused Select still reaches Execute.
    if (selected != 0 && flow_ != Flow::ExecuteAlways) return 1;
    const uint16_t done = host->Execute(Command());
    if (done != 0) return 1;
    if (flow_ == Flow::CloseByCancel) CmCancel();
    else if (flow_ == Flow::CloseByDecide) CmDecide();
    return 1;
}

int OneStepListClient::UnselectRow(int entry) {
    if (CommandHost* host = Host()) host->Unselect(Command(), entry);
    return 1;
}
