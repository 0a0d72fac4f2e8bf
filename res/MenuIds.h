// Resource ids and the command ids of the main menu.
#pragma once

#include "platform/Messages.h"

constexpr int kMainMenuId = 100;
constexpr int kMainAcceleratorsId = 100;
constexpr int kAppIconId = 1001;
constexpr int kPaletteBitmapId = 5;

// Commands of menu 100.
constexpr uint kCmSaveScenario = 55532;   // シナリオ保存
constexpr uint kCmLeaveScenario = 55539;  // シナリオ終了
constexpr uint kCmExit = CM_EXIT;         // 終了 (24310), handled by the frame
constexpr uint kCmSound = 1;
constexpr uint kCmBattlePictures = 2;
constexpr uint kCmWallpaper1 = 55534;
constexpr uint kCmWallpaper2 = 55533;
constexpr uint kCmWallpaper3 = 55535;
constexpr uint kCmWallpaperNone = 55536;
constexpr uint kCmEventAbove = 55537;
constexpr uint kCmEventBelow = 55538;
constexpr uint kCmDaimPalette = 3;
constexpr uint kCmKuniPalette = 4;
constexpr uint kCmMsgPalette = 6;
constexpr uint kCmHelp = 55541;           // handled by the application
