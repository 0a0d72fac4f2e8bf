// Confirm: a question with two buttons whose captions the asker gives (mostly " 決定 " and
// " 中止 "); 1 for the first button, 2 for the second and for Esc.
#pragma once

#include <string>

#include "platform/Dialog.h"

class Confirm : public TDialog {
public:
    explicit Confirm(TWindow* parent);

    // A question of 160 bytes or more, or a caption of 40 or more, is not stored.
    void SetText(const char* caption, const char* question, const char* button1, const char* button2);
    const std::string& Question() const { return question_; }

    void SetupWindow() override;

private:
    std::string question_;
    std::string buttons_[2];
};
