// EnvoyListClient: the corps list of a diplomatic command (33, 36, 37, 38, 39). The chosen
// corps is the envoy; the command's grid of houses then runs modally over the list, whose row
// clicks wait meanwhile. A command carried out in the grid closes the list.
#pragma once

#include "ui/CommandListClient.h"

class EnvoyListClient : public CommandListClient {
public:
    explicit EnvoyListClient(int command);

    int SelectRow(int entry) override;
    int UnselectRow(int entry) override;
};
