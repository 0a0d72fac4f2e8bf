/*
 * The shared steps of the player's commands, working on the single game block in `world` and on
 * the windows behind Port(). A start stores the command number and title, gives up if the player
 * cannot act, then sets the totals and opens the list. Selection handlers read rows back from that
 * same list buffer, set the chosen bit and answer 0, or answer kRefused. When a mission is over,
 * ShowRoll reports the result and AgentReturns marks the corps as acted, so the chosen corps has
 * to be read while the buffer still holds its row.
 */
#include "rules/CommandSteps.h"

#include <algorithm>

#include "core/GamePort.h"
#include "core/NameFormat.h"
#include "core/Texts.h"
#include "rules/CommandTables.h"
#include "rules/CorpsOperations.h"
#include "rules/TableIndex.h"

namespace commands {

int PlayerHouse() { return HouseAt(world.game.playerDaimyo); }

// Indexes with no check of its own, so it is valid only where the player has a house, which
// Playable establishes at the start of a command.
DaimyoRecord& Player() { return world.daimyo[world.game.playerDaimyo]; }

bool Playable() { return PlayerHouse() >= 0 && KuniAt(world.game.currentKuni) >= 0; }

std::string ShownName(int general) { return FormatBusyoName(BusyoName(general)); }

std::string LeaderName(int corps) {
    const int c = CorpsAt(corps);
    return c >= 0 && BusyoAt(world.gundan[c].busyo[0]) >= 0 ? ShownName(world.gundan[c].busyo[0]) : std::string();
}

// Confirm answers 0 for the first button, so any other answer counts as a no.
bool Ask(const char* question) { return Port().Confirm(question, kButtonDecide, kButtonCancel) == 0; }

void ErrorSound() { Port().PlayWave(kErrorWave); }

uint16_t Refuse(const char* text) {
    Port().ShowError(text);
    return kRefused;
}

uint16_t RefuseSilently() {
    ErrorSound();
    return kRefused;
}

void RefreshPalettes() {
    Port().RefreshDaimPalette();
    Port().RefreshKuniPalette();
}

void ClosingSteps() {
    Game().mapHold = 1;
    RefreshPalettes();
}

void Begin(int command, const char* title) {
    Game().command = static_cast<uint8_t>(command);
    CopyField(Game().messagePrefix, title);
}

ListEntry* Row(int entry) {
    if (entry < 0 || entry >= kListEntryCount) return nullptr;
    ListEntry& e = Game().listEntries[entry];
    // An id of -1 marks the end of the list, so a click on that entry gives null like one outside
    // the buffer.
    return e.id == -1 ? nullptr : &e;
}

bool Chosen(const ListEntry& e) { return e.state & kChosen; }

void Redraw(int entry) {
    Port().DrawListRow(entry);
    Port().DrawListFooter();
}

int FirstChosen(bool clear) {
    int found = -1;
    ForEachRow([&found, clear](int i, ListEntry& e) {
        // ForEachRow cannot be stopped early, so later rows are skipped here once one is found.
        // With rows 2 and 5 chosen and `clear` set, successive calls answer 2, 5 and then -1.
        if (found >= 0 || !Chosen(e)) return;
        if (clear) e.state &= ~kChosen;
        found = i;
    });
    return found;
}

void SetTotals(const Totals& totals) {
    GameBlock& g = Game();
    g.listAmount = totals.amount;
    g.listAmountStep = totals.amountStep;
    g.listCost = totals.cost;
    g.listCostStep = totals.costStep;
    g.listPage = totals.page;
}

// The subtraction is done in int and clamped before narrowing to a byte: 3 CP less 5 gives 0,
// where the bare cast would give 254.
void SpendCp(int points) { Player().cp = static_cast<uint8_t>(std::max(Player().cp - points, 0)); }

void Pay(int32_t money, int points) {
    // Unlike CP, money has no floor here, so the caller must have checked the price.
    Player().money -= money;
    SpendCp(points);
}

// Spending exactly everything is allowed: with 8 CP, 6 allotted and 2 more is not short, 3 more
// is.
bool CpShort(uint16_t more) { return Game().listCost + more > Player().cp; }

void Pause() { Port().ShowWaitWindow(kPauseTicks); }

void HideAndPause() {
    Port().HideCommandList();
    Pause();
}

}  // namespace commands

namespace commands {

void StartCorpsList(int command, const char* title, const Totals& totals, bool holdMap, const char* prompt) {
    Begin(command, title);
    if (!Playable()) return Port().EndCommand();
    SetTotals(totals);
    if (holdMap) Game().mapHold = 2;
    RefreshPalettes();
    Port().OpenCommandList();
    Port().ShowMessage(prompt);
}

void StartOwnList(int command, const char* title, uint16_t amount, uint16_t cost, const char* prompt) {
    Begin(command, title);
    if (!Playable()) return Port().EndCommand();
    // Needs the command number that Begin stored, because BuildOwnList looks up the kind of list
    // by it.
    Port().BuildOwnList();
    RefreshPalettes();
    Game().listPage = 0;
    Game().listAmount = amount;
    Game().listCost = cost;
    Port().OpenCommandList();
    Port().ShowMessage(prompt);
}

int RowCorps(const ListEntry* row) { return row ? CorpsAt(row->id) : -1; }

// The mark stays set, so repeated calls answer the same corps until the mark is cleared or the
// buffer is refilled.
int ChosenCorps() {
    const int entry = FirstChosen(false);
    return entry >= 0 ? CorpsAt(Game().listEntries[entry].id) : -1;
}

bool Acted(int corps) { return world.gundan[corps].flags & kActed; }

void Acts(int corps) { world.gundan[corps].flags |= kActed; }

bool LedByHead(int corps) {
    const int16_t leader = world.gundan[corps].busyo[0];
    // Without the -1 test, a corps with no leader would match a house whose head is also -1.
    return leader != -1 && leader == Player().head;
}

uint16_t SelectEnvoy(int entry) {
    const int c = RowCorps(Row(entry));
    if (c < 0) return kRefused;
    // Tested before the head of the house, so a corps to which both refusals apply is reported as
    // having acted.
    if (Acted(c)) return Refuse(kReasonTexts[7]);
    if (LedByHead(c)) return Refuse(kReasonTexts[41]);
    return Choose(entry, false);
}

uint16_t Choose(int entry, bool footers) {
    Game().listEntries[entry].state |= kChosen;
    if (footers) Redraw(entry);
    else Port().DrawListRow(entry);
    return 0;
}

uint16_t Declined(int entry) {
    Game().listEntries[entry].state &= ~kChosen;
    Port().DrawList();
    RefreshPalettes();
    return kRefused;
}

void AgentReturns(int corps, int trainings) {
    // With `trainings` at 0 only the training is skipped; loyalty still drops and the corps still
    // counts as acted.
    for (int i = 0; i < trainings; ++i) TrainGundan(corps, kTrainIntellect, 50);
    LowerGunLoyalty(corps, 3);
    Acts(corps);
    RefreshPalettes();
}

const char* Outcome(bool success) { return success ? u8"成功"_sj : u8"失敗"_sj; }

void ShowRoll(const char* text, bool success) {
    Port().ShowMessage(text);
    Port().HideCommandList();
    Port().PlayWave(success ? kSuccessWave : kFailureWave);
    Pause();
}

}  // namespace commands
