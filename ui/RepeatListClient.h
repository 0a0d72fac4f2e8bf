// RepeatListClient: the lists that allot amounts row by row (commands 12, 13, 24, 25). A row
// acts on the press and again while it is held; a right click takes an allotment back; "決定"
// carries the command out and "中止" leaves the tables as they were.
#pragma once

#include "ui/CommandListClient.h"

class RepeatListClient : public CommandListClient {
public:
    RepeatListClient(int command, ListRows rows);

    int SelectRow(int entry) override;
    int UnselectRow(int entry) override;
    void Decide() override;
};
