// MainClientHost: the main client as host of the list windows: the command methods of a
// command found by its number, the list contents and the end of the command.
#pragma once

#include "ui/CommandHost.h"

class TR5MDIClient;

class MainClientHost : public CommandHost {
public:
    uint16_t Select(int command, int entry) override;
    uint16_t Unselect(int command, int entry) override;
    uint16_t Targets(int command) override;
    uint16_t TargetSelect(int command, int entry) override;
    uint16_t TargetUnselect(int command, int entry) override;
    uint16_t Execute(int command) override;
    uint16_t ExecuteOn(int command, int target) override;
    void BackToStartKuni() override;
    void ResetMove() override;
    void CloseMove() override;
    void OpenCommandList() override;
    void MakeGundanList() override;
    void DrawList(ListRows rows) override;
    void DrawRows(ListRows rows) override;
    uint16_t CheckDaimyoChoice(int house) override;
    void ShowMessage(const char* text) override;
    void EndCommand() override;
};
