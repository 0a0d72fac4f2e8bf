// TR5Window: the view of the national map inside TR5MDIChild, a 640 x 288 picture. The
// picture, its scroller and the click modes come with the map.
#pragma once

#include "platform/Window.h"

class TR5Window : public TWindow {
public:
    static constexpr int kPictureWidth = 640;
    static constexpr int kPictureHeight = 288;

    explicit TR5Window(TWindow* parent = nullptr);
    TSize PreferredSize() override { return {kPictureWidth, kPictureHeight}; }
};
