// The texts of the endings and of the chronicle replay, as CP932 bytes. The lines that name the
// player take his house's head from the tables; a special family code shows as its four-kanji
// family name wherever a name is shown.
#pragma once

#include <array>
#include <string>

#include "core/HistoryFile.h"
#include "platform/text/Cp932.h"

inline constexpr const auto& kEndingFontFace = u8"ＭＳ ゴシック"_sj;
inline constexpr const auto& kEndingVerticalFontFace = u8"@ＭＳ ゴシック"_sj;

inline constexpr const auto& kChronicleIntro = u8"統一までの過程を表示します"_sj;
inline constexpr const auto& kTimeLimitFormat = u8"%4d年 春、長すぎた戦国の世は暮れていきます"_sj;
inline constexpr const auto& kShogunClosingFormat = u8"%4d年%2s、%12sは征夷大将軍に任命されました"_sj;
inline constexpr const auto& kRegentClosingFormat = u8"%4d年%2s、%12sは関白に任命されました"_sj;
inline constexpr const auto& kChronicleDateFormat = u8" %4d年  %s"_sj;
inline constexpr const auto& kBattleHeadlineFormat = u8"%4s%4s年（%8s）%2s %8sの戦い  寄せ手%s%s"_sj;
inline constexpr const auto& kBattleSideFormat = u8"%-10s総兵数%6d人"_sj;
inline constexpr const auto& kCastleFellFormat = u8"%s城 落城"_sj;
inline constexpr const auto& kBattleWon = u8"勝利"_sj;
inline constexpr const auto& kBattleLost = u8"敗北"_sj;
inline constexpr const auto& kFallenMark = u8"討死"_sj;

constexpr int kDoorLineCount = 3;
constexpr int kEpilogueLineCount = 10;

// "一" and the hundreds, tens and units of (year − 1000) in kanji digits, then "年".
std::string KanjiYear(int year);

// The three vertical lines of the doors of type 0 (regent) or 1 (unification): the year, the
// player's house and what it achieved.
std::array<std::string, kDoorLineCount> DoorLines(int type);
// The ten epilogue lines of type 0 or 1.
std::array<std::string, kEpilogueLineCount> EpilogueLines(int type);
// The closing line of the chronicle: type 1 the shogun's, type 4 the regent's.
std::string ClosingLine(int type, int year, int season);
// The line of the time limit with the scenario's end year.
std::string TimeLimitLine(int endYear);
// The date drawn over each season's map.
std::string ChronicleDateLine(int year, int season);

// The lines of a battle record.
std::string BattleHeadline(const HistoryBattle& battle);
std::string BattleSideLine(const HistoryBattleSide& side);
std::string CastleFellLine(const HistoryBattle& battle);

// Leading and trailing blanks removed.
std::string TrimBlanks(const std::string& text);
