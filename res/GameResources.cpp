/*
 * Builds the main menu and the program icon in code and registers them with the dialogs, the
 * accelerator table, the palette picture and the generated pictures. All of them go into the one
 * shared resource registry under the ids of MenuIds.h and its companions. The icon is drawn in
 * palette indexes, so it carries the default colour table with it.
 */
#include "res/GameResources.h"

#include <cstring>

#include "platform/Dib.h"
#include "platform/Resources.h"
#include "platform/text/Cp932.h"
#include "res/DefaultPalette.h"
#include "res/GeneratedResources.h"
#include "res/DialogResources.h"
#include "res/MenuIds.h"

namespace {

// Wallpaper and event-picture choices are radio items, one of a set; sound and battle pictures are
// plain items. The text after \t only shows the shortcut, which works through the accelerator
// table registered below.
TMenu MainMenu() {
    using I = TMenuItem;
    TMenu m;
    m.items = {
        I::Sub(u8"ﾌｧｲﾙ"_sj, {I::Item(kCmSaveScenario, u8"シナリオ保存(&S)"_sj),
                             I::Item(kCmLeaveScenario, u8"シナリオ終了(&E)"_sj), I::Line(),
                             I::Item(kCmExit, u8"終了(&X)\tAlt+F4"_sj)}),
        I::Sub(u8"オプション"_sj,
               {I::Item(kCmSound, u8"サウンド(&S)"_sj), I::Item(kCmBattlePictures, u8"野戦時の絵(&B)"_sj)}),
        I::Sub(u8"壁紙"_sj, {I::Radio(kCmWallpaper1, u8"ﾊﾟﾀｰﾝ1(&1)"_sj), I::Radio(kCmWallpaper2, u8"ﾊﾟﾀｰﾝ2(&2)"_sj),
                             I::Radio(kCmWallpaper3, u8"ﾊﾟﾀｰﾝ3(&3)"_sj), I::Radio(kCmWallpaperNone, u8"無地(&N)"_sj)}),
        I::Sub(u8"ｲﾍﾞﾝﾄ画表示"_sj,
               {I::Radio(kCmEventAbove, u8"ﾒｯｾｰｼﾞの上(&U)"_sj), I::Radio(kCmEventBelow, u8"ﾒｯｾｰｼﾞの下(&L)"_sj)}),
        I::Sub(u8"ｳｨﾝﾄﾞｳ"_sj, {I::Item(kCmDaimPalette, u8"大名情報ﾊﾟﾚｯﾄ(&D)"_sj),
                               I::Item(kCmKuniPalette, u8"国情報ﾊﾟﾚｯﾄ(&K)"_sj),
                               I::Item(kCmMsgPalette, u8"ﾒｯｾｰｼﾞﾊﾟﾚｯﾄ(&M)"_sj)}),
        I::Sub(u8"ﾍﾙﾌﾟ"_sj, {I::Item(kCmHelp, u8"ヘルプ(&H)"_sj)}),
    };
    return m;
}

// The icon: a castle keep on its stone base, 16 x 16, in colour types 0-7 (palette entries
// 240-247); '.' is transparent.
constexpr const char* kIconRows[16] = {
    ".......00.......",
    "......0660......",
    ".....066660.....",
    "...0000000000...",
    "....07777770....",
    "....07070770....",
    "..000000000000..",
    "...0666666660...",
    "...0777777770...",
    "...0770770770...",
    ".00000000000000.",
    "..077777777770..",
    "..077700007770..",
    ".01111000011110.",
    "0111111001111110",
    "0000000000000000",
};

TDib AppIcon() {
    TDib icon(16, 16);
    // The pixels are indexes into the full 256-colour palette, so the whole table is copied, not
    // just the colours used.
    for (int i = 0; i < 256; ++i) icon.Colors()[i] = kDefaultPalette[static_cast<size_t>(i)];
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const char c = kIconRows[y][x];
            // A digit is an offset from entry 240, so '6' becomes 246; '.' becomes 255, the
            // transparent key.
            icon.PixelRow(y)[x] = static_cast<uint8_t>(c == '.' ? kTransparentIndex : kInterfaceColourFirst + (c - '0'));
        }
    return icon;
}

}  // namespace

void RegisterGameResources() {
    platform::Resources& r = platform::Resources::Get();
    r.AddMenu(kMainMenuId, MainMenu());
    AddDialogResources(r);
    // Alt+F4 sends the same command as the menu's exit item, so both take one path.
    r.AddAccelerators(kMainAcceleratorsId, {{VK_F4, ACCEL_ALT, kCmExit}});
    r.AddIcon(kAppIconId, AppIcon());
    r.AddBitmap(kPaletteBitmapId, DefaultPaletteDib());
    RegisterGeneratedResources();
}
