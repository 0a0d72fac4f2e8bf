// The battles' own texts, as CP932 bytes.
#pragma once

#include "platform/text/Cp932.h"

// Sides and the announcement.
inline constexpr const auto& kIndependentSide = u8"独立勢力"_sj;
// In CP932 the suffix adds two bytes to a name padded to eight, so the result is ten bytes or
// more. A width is a minimum, so the %8s or %6s of another message takes such a name whole and
// adds no padding.
inline constexpr const auto& kSideName = u8"%8s軍"_sj;
// Takes the attacking side first and the castle second; the two "we" forms below take the castle
// alone, so the calls are not interchangeable.
inline constexpr const auto& kMsgAnnounce = u8"%8sが、%6s城に攻め込みました"_sj;
inline constexpr const auto& kMsgWeAttack = u8"%6s城に攻め込みました"_sj;
inline constexpr const auto& kMsgWeAreAttacked = u8"%6s城に攻め込まれました"_sj;

// Lent corps going home.
inline constexpr const auto& kMsgLentStays = u8"%12s軍団は、当家の軍団になりました"_sj;
inline constexpr const auto& kMsgLentReturned = u8"%12s軍団は、%6s家に戻りました"_sj;
inline constexpr const auto& kMsgLentCameBack = u8"%12s軍団は、当家に戻りました"_sj;

// The sortie and the field set-up.
inline constexpr const auto& kSortieAttacked = u8"%6s城が%8sに攻め込まれました"_sj;
inline constexpr const auto& kSortieForcesOf = u8"%8sの戦力"_sj;
// Three unsigned values in fixed order: generals, soldiers, guns.
inline constexpr const auto& kSortieForces = u8"武将%2u人、兵士%5u人、鉄炮%5u丁"_sj;
inline constexpr const auto& kMsgComesOut = u8"%8sは、城から出てきました"_sj;
inline constexpr const auto& kMsgNoGarrison = u8"%8sの城には、軍団がいません"_sj;
inline constexpr const auto& kMsgStaysIn = u8" %8sは、城から出てきません"_sj;
inline constexpr const auto& kMsgAttackerWithdrew = u8"%8sは、退却しました"_sj;
// The snow entry carries a space on each side to fill four bytes, the length of the other names
// and of the %4s in kMsgWeather.
inline constexpr const char* kWeatherNames[7] = {
    u8"快晴"_sj, u8"曇天"_sj, u8"雨天"_sj, u8"大雨"_sj, u8"朝霧"_sj, u8"濃霧"_sj, u8" 雪 "_sj,
};
// Indexed by weather class (0 clear, 1 rain, 2 fog, 3 snow), not by the seven-entry weather value
// above.
inline constexpr const char* kWeatherClassTexts[4] = {
    u8"晴れています"_sj, u8"雨が降っています"_sj, u8"霧が出ています"_sj, u8"雪が降っています"_sj,
};
inline constexpr const auto& kMsgWeather = u8"天候は、%4sです(%s)"_sj;
inline constexpr const auto& kMsgSplit = u8"%12sの部隊を分割します"_sj;
// The spaces inside the shorter names bring each entry to eight bytes, which keeps the bracketed
// %8s of kMsgFormation at one width. A new entry needs the same padding.
inline constexpr const char* kFormationNames[5] = {
    u8" 横  陣 "_sj, u8"鶴翼の陣"_sj, u8"魚鱗の陣"_sj, u8" 右斜陣 "_sj, u8" 左斜陣 "_sj,
};
inline constexpr const auto& kMsgFormation = u8"%6sは[%8s]を敷きました"_sj;

// Field rounds and unit orders.
inline constexpr const auto& kMsgRound = u8"ＲＯＵＮＤ %2d"_sj;
// This and the rain text are enough for a change between rounds, because ChangeWeather moves only
// to clear or to rain.
inline constexpr const auto& kMsgCleared = u8"  晴れました"_sj;
inline constexpr const auto& kMsgRained = u8"雨が降りました"_sj;
// Used for a side that gives up the field, by running out of rounds or giving way; kMsgRouts is
// for a side that was beaten.
inline constexpr const auto& kMsgRetreats = u8"%8sは、退却します"_sj;
inline constexpr const auto& kMsgRouts = u8"%8sは、敗走します"_sj;
inline constexpr const auto& kMsgSideAttacks = u8"%6sの攻撃"_sj;
inline constexpr const auto& kMsgAllRouted = u8"%8sは、全部隊敗走しました"_sj;
// Chosen by side, not by role: this one is for side 0 reaching row 0, the next for side 1 reaching
// the last row, whichever of them attacks.
inline constexpr const auto& kMsgBrokeThrough = u8"%8sは、敵陣を突破しました"_sj;
inline constexpr const auto& kMsgBrokeIn = u8"%8sは、自陣を突破しました"_sj;
// Shown when a gun attack leaves the target without guns, just before the second, halved volley is
// applied.
inline constexpr const auto& kMsgGunChaos = u8"%12s部隊は、鉄炮攻撃で大混乱をおこした"_sj;
// The second argument is one of the three words below, each four bytes long. A general whose
// status is above 1 gets the "fled" word whatever his state; otherwise state 1 gives "wounded" and
// state 2 "fell".
inline constexpr const auto& kMsgGeneralHit = u8"%12sは、%4sしました"_sj;
inline constexpr const auto& kWordFled = u8"退散"_sj;
inline constexpr const auto& kWordWounded = u8"負傷"_sj;
inline constexpr const auto& kWordFell = u8"戦死"_sj;
inline constexpr const auto& kMsgUnitRouted = u8"%12s部隊は、敗走しました"_sj;
inline constexpr const auto& kSplitIndependent = u8"一門衆"_sj;
inline constexpr const auto& kSplitRetainers = u8"寄騎衆"_sj;
inline constexpr const auto& kOrderLine0 = u8"%s  %s"_sj;
inline constexpr const auto& kOrderLine1 = u8"軍 %2d 知 %2d 戦 %3d"_sj;
inline constexpr const auto& kOrderLine2 = u8"兵士%4u  鉄炮%4u"_sj;
// Standing words of a general: 当主, 世継, 家臣, 臣従, 独立.
inline constexpr const char* kStandingWords[5] = {u8"当主"_sj, u8"世継"_sj, u8"家臣"_sj, u8"臣従"_sj, u8"独立"_sj};
inline constexpr const auto& kMsgUnitAttacks = u8"%12sの攻撃"_sj;
inline constexpr const auto& kMsgUnitCharges = u8"%12sの突撃"_sj;
inline constexpr const auto& kMsgUnitFires = u8"%12sの鉄炮攻撃"_sj;

// The siege.
inline constexpr const auto& kMsgStayOrRetreat = u8"%12s軍団は%4sしました"_sj;
// This word and the next fill the %4s of kMsgStayOrRetreat; both are four bytes.
inline constexpr const auto& kWordStay = u8"篭城"_sj;
inline constexpr const auto& kWordRetreat = u8"退却"_sj;
inline constexpr const auto& kMsgLastRound = u8"最終ラウンドです"_sj;
inline constexpr const auto& kMsgNotFallen = u8"城は落ちませんでした"_sj;
inline constexpr const auto& kMsgFallen = u8"落城しました"_sj;
inline constexpr const auto& kMsgPickAssault = u8"強襲の順番を決めます"_sj;
inline constexpr const auto& kMsgPickPlace = u8"第%2s軍団は、どの軍団にしますか"_sj;
// One two-byte character each, the exact width of the %2s in kMsgPickPlace.
inline constexpr const char* kPlaceLabels[3] = {u8"壱"_sj, u8"弐"_sj, u8"参"_sj};
inline constexpr const auto& kMsgAssaulted = u8"%12s軍団が、強襲しました"_sj;
inline constexpr const auto& kMsgDied = u8"%12s様、討ち死に"_sj;
// Differs from the next text only by the comma, so the two constants cannot be merged without
// changing what is shown.
inline constexpr const auto& kMsgFledComma = u8"%12sは、退散しました"_sj;
inline constexpr const auto& kMsgFled = u8"%12sは退散しました"_sj;
// First half of a sentence that kMsgLostSpirit2 completes. Only this half takes an argument.
inline constexpr const auto& kMsgLostSpirit = u8"%12s軍団は、"_sj;
inline constexpr const auto& kMsgLostSpirit2 = u8"戦意を失いました"_sj;
inline constexpr const auto& kMsgNoSiegeMoney = u8"包囲費用が足りません"_sj;
inline constexpr const auto& kMsgWeEncircle = u8"%6s城を包囲しました"_sj;
inline constexpr const auto& kMsgEncircles = u8"%8sは城を包囲しました"_sj;
inline constexpr const auto& kMsgEncircleResult = u8"包囲の結果"_sj;
inline constexpr const auto& kMsgEncircleCost = u8"包囲費用が %3d かかりました"_sj;
// The enemy's form takes only the amount, while kMsgCastleFood takes the castle first and then the
// amount.
inline constexpr const auto& kMsgEnemyFood = u8"敵の兵糧が %3d 減りました"_sj;
inline constexpr const auto& kMsgCastleFood = u8"%6s城の兵糧が %3d 減りました"_sj;
inline constexpr const auto& kMsgBetrayalResult = u8"内応の結果"_sj;
inline constexpr const auto& kMsgStoresBurnt = u8"米蔵を焼かれ %3d 減らされました"_sj;
inline constexpr const auto& kMsgEnemyLevel = u8"敵の城レベルが %2d さがりました"_sj;
inline constexpr const auto& kMsgOutpostFell = u8"支城が陥落し %2d さがりました"_sj;
inline constexpr const auto& kMsgEnemyBoth = u8"敵の兵糧と城レベルがさがりました"_sj;
inline constexpr const auto& kMsgBoth = u8"兵糧と城レベルがさがりました"_sj;
inline constexpr const auto& kMsgBetrayalFailed = u8"内応は失敗しました"_sj;
inline constexpr const auto& kMsgEnemyBetrayalFailed = u8"敵は内応に失敗しました"_sj;
inline constexpr const auto& kMsgLevelZero = u8"城レベルが０になりました"_sj;
inline constexpr const auto& kMsgFoodGone = u8"兵糧が尽きました"_sj;

// Surrender talks and the last sortie.
inline constexpr const auto& kTalksCaption = u8"開城交渉"_sj;
inline constexpr const auto& kTalksOffered = u8"敵は開城交渉をしてきました"_sj;
inline constexpr const auto& kTalksAccept = u8"応じる"_sj;
inline constexpr const auto& kTalksRefuse = u8"拒否する"_sj;
inline constexpr const auto& kTalksAsk = u8"開城交渉をしますか"_sj;
inline constexpr const auto& kTalksYes = u8"する"_sj;
inline constexpr const auto& kTalksNo = u8"しない"_sj;
inline constexpr const auto& kMsgTalksRefused = u8"敵は開城交渉を拒否しました"_sj;
inline constexpr const auto& kMsgTalksAccepted = u8"敵は開城交渉を受けました"_sj;
inline constexpr const auto& kMsgEnemySorties = u8" 敵は城を開けて突撃してきました"_sj;
inline constexpr const auto& kMsgSorties = u8"%8sは城を開けて突撃しました"_sj;
// Same argument as kMsgCharged, but told from the side being charged.
inline constexpr const auto& kMsgChargesAtUs = u8"%12sが突撃してきました"_sj;
inline constexpr const auto& kMsgCharged = u8"%12sが突撃しました"_sj;
// The name comes first and the number of men second; %4d widens for losses above 9999.
inline constexpr const auto& kMsgLostMen = u8"%12sは兵%4dを失いました"_sj;

// The outcome.
inline constexpr const auto& kMsgWounded = u8"%12sは、負傷しました"_sj;
inline constexpr const auto& kMsgSideWithdrew = u8"%8sは退却しました"_sj;
inline constexpr const auto& kMsgCorpsWithdrew = u8"%12s軍団は退却しました"_sj;
inline constexpr const auto& kMsgSurrendered = u8"%12s軍団は降伏しました"_sj;
inline constexpr const auto& kMsgSeppuku = u8"%12sは切腹しました"_sj;
inline constexpr const auto& kMsgEscaped = u8"%12sは城から落ち延びました"_sj;
