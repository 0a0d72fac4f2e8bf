/*
 * Decides whether the player may look at a house or province, takes the price, and prepares the
 * texts and map states that are shown. Com08Look and Com09Look share one sequence: check that the
 * price can be paid, ask, and pay only after consent. The map colouring feeds into this, because
 * ColorKuniByShare stores a state in each province and Com09Look asks no price unless that state
 * is plain. The remaining functions turn the world tables into lines, captions and grid cells.
 */
#include "rules/InfoCommands.h"

#include <algorithm>

#include "core/GamePort.h"
#include "core/NameFormat.h"
#include "core/RuleHelpers.h"
#include "core/Sprintf.h"
#include "core/Texts.h"
#include "core/World.h"
#include "rules/CommandTables.h"
#include "rules/ListFill.h"
#include "rules/TableIndex.h"

using namespace listfill;

namespace info {

uint8_t com09StartKuni = kNone8;

namespace {

constexpr int kTitleCount = 41;
constexpr int kStatePlain = 4, kStatePartial = 3, kStateFull = 2;

constexpr const auto& kAskOwn = u8"よろしいですか？"_sj;
// The one CP is written out in the texts and fixed in CanPay and Pay, so a change of price has to
// touch them all.
constexpr const auto& kNoCp = u8"ＣＰが足りません（必要ＣＰ  1）"_sj;
constexpr const auto& kNoMoney = u8"費用が足りません（必要費用 %3d）"_sj;
constexpr const auto& kAskSpy08 = u8"%8s家の情報を見るには、\nＣＰ(1)、費用(%3d)\nが必要です。よろしいですか？"_sj;
constexpr const auto& kAskSpy09 = u8"%s国の情報を見るには、\nＣＰ(1)、費用(%3d)\nが必要です"_sj;
constexpr const auto& kAskFree09 = u8"%s国の情報を、見ますか？"_sj;

// Ordered from the worst relation to the best; InfoGridCell picks the word by level.
constexpr const char* kRelationWords[] = {u8"絶交"_sj, u8"険悪"_sj, u8"平常"_sj, u8"親密"_sj, u8"盟友"_sj};
constexpr const char* kRelationMarks[] = {u8"－"_sj, u8"同"_sj, u8"従"_sj, u8"主"_sj};

int PlayerHouse() { return HouseAt(world.game.playerDaimyo); }

// Needs a valid player house, which both Look functions check before they come here.
int SpyPrice() { return ByRank(SpyPriceByRank, world.daimyo[PlayerHouse()].rank); }

// Confirm gives the number of the button pressed, and 0 is the first one, the consent.
bool Ask(const std::string& question) { return Port().Confirm(question.c_str(), kButtonDecide, kButtonCancel) == 0; }

// The espionage price can be paid, or the refusal is on the error line.
bool CanPay() {
    // CP are checked before money, so a house short of both sees only the CP message. Money equal
    // to the price is enough.
    const DaimyoRecord& p = world.daimyo[PlayerHouse()];
    if (p.cp == 0) {
        Port().ShowError(kNoCp);
        return false;
    }
    if (p.money < SpyPrice()) {
        Port().ShowError(Sprintf(kNoMoney, SpyPrice()).c_str());
        return false;
    }
    return true;
}

// To be called only after CanPay has agreed: `cp` is stored as a byte, and taking 1 from 0 would
// wrap to 255.
void Pay() {
    DaimyoRecord& p = world.daimyo[PlayerHouse()];
    p.cp = static_cast<uint8_t>(p.cp - 1);
    p.money -= SpyPrice();
}

}  // namespace

// Phases from 7 on have no name here and give an empty word.
const char* PhaseWord() { return world.game.phase < 7 ? kPhaseNames[world.game.phase] : ""; }

void Begin(int command, const char* title) {
    world.game.command = static_cast<uint8_t>(command);
    // `title` is a format that takes the phase word as its argument.
    CopyField(world.game.messagePrefix, Sprintf(title, PhaseWord()));
}

// --- 8 -------------------------------------------------------------------------------------------

bool Com08Look(int house) {
    const int h = HouseAt(house);
    if (h < 0 || BusyoAt(world.daimyo[h].head) < 0 || PlayerHouse() < 0) return false;
    // The player's own house is confirmed but costs nothing.
    if (h == PlayerHouse()) return Ask(kAskOwn);
    if (!CanPay()) return false;
    // The question comes before Pay, so a cancelled look leaves CP and money untouched.
    if (!Ask(Sprintf(kAskSpy08, DaimyoName(h).c_str(), SpyPrice()))) return false;
    Pay();
    Port().RefreshDaimPalette();
    return true;
}

int ShownCp(int house) {
    const DaimyoRecord& d = world.daimyo[house];
    if (house == world.game.playerDaimyo) return d.cp;
    int cp = d.cp;
    for (uint8_t budget : d.aiCpBudget) cp += budget;
    // For another house the CP already set aside in budgets are added and a fifth is held back: 10
    // CP and budgets of 15 show as 25 x 4 / 5 = 20.
    return cp * 4 / 5;
}

std::string TitleText(int house) {
    const DaimyoRecord& d = world.daimyo[house];
    // Values past the last title stand for having none and must not reach the name table.
    if (d.title >= kTitleCount) return u8"なし"_sj;
    const int grade = CourtTitleGrade(d.title);
    // A title of grade above 15 is marked with 前 when the prestige is below its grade: grade 20
    // with prestige 18 gets the mark, grade 15 does not.
    if (grade > 15 && grade > d.prestige) return Sprintf(u8"前%-10s"_sj, kCourtTitleNames[d.title]);
    return Sprintf("  %-10s", kCourtTitleNames[d.title]);
}

// A house that serves nobody is stored as its own master.
bool HasMaster(int house) { return world.daimyo[house].master != house; }

std::array<std::string, 4> DaimInfoLines(int house) {
    const DaimyoRecord& d = world.daimyo[house];
    long koku = 0, mines = 0;
    int ruled = 0;
    for (int p = 0; p < kKuniCount; ++p) {
        const KuniRecord& k = world.kuni[p];
        const int c = KuniControl(p, house);
        // The share is cut to a whole number province by province before it is summed: koku 333 at
        // 50 percent control adds 166.
        koku += static_cast<uint16_t>(k.koku * c / 100);
        mines += static_cast<uint16_t>(c * k.mine / 100);
        // Ruled provinces are counted by their ruler, whatever share of control the house has
        // there.
        if (k.ruler == house) ++ruled;
    }
    int castles = 0;
    long towns = 0;
    for (const SiroRecord& s : world.siro)
        if (s.owner == house) {
            ++castles;
            towns += s.town;
        }
    int corps = 0, generals = 0;
    unsigned long soldiers = 0, guns = 0;
    for (int16_t slot : d.gundan) {
        const int g = CorpsAt(slot);
        if (g < 0) continue;
        ++corps;
        generals += GundanMemberCount(g);
        soldiers += GundanSoldiers(g);
        guns += GundanGuns(g);
    }
    int allies = 0, subordinates = 0;
    for (int i = 0; i < 8; ++i) {
        if (d.partner[i] == kNone8) continue;
        // Kind 0 is an ally and kind 1 a subordinate; any other kind goes into neither count.
        if (d.partnerKind[i] == 0) ++allies;
        if (d.partnerKind[i] == 1) ++subordinates;
    }
    const std::string name = DaimyoName(house);
    const int head = BusyoAt(d.head);
    const std::string headName = head >= 0 ? FormatBusyoName(BusyoName(head)) : std::string();
    // The rank is held to the last table entry, so a larger value still finds a text.
    const char* rank = kRankFields[std::min<int>(d.rank, kRankCount - 1)];
    return {
        Sprintf(u8"%8s家 当主:%14s 総石高%4ld 領国数  %2d 城塞数 %3d 動員率    %3d%%"_sj, name.c_str(), headName.c_str(),
                koku / 10, ruled, castles, d.mobilize),
        Sprintf(u8"    %8s 官位:%-12s 鉱山  %4ld 同盟大名 %1d 軍団数  %2d 兵士数 %7lu"_sj, rank, TitleText(house).c_str(),
                mines / 10, allies, corps, soldiers * 10),
        Sprintf(u8"    威信%2d  ＣＰ%2d  残金%6ld  町  %5ld 従属大名 %1d 武将数 %3d 鉄炮数 %7lu"_sj, d.prestige, ShownCp(house),
                static_cast<long>(d.money), towns, subordinates, generals, guns * 10),
        Sprintf(u8"%s家の支配状況"_sj, name.c_str()),
    };
}

// --- 9 -------------------------------------------------------------------------------------------

bool Com09Look(int province) {
    const int p = KuniAt(province);
    if (p < 0 || PlayerHouse() < 0) return false;
    const std::string name = KuniName(p);
    // A province coloured on the map as partly or fully held can be viewed without a price; only a
    // plain one goes through CanPay and Pay.
    if (world.kuni[p].mapState != kStatePlain) {
        const std::string question = Sprintf(kAskFree09, name.c_str());
        Port().ShowMessage(question.c_str());
        return Ask(question);
    }
    if (!CanPay()) return false;
    const std::string question = Sprintf(kAskSpy09, name.c_str(), SpyPrice());
    Port().ShowMessage(question.c_str());
    if (!Ask(question)) return false;
    Pay();
    return true;
}

// --- 56-59 ---------------------------------------------------------------------------------------

int KuniClassShare(int province, int cls) {
    const SiroRange range = KuniSiro(province);
    int part = 0, total = 0;
    for (int c = range.first; c <= range.last; ++c) {
        const SiroRecord& s = world.siro[c];
        const int weight = s.terrain + s.level;
        total += weight;
        if (s.relMark == cls) part += weight;
    }
    // Castles weigh by terrain + level: if one of weight 6 has the class in a province of total
    // weight 20, the share is 30. A total of 0 gives 0 and avoids the division.
    return total > 0 ? 100 * part / total : 0;
}

// The share arrives rounded down, so a holding below one percent counts as 0 and the province
// stays plain.
int ShareState(int share) { return share >= 80 ? kStateFull : share >= 1 ? kStatePartial : kStatePlain; }

void ColorKuniByShare(int cls) {
    // With the map closed the stored states stay as they were.
    if (!world.ui.mapOpen) return;
    for (int p = 0; p < kKuniCount; ++p) {
        const int state = ShareState(KuniClassShare(p, cls));
        // The state is stored as well as drawn because Com09Look reads it to decide on the price.
        world.kuni[p].mapState = static_cast<uint8_t>(state);
        Port().ColourKuni(p, state);
    }
}

int GunKuniState(int province) { return world.kuni[province].gunLevel < 2 ? kStatePlain : kStateFull; }

MapView MapViewOf(int command) {
    constexpr const char* kPrompt = u8"全国地図内で右ｸﾘｯｸ：ｷｬﾝｾﾙ"_sj;
    const int me = PlayerHouse();
    switch (command) {
        case 56: return {Sprintf(u8"［%4s： 自国領 ］"_sj, PhaseWord()), u8"全国地図内で右ｸﾘｯｸ:ｷｬﾝｾﾙ"_sj, 10};
        case 57: return {Sprintf(u8"［%4s： 同盟国 ］"_sj, PhaseWord()), kPrompt, 20};
        case 58: {
            // The same command shows the subordinates of an independent house or the master of a
            // serving one, and the caption follows. Without a player house the first caption is
            // used.
            const bool servesNobody = me < 0 || world.daimyo[me].master == me;
            return {Sprintf(servesNobody ? u8"［%4s： 従属国 ］"_sj : u8"［%4s：  主家  ］"_sj, PhaseWord()), kPrompt, 30};
        }
        case 59: return {Sprintf(u8"［%4s： 鉄炮国 ］"_sj, PhaseWord()), kPrompt, 40};
        default: return {"", "", 0};
    }
}

// --- the information grid ------------------------------------------------------------------------

bool InfoGridCell(int house, int mode, int rank, ListLine& cell) {
    const int h = HouseAt(house);
    const int me = PlayerHouse();
    if (h < 0) return false;
    DaimyoRecord& d = world.daimyo[h];
    // `rank` counts from 1 so that 0 can mean no rank chosen; rank 3 therefore matches houses
    // whose stored rank is 2.
    const bool rankLit = rank >= 1 && d.rank == rank - 1;
    // Mode 0 lists all houses, or those of the chosen rank, with the player's in yellow. Any other
    // mode lists the chosen rank in red and the player's house in white when it is not of that
    // rank.
    if (mode == 0) {
        if (h == me) cell.colour = kYellow;
        else if (rank == 0 || rankLit) cell.colour = kWhite;
        else return false;
    } else {
        if (rankLit) cell.colour = kRed;
        else if (h == me) cell.colour = kWhite;
        else return false;
    }
    // The colour may already be set at this point, so the cell is meaningful only when the result
    // is true.
    if (BusyoAt(d.head) < 0) return false;
    const std::string family = DaimyoName(h);
    const char* mark = kRelationMarks[std::clamp(RelationToPlayer(h), 0, 3)];
    if (h == me) {
        cell.text = Sprintf(u8"%8s家 ---- %2s"_sj, family.c_str(), mark);
        return true;
    }
    int relation = 1;
    if (me >= 0) {
        // Relations stay symmetric: a relation of 0 is stored as 1 both ways.
        if (world.daimyo[me].relation[h] == 0) world.daimyo[me].relation[h] = d.relation[me] = 1;
        relation = world.daimyo[me].relation[h];
    }
    // Each word covers twenty points: 1 to 20 is level 1 and 81 to 100 level 5. A relation of 45
    // gives 44 / 20 + 1 = 3, the middle word.
    const int level = std::clamp((relation - 1) / 20 + 1, 1, 5);
    cell.text = Sprintf(u8"%8s家 %4s %2s"_sj, family.c_str(), kRelationWords[level - 1], mark);
    return true;
}

}  // namespace info
