// The player's questions in a battle, answered by the battle's dialogs and choice windows,
// and the battle's popups.
#include "battle/BattleClient.h"
#include "battle/BattleTexts.h"
#include "battle/ComWin.h"
#include "battle/ComWin2.h"
#include "battle/Inform.h"
#include "battle/KojoComWin.h"
#include "battle/MarkPalette.h"
#include "battle/Phase840Window.h"
#include "battle/Phase850Window.h"
#include "battle/Phase8aWindow.h"
#include "battle/RetreatWin.h"
#include "battle/SelBPalette.h"
#include "battle/SelZinPalette.h"
#include "battle/WaitWindow.h"
#include "core/NameFormat.h"
#include "core/World.h"
#include "platform/ConfirmWindow.h"

// Answers the engine's questions by running a modal dialog or window and turning its result into
// the value the engine expects. Some answers are the result of Execute or ConfirmBox, others are
// left by the window in the shared world.selection and read right after it closes. An assault
// choice opens no window but hands over an earlier click, and popups run with the battle timer
// stopped.
std::optional<int> BattleClient::AskSortie(const SortieQuestion& q) {
    Phase840Window dialog(this, q.offered ? 1 : 0);
    for (int i = 0; i < 4; ++i) dialog.SetLine(i, q.lines[i].c_str());
    return dialog.Execute();
}

bool BattleClient::ConfirmNoField() {
    Phase850Window dialog(this);
    dialog.Execute();
    return true;
}

// The window works on the engine itself; true tells the caller not to let the computer fill in the
// formation.
bool BattleClient::ChooseFormation(BattleEngine& engine, int side) {
    SelZinPalette window(this, engine, side);
    window.Execute();
    return true;
}

int BattleClient::ChooseUnitOrder(const UnitQuestion& q) {
    ComWin dialog(this);
    for (int i = 0; i < 3; ++i) dialog.SetText(i, q.lines[i].c_str());
    // The state's flags say 1 = not possible, the dialog's 1 = enabled.
    for (int o = 0; o < 6; ++o) dialog.SetEnabled(o, q.disabled[o] ? 0 : 1);
    // Closing the dialog without an order must read as -1, not as a selection left by an earlier
    // window.
    world.selection = -1;
    dialog.Execute();
    return world.selection;
}

void BattleClient::ShowUnitInfo(const UnitQuestion& q) {
    ComWin2 dialog(this);
    for (int i = 0; i < 3; ++i) dialog.SetText(i, q.lines[i].c_str());
    dialog.Execute();
}

int BattleClient::ChooseTarget(const uint8_t (&map)[6][8]) {
    MarkPalette window(this, map);
    window.Execute();
    return world.selection;
}

// The optional is filled even when no reserve was chosen, so the caller must also test for -1.
std::optional<int> BattleClient::ChooseReserve() {
    SelBPalette window(this, engine_, 6);
    window.Execute();
    return world.selection;
}

bool BattleClient::ChooseRetreats(int16_t (&choices)[3], int allowed) {
    const KassenState& k = engine_.State();
    int leaders[3];
    // The first unit of each group of four is its leader: group 2 is led by unit 8. A missing
    // group is passed as -1.
    for (int g = 0; g < kGroupsPerSide; ++g) leaders[g] = k.HasGroup(k.defender, g) ? k.units[k.defender][g * 4].general : -1;
    RetreatWin dialog(this, choices, leaders, allowed);
    dialog.Execute();
    return true;
}

std::optional<int> BattleClient::ChooseSiegeOrder(const SiegeOrderQuestion& q) {
    KojoComWin dialog(this, q);
    dialog.Execute();
    return world.selection;
}

// Taking the choice also clears it, which lets ClickSiege accept the next click; -1 means nothing
// was clicked yet.
int BattleClient::PickAssaultGroup(int) {
    const int box = chosenBox_;
    chosenBox_ = -1;
    return box;
}

std::optional<int> BattleClient::AnswerTalks() {
    // Any result but 1 counts as a refusal.
    return ConfirmBox(this, kTalksCaption, kTalksOffered, kTalksAccept, kTalksRefuse) == 1 ? 0 : 1;
}

std::optional<bool> BattleClient::OfferTalks() {
    return ConfirmBox(this, kTalksCaption, kTalksAsk, kTalksYes, kTalksNo) == 1;
}

std::optional<int> BattleClient::SettleSurrender(const char* text) {
    Phase8aWindow dialog(this);
    dialog.SetText(text);
    return dialog.Execute() == 1 ? 1 : 2;
}

void BattleClient::RunPopup(TWindow& popup) {
    // A tick during the popup would run the script again from within the step that is still
    // waiting for it.
    KillTimer(1);
    popup.Execute();
    SetTimer(1, 100);
}

void BattleClient::Inform(const char* text, int colour) {
    ::Inform popup(this, text, RGB(255, 255, 255), PopupBackground(colour));
    RunPopup(popup);
}

void BattleClient::Wait() {
    WaitWindow popup(this);
    RunPopup(popup);
}

void BattleClient::Pause(int ticks) {
    WaitWindow popup(this);
    popup.SetTimeout(ticks);
    RunPopup(popup);
}
