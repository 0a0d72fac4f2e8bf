/*
 * Constant tables of guns, prices and refusal texts, with two accessors that clamp their index to
 * the table. Indexing an array directly has no such guard, and kReasonTexts has no accessor here,
 * so a reason code must stay below kReasonCount.
 */
#include "rules/CommandTables.h"

#include <algorithm>

#include "platform/text/Cp932.h"

// Level 2, for example, reads as year 1550, 8 CP, one unit of ten guns and a price of 10. Levels 0
// and 1 offer no guns and have no CP price; the first and last rows have no year.
const GunTableRow kGunTable[kGunLevelCount] = {
    {kGunNone, kGunNone, 0, 0}, {1545, kGunNone, 0, 0}, {1550, 8, 1, 10}, {1555, 7, 2, 20}, {1560, 6, 3, 30},
    {1565, 5, 4, 40},           {1570, 4, 5, 50},       {1575, 3, 10, 60}, {1580, 3, 15, 70}, {1585, 3, 20, 80},
    {1590, 3, 25, 90},          {1595, 3, 30, 100},     {kGunNone, 3, 40, 120},
};

// Level 15 reads row 12 and level -1 reads row 0, so the reference is valid for any argument.
const GunTableRow& GunRow(int gunLevel) { return kGunTable[std::clamp(gunLevel, 0, kGunLevelCount - 1)]; }

const uint16_t SpyPriceByRank[kRankCount] = {5, 10, 20, 30, 50, 100};
const uint16_t StipendStepByRank[kRankCount] = {1, 2, 3, 5, 10, 15};
const uint16_t MovePriceByRank[kRankCount] = {1, 2, 3, 5, 10, 20};
const uint16_t EnvoyPriceByRank[kRankCount] = {10, 20, 30, 50, 100, 200};
const uint16_t SubordinatePriceByRank[kRankCount] = {20, 40, 60, 100, 200, 500};
const uint16_t VassalPriceByRank[kRankCount] = {20, 40, 60, 100, 150, 200};
const uint16_t BreakPriceByRank[kRankCount] = {10, 20, 30, 50, 70, 100};
const uint16_t AttackPriceByRank[kRankCount] = {0, 5, 10, 15, 20, 25};

// Taking the array by reference makes the compiler reject a table without exactly kRankCount
// entries. For SpyPriceByRank, rank 9 gives 100 and rank -1 gives 5.
uint16_t ByRank(const uint16_t (&table)[kRankCount], int rank) { return table[std::clamp(rank, 0, kRankCount - 1)]; }

// The position of a text is its reason code, and callers use bare numbers such as 7 and 41.
// Inserting or removing an entry would shift the meaning of every later code, so the empty entries
// must keep their places.
const char* const kReasonTexts[kReasonCount] = {
    "",
    u8"ＣＰが、足りません"_sj,
    u8"残金が、足りません"_sj,
    u8"配分可能な武将がいません"_sj,
    u8"実行済みです"_sj,
    u8"実行可能な軍団がいません"_sj,
    u8"大名レベルが足りません"_sj,
    u8"行動済みです"_sj,
    "",
    u8"まだ、出来ていません！！"_sj,
    u8"募集兵が、いません  "_sj,
    u8"この国では、鉄炮を生産していません"_sj,
    u8"購入可能な鉄炮が、ありません"_sj,
    u8"軍団編成のできる城が、ありません"_sj,
    u8"加増可能な武将が、いません"_sj,
    u8"追放可能な武将が、いません"_sj,
    u8"隠居可能な武将が、いません"_sj,
    u8"秋以外の季節では、実行できません"_sj,
    u8"動員率は、すでに100%です"_sj,
    u8"動員率が、すでに 0%です"_sj,
    u8"普請可能な城がありません"_sj,
    u8"普請費用が、足りません"_sj,
    u8"兵糧増加可能な城がありません"_sj,
    u8"兵糧増加費用が、足りません"_sj,
    u8"この国の石高は、すでに最大です"_sj,
    u8"楽市楽座の費用が、足りません"_sj,
    u8"この国には、鉱山がありません"_sj,
    u8"この国の鉱山は、すでに最大です"_sj,
    u8"移動可能な軍団が、いません"_sj,
    u8"交渉可能な従属大名がいません"_sj,
    u8"引抜き可能な敵武将がいません"_sj,
    u8"当家の軍団は、すでに最大です"_sj,
    u8"支配国からでないと実行できません"_sj,
    u8"現在の石高では、実行できません"_sj,
    u8"春・夏以外の季節では、実行できません"_sj,
    u8"謀略可能な城がありません"_sj,
    u8"謀略可能な軍団が、いません"_sj,
    u8"作戦可能な軍団が、いません"_sj,
    u8"楽市楽座可能な城がありません"_sj,
    u8"現在の石高では、これ以上兵士を雇えません"_sj,
    u8"当家では、兵農分離できません"_sj,
    u8"当主のいる軍団です"_sj,
    u8"謀略済みです"_sj,
    u8"謀略可能な敵城に隣接していません"_sj,
    u8"従属大名は、できません"_sj,
    u8"当主のいる城に空きがありません"_sj,
    u8"交渉可能な大名家がありません"_sj,
    u8"当家に従属している大名家ではありません"_sj,
    u8"城が隣接していません"_sj,
    u8"外交交渉済みです"_sj,
    u8"従属大名です"_sj,
    u8"軍団数が多過ぎます"_sj,
    u8"同盟関係ではありません"_sj,
    u8"威信・官位が最大です"_sj,
    u8"既に関係国が８ヶ国になっています"_sj,
    u8"右大臣以上の官位を授るには、山城国の支配が必要です"_sj,
    u8"国内に武将がいません"_sj,
    "",
};
