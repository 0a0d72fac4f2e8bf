// The texts of the game-end checks, as CP932 bytes.
#pragma once

#include "platform/text/Cp932.h"

inline constexpr const auto& kMsgHouseDestroyed = u8"%6s家は、滅亡しました"_sj;
inline constexpr const auto& kMsgRetiredRegent = u8"%12sは太閤となりました"_sj;
inline constexpr const auto& kMsgRegent = u8"%12sは関白となりました"_sj;
inline constexpr const auto& kMsgCourtEnvoy = u8"朝廷から特別な使者が来ました"_sj;
inline constexpr const auto& kAskPlayOn = u8"全国統一の野望を達成するために、さらに続けますか？"_sj;
