/*
 * Supplies the fixed texts of the season events: for each picture its file and caption, and the
 * names of the visitors. Position is the only key, so an entry's index in kEventPictures is its
 * picture number and must stay where it is. The visitor names are checked for width when the
 * program is built, and the name tables then point at those same arrays. SwordMasterPeriod turns a
 * year into the row of kSwordMasterNames, and the caller picks the column.
 */
#include "season/EventNames.h"

#include "platform/text/Cp932.h"

namespace {

// N counts the closing zero, so a name of 14 bytes has N = 15. The array reference keeps that
// length, which a pointer would lose.
template <unsigned long N>
constexpr bool FillsVisitorName(const char (&)[N]) {
    return N == kVisitorNameBytes + 1;
}

// In CP932 a kanji takes two bytes and a space one: 2 + 5 * 2 + 2 = 14 here.
constexpr const auto& kPhysician = u8"  曲直瀬道三  "_sj;
constexpr const auto& kBokuden = u8"  塚原  卜伝  "_sj;
constexpr const auto& kNobutsuna = u8"  上泉  信綱  "_sj;
constexpr const auto& kSeigen = u8"  富田  勢源  "_sj;
constexpr const auto& kMunetoshi = u8"  柳生  宗厳  "_sj;
constexpr const auto& kIttosai = u8"  伊藤  一刀斎"_sj;
constexpr const auto& kNagayoshi = u8"  丸目  長恵  "_sj;
constexpr const auto& kMusashi = u8"  宮本  武蔵  "_sj;
constexpr const auto& kMunenori = u8"  柳生  宗矩  "_sj;
constexpr const auto& kTadaaki = u8"  小野  忠明  "_sj;
static_assert(FillsVisitorName(kPhysician) && FillsVisitorName(kBokuden) && FillsVisitorName(kNobutsuna) &&
              FillsVisitorName(kSeigen) && FillsVisitorName(kMunetoshi) && FillsVisitorName(kIttosai) &&
              FillsVisitorName(kNagayoshi) && FillsVisitorName(kMusashi) && FillsVisitorName(kMunenori) &&
              FillsVisitorName(kTadaaki));

}  // namespace

// File numbers do not follow the index: entry 17 is E20_1.BMP, and E14.BMP stands last at 25.
const EventPictureName kEventPictures[kEventPictureCount] = {
    {".\\EVENT\\E1.BMP", u8"大地震発生！！"_sj},
    {".\\EVENT\\E2.BMP", u8"大雨"_sj},
    {".\\EVENT\\E3.BMP", u8"旱魃"_sj},
    {".\\EVENT\\E4.BMP", u8"台風"_sj},
    {".\\EVENT\\E5.BMP", u8"大雪"_sj},
    {".\\EVENT\\E6.BMP", u8"凶作"_sj},
    {".\\EVENT\\E7.BMP", u8"豊作"_sj},
    {".\\EVENT\\E8.BMP", u8"飢饉"_sj},
    {".\\EVENT\\E9.BMP", u8"疫病"_sj},
    {".\\EVENT\\E10.BMP", u8"百姓一揆"_sj},
    {".\\EVENT\\E11.BMP", u8"一向一揆"_sj},
    {".\\EVENT\\E13.BMP", u8"鉱山発見"_sj},
    {".\\EVENT\\E16.BMP", u8"南蛮貿易"_sj},
    {".\\EVENT\\E17.BMP", u8"築城法の改善"_sj},
    {".\\EVENT\\E18.BMP", u8"朝廷からの使者"_sj},
    {".\\EVENT\\E19.BMP", u8"足利将軍家の来訪"_sj},
    {".\\EVENT\\E20.BMP", u8"武将の謀反"_sj},
    {".\\EVENT\\E20_1.BMP", u8"曲直瀬道三の来訪"_sj},
    {".\\EVENT\\E23.BMP", u8"臣従大名の離反"_sj},
    {".\\EVENT\\E24.BMP", u8"従属大名の独立"_sj},
    {".\\EVENT\\E25.BMP", u8"御家再興"_sj},
    {".\\EVENT\\E25_1.BMP", u8"御家騒動"_sj},
    {".\\EVENT\\E26.BMP", u8"剣聖塚原卜伝の来訪"_sj},
    {".\\EVENT\\E27.BMP", u8"孫呉の兵法書講読"_sj},
    {".\\EVENT\\E28.BMP", u8"明・南蛮の新知識"_sj},
    {".\\EVENT\\E14.BMP", u8"廃鉱"_sj},
};

const char* const kPhysicianName = kPhysician;

const char* const kSwordMasterNames[3][3] = {
    {kBokuden, kNobutsuna, kSeigen},
    {kMunetoshi, kIttosai, kNagayoshi},
    {kMusashi, kMunenori, kTadaaki},
};

// There is no lower or upper limit, so every year gives a valid row.
int SwordMasterPeriod(int year) { return year <= 1570 ? 0 : year <= 1590 ? 1 : 2; }
