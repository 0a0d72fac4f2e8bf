// Com32ListClient: the corps list of the move inside the domain (command 32). A row chooses the
// corps, then a castle picked on the province map is its destination; a pick in another
// province switches the map and keeps the pick pending.
#pragma once

#include <cstdint>

#include "ui/CommandListClient.h"

class Com32ListClient : public CommandListClient {
public:
    // The result of a pick that showed another province's map.
    static constexpr uint16_t kOtherProvince = 1000;

    Com32ListClient();
    ~Com32ListClient() override;

    int SelectRow(int entry) override;
    int UnselectRow(int entry) override;
    void PickCastle(int castle) override;

    // 1 while a row chooses the corps, 0 while a castle pick is pending.
    uint8_t awaitingGundan = 1;

private:
    void BackToCorpsChoice();
};
