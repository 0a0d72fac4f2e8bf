// What the player's commands share: the player's house, the message buffer, questions and
// refusals, the rows and totals of the list buffer and the common closing steps.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/ListEntry.h"
#include "core/World.h"

namespace commands {

constexpr uint8_t kChosen = 0x80;
constexpr uint8_t kActed = 0x01;
constexpr uint16_t kRefused = 1;
constexpr int kErrorWave = 0;
constexpr int kSuccessWave = 1;
constexpr int kFailureWave = 2;
constexpr int kPauseTicks = 10;

inline GameBlock& Game() { return world.game; }
// The player's house, -1 without one.
int PlayerHouse();
DaimyoRecord& Player();
// Whether a command can work at all: a player's house and a current province.
bool Playable();

// The message buffer filled from a format whose widths count CP932 bytes.
template <typename... Args>
const char* Text(const char* format, Args... args) {
    std::snprintf(world.game.message, sizeof world.game.message, format, args...);
    return world.game.message;
}

std::string ShownName(int general);
// The leader of a corps as shown, empty for none.
std::string LeaderName(int corps);

// " 決定 " / " 中止 ": whether the first was pressed.
bool Ask(const char* question);
void ErrorSound();
// The refusal's text on the error line; answers 1.
uint16_t Refuse(const char* text);
// Only the error sound; answers 1.
uint16_t RefuseSilently();
void RefreshPalettes();
// Once a command was carried out: the national map's colours held, the palettes refreshed.
void ClosingSteps();
// The command's number and title.
void Begin(int command, const char* title);

// The list entry clicked, or null for an entry outside the list.
ListEntry* Row(int entry);
bool Chosen(const ListEntry& e);
// The row showing the entry and the footers.
void Redraw(int entry);
// The first chosen entry up to the list's end, or -1; `clear` takes its chosen bit away.
int FirstChosen(bool clear);

// The entries of the list up to its end.
template <typename Visit>
void ForEachRow(Visit visit) {
    for (int i = 0; i < kListEntryCount && world.game.listEntries[i].id != -1; ++i) visit(i, world.game.listEntries[i]);
}

// The list's running totals (money so far and per row, CP so far and per row) and column set.
struct Totals {
    uint16_t amount, amountStep, cost, costStep;
    uint8_t page;
};
void SetTotals(const Totals& totals);

// Command points spent, not below 0; money spent.
void SpendCp(int points);
void Pay(int32_t money, int points);
// Whether the points already allotted and `more` pass the player's.
bool CpShort(uint16_t more);

// The list window (and the province map when the list opened it) hidden, then the pause.
void HideAndPause();
void Pause();

// --- commands carried out by a corps ------------------------------------------------------------
// The start of a command whose first list is the corps list that OpenCommandList builds; with
// `holdMap` the national map's colours are held while it runs.
void StartCorpsList(int command, const char* title, const Totals& totals, bool holdMap, const char* prompt);
// The start of a command that builds its own first list of corps (40, 41, 42, 52, 53, 54).
void StartOwnList(int command, const char* title, uint16_t amount, uint16_t cost, const char* prompt);

// The corps of a corps row, valid, or -1.
int RowCorps(const ListEntry* row);
// The corps of the first chosen row (its mark kept), -1 none.
int ChosenCorps();
bool Acted(int corps);
void Acts(int corps);
bool LedByHead(int corps);
// Select of the commands whose corps goes as an agent (33 to 42): an idle corps not led by the
// head of the house.
uint16_t SelectEnvoy(int entry);
// Accepts a row: chosen, redrawn alone or with the footers; answers 0.
uint16_t Choose(int entry, bool footers);
// 中止 on a list of targets: the row's mark goes, the list and the palettes again; answers 1.
uint16_t Declined(int entry);

// An agent back from its mission (40 to 42, 52 to 54): trained in intellect `trainings` times,
// loyalty lowered, the corps acted; the palettes again.
void AgentReturns(int corps, int trainings = 1);

// "成功" or "失敗".
const char* Outcome(bool success);
// The outcome of a roll on the message line, the list hidden, its sound and the pause.
void ShowRoll(const char* text, bool success);

}  // namespace commands
