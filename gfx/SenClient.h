// SenClient: the view of the province map, shared by the province map window and its
// espionage variant. It shows MapDib, frames the icon of a list row, and sends clicks on icons
// to the castle data window or to the open target list by its click mode.
#pragma once

#include <array>
#include <memory>

#include "gfx/CanvasWindow.h"
#include "gfx/MapDib.h"
#include "gfx/StatusLines.h"
#include "platform/Window.h"

class MapListLink;

// Click modes of the view.
enum SenClickMode {
    kSenShowSiro = 0,    // the castle data window for the castle
    kSenPickSiro = 1,    // the castle goes to the open target list
    kSenListBusyo = 2,   // the list row of the general whose corps stands there
    kSenListSiro = 3,    // the list row of the castle
    kSenListGundan = 4,  // the list row of the corps that stands there
    kSenIgnore = 5,      // the click is only recorded
    kSenInfo = 6,        // as 0, with the three province lines below the map
};

// The castle that row `entry` of the shared list buffer stands for in click mode 2, 3 or 4, or
// -1 (an empty row, a general without a corps, an index outside its table).
int ListRowSiro(int mode, int entry);
// The first row of the shared list buffer, up to its end marker, that stands for the castle
// in click mode 2, 3 or 4; -1 when none does.
int FindListRow(int mode, int castle);

class SenClient : public CanvasWindow<TWindow> {
public:
    static constexpr int kStripHeight = 60;

    // The view with the current province's picture and icons loaded (TXBitmapLoad naming the
    // picture when it cannot be loaded); `infoStrip` adds the strip of province lines.
    explicit SenClient(bool infoStrip = false);
    ~SenClient() override;

    // The castle data window, made by its own code (the castle data window's by default); none
    // while no maker is set.
    using SiroDataMaker = TWindow* (*)(SenClient& view, int castle);
    static SiroDataMaker siroDataMaker;

    TSize PreferredSize() override { return {MapDib::kSize, MapDib::kSize + (infoStrip_ ? kStripHeight : 0)}; }

    void RedrawKuniMap();  // picture and icons again, the view invalidated
    void RedrawIcons();    // icons again (after a change of castles or corps)
    // As RedrawKuniMap; then the castle data window of the last clicked castle again, when one
    // is open in mode 0 and no modal run holds the sequencer.
    void Redraw();
    void SetClickMode(int mode) { clickMode_ = mode; }
    int ClickMode() const { return clickMode_; }
    // Removes the frame; in modes 2-4 frames the icon of list row listTop + row (-1: none).
    void HighlightRow(int row);
    // A list window links itself to the view while it is open, and unlinks itself when it
    // goes; a second list links over the first. Castle clicks reach a list only while one is
    // linked.
    void SetListLinked(bool linked);
    bool ListLinked() const { return listLinks_ > 0; }
    // Opens the castle data window for the castle, replacing the one that is open.
    virtual void ShowSiroData(int castle);
    void UpdateInfoLines();

    MapDib& Dib() { return dib_; }
    TPoint Highlight() const { return highlight_; }
    int LastSiro() const { return lastSiro_; }
    TWindow* SiroData() const { return siroData_; }
    const StatusLines& InfoLines() const { return infoLines_; }

    void Paint(TDC& dc, bool erase, TRect& rect) override;
    bool EvEraseBkgnd(TDC& dc) override { return true; }  // the picture and the strip cover it
    void EvLButtonDown(uint modKeys, const TPoint& point) override;

protected:
    void ChildDeleted(TWindow* child) override;

private:
    static MapListLink* OpenList();
    void InvalidateIcon(TPoint corner);
    void CloseSiroData();

    MapDib dib_;
    bool infoStrip_;
    int clickMode_ = kSenShowSiro;
    TPoint highlight_{-1, -1};
    int lastSiro_ = -1;
    TWindow* siroData_ = nullptr;
    StatusLines infoLines_;
    int listLinks_ = 0;
};
