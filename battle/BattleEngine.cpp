// The battle script, the sides, the main window's views of a battle and the popups.
#include "battle/BattleEngine.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

#include "battle/BattleChoices.h"
#include "battle/BattleNotify.h"
#include "battle/BattleRules.h"
#include "battle/BattleTexts.h"
#include "battle/BattleView.h"
#include "battle/GundanOps.h"
#include "core/GameFiles.h"
#include "core/GamePort.h"
#include "core/HistoryRecord.h"
#include "core/NameFormat.h"
#include "core/RuleHelpers.h"
#include "core/Sprintf.h"
#include "core/World.h"

namespace {

// View() hands this out when the battle has no human side, so rule code can make its drawing calls
// without testing for a window first.
BattleView nullView;
// The engines alive, the newest last: the battle being fought is the newest.
std::vector<BattleEngine*> engines;

// The codes a battle without a human side runs through in one step.
constexpr uint32_t kChain[] = {0x00, 0x02, 0x04, 0x05, 0x06, 0x08, 0x09, 0x0A, 0x0F};

// Where the siege view's two text lines stand.
constexpr int kTextX = 184, kTextY0 = 176, kTextY1 = 204;

// A text that is a special family name goes through the name formatter first. Then exactly one
// pair of leading spaces is dropped; a text with four keeps two.
std::string PopupText(std::string text) {
    if (IsSpecialFamily(text)) text = FormatBusyoName(text);
    if (text.size() >= 2 && text[0] == ' ' && text[1] == ' ') text.erase(0, 2);
    return text;
}

}  // namespace

// Answers for the newest engine alive, or kNone16 when no battle exists.
int BattleCastle() { return engines.empty() ? kNone16 : engines.back()->State().castle; }

// The engine joins the list of live engines here and leaves it in the destructor. The sides are
// not known yet: the defender index is provisional until SetKassenSides runs as part of code 0x00.
BattleEngine::BattleEngine(int castle, BattleView& view, BattleChoices& choices, BattleNotify& notify)
    : view_(view), choices_(choices), notify_(notify) {
    k_.castle = static_cast<uint16_t>(castle);
    k_.province = static_cast<uint16_t>(SiroKuni(castle));
    k_.defender = 1;
    k_.weather = kEmpty;
    engines.push_back(this);
}

// Searches for itself instead of popping the last entry, so engines may be destroyed in any order.
BattleEngine::~BattleEngine() { engines.erase(std::find(engines.begin(), engines.end(), this)); }

HistoryRecord& BattleEngine::Record() { return historyRecord; }

// Advances the sequencer, then dispatches on the top byte of the current code: 0x71000000 gives
// 0x71. The player's order codes are handled here; the rest go to RunChain, which notifies the
// observer itself, hence the return that skips the call at the end.
void BattleEngine::StepKassen() {
    if (closed_) return;
    command_.Step();
    // Must be tested before the shift, which would turn -1 into the code 0xFF.
    if (command_.current == -1) return;
    const uint32_t major = static_cast<uint32_t>(command_.current) >> 24;
    switch (major) {
        case 0x70: WaitPlayerOrders(); break;
        case 0x71: EndPlayerOrders(); break;
        case 0x80: PickAssaultOrder(); break;
        default: RunChain(major); return;
    }
    Observe();
}

// Finds the code in kChain and runs on from there. With no human side, 0x04 is followed by 0x05,
// 0x06, 0x08, 0x09, 0x0A and 0x0F in the same call; with one, only the code itself runs. A code
// outside the chain does no work but still reaches the observer.
void BattleEngine::RunChain(uint32_t major) {
    // Without a human side a code's work falls through to the next one's.
    for (size_t i = 0; i < std::size(kChain); ++i) {
        if (kChain[i] != major) continue;
        for (size_t j = i; j < std::size(kChain) && !closed_; ++j) {
            RunCode(kChain[j]);
            Observe();
            // Tested after the code has run, because code 0x00 sets the mode that Shown() reads.
            // Testing it earlier would use the mode from before the sides were settled.
            if (Shown()) break;
        }
        return;
    }
    Observe();
}

// The pointer is static, so a change takes effect for engines already running and lasts after they
// are gone.
BattleObserver* BattleEngine::SetObserver(BattleObserver* observer) {
    BattleObserver* const previous = observer_;
    observer_ = observer;
    return previous;
}

void BattleEngine::RunCode(uint32_t major) {
    switch (major) {
        case 0x00:
            k_.province = static_cast<uint16_t>(SiroKuni(k_.castle));
            // The mode is set here, so the Shown() tests that follow depend on this call coming
            // first.
            SetKassenSides();
            if (Shown()) Port().ColourKuni(k_.province, 2);
            AnnounceAttack();
            break;
        case 0x02:
            ShowKassenKuni();
            FormKassenUnits();
            break;
        case 0x04: DecideSortie(); break;
        case 0x05: CheckFieldPossible(); break;
        case 0x06: FieldStep(); break;
        case 0x08: KojoStep(); break;
        case 0x09: WriteBackKassen(); break;
        case 0x0A: SettleKassen(); break;
        case 0x0F: CloseBattle(); break;
        default: break;
    }
}

// The kNone8 test keeps a side without a house from matching when the player's house number is
// also kNone8.
bool BattleEngine::IsPlayerHouse(int house) const {
    return house != kNone8 && house == world.game.playerDaimyo;
}

// The player's side is index 0 whether he attacks or defends. If he defends, defender is 0 and
// attacker 1; in the other modes the attacker is 0 and the defender 1. Code that treats side 0 as
// the human side relies on this.
void BattleEngine::SetKassenSides() {
    const KassenSides s = KassenSidesOf(k_.castle);
    k_.mode = static_cast<int16_t>(s.mode);
    k_.defender = s.mode == kModePlayerDefends ? 0 : 1;
    k_.attacker = 1 - k_.defender;
    KassenSide& a = k_.sides[k_.attacker];
    KassenSide& d = k_.sides[k_.defender];
    a.house = static_cast<uint8_t>(s.attackerHouse);
    d.house = static_cast<uint8_t>(s.defenderHouse);
    CopyField(a.name, FormatSideName(s.attackerHouse));
    CopyField(d.name, FormatSideName(s.defenderHouse));
}

void BattleEngine::AnnounceAttack() {
    if (!Shown()) return;
    Port().ShowMessage(Sprintf(kMsgAnnounce, SideName(k_.attacker), CastleName().c_str()).c_str());
    WaitPopup();
}

std::string BattleEngine::CastleName() const { return std::string(FieldText(world.siro[k_.castle].name)); }

// Points the game's current province at the battlefield while the palettes and map are shown, then
// puts the old one back. The wait stands before CloseProvinceMap so that the map stays open until
// the popup is done; an early return in between would leave the wrong province current.
void BattleEngine::ShowKassenKuni() {
    if (!Shown()) return;
    GameBlock& g = world.game;
    savedKuni_ = g.currentKuni;
    g.currentKuni = static_cast<uint8_t>(k_.province);
    LoadSenzyutu(&command_, k_.province);
    g.command = 1;
    // The daimyo palette's refresh stores the player's soldier total, palette open or not.
    if (g.playerDaimyo < kDaimyoCount) world.daimyo[g.playerDaimyo].soldiers = DaimyoSoldiers(g.playerDaimyo);
    Port().RefreshDaimPalette();
    Port().RefreshKuniPalette();
    Port().OpenProvinceMap(5);
    const char* format = k_.mode == kModePlayerAttacks ? kMsgWeAttack : kMsgWeAreAttacked;
    Port().ShowMessage(Sprintf(format, CastleName().c_str()).c_str());
    WaitPopup();
    Port().CloseProvinceMap();
    g.currentKuni = savedKuni_;
}

// A battle without a human side plays the whole field battle in this one call and moves to the
// siege code. Otherwise set-up, rounds and ending are separate codes, and a result other than
// kResultField skips straight to the siege code.
void BattleEngine::FieldStep() {
    if (!Shown()) {
        if (k_.result == kResultField) {
            SetUpField();
            Observe();
            RunFieldRounds();
            EndOfField();
        }
        command_.Seek(StepCode(0x08));
        return;
    }
    switch (command_.GetCode()) {
        case StepCode(0x06):
            if (k_.result == kResultField) SetUpField();
            else command_.Seek(StepCode(0x08));
            break;
        case StepCode(0x06, 0x01): StepFieldRound(); break;
        case StepCode(0x06, 0x02): EndOfField(); break;
        default: break;
    }
}

void BattleEngine::SetUpField() {
    LowerKassenRelations();
    SetWeather();
    SplitLoneUnits();
    PlaceUnits();
}

// The field is marked off first, then split units are merged before casualties and experience are
// worked out. The fallen are removed last.
void BattleEngine::EndOfField() {
    fieldOn_ = false;
    MergeSplitUnits();
    FieldCasualties();
    FieldExperience();
    RemoveFallenBusyo();
}

// Three results lead to a siege and are folded into kResultSiege, so later steps see a single
// value. With any other result it returns false and changes nothing.
bool BattleEngine::BeginSiege() {
    if (k_.result != kResultSiege && k_.result != kResultGiveWay && k_.result != kResultDefenderBeaten) return false;
    k_.result = kResultSiege;
    ComputeKojoStrength();
    View().ShowKojoScreen();
    ChooseStayOrRetreat();
    return true;
}

void BattleEngine::EndOfSiege() {
    KojoExperience();
    NegotiateSurrender();
    RestoreFallenGundan();
}

// Built like FieldStep: one call for a battle without a human side, separate codes otherwise. When
// BeginSiege refuses, both paths go on to the write-back code 0x09.
void BattleEngine::KojoStep() {
    if (!Shown()) {
        if (BeginSiege()) {
            Observe();
            RunKojoRounds();
            EndOfSiege();
        }
        command_.Seek(StepCode(0x09));
        return;
    }
    switch (command_.GetCode()) {
        case StepCode(0x08):
            if (!BeginSiege()) command_.Seek(StepCode(0x09));
            break;
        case StepCode(0x08, 0x01): StepKojoRound(); break;
        case StepCode(0x08, 0x02): EndOfSiege(); break;
        default: break;
    }
}

// The history record is written whether or not the battle was shown. Setting closed_ makes later
// StepKassen calls return at once and ends the loop in RunChain.
void BattleEngine::CloseBattle() {
    if (Shown()) RestoreKassenView();
    AppendHistoryRecord();
    if (Shown()) Port().ColourKuni(k_.province, 4);
    closed_ = true;
}

void BattleEngine::RestoreKassenView() {
    GameBlock& g = world.game;
    Port().ResetNationalMap();
    // The command is 0 while the national map's palettes and castle relations are refreshed, and
    // goes back to 1 before the province view is loaded.
    g.command = 0;
    Port().RefreshDaimPalette();
    Port().RefreshKuniPalette();
    Port().ColourKuni(k_.province, 2);
    MarkSiroRelations(g.playerDaimyo);
    g.command = 1;
    savedKuni_ = g.currentKuni;
    g.currentKuni = static_cast<uint8_t>(k_.province);
    LoadSenzyutu(&command_, k_.province);
    Port().RefreshDaimPalette();
    Port().RefreshKuniPalette();
    Port().OpenProvinceMap(5);
    WaitPopup();
    Port().CloseProvinceMap();
    g.currentKuni = savedKuni_;
}

BattleView& BattleEngine::View() { return Shown() ? view_ : nullView; }

// Side 1 gets colour 10, anything else 8. The inner block limits the guard to the Inform call, so
// it is released before the colour is reset.
void BattleEngine::Popup(const std::string& text, int aboutSide) {
    if (!Shown()) return;
    popupColour_ = aboutSide == 1 ? 10 : 8;
    const std::string shown = PopupText(text);
    {
        SuspendGuard guard(&command_);
        notify_.Inform(shown.c_str(), popupColour_);
    }
    popupColour_ = 8;
}

void BattleEngine::WaitPopup() {
    if (!Shown()) return;
    SuspendGuard guard(&command_);
    notify_.Wait();
}

void BattleEngine::Sound(int wave) {
    if (Shown()) Port().PlayWave(wave);
}

// Both lines are written each time, so a call with one argument also replaces the lower line.
void BattleEngine::TextLines(const std::string& line0, const std::string& line1) {
    if (!Shown()) return;
    View().SetTextLine(0, kTextX, kTextY0, PopupText(line0).c_str());
    View().SetTextLine(1, kTextX, kTextY1, PopupText(line1).c_str());
}

// Units stand in groups of four, so group 2 is units 8 to 11 and its first general is at 8. A
// corps number outside the table counts as none, which spares callers an index check beyond
// testing for -1.
int BattleEngine::Corps(int side, int group) const {
    const KassenUnit& u = k_.units[side][group * 4];
    if (!HasGeneral(u)) return -1;
    const int c = world.busyo[u.general].gundan;
    return c >= 0 && c < kGundanCount ? c : -1;
}

// Slots without a general are skipped, so soldier counts left in such a slot don't enter the sum.
uint32_t BattleEngine::GroupSoldiers(int side, int group) const {
    uint32_t n = 0;
    for (int m = 0; m < 4; ++m)
        if (HasGeneral(k_.units[side][group * 4 + m])) n += k_.units[side][group * 4 + m].soldiers;
    return n;
}

uint32_t BattleEngine::GroupGuns(int side, int group) const {
    uint32_t n = 0;
    for (int m = 0; m < 4; ++m)
        if (HasGeneral(k_.units[side][group * 4 + m])) n += k_.units[side][group * 4 + m].guns;
    return n;
}

bool BattleEngine::GroupFights(int side, int group) const {
    return k_.HasGroup(side, group) && k_.units[side][group * 4].spirit > 0;
}

// Only the corps' list entry is cleared. The general's own gundan field keeps its value, so Corps
// still finds the corps he belonged to.
void BattleEngine::TakeOutOfCorps(int general) {
    const int slot = GetBusyoSlot(general);
    const int corps = world.busyo[general].gundan;
    if (slot < 4 && corps >= 0 && corps < kGundanCount) world.gundan[corps].busyo[slot] = -1;
}

// The unit must have a general, since his number is used as an index unchecked. It stays in the
// unit, so later steps can still tell who fell.
void BattleEngine::Fall(int side, int unit) {
    KassenUnit& u = k_.units[side][unit];
    u.state = 2;
    TakeOutOfCorps(u.general);
}

std::string BattleEngine::UnitLabel(int side, int unit) const {
    const KassenUnit& u = k_.units[side][unit];
    if (!HasGeneral(u)) return {};
    std::string name = FormatBusyoName(BusyoName(u.general));
    const int status = world.busyo[u.general].status;
    if (u.split && status != 2 && status != 9) {
        // The name is cut to eight bytes, not characters, before the suffix for a split unit is
        // added.
        name.resize(std::min<size_t>(name.size(), 8));
        name += k_.sides[side].house == kNone8 ? kSplitIndependent : kSplitRetainers;
    }
    return name;
}

// The order of the tests decides: a head of house gets 0 before his status is looked at, and
// status 1 wins over the corps flag 0x80. A side without a house, or a unit without a general,
// gives 4.
int BattleEngine::StandingOf(int side, int unit) const {
    const KassenUnit& u = k_.units[side][unit];
    const int house = k_.sides[side].house;
    if (house == kNone8 || !HasGeneral(u)) return 4;
    if (house < kDaimyoCount && world.daimyo[house].head == u.general) return 0;
    const BusyoRecord& b = world.busyo[u.general];
    if (b.status == 1) return 1;
    if (b.gundan >= 0 && b.gundan < kGundanCount && (world.gundan[b.gundan].flags & 0x80)) return 3;
    return 2;
}

void BattleEngine::DrawPanel(int side, int position) {
    if (!Shown() || position < 0 || position >= kFrontPositions) return;
    constexpr uint32_t kWhite = 0xFFFFFF, kRed = 0x0000FF;  // COLORREF
    // Side 1 uses labels 0 to 4 and side 0 the ones from 5 on, so position 2 of side 0 is label 7.
    const int label = side == 1 ? position : 5 + position;
    const uint8_t unit = k_.positions[side][position].unit;
    if (unit == kEmpty) View().SetUnitLabel(label, "", kWhite);
    else View().SetUnitLabel(label, UnitLabel(side, unit).c_str(), k_.units[side][unit].acted ? kRed : kWhite);
    View().DrawUnitPanel(side, position);
}

// Values below 128 belong to side 0 and are shown in any weather. In fog a side 1 unit is shown
// only if a side 0 unit stands on the next row in its own or a neighbouring column: one at column
// 3, row 5 needs a side 0 unit on row 6 in column 2, 3 or 4.
bool BattleEngine::ShowsUnit(const uint8_t* grid, int c, int r) const {
    const uint8_t v = grid[c * kGridRows + r];
    if (v == kEmpty || v == 128 + kDetachment) return false;
    if (v < 128 || k_.weatherClass != kFog) return true;
    // The last row has no row after it, and reading r + 1 would run into the next column's cells.
    if (r >= kGridRows - 1) return false;
    auto own = [&](int column) { return grid[column * kGridRows + r + 1] < 128; };
    return own(c) || (c >= 2 && own(c - 1)) || (c <= 4 && own(c + 1));
}

// Weather also decides what is visible, so a change of fog with an unchanged grid needs force.
// Erasing uses the values in the shadow, which still describe the old picture; the shadow may
// therefore be overwritten only after the new cells are drawn.
void BattleEngine::RefreshGridIfChanged(bool force) {
    if (!Shown()) return;
    if (std::memcmp(k_.grid, k_.shadow, sizeof k_.grid) != 0) force = true;
    if (!force) return;
    // Only what was drawn is erased: a unit hidden by fog when drawn left no picture.
    for (int r = kGridRows - 1; r >= 0; --r)
        for (int c = 0; c < kGridColumns; ++c) {
            const int i = c * kGridRows + r;
            if (drawn_[i]) View().EraseCell(c, r, k_.shadow[i]);
            drawn_[i] = false;
        }
    for (int r = 0; r < kGridRows; ++r)
        for (int c = 0; c < kGridColumns; ++c) {
            if (!ShowsUnit(k_.grid, c, r)) continue;
            View().DrawCell(c, r, k_.grid[c * kGridRows + r]);
            drawn_[c * kGridRows + r] = true;
        }
    std::memcpy(k_.shadow, k_.grid, sizeof k_.grid);
}

// Marks one cell in each of five columns: 1 for a place that has a unit, 3 for one without, 0
// elsewhere. Places fill in kFillColumns order. Formation 1 with two units puts 1 at [1][1] and
// [3][1], then 3 at [2][2], [0][0] and [4][0]. A formation outside 0 to 4 is treated as 0.
void BattleEngine::ComputeZinPreview(int formation, int unitCount, uint8_t (&preview)[5][3]) {
    static constexpr uint8_t kFillColumns[5] = {2, 4, 3, 1, 5};
    static constexpr uint8_t kRows[5][5] = {
        {6, 6, 6, 6, 6}, {5, 6, 7, 6, 5}, {7, 6, 5, 6, 7}, {7, 7, 6, 5, 5}, {5, 5, 6, 7, 7},
    };
    std::memset(preview, 0, sizeof preview);
    const int f = formation >= 0 && formation < 5 ? formation : 0;
    for (int i = 0; i < 5; ++i) {
        const int column = kFillColumns[i] - 1;
        // The table holds rows 5 to 7, so subtracting 5 gives the preview's index 0 to 2.
        const int row = kRows[f][column] - 5;
        preview[column][row] = i < unitCount ? 1 : 3;
    }
}

void BattleEngine::UpdateZinPreview(int formation, int unitCount) { ComputeZinPreview(formation, unitCount, k_.preview); }
