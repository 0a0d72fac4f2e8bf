/*
 * Keeps the text and enabled flag of each line, copies them to the buttons in SetupWindow and
 * turns a click into a result. SetLine changes only the stored copy, so lines must be set before
 * the window is set up.
 */
#include "app/LineDialog.h"

#include <algorithm>

#include "platform/Button.h"
#include "res/DialogIds.h"

LineDialog::LineDialog(TWindow* parent, int resId, int lines)
    : TDialog(parent, resId), count_(std::clamp(lines, 0, kMaxLines)) {}

void LineDialog::SetLine(int line, const char* text, bool enabled) {
    if (line < 0 || line >= count_) return;
    Line& l = lines_[static_cast<size_t>(line)];
    const std::string shown = text ? text : "";
    if (shown.size() < kLineSize) l.text = shown;
    // The flag is taken even when the text was too long to store.
    l.enabled = enabled;
}

void LineDialog::SetupWindow() {
    TDialog::SetupWindow();
    for (int i = 0; i < count_; ++i) {
        TWindow* button = ChildWithId(kFirstLineButton + i);
        if (!button) continue;
        button->SetCaption(lines_[static_cast<size_t>(i)].text.c_str());
        button->EnableWindow(lines_[static_cast<size_t>(i)].enabled);
    }
}

bool LineDialog::EvCommand(uint id, int notifyCode, TWindow* control) {
    const int line = static_cast<int>(id) - kFirstLineButton;
    if (notifyCode != BN_CLICKED || line < 0 || line >= count_) return TDialog::EvCommand(id, notifyCode, control);
    // A disabled line answers nothing, whatever pressed it.
    if (lines_[static_cast<size_t>(line)].enabled && AcceptLine(line)) EndDialog(kLineResult + line);
    // A disabled or declined line counts as handled too, so the base dialog never sees its click.
    return true;
}
