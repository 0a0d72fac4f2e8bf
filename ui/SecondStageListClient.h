// SecondStageListClient: the list of targets of a two-stage command (40, 41, 52, 53, 54). A row
// that is accepted and carried out closes it; "閉じる" closes it without anything done. When it
// goes, the first list comes back where the lists are placed, filled afresh, or, once the
// command was carried out, goes too and the command ends.
#pragma once

#include <cstdint>

#include "platform/Geometry.h"
#include "ui/CommandListClient.h"

class SecondStageListClient : public CommandListClient {
public:
    // `firstSize`: the size of the first list's frame, which it gets back.
    SecondStageListClient(int command, ListRows rows, TSize firstSize);
    ~SecondStageListClient() override;

    int SelectRow(int entry) override;
    int UnselectRow(int entry) override;

    // The corps chosen in the first list.
    void SetGundan(int corps) { chosenGundan = corps; }
    int GetGundan() const { return chosenGundan; }

    int32_t chosenGundan = -1;
    uint8_t executed = 0;

private:
    // The totals that the command's start sets.
    void ResetTotals() const;

    TSize firstSize_;
};
