#include "core/R5Command.h"

namespace {
constexpr int32_t C(uint32_t major, uint32_t step = 0, uint32_t sub = 0) { return StepCode(major, step, sub); }
constexpr int32_t kPlay = StepCode(0xF0);
}  // namespace

const int32_t kMainScript[] = {
    C(0x0D), C(0x0F), C(0x12), C(0x01), C(0x02), C(0x11), C(0x13), C(0x14), C(0x15),
    C(0x16),  // 9: the top of every season
    C(0x03),
    // update phase
    C(0x04, 0x00), C(0x04, 0x01), C(0x04, 0x02), kPlay, C(0x04, 0x03), C(0x04, 0x04), C(0x04, 0x05),
    C(0x04, 0x06), C(0x04, 0x07), kPlay, C(0x04, 0x08), C(0x04, 0x08, 1), C(0x04, 0x08, 2), kPlay,
    C(0x04, 0x08, 3), kPlay, C(0x04, 0x08, 4), kPlay, C(0x04, 0x08, 5), kPlay, C(0x04, 0x09), kPlay,
    C(0x04, 0x0A), C(0x04, 0x0B), kPlay, C(0x04, 0x0C), C(0x04, 0x0D), C(0x04, 0x0E), C(0x04, 0x0F),
    C(0x04, 0x10), C(0x04, 0x11), kPlay, C(0x04, 0x12), C(0x04, 0x13), C(0x04, 0x14), C(0x04, 0x15),
    kPlay, C(0x04, 0x16), C(0x04, 0x17),
    C(0x03),
    // armaments phase
    C(0x05, 0x00), C(0x05, 0x01), C(0x05, 0x02), C(0x05, 0x02, 1), C(0x05, 0x02, 2), C(0x05, 0x03),
    C(0x03),
    // policy phase
    C(0x06, 0x00), C(0x06, 0x01), C(0x06, 0x02), C(0x06, 0x02, 1), C(0x06, 0x02, 2), kPlay, C(0x06, 0x03),
    C(0x03),
    // operations phase
    C(0x07, 0x00), C(0x07, 0x01), C(0x07, 0x02), C(0x07, 0x02, 1), C(0x07, 0x02, 2), kPlay, C(0x07, 0x03),
    C(0x03),
    // independent forces
    C(0x08, 0x00), C(0x08, 0x01), kPlay, C(0x08, 0x02), kPlay, C(0x08, 0x03),
    C(0x03),
    // battles
    C(0x09, 0x00), kPlay,
    C(0x03),
    C(0x0B), C(0x0C), C(0x0E),
    kScriptEnd,
};
const int kMainScriptLength = sizeof(kMainScript) / sizeof(kMainScript[0]) - 1;
static_assert(sizeof(kMainScript) / sizeof(kMainScript[0]) == 88);

const int32_t kBattleScript[] = {
    C(0x00), C(0x02), C(0x04), C(0x05), C(0x06), C(0x06, 0x01), C(0x06, 0x01, 0x1000),
    C(0x06, 0x01, 0x1100), C(0x06, 0x01, 0x2000), C(0x06, 0x01, 0x2100), C(0x06, 0x01, 0x3000),
    C(0x06, 0x01, 0x4000), C(0x06, 0x02), C(0x08), C(0x08, 0x01), C(0x08, 0x01, 1), C(0x08, 0x01, 2),
    C(0x08, 0x01, 3), C(0x08, 0x02), C(0x09), C(0x0A), C(0x0F), C(0x70), C(0x71), C(0x80), C(0x80, 0x01),
    kScriptEnd,
};
const int kBattleScriptLength = sizeof(kBattleScript) / sizeof(kBattleScript[0]) - 1;

R5Command::R5Command(const int32_t* script) : script(script) {}

int32_t R5Command::Step() {
    if (suspended) {
        current = -1;
    } else if (held) {
        current = heldCode;
    } else {
        current = script[index];
        index += 1;
        if (current == kScriptEnd) {
            current = script[0];
            index = 1;
        }
    }
    return current & static_cast<int32_t>(0xFF000000u);
}

void R5Command::Suspend() {
    suspended = 1;
    suspendSaved = current;
}

void R5Command::Resume() {
    suspended = 0;
    current = suspendSaved;
    suspendSaved = -1;
}

void R5Command::Hold() {
    held = 1;
    heldCode = holdSaved = current;
}

void R5Command::Release() {
    held = 0;
    current = holdSaved;
    holdSaved = -1;
}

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
    jumpTarget = -1;
}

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
