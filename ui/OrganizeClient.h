// OrganizeClient: the corps organisation window of command 16 for one castle: its three
// garrison corps as three frames of four member slots. A general is picked with one click and
// moved with a second (a right click drops him); 終了 keeps the changes and pays, 中止 or the
// close box puts the tables back as they were.
#pragma once

#include <memory>

#include "platform/Window.h"

class GundanOrganisation;
class TButton;

class OrganizeClient : public TWindow {
public:
    static constexpr int kWidth = 376, kHeight = 384;
    enum ControlId { kFinishId = 100, kCancelId = 101 };

    OrganizeClient();
    ~OrganizeClient() override;

    // The castle to organise, before the window is created: the tables are saved then.
    void SetSiro(int castle);
    GundanOrganisation* Organisation() const { return organisation_.get(); }

    // Slot 0..11 (above 11 as 11); frame 0..2.
    static TRect SlotRect(int slot);
    static TRect FrameRect(int frame);
    // The slot whose rectangle holds the point, or -1.
    static int HitSlot(const TPoint& p);
    int HoveredSlot() const { return hovered_; }

    void CmFinish();
    void CmCancel();

    TSize PreferredSize() override { return {kWidth, kHeight}; }
    void SetupWindow() override;
    void Paint(TDC& dc, bool erase, TRect& rect) override;
    void EvMouseMove(uint modKeys, const TPoint& point) override;
    void EvLButtonUp(uint modKeys, const TPoint& point) override;
    void EvRButtonUp(uint modKeys, const TPoint& point) override;
    bool EvCommand(uint id, int notifyCode, TWindow* control) override;

private:
    void DrawSlots(TDC& dc);
    void DrawSlot(TDC& dc, int slot);
    void DrawMarks(TDC& dc);
    void SetHover(int slot);

    std::unique_ptr<GundanOrganisation> organisation_;
    int hovered_ = -1;
    int previousHovered_ = -1;
};
