// Message boxes: modal, with the classic button sets, icons and return codes.
#pragma once

class TWindow;

enum : unsigned {
    MB_OK = 0x00,
    MB_OKCANCEL = 0x01,
    MB_YESNOCANCEL = 0x03,
    MB_YESNO = 0x04,
    MB_ICONSTOP = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONEXCLAMATION = 0x30,
    MB_ICONINFORMATION = 0x40,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

// Shows a message box over `owner` (the main window when null) and returns the button pressed.
// Texts are CP932.
int MessageBox(TWindow* owner, const char* text, const char* caption, unsigned type);
