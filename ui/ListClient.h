// ListClient: the inside of a command's list window. It shows ten rows of the shared list
// buffer from `listTop` on, a header, two footers, a scroll bar and the buttons, and reports
// the player's clicks through its hooks, which each command's subclass overrides. While it is
// open the province map follows it: a hovered row frames its castle, and castle clicks scroll
// the list or hand a castle to it by its map kind.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/Window.h"
#include "ui/ListItem.h"
#include "ui/ListKinds.h"

class SenClient;
class TButton;
class TScrollBar;

class ListClient : public TWindow {
public:
    static constexpr int kRows = 10;
    static constexpr int kWidth = 304, kHeight = 276;
    enum ControlId { kScrollBarId = 100, kPageId = 101, kDecideId = 102, kCancelId = 103, kFinishId = 104 };
    // Repeat states.
    enum Repeat { kNoRepeat = 0, kRepeatLeft = 1, kRepeatRight = 2 };

    explicit ListClient(ListRows rows = ListRows::Gundan);
    ~ListClient() override;

    // --- hooks ---------------------------------------------------------------------------
    virtual void Decide() {}
    virtual void Cancel() {}
    virtual void Finish() {}
    virtual void PickCastle(int castle) {}
    // Left and right clicks on list entry `entry`: 0 when accepted.
    virtual int SelectRow(int entry) { return 1; }
    virtual int UnselectRow(int entry) { return 1; }
    virtual void TogglePage() {}
    virtual void DrawRows() {}

    // --- contents ------------------------------------------------------------------------
    // Texts of 120 bytes or more are ignored.
    void SetHeader(const char* text);
    void SetLeftFooter(const char* text);
    void SetRightFooter(const char* text);
    // Row 0..9 and a text shorter than 160 bytes; anything else shows the error box.
    void Item(int row, const char* text, int colourCode);
    // The scroll range 0 .. n - 1 (at least 0).
    void SetCount(int n);
    // The scroll bar at `entry` and row 0 hovered again; the caller sets listTop and redraws.
    void ScrollTo(int entry);
    // The scroll bar at `entry`, nothing more.
    void SetScrollPosition(int entry);

    // --- modes ---------------------------------------------------------------------------
    void EnablePageButton(bool on);
    // One button in place of 決定 and 中止, captioned `caption` ("終了" when null); from set-up.
    void SetSingleButton(bool on, const char* caption = nullptr);
    // Rows act on the press and repeat while it is held.
    void SetAutoRepeat(bool on) { autoRepeat_ = on; }
    // The map kind; the province map's click mode follows it while the map is open.
    void SetMapMode(int kind);
    int MapMode() const { return mapKind_; }
    void MapCastleClicked(int castle) { PickCastle(castle); }
    // Whether a hovered row frames its castle on the province map.
    void SetMapHighlight(bool on);
    // One tick of the held press (the player's turn gives it every 100 ms tick).
    void RepeatTick();

    // --- geometry and hover ----------------------------------------------------------------
    // The row whose rectangle holds the point, edges included, the first of two; -1 none.
    static int HitRow(const TPoint& p);
    // Row 0..9 (above 9 as 9); a negative row is the whole row area.
    static TRect RowRect(int row);
    void SetHoverRow(int row, bool force = false);
    // The row hovered in whichever list, -1 none.
    static int HoveredRow();

    // --- buttons: each runs its hook, then closes the list ------------------------------------
    void CmPage();
    void CmDecide();
    void CmCancel();
    void CmFinish();
    // Closes the window with its frame after the running handlers; later presses do nothing.
    void CloseList();
    bool Closing() const { return closing_; }

    ListRows Rows() const { return rows_; }
    const std::string& Header() const { return header_; }
    const std::string& LeftFooter() const { return leftFooter_; }
    const std::string& RightFooter() const { return rightFooter_; }
    const ListItem& Row(int row) const { return items_[static_cast<size_t>(row)]; }
    int HighestIndex() const { return highest_; }
    int RepeatState() const { return repeat_; }
    TScrollBar& ScrollBar() const { return *scrollBar_; }
    TButton& Button(int id) const;

    TSize PreferredSize() override { return {kWidth, kHeight}; }
    void SetupWindow() override;
    void Paint(TDC& dc, bool erase, TRect& rect) override;
    void EvLButtonDown(uint modKeys, const TPoint& point) override;
    void EvLButtonUp(uint modKeys, const TPoint& point) override;
    void EvRButtonDown(uint modKeys, const TPoint& point) override;
    void EvRButtonUp(uint modKeys, const TPoint& point) override;
    void EvMouseMove(uint modKeys, const TPoint& point) override;
    void EvCaptureLost() override;
    void EvVScroll(uint scrollCode, uint thumbPos, TWindow* scrollBar) override;
    bool EvCommand(uint id, int notifyCode, TWindow* control) override;

protected:
    // The province map's view while its window is open.
    static SenClient* MapView();

private:
    // The list entry under the point: a row showing an entry of the list, or -1.
    int EntryAt(const TPoint& p) const;
    void Press(bool left, const TPoint& p);
    void Release(bool left, const TPoint& p);
    void StopRepeat();
    void ApplyButtons();
    void InvalidateRow(int row);

    ListRows rows_;
    TScrollBar* scrollBar_;
    TButton* pageButton_;
    TButton* decideButton_;
    TButton* cancelButton_;
    TButton* finishButton_;
    bool singleButton_ = false;
    bool autoRepeat_ = false;
    std::string singleCaption_;
    int repeat_ = kNoRepeat;
    bool setUp_ = false;
    int countdown_ = -1;
    std::string header_;
    std::array<ListItem, kRows> items_;
    std::string leftFooter_, rightFooter_;
    int pressed_ = -1;  // the entry the held press acts on
    int highest_ = 0;
    int scrollPos_ = 0;
    bool pageEnabled_ = true;
    bool mapHighlight_ = true;
    int mapKind_ = kMapOther;
    bool closing_ = false;
};
