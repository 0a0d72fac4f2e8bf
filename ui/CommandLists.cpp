/*
 * Turns a command number into the list windows it opens, by way of three constant tables. Each row
 * pairs the number and caption with a pointer to a template instance that builds the matching
 * palette around a new client. First and second lists go back to the caller not yet created, while
 * a grid is built, filled, run modally and deleted inside one call. A number without a row gives
 * null, or 1 for a grid.
 */
#include "ui/CommandLists.h"

#include <memory>

#include "app/TR5MDIClient.h"
#include "core/World.h"
#include "platform/Application.h"
#include "platform/FrameWindow.h"
#include "platform/text/Cp932.h"
#include "ui/ComLists.h"

namespace {

// Every instance has the same signature whatever its two classes are, so one function pointer type
// serves all rows of the table.
template <class Palette, class Client>
ListPalette* Make(TWindow* parent, const char* caption) {
    return new Palette(parent, caption, new Client);
}

struct Builder {
    CommandList list;
    ListPalette* (*make)(TWindow* parent, const char* caption);
};

// Numbers must be unique, since the lookup stops at the first match. A two-stage command such as
// 40 also needs a row in kSecondLists; 42 has none there, so BuildSecondList answers null for it.
const Builder kLists[] = {
    {{12, u8"武将一覧(兵の募集)"_sj, ListRows::Busyo, false}, &Make<Com12ListPalette, Com12ListClient>},
    {{13, u8"武将一覧(鉄炮購入)"_sj, ListRows::Busyo, false}, &Make<Com13ListPalette, Com13ListClient>},
    {{16, u8"城一覧(軍団編成)"_sj, ListRows::Siro, false}, &Make<Com16ListPalette, Com16ListClient>},
    {{17, u8"武将一覧(俸禄加増)"_sj, ListRows::Busyo, false}, &Make<Com17ListPalette, Com17ListClient>},
    {{18, u8"武将一覧(武将追放)"_sj, ListRows::Busyo, false}, &Make<Com18ListPalette, Com18ListClient>},
    {{19, u8"武将一覧(武将隠居)"_sj, ListRows::Busyo, false}, &Make<Com19ListPalette, Com19ListClient>},
    {{24, u8"城一覧(城の普請)"_sj, ListRows::Siro, false}, &Make<Com24ListPalette, Com24ListClient>},
    {{25, u8"城一覧(兵糧増加)"_sj, ListRows::Siro, false}, &Make<Com25ListPalette, Com25ListClient>},
    {{28, u8"軍団一覧(治水開墾)"_sj, ListRows::Gundan, false}, &Make<Com28ListPalette, Com28ListClient>},
    {{29, u8"軍団一覧(楽市楽座)"_sj, ListRows::Gundan, false}, &Make<Com29ListPalette, Com29ListClient>},
    {{30, u8"軍団一覧(鉱山開発)"_sj, ListRows::Gundan, false}, &Make<Com30ListPalette, Com30ListClient>},
    {{32, u8"軍団一覧(領内移動)"_sj, ListRows::Gundan, false}, &Make<Com32ListPalette, Com32ListClient>},
    {{33, u8"軍団一覧(援軍要請)"_sj, ListRows::Gundan, false}, &Make<Com33ListPalette, Com33ListClient>},
    {{36, u8"軍団一覧(使者派遣)"_sj, ListRows::Gundan, false}, &Make<Com36ListPalette, Com36ListClient>},
    {{37, u8"軍団一覧(大名従属)"_sj, ListRows::Gundan, false}, &Make<Com37ListPalette, Com37ListClient>},
    {{38, u8"軍団一覧(大名臣従)"_sj, ListRows::Gundan, false}, &Make<Com38ListPalette, Com38ListClient>},
    {{39, u8"軍団一覧(同盟破棄)"_sj, ListRows::Gundan, false}, &Make<Com39ListPalette, Com39ListClient>},
    {{40, u8"軍団一覧(武将引抜)"_sj, ListRows::Gundan, true}, &Make<Com40ListPalette, Com40ListClient>},
    {{41, u8"軍団一覧(隣国工作)"_sj, ListRows::Gundan, true}, &Make<Com41ListPalette, Com41ListClient>},
    {{42, u8"軍団一覧(朝廷使者)"_sj, ListRows::Gundan, true}, &Make<Com42ListPalette, Com42ListClient>},
    {{44, u8"作戦行動"_sj, ListRows::Gundan, false}, &Make<Com44ListPalette, Com44ListClient>},
    {{52, u8"軍団一覧(城の破壊)"_sj, ListRows::Gundan, true}, &Make<Com52ListPalette, Com52ListClient>},
    {{53, u8"軍団一覧(兵糧減少)"_sj, ListRows::Gundan, true}, &Make<Com53ListPalette, Com53ListClient>},
    {{54, u8"軍団一覧(敵の混乱)"_sj, ListRows::Gundan, true}, &Make<Com54ListPalette, Com54ListClient>},
};

// The pointer leads into the constant table, so it stays valid for the whole run and must not be
// deleted.
const Builder* BuilderOf(int command) {
    for (const Builder& b : kLists)
        if (b.list.command == command) return &b;
    return nullptr;
}

// Unlike Make, this hands the client the size of the first frame, which the caller must measure
// before shrinking that frame.
template <class Palette, class Client>
ListPalette* MakeSecond(TWindow* first, const char* caption, TSize firstSize) {
    return new Palette(first, caption, new Client(firstSize));
}

struct SecondBuilder {
    int command;
    const char* caption;
    int mapKind;
    ListPalette* (*make)(TWindow* first, const char* caption, TSize firstSize);
};

const SecondBuilder kSecondLists[] = {
    {40, u8"武将一覧(武将引抜)"_sj, kMapBusyo, &MakeSecond<Com40bListPalette, Com40bListClient>},
    {41, u8"国一覧(隣国工作)"_sj, kMapOther, &MakeSecond<Com41bListPalette, Com41bListClient>},
    {52, u8"城一覧(城の破壊)"_sj, kMapSiro, &MakeSecond<Com52bListPalette, Com52bListClient>},
    {53, u8"城一覧(兵糧減少)"_sj, kMapSiro, &MakeSecond<Com53bListPalette, Com53bListClient>},
    {54, u8"城一覧(敵の混乱)"_sj, kMapSiro, &MakeSecond<Com54bListPalette, Com54bListClient>},
};

template <class Palette, class Client>
DaimListPalette* MakeGrid(TWindow* parent, const char* caption) {
    return new Palette(parent, caption, new Client);
}

struct GridBuilder {
    int command;
    const char* caption;
    DaimListPalette* (*make)(TWindow* parent, const char* caption);
};

// Each client class here must derive from CommandGridClient, because RunCommandGrid casts to it
// without a check.
const GridBuilder kGrids[] = {
    {33, u8"大名一覧(援軍要請)"_sj, &MakeGrid<Com33DaimListPalette, Com33DaimListClient>},
    {36, u8"大名一覧(使者派遣)"_sj, &MakeGrid<Com36DaimListPalette, Com36DaimListClient>},
    {37, u8"大名一覧(大名従属)"_sj, &MakeGrid<Com37DaimListPalette, Com37DaimListClient>},
    {38, u8"大名一覧(大名臣従)"_sj, &MakeGrid<Com38DaimListPalette, Com38DaimListClient>},
    {39, u8"大名一覧(同盟破棄)"_sj, &MakeGrid<Com39DaimListPalette, Com39DaimListClient>},
};

}  // namespace

const CommandList* CommandListOf(int command) {
    const Builder* b = BuilderOf(command);
    return b ? &b->list : nullptr;
}

ListPalette* BuildCommandList(int command, TWindow* parent) {
    const Builder* b = BuilderOf(command);
    return b ? b->make(parent, b->list.caption) : nullptr;
}

ListPalette* BuildSecondList(int command, TWindow* first, TSize firstSize) {
    for (const SecondBuilder& b : kSecondLists) {
        if (b.command != command) continue;
        ListPalette* second = b.make(first, b.caption, firstSize);
        // The kind comes from the row, for example kMapBusyo for 40 and kMapSiro for 52, and is
        // set before the caller creates the window.
        second->Client().SetMapMode(b.mapKind);
        return second;
    }
    return nullptr;
}

uint16_t RunCommandGrid(int command, int corps, const char* prompt) {
    TR5MDIClient* main = MainClient();
    // Tested before the build, because the palette's constructor itself raises the count that
    // IsOpen reads.
    if (DaimListPalette::IsOpen() || !main) return 1;
    const GridBuilder* grid = nullptr;
    for (const GridBuilder& g : kGrids)
        if (g.command == command) grid = &g;
    if (!grid) return 1;
    // The constructor puts the palette in the main client's grid slot, so the fill and draw below
    // run with the new grid as the current one. The unique_ptr holds it through the modal run, and
    // on return its destructor gives the slot back.
    std::unique_ptr<DaimListPalette> palette(grid->make(MainFrame(), grid->caption));
    main->MakeDaimyoList();
    main->DrawDaimyoList();
    if (prompt) main->ShowMessage(prompt);
    static_cast<CommandGridClient&>(palette->Client()).SetGundan(corps);
    // Starts at 1, which CommandGridClient::SelectDaimyo changes to 0 only after the command was
    // carried out. A grid closed after two refused houses therefore still answers 1.
    world.selection = 1;
    palette->Execute();
    return static_cast<uint16_t>(world.selection);
}
