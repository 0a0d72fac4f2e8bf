// The messages of the season's steps for generals and houses and of its events (CP932).
#pragma once

#include "platform/text/Cp932.h"

// Regions 0..9, each held in a 6-byte field.
inline constexpr const char* kRegionNames[10] = {
    u8"東北"_sj, u8"関東"_sj, u8"東海"_sj, u8"甲信"_sj, u8"北陸"_sj,
    u8"近畿"_sj, u8"山陰"_sj, u8"山陽"_sj, u8"四国"_sj, u8"九州"_sj,
};

// --- generals and houses ---
inline constexpr const auto& kMsgRankChanged = u8"%6s家は、［%8s］レベルになりました"_sj;
// The widths count bytes, and a kanji takes two in CP932, so 12 leaves room for six. They are
// minimums, so a longer name is not cut.
inline constexpr const auto& kMsgDiedOfIllness = u8"%12sが病のため死亡しました"_sj;
// BusyoDeaths shows this or the next text as the second line after the death notice. This one
// names the new man, the next one the dead man.
inline constexpr const auto& kMsgSuccessorTakesOver = u8"%12sが代わりに兵を引き継ぎます"_sj;
inline constexpr const auto& kMsgNoSuccessor = u8"%12sの跡継ぎは、いませんでした"_sj;
// Takes the old name first and the new one second, so the caller must copy the old name before
// overwriting it.
inline constexpr const auto& kMsgRenamed = u8"%14sが名を改め、%14sと名乗りました"_sj;
inline constexpr const auto& kMsgHeirAppears = u8"%8s家に世継の%14sが登場しました"_sj;
// The castle comes first and the general second, unlike the heir's text above, which begins with
// the house. The arguments must keep this order.
inline constexpr const auto& kMsgAppears = u8"%6s城に%14sが登場しました"_sj;
inline constexpr const auto& kAskRetainer = u8"%12sを家臣に加えますか？"_sj;
inline constexpr const auto& kButtonAccept = u8" 決定 "_sj;
inline constexpr const auto& kButtonRefuse = u8" 中止 "_sj;
// The second field receives one of the four phrases below. Each ends in a verb stem that the
// closing ました completes, so a phrase added here must end the same way.
inline constexpr const auto& kMsgLeavesArms = u8"%12sは、武士を捨て、%sました"_sj;
inline constexpr const auto& kLeaveForTemple = u8"出家し"_sj;
inline constexpr const auto& kLeaveForSiam = u8"シャムに渡り"_sj;
inline constexpr const auto& kLeaveForTactics = u8"軍学者になり"_sj;
inline constexpr const auto& kLeaveForTrade = u8"商人になり"_sj;
// Old castle name, then new; RebuildSiro saves the old one before it changes the record.
inline constexpr const auto& kMsgSiroRebuilt = u8"%6s城が取り壊され、%6s城が築かれました"_sj;
inline constexpr const auto& kMsgSucceeded = u8"%8s家は、%14sが継ぎました"_sj;
inline constexpr const auto& kMsgHouseFell = u8"%6s家は、滅亡しました"_sj;
inline constexpr const auto& kMsgSectAwakes = u8"%6s国の門徒衆が活動し始めました"_sj;
inline constexpr const auto& kMsgBecameHereditary = u8"%12s軍団が、当家の譜代衆になりました"_sj;
// Second line to the text above; both receive the name of the corps leader.
inline constexpr const auto& kMsgNowOrdinary = u8"以後、%12s軍団は、普通の家臣となります"_sj;

// --- events ---
inline constexpr const auto& kSectName = u8" 一向一揆   "_sj;  // the 12 name bytes of the sect's generals
// One space, four kanji of two bytes each and three spaces make 12, and the terminator makes 13. A
// change of spacing or encoding stops the build here.
static_assert(sizeof kSectName == 13);

inline constexpr const auto& kMsgEarthquake = u8"%6s国で、地震が起きました"_sj;
// The wording says "the whole region as well", so it reads properly only after the earthquake text
// for a single province.
inline constexpr const auto& kMsgEarthquakeRegion = u8"%4s地方全域も、被害をうけました"_sj;
inline constexpr const auto& kMsgHeavyRain = u8"%4s地方が、大雨の被害をうけました"_sj;
inline constexpr const auto& kMsgDrought = u8"%4s地方が、旱魃になりました"_sj;
inline constexpr const auto& kMsgTyphoon = u8"%4s地方を、台風が襲いました"_sj;
inline constexpr const auto& kMsgHeavySnow = u8"%4s地方に、大雪が降りました"_sj;
inline constexpr const auto& kMsgCropFailure = u8"%4s地方が、凶作になりました"_sj;
inline constexpr const auto& kMsgGoodHarvest = u8"%4s地方が、豊作になりました"_sj;
inline constexpr const auto& kMsgFamine = u8"%4s国が、飢饉になりました"_sj;
inline constexpr const auto& kMsgEpidemic = u8"%6s国に、疫病が発生しました"_sj;
inline constexpr const auto& kMsgEpidemicSpread = u8"%6s国に、伝染しました"_sj;
inline constexpr const auto& kMsgPeasantRising = u8"%6s国で、一揆が起きました"_sj;
inline constexpr const auto& kMsgRebelsTakeSiro = u8"%12sが、%6s城で蜂起しました"_sj;
inline constexpr const auto& kMsgSectRising = u8"%6s国で、一向一揆が起きました"_sj;
inline constexpr const auto& kMsgSectTakesSiro = u8"%6s城は、一向一揆に占領されました"_sj;
inline constexpr const auto& kMsgMineFound = u8"%4s国で、鉱山が発見されました"_sj;
inline constexpr const auto& kMsgForeignShip = u8"%6s国に、南蛮船が来港しました"_sj;
inline constexpr const auto& kMsgCastleBuilding = u8"%6s家の、築城法が進歩しました"_sj;
inline constexpr const auto& kMsgCourtEnvoy = u8"%6s家に、朝廷からの特使が来ました"_sj;
// The title has no width, so it is inserted at its own length between the spaces.
inline constexpr const auto& kMsgCourtTitle = u8"%6s家は朝廷から %s の官位を与えられました"_sj;
inline constexpr const auto& kMsgShogunArrives = u8"公が、%8s家を頼って来ました"_sj;  // after the shogun's name
inline constexpr const auto& kMsgCorpsRebels = u8"%12s軍団が、%6s城で、謀叛を起こしました"_sj;
inline constexpr const auto& kMsgGeneralRebels = u8"%12sが、%6s城で、謀叛を起こしました"_sj;
inline constexpr const auto& kMsgPhysicianOf = u8"名医の"_sj;  // then the physician's name
// Begins with a particle, so a name must stand directly before it. With the text above the full
// line is the prefix, the physician's name and then this.
inline constexpr const auto& kMsgVisitsKuni = u8"が、%4s国を訪れました"_sj;
inline constexpr const auto& kMsgDefects = u8"%12sが、%8s家を離反しました"_sj;
inline constexpr const auto& kMsgOccupies = u8"%12sは、%6s城を占領しました"_sj;
// The house that breaks away comes first, the one it leaves second.
inline constexpr const auto& kMsgIndependence = u8"%8s家は、%8s家から独立しました"_sj;
inline constexpr const auto& kMsgRestoration = u8"%12sが、%6s城で、御家再興の旗を上げました"_sj;
inline constexpr const auto& kMsgHouseDispute = u8"%6s家で、御家騒動がありました"_sj;
inline constexpr const auto& kMsgNewHead = u8"%12sが新しい当主になりました"_sj;
inline constexpr const auto& kMsgRetired = u8"%12sは、隠居しました"_sj;
// Says "in his place", so it makes sense only after a text that tells who went, such as the
// retirement above.
inline constexpr const auto& kMsgInHisPlace = u8"代わりに%14sが、登場しました"_sj;
inline constexpr const auto& kMsgSwordMaster = u8"剣聖の%10sが、%6s国を訪れました"_sj;
inline constexpr const auto& kMsgStrategist = u8"軍学者が%6s国で、孫呉の兵法書を講義しました"_sj;
inline constexpr const auto& kMsgBooks = u8"%6s国に、明や南蛮の書物が渡来しました"_sj;
inline constexpr const auto& kMsgMineExhausted = u8"%6s国の鉱山が、廃鉱になりました"_sj;
