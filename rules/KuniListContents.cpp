// The province list: the second list of command 41.
#include "core/NameFormat.h"
#include "core/RuleHelpers.h"
#include "core/Sprintf.h"
#include "core/World.h"
#include "platform/text/Cp932.h"
#include "rules/ListContents.h"
#include "rules/ListFill.h"
#include "rules/TableIndex.h"

using namespace listfill;

namespace {

constexpr int kLowMood = 30;

// Uses aiMark as a scratch set, cleared first so that marks of an earlier fill do not linger. A
// province reached by several roads is still listed once, and a command other than 41 leaves the
// set, and so the list, empty.
void MarkProvinces(int command) {
    for (KuniRecord& k : world.kuni) k.aiMark = 0;
    if (command != 41) return;
    const SiroRange range = KuniSiro(world.game.currentKuni);
    for (int c = range.first; c <= range.last; ++c)
        for (uint16_t link : world.siro[c].link) {
            const int to = SiroAt(SiroLinkTarget(link));
            if (to < 0) continue;
            if (const int k = KuniAt(SiroKuni(to)); k >= 0) world.kuni[k].aiMark = 1;
        }
}

}  // namespace

int FillKuniList(int command) {
    MarkProvinces(command);
    Clear(false);
    Filler fill;
    for (int k = 0; k < kKuniCount; ++k) {
        if (!world.kuni[k].aiMark) continue;
        ListEntry* e = fill.Add(k);
        // A road between two castles of the current province marks that province as well; it is
        // then listed but refused. A mood of 30 is refused too, while 31 can be chosen.
        if (e && (k == world.game.currentKuni || world.kuni[k].people <= kLowMood)) e->state = 1;
    }
    // The list uses states 0 and 1 only, so -1 leaves the colour of state 2 as it was.
    Finish(kWhite, kYellow, -1, kRed);
    return fill.Count();
}

std::string KuniHeader(int page) { return page == 0 ? u8"  国   石高 支配 支配状況 感情"_sj : std::string(); }

ListLine KuniLine(int entry, int page) {
    if (page != 0) return {};
    const ListEntry* e = EntryAt(entry);
    const int k = e ? KuniAt(e->id) : -1;
    if (k < 0) return {"------ ---- ---- -------- ----", kWhite};
    const KuniRecord& p = world.kuni[k];
    const int ruler = HouseAt(p.ruler);
    // The name is cut to six bytes, the width of the %6s column; substr from 0 also accepts a
    // shorter or empty name.
    const std::string rulerText = ruler < 0 ? std::string(u8"勢力混在"_sj)
                                            : Sprintf(u8"%6s家"_sj, Name(world.daimyo[ruler].head).substr(0, 6).c_str());
    return {Sprintf("%6s %4d %3d%% %8s %4d", KuniName(k).c_str(), p.koku / 10, KuniControl(k, world.game.playerDaimyo),
                    rulerText.c_str(), p.people),
            EntryColour(*e)};
}

ListFooters KuniFooters() {
    return {true, Sprintf(u8" ＣＰ %4d"_sj, world.game.listCost), Sprintf(u8" 費用 %4d"_sj, world.game.listAmount)};
}
