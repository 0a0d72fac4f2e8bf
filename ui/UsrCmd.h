// UsrCmd: the command panel's dialog (resource 6): a header band with the date, the era and
// the phase; the tabs of the phase's command groups; four command buttons for the selected
// tab; and 終了, the end of the player's phase. A command button hands its number to the
// main client's dispatcher and makes the panel busy until the command ends.
#pragma once

#include <cstdint>
#include <string>

#include "gfx/CanvasWindow.h"
#include "platform/Dialog.h"

class TTabControl;

class UsrCmd : public CanvasWindow<TDialog> {
public:
    static constexpr int kMaxTabs = 6;
    static constexpr int kButtons = 4;

    explicit UsrCmd(TWindow* parent = nullptr);

    // Stores a tab label; -1 when six are stored.
    int AddTab(const char* label);
    void ClearTabs() { tabCount_ = 0; }
    int TabCount() const { return tabCount_; }

    // The tabs, then the first group of the phase.
    void SetupWindow() override;
    // The buttons of the selected tab, with availability worked out anew; 終了 enabled while
    // no command runs.
    void ShowCurrentGroup();
    void SetGroup(int group);
    void SetButton(int index, const char* caption, bool enabled);
    // The command of button `index` on the selected tab.
    uint8_t CommandNumber(int index) const;
    void TabSelChange();
    void CmCommand1() { CmCommand(0); }
    void CmCommand2() { CmCommand(1); }
    void CmCommand3() { CmCommand(2); }
    void CmCommand4() { CmCommand(3); }
    void CmEndPhase();

    bool EvCommand(uint id, int notifyCode, TWindow* control) override;
    // The default erase, then the header band.
    bool EvEraseBkgnd(TDC& dc) override;
    void EvPaletteChanged(TWindow* changer) override;
    bool EvQueryNewPalette() override;

    // The header band's three texts, as drawn.
    std::string DateText() const;
    std::string EraText() const;
    std::string PhaseText() const;
    int BandHeight() const { return bandHeight_; }

private:
    void CmCommand(int index);
    TTabControl* Tabs() const;
    // The group of the selected tab, -1 when none is selected.
    int SelectedGroup() const;
    // After the palette changed: the band again, or the whole client before the first paint.
    void PaletteRealised(bool changed);

    int tabCount_ = 0;
    char tabs_[kMaxTabs][80] = {};
    int bandHeight_ = -1;
};
