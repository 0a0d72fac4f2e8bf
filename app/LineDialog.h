// LineDialog: a dialog whose buttons 101.. each show one line (a scenario, a save slot, a
// house). A line holds at most 159 bytes and an enabled flag; choosing a line ends the dialog
// with 1000 + line, its cancel button with 2.
#pragma once

#include <array>
#include <string>

#include "platform/Dialog.h"

class LineDialog : public TDialog {
public:
    static constexpr int kMaxLines = 5;
    static constexpr size_t kLineSize = 160;

    LineDialog(TWindow* parent, int resId, int lines);

    // A text of 160 bytes or more is not stored (the line keeps its text); a line beyond the
    // dialog's buttons is ignored.
    void SetLine(int line, const char* text, bool enabled);
    const std::string& LineText(int line) const { return lines_.at(static_cast<size_t>(line)).text; }
    bool LineEnabled(int line) const { return lines_.at(static_cast<size_t>(line)).enabled; }
    int LineCount() const { return count_; }

    // Each button takes its line as caption, enabled by its flag.
    void SetupWindow() override;
    bool EvCommand(uint id, int notifyCode, TWindow* control) override;

protected:
    // The player chose an enabled line: true ends the dialog with its result.
    virtual bool AcceptLine(int line) { return true; }

private:
    struct Line {
        std::string text;
        bool enabled = true;
    };
    int count_;
    std::array<Line, kMaxLines> lines_;
};
