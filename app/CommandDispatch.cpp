// The route of the player's commands: the start method that a command button runs.
#include <cstdint>

#include "app/TR5MDIClient.h"
#include "core/World.h"

namespace {

// Ties a command number to the member function that starts it. The number is kept in one byte, so
// rows can only stand for 0 to 255.
struct CommandStart {
    uint8_t command;
    void (TR5MDIClient::*start)();
};

// The commands whose start methods stand, by number.
constexpr CommandStart kStarts[] = {
    {8, &TR5MDIClient::Com08Start},  {9, &TR5MDIClient::Com09Start},  {10, &TR5MDIClient::Com10Start},
    {11, &TR5MDIClient::Com11Start},
    {12, &TR5MDIClient::Com12Start}, {13, &TR5MDIClient::Com13Start}, {16, &TR5MDIClient::Com16Start},
    {17, &TR5MDIClient::Com17Start}, {18, &TR5MDIClient::Com18Start}, {19, &TR5MDIClient::Com19Start},
    {20, &TR5MDIClient::Com20Start}, {21, &TR5MDIClient::Com21Start}, {24, &TR5MDIClient::Com24Start},
    {25, &TR5MDIClient::Com25Start}, {28, &TR5MDIClient::Com28Start}, {29, &TR5MDIClient::Com29Start},
    {30, &TR5MDIClient::Com30Start}, {32, &TR5MDIClient::Com32Start}, {33, &TR5MDIClient::Com33Start},
    {36, &TR5MDIClient::Com36Start}, {37, &TR5MDIClient::Com37Start}, {38, &TR5MDIClient::Com38Start},
    {39, &TR5MDIClient::Com39Start}, {40, &TR5MDIClient::Com40Start}, {41, &TR5MDIClient::Com41Start},
    {42, &TR5MDIClient::Com42Start}, {44, &TR5MDIClient::Com44Start}, {48, &TR5MDIClient::Com48Start},
    {52, &TR5MDIClient::Com52Start}, {53, &TR5MDIClient::Com53Start}, {54, &TR5MDIClient::Com54Start},
    {56, &TR5MDIClient::Com56Start}, {57, &TR5MDIClient::Com57Start}, {58, &TR5MDIClient::Com58Start},
    {59, &TR5MDIClient::Com59Start},
};

}  // namespace

// Searches the table from the top and runs the first row that matches on this client. The numbers
// have gaps: 13 is followed by 16, so 14 matches no row and leaves the loop.
void TR5MDIClient::DispatchCommand(int command) {
    for (const CommandStart& s : kStarts) {
        if (s.command != command) continue;
        (this->*s.start)();
        return;
    }
    // A number without a row must still finish as a command does: this clears the message and the
    // busy flag and lets the map choose provinces again.
    EndCommand();
}
