/*
 * Keeps the one installed host; each guard puts back the host it found, so nested guards must end
 * in reverse order.
 */
#include "ui/CommandHost.h"

#include "app/TR5MDIClient.h"
#include "ui/MainClientHost.h"

namespace {
CommandHost* installed = nullptr;
}

CommandHost* Host() {
    if (installed) return installed;
    static MainClientHost mainHost;
    return MainClient() ? &mainHost : nullptr;
}

HostGuard::HostGuard(CommandHost& host) : previous_(installed) { installed = &host; }

HostGuard::~HostGuard() { installed = previous_; }
