// The program's resources by id: menus, dialog templates, accelerator tables, strings,
// bitmaps, icons and cursors. res/ registers the game's resources at start-up.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Messages.h"

class TDib;

// A menu: popups of items. Texts are CP932 with '&' before the mnemonic and '\t' before
// the accelerator's text.
struct TMenuItem {
    enum Kind { Command, Separator, Popup };
    Kind kind = Command;
    uint id = 0;
    std::string text;
    bool radio = false;  // its check shows as the radio mark
    std::vector<TMenuItem> items;  // a popup's items
    bool grayed = false;  // state while shown
    int check = 0;

    static TMenuItem Item(uint id, std::string text) { return {Command, id, std::move(text), false, {}, false, 0}; }
    static TMenuItem Radio(uint id, std::string text) { return {Command, id, std::move(text), true, {}, false, 0}; }
    static TMenuItem Line() { return {Separator, 0, {}, false, {}, false, 0}; }
    static TMenuItem Sub(std::string text, std::vector<TMenuItem> items) {
        return {Popup, 0, std::move(text), false, std::move(items), false, 0};
    }
};
struct TMenu {
    std::vector<TMenuItem> items;  // the bar: popups
};

// Accelerator: a key with modifiers (any of the ACCEL_ flags) gives a command.
constexpr uint ACCEL_SHIFT = 0x04;
constexpr uint ACCEL_CONTROL = 0x08;
constexpr uint ACCEL_ALT = 0x10;
struct TAccelerator {
    uint key = 0;
    uint modifiers = 0;
    uint id = 0;
};

// Dialog templates: positions and sizes in dialog units.
struct TDialogControl {
    enum Kind { PushButton, DefPushButton, LText, CText, RText, HScrollBar, VScrollBar, TabControl };
    Kind kind = PushButton;
    int id = 0;
    std::string text;
    int x = 0, y = 0, cx = 0, cy = 0;
    bool visible = true;
    bool enabled = true;
};
struct TDialogTemplate {
    int id = 0;
    std::string caption;
    uint32_t style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    std::string face;
    int pointSize = 9;
    int x = 0, y = 0, cx = 0, cy = 0;
    std::vector<TDialogControl> controls;
};

// A cursor: a picture whose index 255 is transparent, and its hot spot.
struct TCursorResource {
    std::shared_ptr<const TDib> picture;
    TPoint hotSpot;
};

namespace platform {

class Resources {
public:
    static Resources& Get();

    void AddMenu(int id, TMenu menu);
    void AddDialog(TDialogTemplate dialog);
    void AddAccelerators(int id, std::vector<TAccelerator> table);
    void AddString(int id, std::string text);
    void AddBitmap(int id, const TDib& picture);
    void AddIcon(int id, const TDib& picture);
    void AddCursor(int id, const TDib& picture, TPoint hotSpot);

    const TMenu* Menu(int id) const;
    const TDialogTemplate* Dialog(int id) const;
    const std::vector<TAccelerator>* Accelerators(int id) const;
    const std::string* String(int id) const;
    const TDib* Bitmap(int id) const;
    const TDib* Icon(int id) const;
    const TCursorResource* Cursor(int id) const;

    void Clear();

private:
    std::map<int, TMenu> menus_;
    std::map<int, TDialogTemplate> dialogs_;
    std::map<int, std::vector<TAccelerator>> accelerators_;
    std::map<int, std::string> strings_;
    std::map<int, std::shared_ptr<const TDib>> bitmaps_, icons_;
    std::map<int, TCursorResource> cursors_;
};

}  // namespace platform

// Copies string resource `id` into `buffer` (at most size - 1 bytes); answers the length.
int LoadString(int id, char* buffer, int size);
