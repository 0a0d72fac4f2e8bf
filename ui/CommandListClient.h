// CommandListClient: the base of every command's list client. It knows its command and its
// rows: "[頁切替]" flips the column set and redraws the list, a scroll redraws the rows. The
// client of a first list ends the command when it goes.
#pragma once

#include "ui/ListClient.h"

class CommandListClient : public ListClient {
public:
    CommandListClient(int command, ListRows rows, bool firstList = true);
    ~CommandListClient() override;

    int Command() const { return command_; }

    void TogglePage() override;
    void DrawRows() override;

private:
    int command_;
    bool firstList_;
};
