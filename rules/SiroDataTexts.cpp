/*
 * Builds the text and colours for a castle panel and a corps panel from the world tables. Each
 * function checks its indices first, then copies the relation mark and formats fixed-width rows;
 * stored soldier and gun counts are printed times ten, so 120 reads 1200. Empty corps and general
 * slots become dashed rows, which keeps the layout in shape. The two functions hand nothing to
 * each other and can be called in any order.
 */
#include "rules/SiroDataTexts.h"

#include "core/NameFormat.h"
#include "core/RuleHelpers.h"
#include "core/Sprintf.h"
#include "core/World.h"
#include "platform/text/Cp932.h"
#include "rules/ListFill.h"
#include "rules/TableIndex.h"

using namespace listfill;

namespace {

constexpr uint8_t kVassalCorps = 0x80;
constexpr int kCyan = 5;

}  // namespace

SiroDataTexts SiroDataOf(int castle) {
    SiroDataTexts out;
    const int c = SiroAt(castle);
    // A castle index out of range yields the defaults: empty lines and three disabled buttons
    // without captions.
    if (c < 0) return out;
    const SiroRecord& s = world.siro[c];
    out.relMark = s.relMark & 3;
    out.picture = s.picture;
    const bool independent = s.owner == kNone8;
    const std::string owner = independent ? std::string(u8"独立勢力"_sj) : Sprintf(u8"%6s家"_sj, DaimyoName(s.owner).c_str());
    out.lines = {
        Sprintf(u8"%6s城 %8s"_sj, SiroName(c).c_str(), owner.c_str()),
        Sprintf(u8"Lv %2d/%2d  地形 +%2d"_sj, s.level, s.levelMax, s.terrain),
        Sprintf(u8"町%3d/%-3d 兵糧 %3d"_sj, s.town, s.townMax, s.food),
        Sprintf(u8"兵士数 %5u   鉄炮数 %5u"_sj, SiroSoldiers(c) * 10u, SiroGuns(c) * 10u),
    };
    for (int i = 0; i < 3; ++i) {
        SiroDataTexts::Button& b = out.buttons[static_cast<size_t>(i)];
        const int corps = CorpsAt(s.gundan[i]);
        if (corps < 0) {
            b = {"------------------ --- --   ", false};
            continue;
        }
        const GundanRecord& g = world.gundan[corps];
        const std::string leader = Name(g.busyo[0]);
        if (independent) {
            b.caption = NameLine(Sprintf(u8"%12s勢力 %3d %2d"_sj, leader.c_str(), g.morale, g.fatigue));
        } else {
            // The vassal flag is tested before the lender, so a corps with both shows the vassal
            // mark; two spaces fill the column when neither applies.
            const char* mark = g.flags & kVassalCorps ? u8"臣"_sj : g.lender != kNone8 ? u8"援"_sj : "  ";
            b.caption = NameLine(Sprintf(u8"%12s軍団 %3d %2d %2s"_sj, leader.c_str(), g.morale, g.fatigue, mark));
        }
        b.enabled = true;
    }
    return out;
}

GunDataTexts GunDataOf(int castle, int corps) {
    GunDataTexts out;
    const int c = SiroAt(castle), g = CorpsAt(corps);
    if (c < 0 || g < 0) return out;
    const SiroRecord& s = world.siro[c];
    const GundanRecord& r = world.gundan[g];
    out.relMark = s.relMark & 3;
    const int owner = HouseAt(s.owner);
    const int head = owner >= 0 ? world.daimyo[owner].head : -1;
    out.lines[0] = {u8"    武将名     年 忠 軍 知 政 俸禄 兵士数 鉄炮数"_sj, kWhite};
    for (int m = 0; m < 4; ++m) {
        GunDataTexts::Line& line = out.lines[static_cast<size_t>(m + 1)];
        const int b = BusyoAt(r.busyo[m]);
        if (b < 0) {
            line = {"-------------- -- -- -- -- -- ---- ------ ------", kWhite};
            continue;
        }
        const BusyoRecord& p = world.busyo[b];
        // Status 0 shows age, loyalty and stipend, status 1 shows age alone, and higher values
        // show dashes for all three.
        const std::string age = p.status <= 1 ? Sprintf("%2d", p.age) : std::string("--");
        // Integer division drops the last digit, here and for the three abilities below: a stored
        // 87 prints as 8.
        const std::string loyalty = p.status == 0 ? Sprintf("%2d", p.loyalty / 10) : std::string("--");
        const std::string stipend = p.status == 0 ? Sprintf("%4d", p.stipend) : std::string("----");
        line.text = NameLine(Sprintf("%12s %2s %2s %2d %2d %2d %4s %6u %6u", Name(b).c_str(), age.c_str(),
                                     loyalty.c_str(), p.military / 10, p.intellect / 10, p.politics / 10,
                                     stipend.c_str(), p.soldiers * 10u, p.guns * 10u));
        // The head of the owning house is cyan even with status 1, because that test comes first.
        line.colour = owner >= 0 && head == b ? kCyan : p.status == 1 ? kYellow : kWhite;
    }
    out.lines[5] = {Sprintf(u8"   士気%3u   疲労%3u %2d %2d %2d ---- %6u %6u"_sj, unsigned{r.morale}, unsigned{r.fatigue},
                            GundanMilitary(g), GundanIntellect(g), GundanPolitics(g), GundanSoldiers(g) * 10u,
                            GundanGuns(g) * 10u),
                    kWhite};
    return out;
}
