#include "res/DialogResources.h"

#include "platform/Resources.h"
#include "platform/text/Cp932.h"
#include "res/DialogIds.h"

namespace {

using C = TDialogControl;

// A modal dialog centred over the main window, in the 16-pixel interface font.
TDialogTemplate Modal(int id, const char* caption, int cx, int cy) {
    TDialogTemplate t;
    t.id = id;
    t.caption = caption;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
    t.face = u8"ＭＳ ゴシック"_sj;
    t.pointSize = 12;
    t.cx = cx;
    t.cy = cy;
    return t;
}

// A prompt, `lines` buttons one under another, and ｷｬﾝｾﾙ.
TDialogTemplate LineDialog(int id, const char* caption, const char* prompt, int lines) {
    TDialogTemplate t = Modal(id, caption, 236, 44 + 20 * lines);
    t.controls.push_back({C::LText, kPromptText, prompt, 8, 6, 220, 10});
    for (int i = 0; i < lines; ++i) t.controls.push_back({C::PushButton, kFirstLineButton + i, "", 8, 20 + 20 * i, 220, 16});
    t.controls.push_back({C::PushButton, 2, u8"ｷｬﾝｾﾙ"_sj, 178, 24 + 20 * lines, 50, 16});
    return t;
}

TDialogTemplate StartDlg() {
    TDialogTemplate t = Modal(kStartDialogId, u8"ヴェスカ ～ロマルダン～  ゲーム開始"_sj, 170, 86);
    t.controls.push_back({C::DefPushButton, 101, u8"新規ゲームの開始"_sj, 25, 8, 120, 18});
    t.controls.push_back({C::PushButton, 102, u8"保存シナリオの継続"_sj, 25, 34, 120, 18});
    t.controls.push_back({C::PushButton, 2, u8"終了"_sj, 25, 60, 120, 18});
    return t;
}

// The slot dialog: the prompt of the mode it runs in over the other.
TDialogTemplate LoadDlg() {
    TDialogTemplate t = LineDialog(kLoadDialogId, u8"保存シナリオ"_sj, "", 5);
    t.controls.front() = {C::LText, kSavePrompt, u8"保存するスロットを選択して下さい"_sj, 8, 6, 220, 10};
    t.controls.insert(t.controls.begin() + 1,
                      {C::LText, kLoadPrompt, u8"読み出すスロットを選択して下さい"_sj, 8, 6, 220, 10, false});
    return t;
}

TDialogTemplate Level() {
    TDialogTemplate t = Modal(kLevelDialogId, u8"難易度"_sj, 150, 48);
    t.controls.push_back({C::LText, kPromptText, u8"難易度を選んで下さい"_sj, 8, 6, 134, 10});
    t.controls.push_back({C::PushButton, 101, u8"初級"_sj, 8, 22, 40, 16});
    t.controls.push_back({C::PushButton, 102, u8"中級"_sj, 55, 22, 40, 16});
    t.controls.push_back({C::PushButton, 103, u8"上級"_sj, 102, 22, 40, 16});
    return t;
}

// The question over up to three lines (the espionage questions take three) and two buttons
// whose captions the caller sets. A line holds 52 bytes: the longest the game asks, a house's
// demand of subordination, takes 50.
TDialogTemplate Confirm() {
    TDialogTemplate t = Modal(kConfirmDialogId, u8"確認"_sj, 224, 68);
    t.controls.push_back({C::CText, kQuestionText, "", 8, 6, 208, 30});
    t.controls.push_back({C::DefPushButton, 1, "", 48, 44, 56, 16});
    t.controls.push_back({C::PushButton, 2, "", 120, 44, 56, 16});
    return t;
}

// The command panel, the client of its frame: four command buttons over the tabs, and 終了.
TDialogTemplate UsrCmd() {
    TDialogTemplate t;
    t.id = kUsrCmdDialogId;
    t.caption = u8"命令"_sj;
    t.style = WS_CHILD | WS_VISIBLE;
    t.face = u8"ＭＳ Ｐゴシック"_sj;
    t.pointSize = 9;
    t.cx = 234;
    t.cy = 48;
    for (int i = 0; i < 4; ++i) t.controls.push_back({C::PushButton, kCommandButton1 + i, "", 4 + 46 * i, 30, 45, 15});
    t.controls.push_back({C::TabControl, kCommandTabs, "", 0, 14, 190, 34});
    t.controls.push_back({C::PushButton, kEndPhaseButton, u8"終了"_sj, 194, 28, 38, 18});
    return t;
}

}  // namespace

void AddDialogResources(platform::Resources& r) {
    r.AddDialog(LoadDlg());
    r.AddDialog(LineDialog(kNewDataDialogId, u8"新規シナリオ"_sj, u8"シナリオを選択して下さい"_sj, 3));
    r.AddDialog(LineDialog(kSelDaimyouDialogId, u8"大名家の選択"_sj, u8"大名家を選択して下さい"_sj, 3));
    r.AddDialog(Level());
    r.AddDialog(Confirm());
    r.AddDialog(UsrCmd());
    r.AddDialog(StartDlg());
}
