// The window of a message box: an icon, the text wrapped to lines, and a row of buttons,
// centred over its owner and run modally. Esc answers IDCANCEL where there is a Cancel
// button, IDOK for MB_OK, and nothing for MB_YESNO.
#pragma once

#include <string>
#include <vector>

#include "platform/Window.h"

class TButton;

class TMessageBoxWindow : public TWindow {
public:
    TMessageBoxWindow(TWindow* owner, const char* text, const char* caption, unsigned type);

    const std::string& Text() const { return text_; }
    unsigned Type() const { return type_; }
    // The answers its buttons give, left to right.
    const std::vector<int>& Answers() const { return answers_; }
    // The answer of Esc and of the close box; 0 when there is none.
    int CancelAnswer() const;
    // Ends the box with `answer` as if its button was pressed.
    void Answer(int answer);

    void Paint(TDC& dc, bool erase, TRect& rect) override;
    bool EvCommand(uint id, int notifyCode, TWindow* control) override;
    bool PreProcessKey(uint key) override;
    void EvClose() override;
    TWindow* FocusTarget() override;

protected:
    bool CloseBoxEnabled() const override { return CancelAnswer() != 0; }

private:
    std::string text_;
    unsigned type_;
    std::vector<std::string> lines_;
    std::vector<int> answers_;
    std::vector<TButton*> buttons_;
    int textLeft_ = 0;
};

namespace platform {
// Called after every message box with its answer (the headless backend logs them).
using MessageBoxHook = void (*)(const char* text, const char* caption, unsigned type, int answer);
void SetMessageBoxHook(MessageBoxHook hook);
}  // namespace platform
