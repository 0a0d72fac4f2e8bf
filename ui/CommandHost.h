// What the command list windows ask of the main client: the command methods of a command by
// their role, the list contents and the end of the command. The windows reach the main client
// only through the host, so that a test can put a host in its place and watch the calls.
#pragma once

#include <cstdint>

#include "ui/ListKinds.h"

class CommandHost {
public:
    virtual ~CommandHost() = default;

    // The command methods of command `command`: 0 accepted or carried out. A method the
    // command does not have answers 1.
    virtual uint16_t Select(int command, int entry) = 0;
    virtual uint16_t Unselect(int command, int entry) = 0;
    virtual uint16_t Targets(int command) = 0;
    virtual uint16_t TargetSelect(int command, int entry) = 0;
    virtual uint16_t TargetUnselect(int command, int entry) = 0;
    virtual uint16_t Execute(int command) = 0;
    // Execute on a castle picked on the province map (32, 44) or on a house (8).
    virtual uint16_t ExecuteOn(int command, int target) = 0;
    // The move of command 32: back to its start province, the corps choice again, its end.
    virtual void BackToStartKuni() = 0;
    virtual void ResetMove() = 0;
    virtual void CloseMove() = 0;

    // The open list filled and drawn again (or the command's list built), the corps fill, and
    // the redraws of a list by its rows.
    virtual void OpenCommandList() = 0;
    virtual void MakeGundanList() = 0;
    virtual void DrawList(ListRows rows) = 0;
    virtual void DrawRows(ListRows rows) = 0;
    // 0 when the house of a command grid may be chosen (it is marked chosen), else 1.
    virtual uint16_t CheckDaimyoChoice(int house) = 0;
    virtual void ShowMessage(const char* text) = 0;
    virtual void EndCommand() = 0;
};

// The host of the list windows: the one installed, else the main client; null when the main
// window has no main client.
CommandHost* Host();

// Installs `host` until the guard goes.
class HostGuard {
public:
    explicit HostGuard(CommandHost& host);
    ~HostGuard();
    HostGuard(const HostGuard&) = delete;
    HostGuard& operator=(const HostGuard&) = delete;

private:
    CommandHost* previous_;
};
