// Menus in use: the menu bar of a frame and its popups, and a caption's system menu, with
// mouse and keyboard (Alt / F10, mnemonics, arrows, Enter, Esc). Command enablers are
// asked each time a popup opens.
#pragma once

#include <vector>

#include "platform/Backend.h"
#include "platform/Geometry.h"
#include "platform/Resources.h"
#include "platform/Surface.h"

class TWindow;

namespace platform {

class WindowManager;

class MenuTracker {
public:
    explicit MenuTracker(WindowManager& wm) : wm_(wm) {}

    bool Active() const { return frame_ != 0; }
    void BarPress(TWindow* frame, TPoint screen);
    void EnterKeyboard(TWindow* frame);
    bool OpenByMnemonic(TWindow* frame, uint vk);
    void OpenSystemMenu(TWindow* owner);
    void Key(uint vk);
    void Mouse(const InputEvent& ev);
    void Close();
    // Closes the menus of a window being destroyed.
    void Forget(const TWindow* w);
    void Draw(Surface32& screen) const;
    // The highlighted item of the open popup.
    bool Highlighted(uint& id) const;
    // The bar item drawn highlighted on `frame` (-1 none).
    int BarHighlight(const TWindow* frame) const;

    // The items of a bar laid out in `bar` (screen or window coordinates alike).
    static std::vector<TRect> BarLayout(const std::vector<TMenuItem>& items, const TRect& bar);
    static uint Mnemonic(const std::string& text);

private:
    struct Popup {
        std::vector<TMenuItem> items;
        TRect rect;  // screen
        int highlight = -1;
        bool open = false;
    };
    TWindow* Frame() const;
    TRect BarOnScreen() const;
    void OpenPopup(int barIndex, bool highlightFirst);
    void ShowPopup(std::vector<TMenuItem> items, TPoint at, bool highlightFirst);
    void AskEnablers(std::vector<TMenuItem>& items);
    void Choose(int index);
    void MoveHighlight(int step);
    int ItemAt(TPoint screen) const;
    std::vector<TRect> ItemRects() const;
    void Changed();

    WindowManager& wm_;
    uint64_t frame_ = 0;  // the frame, or the owner of a system menu
    bool system_ = false;
    int bar_ = -1;
    Popup popup_;
};

}  // namespace platform
