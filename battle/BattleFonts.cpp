/*
 * Each call looks at the world's font pointer afresh, so the result can change between calls; the
 * fallback fonts are built on the first call that needs one and then kept.
 */
#include "battle/BattleFonts.h"

#include "core/World.h"
#include "platform/Font.h"
#include "platform/text/Cp932.h"

namespace {

const TFont& Own(int height) {
    static const TFont large(u8"ＭＳ ゴシック"_sj, 16, 0, 0, 0, FW_NORMAL, FIXED_PITCH, false, false, false, SHIFTJIS_CHARSET);
    static const TFont small(u8"ＭＳ ゴシック"_sj, 12, 0, 0, 0, FW_NORMAL, FIXED_PITCH, false, false, false, SHIFTJIS_CHARSET);
    return height == 16 ? large : small;
}

}  // namespace

const TFont& LargeFont() { return world.game.largeFont ? *world.game.largeFont : Own(16); }
const TFont& SmallFont() { return world.game.smallFont ? *world.game.smallFont : Own(12); }
