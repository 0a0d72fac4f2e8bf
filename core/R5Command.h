// The phase sequencer: walks a fixed script of step codes, one per tick.
// A code is 0xPPSSssss: major code, step within the phase, sub-step; -1 ends a script.
#pragma once

#include <cstdint>

constexpr int32_t StepCode(uint32_t major, uint32_t step = 0, uint32_t sub = 0) {
    return static_cast<int32_t>((major << 24) | (step << 16) | sub);
}
constexpr int32_t kScriptEnd = -1;

class R5Command {
public:
    explicit R5Command(const int32_t* script);

    int32_t Step();  // hands out the next code; returns its major code (code & 0xFF000000)
    int32_t GetCode() const { return current & static_cast<int32_t>(0xFFFF0000u); }
    int32_t TestCode(int32_t mask) const { return current & mask; }
    void Suspend();
    void Resume();
    void Hold();
    void Release();
    void Seek(int32_t code);
    void SetJump(int32_t code) { jumpTarget = code; }
    void Jump();
    bool IsState(int mask) const;
    void Reset();

    // State bits asked of IsState.
    static constexpr int kSuspended = 1, kRunning = 2, kHeld = 4, kNotHeld = 8;

    int32_t current = -1;
    int32_t heldCode = -1;
    int32_t jumpTarget = -1;
    int32_t suspendSaved = -1;
    int32_t holdSaved = -1;
    int32_t index = 0;
    int32_t suspended = 0;
    int32_t held = 0;
    const int32_t* script;
};

extern const int32_t kMainScript[];
extern const int32_t kBattleScript[];
extern const int kMainScriptLength;    // entries before the end marker
extern const int kBattleScriptLength;

class MainCommand : public R5Command {
public:
    MainCommand() : R5Command(kMainScript) {}
};

class BattleCommand : public R5Command {
public:
    BattleCommand() : R5Command(kBattleScript) {}
};

// Brackets a modal run, file access or message pump: suspends the sequencer only
// when it is running, and resumes it only if it was the one that suspended it.
class SuspendGuard {
public:
    explicit SuspendGuard(R5Command* command)
        : command_(command && command->IsState(R5Command::kRunning) ? command : nullptr) {
        if (command_) command_->Suspend();
    }
    ~SuspendGuard() {
        if (command_) command_->Resume();
    }
    SuspendGuard(const SuspendGuard&) = delete;
    SuspendGuard& operator=(const SuspendGuard&) = delete;

private:
    R5Command* command_;
};
