// Dialog resources and the ids of their controls.
#pragma once

constexpr int kLoadDialogId = 1;       // LoadDlg: the save slots
constexpr int kNewDataDialogId = 2;    // NewDataDlg: the scenarios
constexpr int kSelDaimyouDialogId = 3; // SelDaimyou: the houses of a province
constexpr int kLevelDialogId = 4;      // Level: the difficulty
constexpr int kConfirmDialogId = 5;    // Confirm: a question with two buttons
constexpr int kUsrCmdDialogId = 6;     // UsrCmd: the command panel
constexpr int kStartDialogId = 7;      // StartDlg: new game, continue, quit

// Line dialogs: one button per line from 101; the chosen line ends them with 1000 + line.
constexpr int kFirstLineButton = 101;
constexpr int kLineResult = 1000;
// The prompt of a dialog; the slot dialog has two, one shown.
constexpr int kPromptText = 1000;
constexpr int kSavePrompt = 1000;
constexpr int kLoadPrompt = 1001;
// The question of the confirmation dialog.
constexpr int kQuestionText = 1000;

// The command panel: four command buttons, the tabs and the end of the phase.
constexpr int kCommandButton1 = 101;
constexpr int kCommandTabs = 105;
constexpr int kEndPhaseButton = 106;
