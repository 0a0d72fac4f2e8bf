// The program's own Japanese texts, as CP932 bytes.
#pragma once

#include "platform/text/Cp932.h"

// Court titles 0..40, each in its 12-byte field.
inline constexpr const char* kCourtTitleNames[41] = {
    u8"守護"_sj,
    u8"右馬頭"_sj,
    u8"右衛門佐"_sj,
    u8"右兵衛佐"_sj,
    u8"侍従"_sj,
    u8"左馬頭"_sj,
    u8"左衛門佐"_sj,
    u8"左兵衛佐"_sj,
    u8"鎮守府将軍"_sj,
    u8"太宰少弐"_sj,
    u8"右近衛少将"_sj,
    u8"左近衛少将"_sj,
    u8"大膳大夫"_sj,
    u8"奥州探題"_sj,
    u8"九州探題"_sj,
    u8"太宰大弐"_sj,
    u8"政所執事"_sj,
    u8"右京大夫"_sj,
    u8"右衛門督"_sj,
    u8"右兵衛督"_sj,
    u8"右近衛中将"_sj,
    u8"左京大夫"_sj,
    u8"左衛門督"_sj,
    u8"左兵衛督"_sj,
    u8"左近衛中将"_sj,
    u8"関東管領"_sj,
    u8"侍所所司"_sj,
    u8"左大弁"_sj,
    u8"右大弁"_sj,
    u8"管領"_sj,
    u8"参議"_sj,
    u8"右近衛大将"_sj,
    u8"中納言"_sj,
    u8"左近衛大将"_sj,
    u8"大納言"_sj,
    u8"内大臣"_sj,
    u8"右大臣"_sj,
    u8"左大臣"_sj,
    u8"太政大臣"_sj,
    u8"関白"_sj,
    u8"太閤"_sj,
};

// House ranks 0..5, and the forms centred in their 10-byte field for list lines.
inline constexpr const char* kRankNames[6] = {
    u8"国人"_sj,
    u8"豪族"_sj,
    u8"小大名"_sj,
    u8"戦国大名"_sj,
    u8"覇者"_sj,
    u8"天下人"_sj,
};
inline constexpr const char* kRankFields[6] = {
    u8"  国人  "_sj,
    u8"  豪族  "_sj,
    u8" 小大名 "_sj,
    u8"戦国大名"_sj,
    u8"  覇者  "_sj,
    u8" 天下人 "_sj,
};

// Seasons 0..3 and phases 1..6 (index 0 is unused).
inline constexpr const char* kSeasonNames[4] = {
    u8"春"_sj,
    u8"夏"_sj,
    u8"秋"_sj,
    u8"冬"_sj,
};
inline constexpr const char* kPhaseNames[7] = {
    "",
    u8"更新"_sj,
    u8"軍備"_sj,
    u8"政略"_sj,
    u8"作戦"_sj,
    u8"独立"_sj,
    u8"合戦"_sj,
};

// Full-width digits and the numerals of era years ("―" stands for one).
inline constexpr const char* kFullWidthDigits[10] = {
    u8"０"_sj,
    u8"１"_sj,
    u8"２"_sj,
    u8"３"_sj,
    u8"４"_sj,
    u8"５"_sj,
    u8"６"_sj,
    u8"７"_sj,
    u8"８"_sj,
    u8"９"_sj,
};
inline constexpr const char* kEraNumerals[10] = {
    u8"〇"_sj,
    u8"―"_sj,
    u8"二"_sj,
    u8"三"_sj,
    u8"四"_sj,
    u8"五"_sj,
    u8"六"_sj,
    u8"七"_sj,
    u8"八"_sj,
    u8"九"_sj,
};
inline constexpr const auto& kEraFirstYear = u8" 元 "_sj;

// The 16 era names, each in its 6-byte field.
inline constexpr const char* kEraNames[16] = {
    u8"明応"_sj, u8"文亀"_sj, u8"永正"_sj, u8"大永"_sj, u8"亨禄"_sj, u8"天文"_sj, u8"弘治"_sj, u8"永禄"_sj,
    u8"元亀"_sj, u8"天正"_sj, u8"文禄"_sj, u8"慶長"_sj, u8"元和"_sj, u8"寛永"_sj, u8"正保"_sj, u8"慶安"_sj,
};

// The four-kanji family names behind the two special six-byte family codes.
inline constexpr const auto& kFamilyChosokabe = u8"長宗我部"_sj;
inline constexpr const auto& kFamilyIjimino = u8"五十公野"_sj;

// The two buttons of a command's question.
inline constexpr const auto& kButtonDecide = u8" 決定 "_sj;
inline constexpr const auto& kButtonCancel = u8" 中止 "_sj;

// Data files.
inline constexpr const auto& kCaptionWarning = u8"警告！！"_sj;
inline constexpr const auto& kMsgReadFailed1 = u8"%sの読込みに失敗しました(1)"_sj;
inline constexpr const auto& kMsgReadFailed2 = u8"%sの読込みに失敗しました(2)"_sj;
inline constexpr const auto& kMsgReadFailed3 = u8"%sの読込みに失敗しました(3)"_sj;
inline constexpr const auto& kMsgReadFailed4 = u8"%sの読込みに失敗しました(4)"_sj;
inline constexpr const auto& kMsgCannotOpen = u8"%sはオープン出来ません"_sj;
inline constexpr const auto& kMsgWriteFailed1 = u8"%sの書込みに失敗しました(1)"_sj;
inline constexpr const auto& kMsgWriteFailed2 = u8"%sの書込みに失敗しました(2)"_sj;
inline constexpr const auto& kMsgWriteFailed3 = u8"%sの書込みに失敗しました(3)"_sj;
inline constexpr const auto& kMsgSizeFailed = u8"%sのサイズ取得に失敗しました"_sj;
inline constexpr const auto& kMsgKanimeTooLarge = u8"KANIME.BINが大きすぎです"_sj;

// Lines of the slot and scenario dialogs.
inline constexpr const auto& kSlotLineEmpty = u8"----年 -- ---- --------家 -------- ----万石"_sj;
inline constexpr const auto& kSlotLineFormat = u8"%4d年 %2s %4s %8s家 %8s %4d万石"_sj;
inline constexpr const auto& kScenarioLineFormat = u8"%4d年 %2s  シナリオ名 [ %12s ]"_sj;

// Consistency check of the tables.
inline constexpr char kCaptionDataCheck[] = "Data Check";
inline constexpr const auto& kMsgCheckBusyoCorps = u8"武将データ内の軍団番号が正しくありません[%4X]"_sj;
inline constexpr const auto& kMsgCheckCorpsPlace = u8"軍団データ内の地点情報が正しくありません[%4x:%4x]"_sj;
inline constexpr const auto& kMsgCheckCorpsSlot = u8"城データの軍団情報と軍団データの城情報が一致しません[%4x]"_sj;
inline constexpr const auto& kMsgCheckBusyoData = u8"武将[%3d]データの軍団情報が正しくありません"_sj;
inline constexpr const auto& kMsgCheckHouseCorps = u8"大名[%2d]の軍団[%4x]が正しい城[%3d]にいません"_sj;

// The start of a new game, and a save slot that cannot be loaded.
inline constexpr const auto& kMsgPickDaimyo = u8"どの大名から始めますか？（国をクリックして下さい）"_sj;
inline constexpr const auto& kAskStartWith = u8"%6s家で始めます"_sj;
inline constexpr const auto& kCaptionConfirm = u8"確認"_sj;
inline constexpr const auto& kSlotLineDamaged = u8"このスロットのデータは壊れています"_sj;
