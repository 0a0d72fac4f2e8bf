/*
 * Formats the three text lines of the daimyo and the province palette from the world tables.
 * Cached values are refreshed before they are printed, so the order of the steps matters and a
 * call changes the tables. An index outside its table gives three empty strings and changes
 * nothing.
 */
#include "gfx/StatusLines.h"

#include <algorithm>
#include <cstdint>

#include "core/NameFormat.h"
#include "core/RuleHelpers.h"
#include "core/Sprintf.h"
#include "core/Texts.h"
#include "core/World.h"
#include "rules/InfoCommands.h"

namespace {

unsigned long MineTotal(int house) {
    unsigned long sum = 0;
    // Each province's share is cut to a whole number, but the division by 10 waits for the sum:
    // two provinces with mine 55 at 50 % control give 27 + 27 = 54, shown as 5.
    for (int p = 0; p < kKuniCount; ++p) sum += world.kuni[p].mine * KuniControl(p, house) / 100;
    return sum / 10;
}

unsigned long GunTotal(const DaimyoRecord& d) {
    unsigned long sum = 0;
    for (int16_t corps : d.gundan) {
        if (corps < 0 || corps >= kGundanCount) continue;
        // Empty general slots and indices outside the table add nothing.
        for (int16_t general : world.gundan[corps].busyo)
            if (general >= 0 && general < kBusyoCount) sum += world.busyo[general].guns;
    }
    return sum;
}

}  // namespace

StatusLines FormatDaimyoLines(int house) {
    if (house < 0 || house >= kDaimyoCount) return {};
    DaimyoRecord& d = world.daimyo[house];
    const unsigned long mines = MineTotal(house);
    const unsigned long guns = GunTotal(d);
    d.soldiers = DaimyoSoldiers(house);
    // Must come before d.koku is read below, which matters when the house is the player's own.
    if (world.game.playerDaimyo < kDaimyoCount) UpdateDaimyoKokudaka(world.game.playerDaimyo);
    const std::string name = DaimyoName(house);
    const char* rank = d.rank < std::size(kRankFields) ? kRankFields[d.rank] : "";
    // Total mobilisation shows 100 whatever rate is stored.
    const int mobilize = d.totalMobilize ? 100 : d.mobilize;
    // Soldiers and guns are shown times ten: 120 soldiers print as 1200 through the literal 0 in
    // the format, 35 guns as 350 through the multiplication.
    return {
        Sprintf(u8"%8s家 %8s %-12s 威信 %2d"_sj, name.c_str(), rank, info::TitleText(house).c_str(), d.prestige),
        Sprintf(u8"総石%4d ＣＰ  %2d 残金 %7lu 総鉱山    %4ld"_sj, d.koku / 10, d.cp,
                static_cast<unsigned long>(static_cast<uint32_t>(d.money)), static_cast<long>(mines)),
        Sprintf(u8"動員 %3d 軍団 %3d 総兵 %6lu0 総鉄炮 %7lu"_sj, mobilize, DaimyoCorpsCount(house),
                static_cast<unsigned long>(d.soldiers), guns * 10),
    };
}

StatusLines FormatKuniLines(int province, int shownHouse) {
    if (province < 0 || province >= kKuniCount) return {};
    KuniRecord& k = world.kuni[province];
    // Needed before k.ruler is read; kNone8 there prints the text for mixed control instead of a
    // name.
    UpdateKuniRuler(province);
    const std::string ruler = k.ruler == kNone8 ? std::string(u8"勢力混在"_sj) : DaimyoName(k.ruler);
    k.shownControl = static_cast<uint8_t>(KuniControl(province, shownHouse));
    // The castle range is kept inside the castle table.
    const int last = std::min<int>(k.lastSiro, kSiroCount - 1);
    int owned = 0;
    // Castles 10 to 14 make a total of 5; a range whose last lies below its first counts 0 in both
    // figures.
    for (int c = k.firstSiro; c <= last; ++c) owned += world.siro[c].owner == world.game.playerDaimyo;
    const std::string name(FieldText(k.name));
    return {
        Sprintf(u8"%6s国  %10s  石高  %2d/%2d"_sj, name.c_str(), ruler.c_str(), k.koku / 10, k.kokuMax / 10),
        Sprintf(u8"支配 %3d   収穫 %3d   鉱山  %2d/%2d"_sj, k.shownControl, k.harvest, k.mine / 10, k.mineMax / 10),
        Sprintf(u8"住民 %3d   兵質 %3d   城数  %2d/%2d"_sj, k.people, k.troopQuality, owned,
                std::max(0, last - k.firstSiro + 1)),
    };
}
