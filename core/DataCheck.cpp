/*
 * Compares links in the tables of `world` that should agree from both ends: corps with general,
 * corps with castle, house with castle. Three passes only read the tables, and each mismatch goes
 * through Report, which shows a box and raises the returned count. Fields are widened with U16
 * before they are compared, because a signed -1 would not equal kNone16.
 */
#include "core/DataCheck.h"

#include <cstdio>

#include "core/R5Command.h"
#include "core/RuleHelpers.h"
#include "core/Texts.h"
#include "core/World.h"
#include "platform/MessageBox.h"

namespace {

// Text beyond 159 characters is cut off. The guard lives until the function returns, so it covers
// the whole time the box is open.
template <typename... Args>
void Report(R5Command* command, int& count, const char* format, Args... args) {
    char text[160];
    std::snprintf(text, sizeof text, format, args...);
    SuspendGuard guard(command);
    MessageBox(nullptr, text, kCaptionDataCheck, MB_OK);
    ++count;
}

// 16-bit record values as the reports print them (0xFFFF for none).
unsigned U16(int v) { return static_cast<uint16_t>(v); }

// `corps` must be in range; the caller tests that first.
bool IsMember(int corps, int general) {
    for (int16_t m : world.gundan[corps].busyo)
        if (U16(m) == U16(general)) return true;
    return false;
}

}  // namespace

int RunDataCheck(R5Command* command) {
    int count = 0;
    // 1: every used corps against its generals and its castle.
    for (int c = 0; c < kGundanCount; ++c) {
        const GundanRecord& g = world.gundan[c];
        // A corps counts as used by its first slot alone, so later members of a corps with an
        // empty first slot are not looked at in this pass.
        if (U16(g.busyo[0]) == kNone16) continue;
        for (int16_t member : g.busyo) {
            const unsigned b = U16(member);
            if (b == kNone16) continue;
            // The range test must come first, as it protects the lookup. If corps 3 lists general
            // 40 but his record says corps 5, he is reported here, and again in the second pass
            // unless corps 5 lists him too.
            if (b >= kBusyoCount || U16(world.busyo[b].gundan) != static_cast<unsigned>(c))
                Report(command, count, kMsgCheckBusyoCorps, b);
        }
        const unsigned castle = U16(g.siro);
        if (castle == kNone16) Report(command, count, kMsgCheckCorpsPlace, static_cast<unsigned>(c), castle);
        else if (FindSiroGundanSlot(c) < 0) Report(command, count, kMsgCheckCorpsSlot, static_cast<unsigned>(c));
    }
    // 2: every serving general is a member of his corps.
    for (int b = 0; b < kBusyoCount; ++b) {
        const unsigned c = U16(world.busyo[b].gundan);
        if (c == kNone16) continue;
        if (c >= kGundanCount || !IsMember(static_cast<int>(c), b)) Report(command, count, kMsgCheckBusyoData, b);
    }
    // 3: every corps of a living house stands in a castle of that house.
    for (int h = 0; h < kDaimyoCount; ++h) {
        const DaimyoRecord& d = world.daimyo[h];
        if (U16(d.head) == kNone16) continue;
        for (int16_t entry : d.gundan) {
            const unsigned c = U16(entry);
            if (c == kNone16) continue;
            // A corps number out of range takes kNone16 as its castle, which then fails the range
            // test below and is reported as 65535.
            const unsigned castle = c < kGundanCount ? U16(world.gundan[c].siro) : kNone16;
            if (castle >= kSiroCount || world.siro[castle].owner != h)
                Report(command, count, kMsgCheckHouseCorps, h, c, static_cast<int>(castle));
        }
    }
    return count;
}
