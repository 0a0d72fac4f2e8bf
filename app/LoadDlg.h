// LoadDlg: the five save slots, to load from (an empty slot disabled) or to save into (every
// slot, each asking before it is overwritten).
#pragma once

#include "app/LineDialog.h"

class LoadDlg : public LineDialog {
public:
    static constexpr int kLines = 5;
    explicit LoadDlg(TWindow* parent);
    void SetItem(int slot, const char* text, bool enabled) { SetLine(slot, text, enabled); }
    void SetSaveMode(bool on) { saveMode_ = on; }
    bool SaveMode() const { return saveMode_; }

    // Shows the prompt of the mode and hides the other.
    void SetupWindow() override;

protected:
    // In save mode: "スロットｎにセーブしてもよろしいですか？"; Cancel keeps the dialog open.
    bool AcceptLine(int slot) override;

private:
    bool saveMode_ = false;
};
