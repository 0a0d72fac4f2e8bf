// TFrameWindow: a top-level window with a caption whose client window fills its client
// area. With shrinkToClient the frame takes the size that its client asks for (a dialog's
// template size, or the client's own width and height) when it is created.
#pragma once

#include <vector>

#include "platform/Resources.h"
#include "platform/Window.h"

class TFrameWindow : public TWindow {
public:
    TFrameWindow(TWindow* parent, const char* title = nullptr, TWindow* clientWnd = nullptr,
                 bool shrinkToClient = false);

    TWindow* GetClientWindow() const { return ClientWnd; }
    // Replaces the client (the old one is returned, not deleted).
    TWindow* SetClientWindow(TWindow* client);
    // The menu bar from a menu resource (0: none).
    bool AssignMenu(int menuResId);
    void SetAcceleratorTable(int resId);
    // Icons from icon resources; the small one is drawn at the left of the caption.
    void SetIcon(int iconResId) { icon_ = iconResId; }
    void SetIconSm(int iconResId);

    bool Create() override;
    void SetupWindow() override;
    void EvSize(uint sizeType, const TSize& size) override;
    bool EvQueryNewPalette() override;
    void EvPaletteChanged(TWindow* changer) override;
    bool EvCommand(uint id, int notifyCode, TWindow* control) override;
    TWindow* FocusTarget() override;
    int MenuBarHeight() const override;
    const std::vector<TAccelerator>* Accelerators() const override;
    TWindow* CommandClient() const override { return ClientWnd; }
    std::vector<TMenuItem>* MenuBarItems() override { return menu_.items.empty() ? nullptr : &menu_.items; }

    TWindow* ClientWnd = nullptr;

protected:
    int CaptionIconId() const override { return iconSm_; }
    void PaintMenuBar(platform::Surface32& s, const TRect& bar, const TRect& clip) override;
    void ChildDestroyed(TWindow* child) override;
    void ChildDeleted(TWindow* child) override;
    void LayoutClient();

    bool shrinkToClient_ = false;
    TMenu menu_;
    std::vector<TAccelerator> accelerators_;
    bool hasAccelerators_ = false;
    int icon_ = 0;
    int iconSm_ = 0;
};
