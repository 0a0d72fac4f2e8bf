// TDialog: a window built from a dialog template. Execute runs it modally and answers the
// result; Create makes it modeless, or the client of a frame window. Dialog units convert
// through the template font's base units (9 points: 6 x 12 pixels):
// x pixels = MulDiv(x, 6, 4), y pixels = MulDiv(y, 12, 8).
// Keys: Tab moves the focus, Enter presses the focused or default button, Space the focused
// button, a letter the button with that mnemonic, Esc ends a modal or top-level dialog with
// IDCANCEL (2). Buttons 1 and 2 end it with 1 and 2 unless a handler takes them.
#pragma once

#include "platform/Font.h"
#include "platform/Resources.h"
#include "platform/Window.h"

class TButton;

class TDialog : public TWindow {
public:
    TDialog(TWindow* parent, int resId);

    int Execute() override;
    bool Create() override;
    void EndDialog(int result) { ShutDownWindow(result); }
    virtual void CmOk();
    virtual void CmCancel();

    bool EvCommand(uint id, int notifyCode, TWindow* control) override;
    void EvClose() override;
    bool PreProcessKey(uint key) override;
    TWindow* FocusTarget() override;
    TSize PreferredSize() override;

    int GetResId() const { return resId_; }
    const TDialogTemplate* Template() const;
    const TFont& GetDialogFont() const { return font_; }
    TButton* DefaultButton() const;
    bool IsFrameClient() const;

    // Dialog units to pixels for a template font of `points` points.
    static TPoint BaseUnits(int points);
    static int DluToPixelsX(int x, int points = 9);
    static int DluToPixelsY(int y, int points = 9);

private:
    void BuildControls(const TDialogTemplate& t);
    TButton* ButtonWithMnemonic(uint vk) const;
    void MoveFocus(bool backwards);

    int resId_;
    TFont font_;
};

int MulDiv(int number, int numerator, int denominator);
