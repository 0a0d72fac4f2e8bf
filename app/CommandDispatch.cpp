// The routes of the player's commands: the start method that a command button runs, and the
// target list that a start method opens.
#include <cstdint>

#include "app/TR5MDIClient.h"
#include "core/World.h"
#include "platform/Application.h"
#include "platform/FrameWindow.h"
#include "platform/text/Cp932.h"

namespace {

struct CommandStart {
    uint8_t command;
    void (TR5MDIClient::*start)();
};

// The commands whose start methods stand, by number.
constexpr CommandStart kStarts[] = {
    {12, &TR5MDIClient::Com12Start}, {13, &TR5MDIClient::Com13Start}, {16, &TR5MDIClient::Com16Start},
    {17, &TR5MDIClient::Com17Start}, {18, &TR5MDIClient::Com18Start}, {19, &TR5MDIClient::Com19Start},
    {20, &TR5MDIClient::Com20Start}, {21, &TR5MDIClient::Com21Start}, {24, &TR5MDIClient::Com24Start},
    {25, &TR5MDIClient::Com25Start},
};

enum ListKind : uint8_t { kGenerals = 0, kCastles = 1, kCorps = 2 };

// The first target list of a command, its caption and its kind; `build` makes the list's
// frame with its client (ComNNListPalette), null while that window does not stand.
struct CommandList {
    uint8_t command;
    const char* caption;
    uint8_t kind;
    TWindow* (*build)(TWindow* parent, const char* caption);
};

constexpr CommandList kLists[] = {
    {12, u8"武将一覧(兵の募集)"_sj, kGenerals, nullptr}, {13, u8"武将一覧(鉄炮購入)"_sj, kGenerals, nullptr},
    {16, u8"城一覧(軍団編成)"_sj, kCastles, nullptr},    {17, u8"武将一覧(俸禄加増)"_sj, kGenerals, nullptr},
    {18, u8"武将一覧(武将追放)"_sj, kGenerals, nullptr}, {19, u8"武将一覧(武将隠居)"_sj, kGenerals, nullptr},
    {24, u8"城一覧(城の普請)"_sj, kCastles, nullptr},    {25, u8"城一覧(兵糧増加)"_sj, kCastles, nullptr},
    {28, u8"軍団一覧(治水開墾)"_sj, kCorps, nullptr},    {29, u8"軍団一覧(楽市楽座)"_sj, kCorps, nullptr},
    {30, u8"軍団一覧(鉱山開発)"_sj, kCorps, nullptr},    {32, u8"軍団一覧(領内移動)"_sj, kCorps, nullptr},
    {33, u8"軍団一覧(援軍要請)"_sj, kCorps, nullptr},    {36, u8"軍団一覧(使者派遣)"_sj, kCorps, nullptr},
    {37, u8"軍団一覧(大名従属)"_sj, kCorps, nullptr},    {38, u8"軍団一覧(大名臣従)"_sj, kCorps, nullptr},
    {39, u8"軍団一覧(同盟破棄)"_sj, kCorps, nullptr},    {44, u8"作戦行動"_sj, kCorps, nullptr},
};

const CommandList* ListOf(int command) {
    for (const CommandList& l : kLists)
        if (l.command == command) return &l;
    return nullptr;
}

}  // namespace

void TR5MDIClient::DispatchCommand(int command) {
    for (const CommandStart& s : kStarts) {
        if (s.command != command) continue;
        // A command that works through a list starts only when its list window can be built.
        if (const CommandList* list = ListOf(command); list && !list->build) break;
        (this->*s.start)();
        return;
    }
    EndCommand();
}

void TR5MDIClient::OpenCommandList() {
    const CommandList* list = ListOf(world.game.command);
    if (!world.ui.listOpen && list && list->build) {
        listPalette = list->build(MainFrame(), list->caption);
        listPalette->Create();
    }
    // The rows are filled by the list contents of the command's kind, which come with the lists.
}
