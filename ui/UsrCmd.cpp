/*
 * Turns a tab and a button position into a command number through the phase's group table, and
 * hands that number to the main client. Labels are stored first and reach the tab control only in
 * SetupWindow, so AddTab has to be called before the window is set up. world.ui.busy is the shared
 * lock: CmCommand sets it, and while it is set the buttons are disabled and neither a command nor
 * the end of the phase is accepted. The header band is painted during the background erase, which
 * also measures its height for later palette changes.
 */
#include "ui/UsrCmd.h"

#include <cstdio>
#include <cstring>

#include "app/TR5MDIClient.h"
#include "core/NameFormat.h"
#include "core/Texts.h"
#include "core/World.h"
#include "gfx/ArtResources.h"
#include "gfx/TR5Window.h"
#include "platform/Button.h"
#include "platform/DC.h"
#include "platform/TabControl.h"
#include "res/CommandNames.h"
#include "res/DialogIds.h"
#include "rules/CommandAvailability.h"

namespace {
constexpr int kErrorWave = 0;
}  // namespace

UsrCmd::UsrCmd(TWindow* parent) : CanvasWindow<TDialog>(parent, kUsrCmdDialogId) { ClearTabs(); }

int UsrCmd::AddTab(const char* label) {
    if (tabCount_ >= kMaxTabs) return -1;
    // A label is cut to 79 bytes and a terminator; a null label is stored as an empty one.
    std::snprintf(tabs_[tabCount_++], sizeof tabs_[0], "%s", label ? label : "");
    return 0;
}

TTabControl* UsrCmd::Tabs() const { return dynamic_cast<TTabControl*>(ChildWithId(kCommandTabs)); }

void UsrCmd::SetupWindow() {
    CanvasWindow<TDialog>::SetupWindow();
    if (TTabControl* tabs = Tabs()) {
        for (int i = 0; i < tabCount_; ++i) tabs->Add(tabs_[i]);
        tabs->SetSel(tabCount_ > 0 ? 0 : -1);
    }
    // The group comes from the phase and not from the tab control, so the buttons are filled even
    // if that control is absent.
    SetGroup(FirstGroupOfPhase(world.game.phase));
}

int UsrCmd::SelectedGroup() const {
    const TTabControl* tabs = Tabs();
    const int tab = tabs ? tabs->GetSel() : -1;
    return tab < 0 ? -1 : TabGroup(world.game.phase, tab);
}

void UsrCmd::ShowCurrentGroup() {
    const int group = SelectedGroup();
    if (group < 0) return;
    SetGroup(group);
    if (TWindow* end = ChildWithId(kEndPhaseButton)) end->EnableWindow(!world.ui.busy);
}

// Availability, and for group 17 the master caption, are brought up to date before the buttons
// read them. All buttons are hidden first, so a group with two commands shows no leftovers, and an
// invalid group ends with none visible.
void UsrCmd::SetGroup(int group) {
    UpdateAvailability(world.game.phase);
    if (group == 17) UpdateMasterCaption();
    for (int i = 0; i < kButtons; ++i)
        if (TWindow* b = ChildWithId(kCommandButton1 + i)) b->ShowWindow(SW_HIDE);
    if (group < 0 || group >= kGroupCount) return;
    const CommandGroup& g = kCommandGroups[group];
    // Commands in a group are numbered in sequence: if first is 20 and count is 3, the buttons
    // carry 20, 21 and 22.
    for (int i = 0; i < g.count && i < kButtons; ++i)
        SetButton(i, CommandName(g.first + i), CommandAllowed(g.first + i));
}

void UsrCmd::SetButton(int index, const char* caption, bool enabled) {
    TWindow* b = ChildWithId(kCommandButton1 + index);
    if (!b) return;
    b->SetCaption(caption);
    b->EnableWindow(!world.ui.busy && enabled);
    b->ShowWindow(SW_SHOW);
}

// Gives 0 when no tab is selected. The index is not checked against the group's count; CmCommand
// does that before calling.
uint8_t UsrCmd::CommandNumber(int index) const {
    const int group = SelectedGroup();
    return static_cast<uint8_t>(group < 0 ? 0 : kCommandGroups[group].first + index);
}

void UsrCmd::TabSelChange() { ShowCurrentGroup(); }

void UsrCmd::CmCommand(int index) {
    TR5MDIClient* client = MainClient();
    // A command runs: nothing else starts, and the command number stays the running one's.
    if (!client || world.ui.busy) return;
    const int group = SelectedGroup();
    if (group < 0 || index >= kCommandGroups[group].count) return;
    world.game.command = CommandNumber(index);
    // Set before ShowCurrentGroup, which then draws the buttons disabled, and before the dispatch,
    // so the command starts with the panel already locked and map clicks off.
    world.ui.busy = 1;
    ShowCurrentGroup();
    if (world.ui.mapOpen && client->mapWindow) client->mapWindow->leftMode = client->mapWindow->rightMode = TR5Window::kNoClick;
    client->DispatchCommand(world.game.command);
}

void UsrCmd::CmEndPhase() {
    // While a command runs, the phase cannot end: a sound is played and the running command's
    // number is kept.
    if (world.ui.busy) {
        if (TR5MDIClient* client = MainClient()) client->PlayWave(kErrorWave);
        return;
    }
    world.game.command = kEndPhaseCommand;
    ShutDownWindow();  // the frame goes with its client
}

bool UsrCmd::EvCommand(uint id, int notifyCode, TWindow* control) {
    if (id == kCommandTabs && notifyCode == TCN_SELCHANGE) {
        TabSelChange();
        return true;
    }
    if (notifyCode == BN_CLICKED && id >= kCommandButton1 && id < kCommandButton1 + kButtons) {
        // The control ids are consecutive, so the distance from the first one is the button's
        // index.
        CmCommand(static_cast<int>(id) - kCommandButton1);
        return true;
    }
    if (notifyCode == BN_CLICKED && id == kEndPhaseButton) {
        CmEndPhase();
        return true;
    }
    return CanvasWindow<TDialog>::EvCommand(id, notifyCode, control);
}

std::string UsrCmd::DateText() const {
    const GameBlock& g = world.game;
    char text[40];
    // A season outside the four names prints as empty text, so the table is never read past its
    // end.
    std::snprintf(text, sizeof text, u8"%4d年 %s"_sj, g.year, g.season < 4 ? kSeasonNames[g.season] : "");
    return text;
}

std::string UsrCmd::EraText() const {
    const GameBlock& g = world.game;
    char text[40];
    std::snprintf(text, sizeof text, u8"(%4s%4s年)"_sj, g.era < 16 ? kEraNames[g.era] : "",
                  FormatEraYear(g.eraYear).c_str());
    return text;
}

std::string UsrCmd::PhaseText() const {
    const int phase = world.game.phase;
    char text[40];
    // Only phases 2 to 4 have a name here; others leave just the suffix.
    std::snprintf(text, sizeof text, u8"%sフェイズ"_sj, phase >= 2 && phase <= 4 ? kPhaseNames[phase] : "");
    return text;
}

bool UsrCmd::EvEraseBkgnd(TDC& dc) {
    CanvasWindow<TDialog>::EvEraseBkgnd(dc);
    RealiseSharedPalette(dc);
    // The font is selected before the metrics are read, because the band's height and text columns
    // follow from them.
    dc.SelectObject(GetDialogFont());
    dc.SetBkMode(TRANSPARENT);
    TEXTMETRIC tm;
    dc.GetTextMetrics(tm);
    bandHeight_ = tm.tmHeight + 4;
    const int width = GetClientRect().Width();
    dc.FillRect(TRect{2, 0, width - 2, bandHeight_}, PanelBrush());
    const int w = tm.tmAveCharWidth;
    dc.SetTextColor(RGB(0, 0, 0));
    dc.TextOut(4, 2, DateText().c_str());
    // Columns are counted in average character widths: at 8 pixels the era starts at 116 and the
    // phase 130 pixels from the right edge.
    dc.TextOut(14 * w + 4, 2, EraText().c_str());
    dc.TextOut(width - 2 - 16 * w, 2, PhaseText().c_str());
    return true;
}

void UsrCmd::PaletteRealised(bool changed) {
    if (!changed) return;
    if (bandHeight_ < 0)
        Invalidate(true);
    else
        InvalidateRect(TRect{0, 0, GetClientRect().Width(), bandHeight_}, true);
}

void UsrCmd::EvPaletteChanged(TWindow* changer) {
    // Realising a palette sends this message round again, so the panel ignores changes it caused
    // itself; otherwise it would keep answering its own.
    if (changer == this) return;
    TClientDC dc(*this);
    PaletteRealised(RealiseSharedPalette(dc) > 0);
}

bool UsrCmd::EvQueryNewPalette() {
    TClientDC dc(*this);
    const bool changed = RealiseSharedPalette(dc) > 0;
    PaletteRealised(changed);
    return changed;
}
