// The texts of the computer houses' turns and of the independent forces, as CP932 bytes.
#pragma once

#include "platform/text/Cp932.h"

// Questions to the player.
inline constexpr const auto& kAskReinforcement = u8"%8s家が、援軍の要請をして来ました\n%14s軍団を送りますか？"_sj;
// The one name is that of the house that asks; the player's own house is not named.
inline constexpr const auto& kAskAlliance = u8"%8s家から、同盟締結の申し込みがありました\n同盟を結びますか"_sj;
inline constexpr const auto& kAskSubordination = u8"%8s家から、我が家に従属せよとの使者が来ました\n従属しますか"_sj;

// The policy turn.
inline constexpr const auto& kMsgPolicyThinking = u8"%8s家の政略思考中"_sj;
inline constexpr const auto& kMsgEnvoyCame = u8"%6s家の使者が来ました"_sj;
inline constexpr const auto& kMsgEnvoyThinking = u8"%6s家の政略思考中"_sj;
// The first two arguments are printed with nothing between them; the poaching house comes third.
inline constexpr const auto& kMsgPoached = u8"当家の%s%sが、%s家に引抜かれました"_sj;
inline constexpr const auto& kWordCorps = u8"軍団"_sj;
inline constexpr const auto& kMsgPoachShaken = u8"%8s家の引き抜きで%14sが動揺しています"_sj;
inline constexpr const auto& kMsgSchemed = u8"%8s家は、%6s国へ隣国工作を仕掛けました"_sj;
// Province first, then house, the reverse of kMsgSchemed. Both are strings, so swapped arguments
// would go unnoticed by the types.
inline constexpr const auto& kMsgSchemeFoiled = u8"%6s国に対する%8s家の隣国工作を防ぎました"_sj;
inline constexpr const auto& kMsgAllied = u8"%8s家と%8s家は、同盟を締結しました"_sj;
// The house that gains the subordinate comes first, the one that submits second.
inline constexpr const auto& kMsgSubordinated = u8"%8s家は、%8s家を従属させました"_sj;
inline constexpr const auto& kMsgVassalised = u8"%8s家は、%8s家を臣従させました"_sj;
// The house that breaks the alliance comes first.
inline constexpr const auto& kMsgAllianceBroken = u8"%8s家は、%8s家との同盟を破棄しました"_sj;

// The operations turn.
inline constexpr const auto& kMsgOperationThinking = u8"%8s家の作戦思考中"_sj;
inline constexpr const auto& kMsgPlotConfusion = u8"%8s家の謀略により%6s城の軍団が混乱しました"_sj;
inline constexpr const auto& kMsgPlotDestruction = u8"%8s家の謀略により%6s城が破壊されました"_sj;
inline constexpr const auto& kMsgPlotFire = u8"%8s家の謀略により%6s城の兵糧が焼かれました"_sj;
// Castle first, then house, unlike the three plot messages above.
inline constexpr const auto& kMsgPlotFoiled = u8"%6s城に対する%8s家の謀略を防ぎました"_sj;

// The independent forces.
inline constexpr const auto& kMsgIndependentThinking = u8"独立勢力思考中"_sj;
// Takes no arguments, like the plain message before it.
inline constexpr const auto& kMsgIndependentJoint = u8"独立勢力思考中（共同作戦）"_sj;
