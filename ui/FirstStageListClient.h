// FirstStageListClient: the corps list of a two-stage command (40, 41, 52, 53, 54). Choosing a
// corps replaces the list by a second list of targets: the first vanishes (its frame shrunk to
// nothing in place) until the second closes.
#pragma once

#include "ui/CommandListClient.h"

class FirstStageListClient : public CommandListClient {
public:
    explicit FirstStageListClient(int command);

    int SelectRow(int entry) override;
    int UnselectRow(int entry) override;

private:
    void OpenSecondList();
};
