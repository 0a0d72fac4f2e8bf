/*
 * Turns the game's state and battle records into finished CP932 lines for the ending window and
 * the chronicle. PlayerHead supplies the family and given name that the doors, the epilogue and
 * the closing line share. Era and season names go through Pick, which answers an empty string for
 * an index outside its table, so a format still gets a valid argument. Type 1 selects the
 * unification texts and any other type the regent's.
 */
#include "ending/EndingTexts.h"

#include <string_view>

#include "core/NameFormat.h"
#include "core/Sprintf.h"
#include "core/Texts.h"
#include "core/World.h"

namespace {

constexpr const char* kKanjiDigits[10] = {
    u8"〇"_sj, u8"一"_sj, u8"二"_sj, u8"三"_sj, u8"四"_sj, u8"五"_sj, u8"六"_sj, u8"七"_sj, u8"八"_sj, u8"九"_sj,
};

constexpr const auto& kHouseOf = u8"家の"_sj;
constexpr const auto& kSubjectMark = u8"が"_sj;
constexpr const auto& kYearMark = u8"年"_sj;
constexpr const char* kAchievements[2] = {u8"関白に任命されました"_sj, u8"全国を統一しました"_sj};

constexpr const auto& kEpilogueFirst = u8"%4s%4s年（%8s）%2s、%12s公、"_sj;
constexpr const char* kRegentEpilogue[kEpilogueLineCount - 1] = {
    u8"都に御旗立てられ、畿内の謀叛人ども討ち滅ぼし"_sj,
    u8"たる功により、関白に御成りあそばされ候。"_sj,
    u8"  御一門の衆、御譜代家老の衆、公卿と成られ、"_sj,
    u8"%6s家の御威勢、飛ぶ鳥落とさんばかりの有り"_sj,
    u8"様にて候。"_sj,
    u8"  されど、%6s公武略優れたる大将なれば、御"_sj,
    u8"鎗休められることなく御出陣の由。明年は詔に従"_sj,
    u8"わざる諸国の大名ども撫で斬りいたされる御存念"_sj,
    u8"にて、遠からず天下を一統なされるは必定に候。"_sj,
};
constexpr const char* kUnificationEpilogue[kEpilogueLineCount - 1] = {
    u8"六十余州ことごとく攻め平らげ、応仁以来の争乱"_sj,
    u8"治められしこと、まことにもって祝着至極に候。"_sj,
    u8"  %6s公、武家の棟梁たる候征夷大将軍の御位"_sj,
    u8"賜わり、新たに幕府開かれ、家中の者供、皆々狂"_sj,
    u8"喜致し候。御一門の衆、御譜代家老の衆、幕閣と"_sj,
    u8"なされ、幕府の礎もまた盤石に候。"_sj,
    u8"  かくの如く、一場の夢とも思われし天下取り見"_sj,
    u8"事果たされ候事、初代%6s公の武略優れたる由"_sj,
    u8"にて、末長く語り伝えられ候。"_sj,
};
// The epilogue lines that name the head: type 0 line 5 his family, the others his given name.
constexpr int kRegentFamilyLine = 3, kRegentGivenLine = 5;
constexpr int kShogunGivenLines[2] = {2, 7};

constexpr size_t kFamilyBytes = 6;
constexpr size_t kNameBytes = 12;

const char* Pick(const char* const* table, int size, int i) { return i >= 0 && i < size ? table[i] : ""; }
const char* EraName(int era) { return Pick(kEraNames, 16, era); }
const char* SeasonName(int season) { return Pick(kSeasonNames, 4, season); }

// The player's head and the parts of his name.
struct Head {
    std::string family;  // six bytes as stored, or the four-kanji name of a special code
    std::string given;   // six bytes as stored
    std::string full() const { return family + given; }
};

// Cuts the stored name by bytes, not characters: the first six are the family name, the next six
// at most the given name. A name of six bytes or fewer leaves the given name empty, and a house
// number past the table gives two empty parts.
Head PlayerHead() {
    const int house = world.game.playerDaimyo;
    if (house >= kDaimyoCount) return {};
    const std::string name = BusyoName(world.daimyo[house].head);
    Head h;
    h.family = name.substr(0, std::min(name.size(), kFamilyBytes));
    h.given = name.size() > kFamilyBytes ? name.substr(kFamilyBytes, kNameBytes - kFamilyBytes) : std::string();
    // For a special family the six stored bytes are a code, so they are replaced by the name to
    // show. The given name was cut from the raw bytes, so a longer family name does not shift it.
    if (IsSpecialFamily(name)) h.family = FormatBusyoName(name.substr(0, kFamilyBytes));
    return h;
}

// Drops the ASCII blank alone. The second byte of a CP932 character is 0x40 or higher, so no
// double-byte character is split; a full-width blank stays.
std::string WithoutBlanks(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != ' ') out += c;
    return out;
}

std::string FullWidthYear(int year) { return ToFullWidthDigits(std::to_string(year)); }

}  // namespace

std::string KanjiYear(int year) {
    const int rest = year - 1000;
    std::string out = kKanjiDigits[1];
    // For 1582 the rest is 582, which gives 五, 八, 二 after the fixed 一. The leading digit suits the
    // years 1000 to 1999; adding 10 before the last remainder keeps the index between 0 and 9 even
    // when the rest is negative.
    for (int unit : {100, 10, 1}) out += kKanjiDigits[((rest / unit) % 10 + 10) % 10];
    return out + kYearMark;
}

std::array<std::string, kDoorLineCount> DoorLines(int type) {
    const Head head = PlayerHead();
    const std::string family = WithoutBlanks(head.family);
    return {KanjiYear(world.game.year), family + kHouseOf + family + WithoutBlanks(head.given) + kSubjectMark,
            kAchievements[type == 1 ? 1 : 0]};
}

std::array<std::string, kEpilogueLineCount> EpilogueLines(int type) {
    const GameBlock& g = world.game;
    const Head head = PlayerHead();
    std::array<std::string, kEpilogueLineCount> lines;
    // The widths in the format count bytes, two to a kanji, so short names are padded and the
    // columns hold. The temporary strings live until Sprintf returns, which keeps their c_str
    // pointers valid.
    lines[0] = Sprintf(kEpilogueFirst, EraName(g.era), FormatEraYear(g.eraYear).c_str(), FullWidthYear(g.year).c_str(),
                       SeasonName(g.season), head.full().c_str());
    const char* const* rest = type == 1 ? kUnificationEpilogue : kRegentEpilogue;
    for (int i = 0; i < kEpilogueLineCount - 1; ++i) {
        const bool given = type == 1 ? (i == kShogunGivenLines[0] || i == kShogunGivenLines[1]) : i == kRegentGivenLine;
        const bool family = type != 1 && i == kRegentFamilyLine;
        // Lines without a name are copied as they stand and not passed through Sprintf.
        lines[i + 1] = given ? Sprintf(rest[i], head.given.c_str()) : family ? Sprintf(rest[i], head.family.c_str()) : rest[i];
    }
    return lines;
}

std::string ClosingLine(int type, int year, int season) {
    return Sprintf(type == 1 ? kShogunClosingFormat : kRegentClosingFormat, year, SeasonName(season), PlayerHead().full().c_str());
}

std::string TimeLimitLine(int endYear) { return Sprintf(kTimeLimitFormat, endYear); }

std::string ChronicleDateLine(int year, int season) { return Sprintf(kChronicleDateFormat, year, SeasonName(season)); }

std::string BattleHeadline(const HistoryBattle& b) {
    // Seen from the attacker, whom the headline names: a fallen castle counts as his victory even
    // when the field battle was not won.
    const bool won = b.fieldWon || b.fell;
    return Sprintf(kBattleHeadlineFormat, EraName(b.era), FormatEraYear(b.eraYear).c_str(), FullWidthYear(b.year).c_str(),
                   SeasonName(b.season), b.castleName.c_str(), b.attacker.name.c_str(), won ? kBattleWon : kBattleLost);
}

// Soldiers are held in tens, so a stored 250 shows as 2500.
std::string BattleSideLine(const HistoryBattleSide& side) { return Sprintf(kBattleSideFormat, side.name.c_str(), side.soldiers * 10); }

std::string CastleFellLine(const HistoryBattle& b) { return Sprintf(kCastleFellFormat, b.castleName.c_str()); }

std::string TrimBlanks(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    // Text of blanks alone has no first character to cut from, and substr would throw on npos.
    // Otherwise both ends are inclusive: for "  ab " first is 2 and last is 3, which gives a
    // length of 2.
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}
