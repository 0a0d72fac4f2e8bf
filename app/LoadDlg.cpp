/*
 * Adds a save mode to the line dialog, which swaps the prompt and asks before a slot is accepted.
 * The mode must be chosen before SetupWindow reads it.
 */
#include "app/LoadDlg.h"

#include <string>

#include "core/Texts.h"
#include "platform/MessageBox.h"
#include "res/DialogIds.h"

LoadDlg::LoadDlg(TWindow* parent) : LineDialog(parent, kLoadDialogId, kLines) {}

void LoadDlg::SetupWindow() {
    LineDialog::SetupWindow();
    if (TWindow* save = ChildWithId(kSavePrompt)) save->ShowWindow(saveMode_ ? SW_SHOW : SW_HIDE);
    if (TWindow* load = ChildWithId(kLoadPrompt)) load->ShowWindow(saveMode_ ? SW_HIDE : SW_SHOW);
}

bool LoadDlg::AcceptLine(int slot) {
    if (!saveMode_) return true;
    std::string question = u8"スロット"_sj;
    // Slots count from 0 but are shown from 1.
    question += kFullWidthDigits[slot + 1];
    question += u8"にセーブしてもよろしいですか？"_sj;
    return MessageBox(this, question.c_str(), u8"データのセーブ"_sj, MB_OKCANCEL) == IDOK;
}
