// CommandGridClient: the grid of houses of a diplomatic command (33, 36, 37, 38, 39), run
// modally from its corps list. A house that may be chosen and on which the command is carried
// out closes the grid with the selection cell at 0; a refused house or a declined question
// keeps it open.
#pragma once

#include <cstdint>

#include "ui/DaimListClient.h"

class CommandGridClient : public DaimListClient {
public:
    explicit CommandGridClient(int command);

    int SelectDaimyo(int house) override;

    int Command() const { return command_; }
    // The envoy corps chosen in the corps list.
    void SetGundan(int corps) { chosenGundan = corps; }
    int GetGundan() const { return chosenGundan; }

    int32_t chosenGundan = 0;

private:
    int command_;
};
