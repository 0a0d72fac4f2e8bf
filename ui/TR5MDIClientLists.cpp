// The main client's list contents: the fills of the current command's list and the drawing
// of its rows, header and footers, and the port's list operations.
#include <algorithm>

#include "app/TR5MDIClient.h"
#include "core/NameFormat.h"
#include "core/World.h"
#include "platform/text/Cp932.h"
#include "rules/CommandTables.h"
#include "rules/ListContents.h"
#include "ui/DaimListPalette.h"
#include "ui/ListPalette.h"
#include "ui/SecondStageListClient.h"

namespace {

// The top bit of an entry's state marks a chosen row; the lower seven bits hold the code that
// CheckDaimyoChoice tests.
constexpr uint8_t kChosen = 0x80;

int Command() { return world.game.command; }
int Page() { return world.game.listPage; }
int EntryOfRow(int row) { return world.game.listTop + row; }

// The Fill call is evaluated as the argument, so the shared entries are filled even when no list
// window is there to receive the count.
void HandCount(int count) {
    if (ListClient* list = CurrentListClient()) list->SetCount(count);
}

// An empty header leaves the present one standing.
void DrawHeader(const std::string& header) {
    ListClient* list = CurrentListClient();
    if (list && !header.empty()) list->SetHeader(header.c_str());
}

// An empty line draws nothing and does not erase: the row keeps its earlier text.
void DrawLine(int row, const ListLine& line) {
    ListClient* list = CurrentListClient();
    if (list && !line.text.empty()) list->Item(row, line.text.c_str(), line.colour);
}

// Footers not marked as shown leave the old ones in place; when shown, both sides are set, even to
// empty text.
void DrawFooters(const ListFooters& footers) {
    ListClient* list = CurrentListClient();
    if (!list || !footers.shown) return;
    list->SetLeftFooter(footers.left.c_str());
    list->SetRightFooter(footers.right.c_str());
}

// The castle whose roads a list of target castles shows: that of the corps chosen first.
int TargetCastleOf(const ListClient& list) {
    // The cast fails for a list that is not a second stage one, which gives -1, as does a corps
    // number outside the table. The range is tested before world.gundan is indexed.
    const auto* second = dynamic_cast<const SecondStageListClient*>(&list);
    const int corps = second ? second->GetGundan() : -1;
    return corps >= 0 && corps < kGundanCount ? world.gundan[corps].siro : -1;
}

}  // namespace

// --- generals --------------------------------------------------------------------------------

void TR5MDIClient::MakeBusyoList() { HandCount(FillBusyoList(Command())); }

// A full redraw in three parts: header, visible rows, footers. The castle, corps and province
// lists follow the same pattern. The rows depend on listTop and listPage, so both must be set
// before this is called.
void TR5MDIClient::DrawBusyoList() {
    DrawHeader(BusyoHeader(Page()));
    DrawBusyoRows();
    DrawBusyoFooter();
}

void TR5MDIClient::DrawBusyoRows() {
    for (int r = 0; r < ListClient::kRows; ++r) DrawBusyoRow(r);
}

// The window row is turned into a list entry here: with listTop 10, row 2 draws entry 12.
void TR5MDIClient::DrawBusyoRow(int row) { DrawLine(row, BusyoLine(EntryOfRow(row), Command(), Page())); }

void TR5MDIClient::DrawBusyoFooter() { DrawFooters(BusyoFooters(Command())); }

// --- castles ---------------------------------------------------------------------------------

void TR5MDIClient::MakeSiroList() { HandCount(FillSiroList(Command())); }

// Differs from MakeSiroList only in the fill, which also takes a castle; the rows are then drawn
// by the same castle members.
void TR5MDIClient::MakeTargetSiroList(int castle) { HandCount(FillTargetSiroList(Command(), castle)); }

void TR5MDIClient::DrawSiroList() {
    DrawHeader(SiroHeader(Page()));
    DrawSiroRows();
    DrawSiroFooter();
}

void TR5MDIClient::DrawSiroRows() {
    for (int r = 0; r < ListClient::kRows; ++r) DrawSiroRow(r);
}

void TR5MDIClient::DrawSiroRow(int row) { DrawLine(row, SiroLine(EntryOfRow(row), Command(), Page())); }

void TR5MDIClient::DrawSiroFooter() { DrawFooters(SiroFooters(Command())); }

// --- corps -----------------------------------------------------------------------------------

void TR5MDIClient::MakeGundanList() { HandCount(FillGundanList(Command())); }

void TR5MDIClient::DrawGundanList() {
    DrawHeader(GundanHeader(Page()));
    DrawGundanRows();
    DrawGundanFooter();
}

void TR5MDIClient::DrawGundanRows() {
    for (int r = 0; r < ListClient::kRows; ++r) DrawGundanRow(r);
}

void TR5MDIClient::DrawGundanRow(int row) { DrawLine(row, GundanLine(EntryOfRow(row), Page())); }

void TR5MDIClient::DrawGundanFooter() { DrawFooters(GundanFooters(Command())); }

// --- provinces -------------------------------------------------------------------------------

void TR5MDIClient::MakeKuniList() { HandCount(FillKuniList(Command())); }

void TR5MDIClient::DrawKuniList() {
    DrawHeader(KuniHeader(Page()));
    DrawKuniRows();
    DrawKuniFooter();
}

void TR5MDIClient::DrawKuniRows() {
    for (int r = 0; r < ListClient::kRows; ++r) DrawKuniRow(r);
}

void TR5MDIClient::DrawKuniRow(int row) { DrawLine(row, KuniLine(EntryOfRow(row), Page())); }

void TR5MDIClient::DrawKuniFooter() { DrawFooters(KuniFooters()); }

// --- houses ----------------------------------------------------------------------------------

void TR5MDIClient::MakeDaimyoList() { FillDaimyoList(Command()); }

// The cell number is the house number, without scrolling. Unlike DrawLine, this sets empty text
// too, so such a cell is cleared.
void TR5MDIClient::DrawDaimyoList() {
    DaimListClient* grid = CurrentDaimListClient();
    if (!grid) return;
    for (int h = 0; h < DaimListClient::kCells; ++h) {
        const ListLine cell = DaimyoCell(h);
        grid->Item(h, cell.text.c_str(), cell.colour);
    }
}

// Returns 0 when the house is accepted and marked, 1 when it is refused. Refusals for a code show
// a message; a house number out of range is refused silently.
uint16_t TR5MDIClient::CheckDaimyoChoice(int house) {
    if (house < 0 || house >= kDaimyoCount) return 1;
    ListEntry& e = world.game.listEntries[house];
    // The chosen mark is not part of the code: a house chosen before may be chosen again.
    const int code = e.state & 0x7F;
    // State 0x80 gives code 0, so the house is accepted again and the mark simply stays. State
    // 0xFD gives 125, the house that serves another.
    switch (code) {
        case 0: e.state |= kChosen; return 0;
        case 125: {
            const int master = world.daimyo[house].master;
            // The text is built in the shared message buffer, and snprintf cuts it to the buffer's
            // size.
            std::snprintf(world.game.message, sizeof world.game.message, u8"%6s家は、%6s家に従属しています"_sj,
                          DaimyoName(house).c_str(), DaimyoName(master).c_str());
            ShowError(world.game.message);
            return 1;
        }
        case 126: ShowError(u8"既に滅亡しています"_sj); return 1;
        case 127: ShowError(u8"当家です"_sj); return 1;
        // Other codes index kReasonTexts; one at or past kReasonCount shows an empty message
        // instead of reading beyond the table.
        default: ShowError(code < kReasonCount ? kReasonTexts[code] : ""); return 1;
    }
}

// --- the port's list operations --------------------------------------------------------------

namespace {

// The members that fill and draw a list of each kind of rows.
struct RowsMembers {
    void (TR5MDIClient::*drawList)();
    void (TR5MDIClient::*drawRow)(int row);
    void (TR5MDIClient::*drawFooter)();
};

// Maps a kind of rows to its drawing members, so the operations below need no switch of their own.
// Target castles share the castle members, and a kind not named falls to the province ones. The
// tables are static, so the returned reference stays valid.
const RowsMembers& MembersOf(ListRows rows) {
    static const RowsMembers busyo{&TR5MDIClient::DrawBusyoList, &TR5MDIClient::DrawBusyoRow, &TR5MDIClient::DrawBusyoFooter};
    static const RowsMembers siro{&TR5MDIClient::DrawSiroList, &TR5MDIClient::DrawSiroRow, &TR5MDIClient::DrawSiroFooter};
    static const RowsMembers gundan{&TR5MDIClient::DrawGundanList, &TR5MDIClient::DrawGundanRow,
                                    &TR5MDIClient::DrawGundanFooter};
    static const RowsMembers kuni{&TR5MDIClient::DrawKuniList, &TR5MDIClient::DrawKuniRow, &TR5MDIClient::DrawKuniFooter};
    switch (rows) {
        case ListRows::Busyo: return busyo;
        case ListRows::Siro:
        case ListRows::TargetSiro: return siro;
        case ListRows::Gundan: return gundan;
        default: return kuni;
    }
}

}  // namespace

// Takes a list entry, not a window row. With listTop 10, entry 13 redraws row 3, while entry 9
// gives -1 and is ignored because it is scrolled out of view.
void TR5MDIClient::DrawListRow(int entry) {
    const ListClient* list = CurrentListClient();
    const int row = entry - world.game.listTop;
    if (list && row >= 0 && row < ListClient::kRows) (this->*MembersOf(list->Rows()).drawRow)(row);
}

void TR5MDIClient::DrawListFooter() {
    // The open list's own kind decides which member runs, not the current command.
    if (const ListClient* list = CurrentListClient()) (this->*MembersOf(list->Rows()).drawFooter)();
}

void TR5MDIClient::DrawList() {
    if (const ListClient* list = CurrentListClient()) (this->*MembersOf(list->Rows()).drawList)();
}

// Fills the open list again from the current command and redraws it, for use when the contents
// have changed. Without keepTop, listTop stays as it stands after the fill.
void TR5MDIClient::RebuildList(bool keepTop) {
    ListClient* list = CurrentListClient();
    if (!list) return;
    // The top is read before the fill, so the position to return to does not depend on what the
    // fill does to listTop.
    const int top = world.game.listTop;
    switch (list->Rows()) {
        case ListRows::Busyo: MakeBusyoList(); break;
        case ListRows::Siro: MakeSiroList(); break;
        case ListRows::TargetSiro: MakeTargetSiroList(TargetCastleOf(*list)); break;
        case ListRows::Gundan: MakeGundanList(); break;
        case ListRows::Kuni: MakeKuniList(); break;
    }
    if (keepTop) {
        // The list may have become shorter: an old top of 30 with a highest index of 12 becomes
        // 12. This must follow the fill, which hands over the new count, and precede DrawList,
        // which reads listTop.
        world.game.listTop = static_cast<uint16_t>(std::min(top, list->HighestIndex()));
        list->SetScrollPosition(world.game.listTop);
    }
    DrawList();
}
