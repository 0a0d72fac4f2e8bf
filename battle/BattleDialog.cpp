/*
 * Builds the battle's dialog templates in code, registers them with the platform's resources, and
 * gives the dialogs that use them a shared base class. Constructing a BattleDialog registers the
 * templates before the base constructor receives the resource id, so callers need no separate
 * set-up call. Create then makes the window and moves it to the place chosen at construction. The
 * control helpers look children up by id, so the ids in the templates are what ties a dialog's
 * code to its layout.
 */
#include "battle/BattleDialog.h"

#include "platform/Backend.h"
#include "platform/Resources.h"
#include "platform/text/Cp932.h"

namespace {

using C = TDialogControl;
// Statics nobody addresses get ids of their own (the template builder looks controls up by id).
constexpr int kFixed = 900;
constexpr uint32_t kTitled = WS_POPUP | WS_CAPTION | DS_MODALFRAME;          // a title bar, no close box
constexpr uint32_t kClosable = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr uint32_t kBordered = WS_POPUP | WS_BORDER;                        // no title bar, a thin border

// Each template shares the same face and point size, so a layout's coordinates have to suit this
// one font. The control list is taken by value and moved into the template.
TDialogTemplate Make(int id, const char* caption, uint32_t style, int cx, int cy, std::vector<TDialogControl> controls) {
    TDialogTemplate t;
    t.id = id;
    t.caption = caption;
    t.style = style;
    t.face = u8"ＭＳ Ｐゴシック"_sj;
    t.pointSize = 9;
    t.cx = cx;
    t.cy = cy;
    t.controls = std::move(controls);
    return t;
}

C Button(int id, const char* text, int x, int y, int cx, int cy) { return {C::PushButton, id, text, x, y, cx, cy}; }
C Left(int id, const char* text, int x, int y, int cx, int cy) { return {C::LText, id, text, x, y, cx, cy}; }
C Centre(int id, const char* text, int x, int y, int cx, int cy, bool visible = true) {
    return {C::CText, id, text, x, y, cx, cy, visible};
}

}  // namespace

// The templates' places and sizes; a few statics and the retreat dialog are wider, so that
// their texts fit the fixed-pitch dialog font.
void RegisterBattleDialogs() {
    platform::Resources& r = platform::Resources::Get();
    // The first and last templates registered below stand for the whole set, so a repeated call
    // does nothing. A template added after the siege order dialog would not be covered by this
    // test.
    if (r.Dialog(kSortieDialog) && r.Dialog(kSiegeOrderDialog)) return;
    // Some controls overlap on purpose of layout: button 101 spans x 59 to 109, across parts of
    // button 1 (16 to 66) and button 2 (102 to 152), and texts 1004 and 1005 share the line at y
    // 64. Only 1005 starts hidden, so switching between the sets goes through ShowControl.
    r.AddDialog(Make(kSortieDialog, u8"野戦"_sj, kTitled, 168, 94,
                     {Button(1, u8"はい"_sj, 16, 76, 50, 14), Button(2, u8"いいえ"_sj, 102, 76, 50, 14),
                      Centre(1000, "", 4, 4, 160, 8), Left(1001, "", 8, 16, 140, 8), Left(1002, "", 16, 28, 140, 8),
                      Left(kFixed + 1, u8"我が軍の戦力"_sj, 8, 40, 60, 8), Left(1003, "", 16, 52, 140, 8),
                      Centre(1005, u8"野戦可能な武将がいません"_sj, 34, 64, 100, 8, false),
                      Centre(1004, u8"野戦をしますか？"_sj, 49, 64, 70, 8), Button(101, u8"確認"_sj, 59, 76, 50, 14)}));
    r.AddDialog(Make(kNoFieldDialog, u8"野戦不可能の確認"_sj, kTitled, 128, 45,
                     {Button(1, u8"確認"_sj, 39, 28, 50, 14), Centre(kFixed + 2, u8"兵が少なすぎて野戦が行えません"_sj, 4, 4, 120, 8),
                      Centre(kFixed + 3, u8"退却します"_sj, 44, 16, 40, 8)}));
    r.AddDialog(Make(kSurrenderDialog, u8"降伏"_sj, kTitled, 128, 38,
                     {Button(1, u8"家臣にする"_sj, 4, 20, 50, 14), Button(2, u8"追放する"_sj, 74, 20, 50, 14),
                      Centre(1000, "", 4, 4, 120, 8)}));
    r.AddDialog(Make(kAllArmyDialog, "", kClosable, 128, 72,
                     {Centre(1000, "", 4, 4, 120, 8), Centre(1001, "", 4, 16, 120, 8), Centre(1002, "", 4, 28, 120, 8),
                      Button(101, u8"命令終了"_sj, 4, 40, 60, 14), Button(102, u8"全軍退却"_sj, 64, 40, 60, 14),
                      Button(103, u8"予備出陣"_sj, 4, 54, 60, 14), Button(104, u8"戦力一覧"_sj, 64, 54, 60, 14)}));
    r.AddDialog(Make(kReserveDialog, "", kClosable, 128, 48,
                     {Left(kFixed + 4, u8"どの部隊を出陣させますか"_sj, 14, 4, 100, 8), Button(101, u8"第壱部隊"_sj, 4, 16, 40, 14),
                      Button(102, u8"第弐部隊"_sj, 44, 16, 40, 14), Button(103, u8"第参部隊"_sj, 84, 16, 40, 14),
                      Button(104, u8"第四部隊"_sj, 4, 30, 40, 14), Button(105, u8"第五部隊"_sj, 44, 30, 40, 14),
                      Button(106, u8"別動隊"_sj, 84, 30, 40, 14)}));
    // The text ids skip 1002, so a helper called with that id finds no control in this template.
    r.AddDialog(Make(kUnitOrderDialog, "", kClosable, 128, 74,
                     {Left(1000, "", 4, 4, 120, 8), Left(1001, "", 4, 16, 120, 8), Left(1003, "", 4, 30, 120, 8),
                      Button(101, u8"攻撃"_sj, 4, 42, 40, 14), Button(102, u8"突撃"_sj, 44, 42, 40, 14),
                      Button(103, u8"鉄砲"_sj, 84, 42, 40, 14), Button(104, u8"前進"_sj, 4, 56, 40, 14),
                      Button(105, u8"後退"_sj, 44, 56, 40, 14), Button(106, u8"交替"_sj, 84, 56, 40, 14)}));
    r.AddDialog(Make(kUnitInfoDialog, "", kClosable, 128, 40,
                     {Left(1000, "", 4, 4, 120, 8), Left(1001, "", 4, 16, 120, 8), Left(1002, "", 4, 28, 120, 8)}));
    // Texts 1000 and 1001 fill the same rectangle, and so do buttons 104 and 105. All four start
    // visible, so showing one of a pair means hiding the other with ShowControl.
    r.AddDialog(Make(kRetreatDialog, "", kBordered, 118, 78,
                     {Centre(kFixed + 5, u8"退却軍団を決めて下さい"_sj, 14, 5, 90, 8), Button(101, "", 4, 20, 110, 12),
                      Button(102, "", 4, 32, 110, 12), Button(103, "", 4, 44, 110, 12), Centre(1000, "", 2, 64, 80, 8),
                      Centre(1001, u8"退却できません"_sj, 2, 64, 80, 8), Button(104, u8"決定"_sj, 84, 60, 30, 14),
                      Button(105, u8"確認"_sj, 84, 60, 30, 14)}));
    r.AddDialog(Make(kSiegeOrderDialog, "", kBordered, 156, 66,
                     {Centre(kFixed + 6, u8"命令を選択して下さい"_sj, 24, 4, 81, 8), Button(101, u8"強襲"_sj, 4, 20, 80, 14),
                      Button(102, u8"包囲"_sj, 4, 34, 80, 14), Button(103, u8"内応"_sj, 4, 48, 80, 14),
                      Button(104, u8"退却"_sj, 102, 20, 40, 14), Centre(1000, "", 92, 44, 60, 8)}));
}

namespace {
// Lets the constructor register the templates inside its initializer list, before TDialog is given
// the id.
int Registered(int id) {
    RegisterBattleDialogs();
    return id;
}
}  // namespace

BattleDialog::BattleDialog(TWindow* owner, int resId, Placement placement)
    : TDialog(owner, Registered(resId)), placement_(placement) {}

// Returns true at once when the window exists, so a second call neither recreates nor moves it.
// Attr is read only after the base class has created the window.
bool BattleDialog::Create() {
    if (IsWindow()) return true;
    if (!TDialog::Create()) return false;
    TPoint at{Attr.X, Attr.Y};
    TWindow* owner = GetParent();
    // Without an owner that has a live window there is nothing to align to, so both owner
    // placements fall back to the screen centre.
    if (placement_ == kScreenCentre || !owner || !owner->IsWindow()) {
        at = {platform::kDesktopWidth / 2 - Attr.W / 2, platform::kDesktopHeight / 2 - Attr.H / 2};
    } else if (placement_ == kOwnerCorner) {
        at = owner->ClientOriginOnScreen();
    } else {
        const TRect o = owner->GetWindowRect();
        // Centred over the whole window rectangle, not the client area: an owner at left 100 and
        // 400 wide with a dialog 200 wide gives 100 + 200 - 100 = 200.
        at = {o.left + o.Width() / 2 - Attr.W / 2, o.top + o.Height() / 2 - Attr.H / 2};
    }
    MoveWindow(at.x, at.y, Attr.W, Attr.H, true);
    return true;
}

// An id with no matching child is ignored silently, here and in the two helpers below, so a
// mistyped id shows up only as a control that doesn't change.
void BattleDialog::SetControlText(int id, const char* text) {
    if (TWindow* w = ChildWithId(id)) w->SetCaption(text);
}

void BattleDialog::ShowControl(int id, bool shown) {
    if (TWindow* w = ChildWithId(id)) shown ? w->ShowWindow(SW_SHOW) : w->ShowWindow(SW_HIDE);
}

void BattleDialog::EnableControl(int id, bool enabled) {
    if (TWindow* w = ChildWithId(id)) w->EnableWindow(enabled);
}
