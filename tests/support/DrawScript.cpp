#include "tests/support/DrawScript.h"

#include <cstdint>

#include "core/World.h"

namespace {

constexpr uint32_t kMultiplier = 22695477u;

uint32_t Inverse(uint32_t a) {
    uint32_t x = a;  // right in the lowest three bits for an odd a; each step doubles them
    for (int i = 0; i < 5; ++i) x *= 2u - a * x;
    return x;
}

// Sets the generator so that its next raw draw is `raw` (0..32767).
void SetNextRaw(int raw) {
    const uint32_t next = static_cast<uint32_t>(raw) << 16;
    world.random.state = (next - 1u) * Inverse(kMultiplier);
}

// The smallest raw draw that Random(n) turns into `result`.
int RawFor(int n, int result) { return static_cast<int>((static_cast<int64_t>(result) * 32768 + n) / (n + 1)); }

// After this many draws past the script the generator runs freely, so that a loop that
// waits for another value (the choice of a template general) cannot hang a test.
constexpr size_t kTailLimit = 100000;

}  // namespace

DrawScript::DrawScript(std::vector<Draw> script, Tail tail) : script_(std::move(script)), tail_(tail) {
    world.random.observer = [this](int n, int result) {
        const size_t k = seen_.size();
        seen_.push_back({n, result});
        if (k < script_.size() && (script_[k].n != n || script_[k].result != result))
            mismatches_.push_back("draw " + std::to_string(k) + ": Random(" + std::to_string(n) + ") = " +
                                  std::to_string(result) + ", scripted Random(" + std::to_string(script_[k].n) +
                                  ") = " + std::to_string(script_[k].result));
        PrepareNext();
    };
    PrepareNext();
}

DrawScript::~DrawScript() { world.random.observer = nullptr; }

void DrawScript::PrepareNext() {
    const size_t k = seen_.size();
    if (k < script_.size()) {
        SetNextRaw(RawFor(script_[k].n, script_[k].result));
    } else if (tail_ != Tail::Free && ++tailDraws_ <= kTailLimit) {
        SetNextRaw(tail_ == Tail::High ? 32767 : 0);
    }
}

bool DrawScript::Kept() const { return mismatches_.empty() && seen_.size() >= script_.size(); }

std::string DrawScript::Report() const {
    std::string text;
    for (const std::string& m : mismatches_) text += m + "\n";
    if (seen_.size() < script_.size())
        text += std::to_string(script_.size() - seen_.size()) + " scripted draws not made\n";
    return text;
}

std::vector<int> DrawSizes(const std::vector<Draw>& draws) {
    std::vector<int> n;
    for (const Draw& d : draws) n.push_back(d.n);
    return n;
}

std::string DrawTrace(const std::vector<Draw>& draws) {
    std::string text;
    for (const Draw& d : draws) text += std::to_string(d.n) + ":" + std::to_string(d.result) + " ";
    return text;
}

DrawRecorder::DrawRecorder() {
    world.random.observer = [this](int n, int result) { seen.push_back({n, result}); };
}

DrawRecorder::~DrawRecorder() { world.random.observer = nullptr; }
