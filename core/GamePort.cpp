/*
 * Holds the one pointer to the port in use; each guard saves and restores it, so nested guards
 * must end in reverse order.
 */
#include "core/GamePort.h"

#include "core/EventAccess.h"

namespace {

class NullPort final : public GamePort {
public:
    void AddEvent(Event* step) override { delete step; }
    int Confirm(const char*, const char*, const char*) override { return 1; }
};

NullPort nullPort;
GamePort* openPort = &nullPort;

}  // namespace

GamePort& Port() { return *openPort; }

PortGuard::PortGuard(GamePort& port) : previous_(openPort) { openPort = &port; }

PortGuard::~PortGuard() { openPort = previous_; }
