// Com44ListClient: the corps list of the operations (command 44). A row chooses the corps and
// marks the castles it may attack; a castle picked on the province map gives the order, and
// the list is filled again for the next corps.
#pragma once

#include <cstdint>

#include "ui/CommandListClient.h"

class Com44ListClient : public CommandListClient {
public:
    Com44ListClient();
    ~Com44ListClient() override;

    int SelectRow(int entry) override;
    int UnselectRow(int entry) override;
    void PickCastle(int castle) override;

    // 1 while a row chooses the corps, 0 while a castle pick is pending.
    uint8_t awaitingGundan = 1;

private:
    // The corps list afresh with its prompt, the marks gone.
    void Refill();
};
