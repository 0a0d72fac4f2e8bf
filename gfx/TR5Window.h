// TR5Window: the scrolling view of the national map inside TR5MDIChild. It shows MainDib and
// routes the player's clicks on the map by the click modes that commands set.
#pragma once

#include <memory>

#include "gfx/CanvasWindow.h"
#include "gfx/MainDib.h"
#include "platform/Window.h"

class TR5Window : public CanvasWindow<TWindow> {
public:
    static constexpr int kPictureWidth = MainDib::kWidth;
    static constexpr int kPictureHeight = MainDib::kHeight;
    static constexpr int kLineStep = 8;

    // Left-click modes (and the right-click modes of the map views of commands 9 and 56-59).
    static constexpr int kNoClick = -1;
    static constexpr int kSelectKuni = 5;
    static constexpr int kPickKuniInfo = 8;  // the province picks of command 9, both buttons
    // Right-click modes that end the map views of commands 56, 57, 58 and 59.
    static constexpr int kEndOwnView = 10, kEndAlliesView = 20, kEndSubordinatesView = 30, kEndGunsView = 40;
    static constexpr int kMoveKuni = 32;  // the province of a move (command 32)

    // Builds the map canvas with its overlays (TXBitmapLoad when one cannot be loaded).
    explicit TR5Window(TWindow* parent = nullptr);

    MainDib& Dib() { return *dib_; }
    TSize PreferredSize() override { return {kPictureWidth, kPictureHeight}; }

    void Paint(TDC& dc, bool erase, TRect& rect) override;
    bool EvEraseBkgnd(TDC& dc) override { return true; }  // the canvas covers the client
    void EvSize(uint sizeType, const TSize& size) override;
    void EvLButtonDown(uint modKeys, const TPoint& point) override;
    void EvRButtonDown(uint modKeys, const TPoint& point) override;

    // The last clicks, in picture coordinates; (-1, -1) until the first.
    TPoint leftClick{-1, -1};
    TPoint rightClick{-1, -1};
    int leftMode = kNoClick;
    int rightMode = kNoClick;

private:
    TPoint PicturePoint(const TPoint& client) const;

    std::unique_ptr<MainDib> dib_;
};
