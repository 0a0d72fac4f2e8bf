/*
 * Keeps a question and two button captions until the dialog's controls exist, then copies them
 * over in SetupWindow. SetText therefore has to come before the window is set up.
 */
#include "app/Confirm.h"

#include "res/DialogIds.h"

namespace {
constexpr size_t kQuestionSize = 160;
constexpr size_t kButtonSize = 40;

void Store(std::string& field, const char* text, size_t size) {
    const std::string t = text ? text : "";
    // A null text arrives here as an empty one and clears the field.
    if (t.size() < size) field = t;
}
}  // namespace

Confirm::Confirm(TWindow* parent) : TDialog(parent, kConfirmDialogId) {}

void Confirm::SetText(const char* caption, const char* question, const char* button1, const char* button2) {
    if (caption) SetCaption(caption);
    Store(question_, question, kQuestionSize);
    Store(buttons_[0], button1, kButtonSize);
    Store(buttons_[1], button2, kButtonSize);
}

void Confirm::SetupWindow() {
    TDialog::SetupWindow();
    if (TWindow* text = ChildWithId(kQuestionText)) text->SetCaption(question_.c_str());
    for (int i = 0; i < 2; ++i)
        if (TWindow* button = ChildWithId(1 + i)) button->SetCaption(buttons_[i].c_str());
}
