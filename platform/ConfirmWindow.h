// TConfirmWindow: a two-button question with the caller's caption and button texts, centred
// over its owner and run modally. The first button answers 1, the second 2, and so do Esc
// and the close box.
#pragma once

#include <string>
#include <vector>

#include "platform/Window.h"

class TButton;

class TConfirmWindow : public TWindow {
public:
    TConfirmWindow(TWindow* owner, const char* caption, const char* question, const char* button1, const char* button2);

    const std::string& Question() const { return question_; }

    void Paint(TDC& dc, bool erase, TRect& rect) override;
    bool EvCommand(uint id, int notifyCode, TWindow* control) override;
    bool PreProcessKey(uint key) override;
    void EvClose() override;
    TWindow* FocusTarget() override;

private:
    std::string question_;
    std::vector<std::string> lines_;
    TButton* buttons_[2];
};

// Runs a TConfirmWindow over `owner` and answers 1 or 2.
int ConfirmBox(TWindow* owner, const char* caption, const char* question, const char* button1, const char* button2);
