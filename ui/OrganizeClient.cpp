/*
 * Shows a castle's corps as twelve member slots and passes mouse clicks to GundanOrganisation,
 * which holds the rules for moving generals. SetSiro must come before the window is set up, since
 * SetupWindow fills the slots from it. Each click changes the organisation and then repaints the
 * whole window; hovering only moves a frame mark.
 */
#include "ui/OrganizeClient.h"

#include <algorithm>

#include "core/GamePort.h"
#include "core/World.h"
#include "platform/Button.h"
#include "platform/DC.h"
#include "platform/text/Cp932.h"
#include "rules/GundanOrganisation.h"

namespace {

constexpr TColor kNavy = RGB(0, 0, 128);
constexpr TColor kWhite = RGB(255, 255, 255);
constexpr int kFramePitch = 120, kSlotPitch = 20;

// Outlives a single window, so the constructor sets it back to -1; otherwise the first hover over
// the same slot as last time would be ignored.
int lastHovered = -1;  // shared by the organisation windows

// Colour codes of the slots: 2 red, 6 yellow, 7 white, any other green.
TColor SlotColour(int code) {
    switch (code) {
        case 2: return RGB(255, 0, 0);
        case 6: return RGB(255, 255, 0);
        case 7: return kWhite;
        default: return RGB(0, 255, 0);
    }
}

}  // namespace

OrganizeClient::OrganizeClient() {
    Attr.W = kWidth;
    Attr.H = kHeight;
    SetBkgndColor(kNavy);
    lastHovered = -1;
    new TButton(this, kFinishId, u8"終了"_sj, 36, 356, 144, 24);
    new TButton(this, kCancelId, u8"中止"_sj, 196, 356, 144, 24);
}

// Runs on every way out, after 終了 as well as after 中止 or the close box. It has to be defined here,
// where GundanOrganisation is a complete type, for the unique_ptr to delete it.
OrganizeClient::~OrganizeClient() {
    if (organisation_) organisation_->Close();
}

void OrganizeClient::SetSiro(int castle) { organisation_ = std::make_unique<GundanOrganisation>(castle); }

// Four slots to a frame, with the header line above them. Slot 6 is the third of frame 1: its top
// is 28 + 120 + 40 = 188 and its bottom 208.
TRect OrganizeClient::SlotRect(int slot) {
    slot = std::clamp(slot, 0, GundanOrganisation::kSlots - 1);
    const int top = 28 + kFramePitch * (slot / 4) + kSlotPitch * (slot % 4);
    return {8, top, 368, top + kSlotPitch};
}

TRect OrganizeClient::FrameRect(int frame) { return {4, 4 + kFramePitch * frame, 372, 112 + kFramePitch * frame}; }

// The header lines and the gaps between frames belong to no slot and give -1.
int OrganizeClient::HitSlot(const TPoint& p) {
    for (int s = 0; s < GundanOrganisation::kSlots; ++s)
        if (SlotRect(s).Contains(p)) return s;
    return -1;
}

void OrganizeClient::SetupWindow() {
    TWindow::SetupWindow();
    if (!organisation_) return;
    organisation_->FillSlots();
    Port().ShowMessage(u8"どの武将を移動させますか？"_sj);
}

// Marks come last, because DrawSlot fills the whole slot box and would wipe them out.
void OrganizeClient::Paint(TDC& dc, bool, TRect&) {
    if (const TFont* font = world.game.largeFont) dc.SelectObject(*font);
    DrawSlots(dc);
    DrawMarks(dc);
}

void OrganizeClient::DrawSlots(TDC& dc) {
    const TBrush navy(kNavy), white(kWhite);
    dc.SetBkMode(OPAQUE);
    dc.SetBkColor(kNavy);
    for (int k = 0; k < 3; ++k) {
        dc.SetTextColor(kWhite);
        dc.TextOut(132, 8 + kFramePitch * k, u8"年 忠 軍 知 政 俸禄 兵士 鉄炮"_sj);
        dc.FrameRect(FrameRect(k), white);
        for (int m = 0; m < 4; ++m) DrawSlot(dc, 4 * k + m);
    }
}

void OrganizeClient::DrawSlot(TDC& dc, int slot) {
    const TRect box = SlotRect(slot);
    // Slots are redrawn without erasing: a shorter line would leave the tail of the old one.
    dc.FillRect(box, TBrush(kNavy));
    dc.SetTextColor(SlotColour(GundanOrganisation::SlotColour(slot)));
    dc.TextOut(box.left + 4, box.top + 2, GundanOrganisation::SlotLine(slot).c_str());
}

// The old mark is erased by drawing it in the background colour. White is drawn second, so the
// current mark stays if both name the same slot.
void OrganizeClient::DrawMarks(TDC& dc) {
    if (previousHovered_ >= 0) dc.FrameRect(SlotRect(previousHovered_), TBrush(kNavy));
    if (hovered_ >= 0) dc.FrameRect(SlotRect(hovered_), TBrush(kWhite));
}

// Only the two slots concerned are invalidated, without erasing; previousHovered_ must be taken
// before hovered_ is overwritten.
void OrganizeClient::SetHover(int slot) {
    previousHovered_ = hovered_;
    hovered_ = slot;
    lastHovered = slot;
    if (previousHovered_ >= 0) InvalidateRect(SlotRect(previousHovered_), false);
    if (hovered_ >= 0) InvalidateRect(SlotRect(hovered_), false);
}

// Over a slot that cannot be marked the handler returns early, so the former mark stays where it
// was.
void OrganizeClient::EvMouseMove(uint, const TPoint& p) {
    const int slot = HitSlot(p);
    if (!organisation_ || !organisation_->Markable(slot)) return;
    if (slot != lastHovered) SetHover(slot);
}

void OrganizeClient::EvLButtonUp(uint, const TPoint& p) {
    const int slot = HitSlot(p);
    if (!organisation_ || slot < 0) return;
    organisation_->Click(slot);
    Invalidate(false);
}

void OrganizeClient::EvRButtonUp(uint, const TPoint&) {
    if (!organisation_) return;
    organisation_->Back();
    Invalidate(false);
}

// Finish must run before the frame is told to shut down, as the destructor then closes the
// organisation.
void OrganizeClient::CmFinish() {
    if (organisation_) organisation_->Finish();
    (GetParent() ? GetParent() : this)->ShutDownWindow();
}

// Undoes nothing itself; without a call to Finish, the rest is left to Close in the destructor.
void OrganizeClient::CmCancel() { (GetParent() ? GetParent() : this)->ShutDownWindow(); }

bool OrganizeClient::EvCommand(uint id, int notifyCode, TWindow* control) {
    switch (id) {
        case kFinishId: CmFinish(); return true;
        case kCancelId: CmCancel(); return true;
        default: return TWindow::EvCommand(id, notifyCode, control);
    }
}
