// TControl: the base of the dialog controls. A control is made either with its own
// position, or as an alias of a control of the parent dialog's template (by id), whose
// place, text and state then come from the template when the dialog is created.
#pragma once

#include <functional>

#include "platform/Font.h"
#include "platform/Surface.h"
#include "platform/Window.h"

class TControl : public TWindow {
public:
    TControl(TWindow* parent, int id, const char* title, int x, int y, int w, int h);
    TControl(TWindow* parent, int resourceId);

    void SetWindowFont(const TFont& font, bool redraw = true);
    const TFont& GetWindowFont() const { return font_; }
    bool Create() override;
    bool FromTemplate() const { return fromTemplate_; }

protected:
    // Draws straight into the window's surface: `draw` gets the surface, the client rectangle
    // there and the clip (the paint's clip box); the screen learns of what changed.
    void PaintSurface(TDC& dc, const std::function<void(platform::Surface32& s, const TRect& client, const TRect& clip)>& draw);

    TFont font_;
    bool fromTemplate_ = false;
    bool fontSet_ = false;
};
