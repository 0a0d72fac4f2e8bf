// The main client's information commands that open windows: the grid of houses and the house
// information (8), the province information (9), the corps and generals lists (10, 11), the
// map views (56-59), the province chosen from a list, the cells of the information grid, and
// the organisation window of command 16.
#include <memory>

#include "app/TR5MDIClient.h"
#include "core/GameFiles.h"
#include "core/NameFormat.h"
#include "core/RuleHelpers.h"
#include "core/World.h"
#include "gfx/InfoSenPalette.h"
#include "gfx/MainDib.h"
#include "gfx/NationalMap.h"
#include "gfx/SenClient.h"
#include "gfx/SenPalette.h"
#include "gfx/TR5Window.h"
#include "platform/text/Cp932.h"
#include "rules/InfoCommands.h"
#include "rules/InfoLists.h"
#include "rules/TableIndex.h"
#include "ui/BListPalette.h"
#include "ui/ComLists.h"
#include "ui/DaimInfoPalette.h"
#include "ui/GunListPalette.h"
#include "ui/OrganizePalette.h"

namespace {

constexpr const auto& kPrompt08 = u8"情報を見たい大名を選択して下さい"_sj;
constexpr const auto& kPrompt09 = u8"情報を見たい国を選択して下さい(全国地図内で右ｸﾘｯｸ:ｷｬﾝｾﾙ)"_sj;
constexpr const auto& kPromptCastles = u8"城を指定して、情報を見て下さい"_sj;

// Null while the map is closed, whatever mapWindow still holds, so callers test the result and not
// the pointer.
TR5Window* NationalView(TR5MDIClient& c) { return world.ui.mapOpen ? c.mapWindow : nullptr; }

// A closed window and a palette of another type both come out as null, because dynamic_cast passes
// a null pointer through.
SenClient* ProvinceView(TR5MDIClient& c) {
    auto* palette = world.ui.senOpen ? dynamic_cast<SenPalette*>(c.senPalette) : nullptr;
    return palette ? &palette->View() : nullptr;
}

void SetMapModes(TR5MDIClient& c, int left, int right) {
    if (TR5Window* map = NationalView(c)) {
        map->leftMode = left;
        map->rightMode = right;
    }
}

int Player() { return world.game.playerDaimyo; }

// A number that KuniAt rejects loads nothing, so callers may pass a province they have not
// checked.
void LoadKuni(TR5MDIClient& c, int province) {
    if (KuniAt(province) >= 0) LoadSenzyutu(&c.mainCommand, province);
}

// The national map as it is between commands: the player's corps marked, the current province
// lit.
void PlainNationalMap(TR5MDIClient& c) {
    // The whole map is coloured first and the current province lit on top; the other order could
    // paint over the light.
    c.ColourKuniMap(Player(), 0);
    if (KuniAt(world.game.currentKuni) >= 0) c.ColourKuni(world.game.currentKuni, kKuniFull);
}

// Commands 56, 57 and 58 colour the map by share kinds 0, 2 and 3; another number, here 59,
// colours province by province from GunKuniState. Left clicks are switched off and the right-click
// mode comes from the command's view. EndMapView puts both modes and the plain colours back.
void StartMapView(TR5MDIClient& c, int command) {
    const info::MapView view = info::MapViewOf(command);
    world.game.command = static_cast<uint8_t>(command);
    CopyField(world.game.messagePrefix, view.title);
    c.ShowMessage(view.prompt);
    switch (command) {
        case 56: c.ColorKuniByShare(0); break;
        case 57: c.ColorKuniByShare(2); break;
        case 58: c.ColorKuniByShare(3); break;
        default:
            for (int p = 0; p < kKuniCount; ++p) c.ColourKuni(p, info::GunKuniState(p));
            break;
    }
    SetMapModes(c, TR5Window::kNoClick, view.rightMode);
}

// The corps that row `row` of the corps list shows, or -1.
int RowCorps(int row) {
    // With listTop 20, row 3 stands for entry 23. The bound is checked before listEntries is read,
    // since the last rows of a scrolled window can lie past the array.
    const int entry = world.game.listTop + row;
    return entry < kListEntryCount ? CorpsAt(world.game.listEntries[entry].id) : -1;
}

void EndMapView(TR5MDIClient& c) {
    PlainNationalMap(c);
    SetMapModes(c, TR5Window::kSelectKuni, TR5Window::kNoClick);
    c.EndCommand();
}

}  // namespace

// --- 8 -------------------------------------------------------------------------------------------

void TR5MDIClient::Com08Start() {
    if (DaimListPalette::IsOpen()) return;
    info::Begin(8, u8"［%4s：大名情報］"_sj);
    {
        // The grid must exist before FillDaimList, which finds it through CurrentDaimListClient
        // and does nothing without one. The inner block destroys the grid before EndCommand runs.
        std::unique_ptr<DaimListPalette> grid(
            new Com08DaimListPalette(MainFrame(), u8"大名一覧(諜報)"_sj, new Com08DaimListClient));
        FillDaimList(0, 0);
        ShowMessage(kPrompt08);
        grid->Execute();
    }
    EndCommand();
}

// Shows one house over the grid and then undoes each change: currentDaimyo, the castle marks and
// the map colours are switched to this house for as long as the window runs, and go back to the
// player's afterwards. An invalid house returns before anything is touched.
void TR5MDIClient::Com08ShowInfo(int house) {
    const int h = HouseAt(house);
    if (h < 0) return;
    // The grid steps aside, in place, while the house's information shows.
    TWindow* grid = daimListPalette;
    const TRect gridRect = grid ? grid->GetWindowRect() : TRect{};
    constexpr uint kSizeOnly = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
    // The size becomes 0 x 0 while SWP_NOMOVE keeps the position, so the grid vanishes without
    // being closed and can still own the information window. The same flags with the saved width
    // and height bring it back below.
    if (grid) grid->SetWindowPos(nullptr, 0, 0, 0, 0, kSizeOnly);
    {
        std::unique_ptr<DaimInfoPalette> palette(new DaimInfoPalette(grid ? grid : MainFrame(), u8"大名情報"_sj));
        world.game.currentDaimyo = static_cast<int16_t>(h);
        const std::array<std::string, 4> lines = info::DaimInfoLines(h);
        for (int i = 0; i < 4; ++i) palette->View().SetLine(i, lines[static_cast<size_t>(i)].c_str());
        palette->View().SetHasMaster(info::HasMaster(h));
        // The marks and colours are set before Execute so that the map already shows this house's
        // relations while its window is open.
        MarkSiroRelations(h);
        ColorKuniByShare(0);
        // Declared after the palette, the guard is released before the palette is destroyed at the
        // end of the block.
        SuspendGuard suspend(&mainCommand);
        palette->Execute();
    }
    MarkSiroRelations(Player());
    world.game.currentDaimyo = Player();
    RefreshStatusPalettes();
    PlainNationalMap(*this);
    if (grid) grid->SetWindowPos(nullptr, 0, 0, gridRect.Width(), gridRect.Height(), kSizeOnly);
}

// A cell for which InfoGridCell returns false is skipped and keeps what it showed before; it is
// not cleared.
void TR5MDIClient::FillDaimList(int mode, int rank) {
    DaimListClient* grid = CurrentDaimListClient();
    if (!grid) return;
    for (int h = 0; h < DaimListClient::kCells; ++h) {
        ListLine cell;
        if (info::InfoGridCell(h, mode, rank, cell)) grid->Item(h, cell.text.c_str(), cell.colour);
    }
}

// --- 9 -------------------------------------------------------------------------------------------

void TR5MDIClient::Com09Start() {
    info::Begin(9, u8"［%4s： 国情報 ］"_sj);
    ColourKuniMap(Player(), 4);
    // The start province is saved here because Com09Execute changes currentKuni for each province
    // looked at; Com09Execute and Com09End both return to this value.
    info::com09StartKuni = world.game.currentKuni;
    ShowMessage(kPrompt09);
    // Both buttons pick on the national map, and an open province map ignores clicks until
    // Com09End gives it kSenShowSiro again.
    SetMapModes(*this, TR5Window::kPickKuniInfo, TR5Window::kPickKuniInfo);
    if (SenClient* view = ProvinceView(*this)) view->SetClickMode(kSenIgnore);
}

// Handles one pick during command 9. A point outside the provinces records kNone8 and changes
// nothing else. Otherwise the province is lit, shown if Com09Look allows it, and then everything
// returns to the start province, so the next pick begins from the same state.
void TR5MDIClient::Com09Execute(int x, int y) {
    const MainDib* canvas = nationalMap->Canvas();
    if (!canvas) return;
    const int p = canvas->KuniAt(x, y);
    world.game.pickedKuni = p < 0 ? kNone8 : static_cast<uint8_t>(p);
    if (p < 0) return;
    ColourKuni(p, kKuniFull);
    if (info::Com09Look(p)) {
        // currentKuni is moved before loading and showing, and only for this look. If Com09Look
        // refuses, the province is never loaded, but the restoring steps below still run.
        world.game.currentKuni = static_cast<uint8_t>(p);
        LoadKuni(*this, p);
        Com09ShowInfo();
    }
    // Takes the light off again by repainting the province in its stored map state.
    ColourKuni(p, world.kuni[p].mapState);
    world.game.currentKuni = info::com09StartKuni;
    // The province map shows the start province again, with its own castles.
    LoadKuni(*this, world.game.currentKuni);
    RefreshKuniPalette();
    ShowMessage(kPrompt09);
}

void TR5MDIClient::Com09ShowInfo() {
    world.game.mapHold = 1;
    RefreshDaimPalette();
    ShowMessage(kPromptCastles);
    // The hold, the house panel and the prompt are refreshed even when an espionage window is
    // already open; only the creation of a second one is skipped.
    if (InfoSenPalette::open) return;
    std::unique_ptr<InfoSenPalette> window(new InfoSenPalette(MainFrame(), u8"国情報(諜報)"_sj));
    window->Execute();
}

// Undoes Com09Start: the picked and current provinces both become the saved one, which is set
// before the map is recoloured because PlainNationalMap lights currentKuni.
void TR5MDIClient::Com09End() {
    const uint8_t start = info::com09StartKuni;
    world.game.pickedKuni = world.game.currentKuni = start;
    RefreshKuniPalette();
    PlainNationalMap(*this);
    LoadKuni(*this, start);
    SetMapModes(*this, TR5Window::kSelectKuni, TR5Window::kNoClick);
    if (SenClient* view = ProvinceView(*this)) view->SetClickMode(kSenShowSiro);
    EndCommand();
}

// --- 10 and 11 -----------------------------------------------------------------------------------

void TR5MDIClient::Com10Start() {
    if (GunListPalette::IsOpen()) return;
    info::Begin(10, u8"［%4s：軍団情報］"_sj);
    {
        // The palette comes first, since Com10FillRows reaches it through GunListPalette::Current.
        // The list is filled and listTop zeroed before the rows are drawn, because RowCorps reads
        // both.
        std::unique_ptr<GunListPalette> palette(new GunListPalette(MainFrame(), u8"軍団一覧"_sj));
        const int count = info::FillGundanInfoList();
        ShowMessage(info::GundanInfoMessage(count).c_str());
        palette->View().SetCount(count);
        world.game.listTop = 0;
        Com10FillRows();
        palette->Execute();
    }
    EndCommand();
}

// Rows past the end of the list, or whose entry names no valid corps, are blanked in both lines,
// so nothing is left over from an earlier scroll position.
void TR5MDIClient::Com10FillRows() {
    GunListClient* list = GunListPalette::Current();
    if (!list) return;
    for (int r = 0; r < GunListClient::kRows; ++r) {
        if (const int corps = RowCorps(r); corps >= 0) {
            Com10FormatRow(r, info::GundanInfoColour(corps));
        } else {
            list->Item(r, 0, "", 7);
            list->Item(r, 1, "", 7);
        }
    }
}

// Nothing is shifted on the screen: every row is worked out again from the present listTop.
void TR5MDIClient::Com10ScrollRows() { Com10FillRows(); }

// Draws one corps as two text lines in the same row and colour. A row without a corps is left as
// it is; blanking is done by Com10FillRows.
void TR5MDIClient::Com10FormatRow(int row, int colourCode) {
    GunListClient* list = GunListPalette::Current();
    const int corps = RowCorps(row);
    if (!list || corps < 0) return;
    const std::array<std::string, 2> lines = info::GundanInfoLines(corps);
    list->Item(row, 0, lines[0].c_str(), colourCode);
    list->Item(row, 1, lines[1].c_str(), colourCode);
}

void TR5MDIClient::Com11Start() {
    if (BListPalette::IsOpen()) return;
    info::Begin(11, u8"［%4s：武将情報］"_sj);
    {
        std::unique_ptr<BListPalette> palette(new BListPalette(MainFrame(), u8"武将一覧"_sj));
        const int count = info::FillBusyoInfoList();
        ShowMessage(info::BusyoInfoMessage(count).c_str());
        palette->View().SetCount(count);
        world.game.listTop = 0;
        // generalSortKey packs the sort key and a direction flag into one value; the two masks
        // take them apart.
        const int key = info::generalSortKey & info::kSortKeyMask;
        // Sorting follows the fill and precedes the drawing. For a key that SortsAtOpening
        // rejects, the list keeps the order in which it was filled.
        if (info::SortsAtOpening(key)) info::SortBusyoList(key);
        Com11FormatRows(count, info::generalSortKey & info::kSortReversed);
        palette->Execute();
    }
    EndCommand();
}

// Each row passes its entry number, the count and the direction to BusyoInfoLine. No bound is
// tested here, so a list shorter than the window also asks for entries past the count.
void TR5MDIClient::Com11FormatRows(int count, bool reversed) {
    BListClient* list = BListPalette::Current();
    if (!list) return;
    for (int r = 0; r < BListClient::kRows; ++r)
        list->SetItem(r, info::BusyoInfoLine(world.game.listTop + r, count, reversed).c_str());
}

// With province 5 current, choosing 9 repaints 5 in its stored state, lights 9 and loads it.
// Choosing 5 again skips that work and only records the pick and opens the map. An invalid number
// does nothing at all.
void TR5MDIClient::SelectKuni(int province) {
    const int p = KuniAt(province);
    if (p < 0) return;
    GameBlock& g = world.game;
    g.pickedKuni = static_cast<uint8_t>(p);
    if (p != g.currentKuni) {
        // The old province is checked first because it is used as an index into world.kuni.
        if (KuniAt(g.currentKuni) >= 0) ColourKuni(g.currentKuni, world.kuni[g.currentKuni].mapState);
        g.currentKuni = static_cast<uint8_t>(p);
        ColourKuni(p, kKuniFull);
        LoadKuni(*this, p);
        RefreshKuniPalette();
    }
    OpenKuniMap();
}

// --- 56-59 ---------------------------------------------------------------------------------------

void TR5MDIClient::Com56Start() { StartMapView(*this, 56); }
void TR5MDIClient::Com56End() { EndMapView(*this); }
void TR5MDIClient::Com57Start() { StartMapView(*this, 57); }
void TR5MDIClient::Com57End() { EndMapView(*this); }
void TR5MDIClient::Com58Start() { StartMapView(*this, 58); }
void TR5MDIClient::Com58End() { EndMapView(*this); }
void TR5MDIClient::Com59Start() { StartMapView(*this, 59); }
void TR5MDIClient::Com59End() { EndMapView(*this); }

// --- 16 ------------------------------------------------------------------------------------------

void TR5MDIClient::RunGundanOrganisation(int castle) {
    if (SiroAt(castle) < 0) return;
    // Declared before the palette, so the command stays suspended until the palette has been
    // destroyed.
    SuspendGuard suspend(&mainCommand);
    auto* client = new OrganizeClient;
    // The client gets its castle before the palette is built around it.
    client->SetSiro(castle);
    std::unique_ptr<OrganizePalette> palette(new OrganizePalette(MainFrame(), u8"軍団編成"_sj, client));
    palette->Execute();
}
