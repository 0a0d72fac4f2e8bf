/*
 * Drives the game as an endless loop over a table of step codes. Step delivers the next code, and
 * Suspend, Hold and Seek change what it delivers: nothing, the same code again, or one from
 * another place. The full code stays in current, while Step returns only its top byte. The index
 * always names the step to come, not the one running.
 */
#include "core/R5Command.h"

namespace {
// Stands at many places in the main script, so seeking it finds the nearest one ahead, not a fixed
// place.
constexpr int32_t kPlay = StepCode(0xF0);
}  // namespace

const int32_t kMainScript[] = {
    StepCode(0x0D), StepCode(0x0F), StepCode(0x12), StepCode(0x01), StepCode(0x02), StepCode(0x11),
    StepCode(0x13), StepCode(0x14), StepCode(0x15), StepCode(0x16),  // 9: the top of every season
    StepCode(0x03),
    // update phase
    StepCode(0x04, 0x00), StepCode(0x04, 0x01), StepCode(0x04, 0x02), kPlay, StepCode(0x04, 0x03),
    StepCode(0x04, 0x04), StepCode(0x04, 0x05), StepCode(0x04, 0x06), StepCode(0x04, 0x07), kPlay,
    StepCode(0x04, 0x08), StepCode(0x04, 0x08, 1), StepCode(0x04, 0x08, 2), kPlay, StepCode(0x04, 0x08, 3),
    kPlay, StepCode(0x04, 0x08, 4), kPlay, StepCode(0x04, 0x08, 5), kPlay, StepCode(0x04, 0x09), kPlay,
    StepCode(0x04, 0x0A), StepCode(0x04, 0x0B), kPlay, StepCode(0x04, 0x0C), StepCode(0x04, 0x0D),
    StepCode(0x04, 0x0E), StepCode(0x04, 0x0F), StepCode(0x04, 0x10), StepCode(0x04, 0x11), kPlay,
    StepCode(0x04, 0x12), StepCode(0x04, 0x13), StepCode(0x04, 0x14), StepCode(0x04, 0x15), kPlay,
    StepCode(0x04, 0x16), StepCode(0x04, 0x17), StepCode(0x03),
    // armaments phase
    StepCode(0x05, 0x00), StepCode(0x05, 0x01), StepCode(0x05, 0x02), StepCode(0x05, 0x02, 1),
    StepCode(0x05, 0x02, 2), StepCode(0x05, 0x03), StepCode(0x03),
    // policy phase
    StepCode(0x06, 0x00), StepCode(0x06, 0x01), StepCode(0x06, 0x02), StepCode(0x06, 0x02, 1),
    StepCode(0x06, 0x02, 2), kPlay, StepCode(0x06, 0x03), StepCode(0x03),
    // operations phase
    StepCode(0x07, 0x00), StepCode(0x07, 0x01), StepCode(0x07, 0x02), StepCode(0x07, 0x02, 1),
    StepCode(0x07, 0x02, 2), kPlay, StepCode(0x07, 0x03), StepCode(0x03),
    // independent forces
    StepCode(0x08, 0x00), StepCode(0x08, 0x01), kPlay, StepCode(0x08, 0x02), kPlay, StepCode(0x08, 0x03),
    StepCode(0x03),
    // battles
    StepCode(0x09, 0x00), kPlay, StepCode(0x03), StepCode(0x0B), StepCode(0x0C), StepCode(0x0E),
    kScriptEnd,
};
// The end marker is not counted: 88 entries make 87 steps.
const int kMainScriptLength = sizeof(kMainScript) / sizeof(kMainScript[0]) - 1;
static_assert(sizeof(kMainScript) / sizeof(kMainScript[0]) == 88);

const int32_t kBattleScript[] = {
    StepCode(0x00), StepCode(0x02), StepCode(0x04), StepCode(0x05), StepCode(0x06), StepCode(0x06, 0x01),
    StepCode(0x06, 0x01, 0x1000), StepCode(0x06, 0x01, 0x1100), StepCode(0x06, 0x01, 0x2000),
    StepCode(0x06, 0x01, 0x2100), StepCode(0x06, 0x01, 0x3000), StepCode(0x06, 0x01, 0x4000),
    StepCode(0x06, 0x02), StepCode(0x08), StepCode(0x08, 0x01), StepCode(0x08, 0x01, 1),
    StepCode(0x08, 0x01, 2), StepCode(0x08, 0x01, 3), StepCode(0x08, 0x02), StepCode(0x09), StepCode(0x0A),
    StepCode(0x0F), StepCode(0x70), StepCode(0x71), StepCode(0x80), StepCode(0x80, 0x01),
    kScriptEnd,
};
const int kBattleScriptLength = sizeof(kBattleScript) / sizeof(kBattleScript[0]) - 1;

R5Command::R5Command(const int32_t* script) : script(script) {}

int32_t R5Command::Step() {
    // Suspension wins over holding; in both cases the index stays, so no step is lost. The -1
    // comes out of the final mask as 0xFF000000.
    if (suspended) {
        current = -1;
    } else if (held) {
        current = heldCode;
    } else {
        current = script[index];
        index += 1;
        // The marker is never delivered: the first step takes its place at once, and the index
        // becomes 1 because entry 0 is already used.
        if (current == kScriptEnd) {
            current = script[0];
            index = 1;
        }
    }
    return current & static_cast<int32_t>(0xFF000000u);
}

// Step overwrites current with -1 while suspended, so the running code is saved here for Resume.
// Suspending again after such a Step would save the -1 instead.
void R5Command::Suspend() {
    suspended = 1;
    suspendSaved = current;
}

void R5Command::Resume() {
    suspended = 0;
    current = suspendSaved;
    suspendSaved = -1;
}

// The index already points past the held step, so after Release the next Step moves on rather than
// repeating it.
void R5Command::Hold() {
    held = 1;
    heldCode = holdSaved = current;
}

void R5Command::Release() {
    held = 0;
    current = holdSaved;
    holdSaved = -1;
}

// Searches from the step to come, wraps at the end marker and compares whole codes. With 87 steps
// and index 80 it tries 80 to 86, then 0 onwards. A code not found leaves the index alone; one
// found is delivered by the next Step that is neither suspended nor held.
void R5Command::Seek(int32_t code) {
    int length = 0;
    while (script[length] != kScriptEnd) ++length;
    int i = index;
    for (int n = 0; n <= length; ++n) {
        if (i > length || script[i] == kScriptEnd) i = 0;
        if (script[i] == code) {
            index = i;
            return;
        }
        ++i;
    }
}

void R5Command::Jump() {
    Seek(jumpTarget);
    // Cleared whether or not the target was found, so a jump request serves once.
    jumpTarget = -1;
}

// Bits 0-1 of the mask ask about suspension and bits 2-3 about holding; a pair with no bit set is
// not tested, so a mask of 0 is true.
bool R5Command::IsState(int mask) const {
    int state = 0;
    if (mask & 3) state |= suspended ? kSuspended : kRunning;
    if (mask & 12) state |= held ? kHeld : kNotHeld;
    return state == mask;
}

void R5Command::Reset() {
    current = heldCode = jumpTarget = suspendSaved = holdSaved = -1;
    index = 0;
    suspended = held = 0;
}
