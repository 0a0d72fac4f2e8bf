// The chronicle replay of a history file run to its end with every call of its view checked:
// it ends, dates its frames with seasons, draws a record's lines only where they go, and no
// text is longer than the fields it comes from allow. Shared by the fuzz target and the tests.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ending/ChronicleReplay.h"

namespace chronicle_check {

class CheckingView : public ChronicleView {
public:
    void DrawTerritoryFrame(const TerritoryFrame&, int, int season) override {
        ++frames;
        if (season < 0 || season > 3) Fault("a frame dated with no season");
    }
    void FillBelow(int top) override {
        if (top != 320 && top != 336 && top != 352) Fault("a fill from " + std::to_string(top));
    }
    void DrawRecordText(int x, int y, std::string_view text) override {
        ++texts;
        const bool line = x == 16 && (y == 320 || y == 352);
        const bool name = x % 128 == 0 && x <= 512 && (y == 368 || y == 384 || y == 400);
        if (!line && !name) Fault("a text at " + std::to_string(x) + "," + std::to_string(y));
        if (text.size() > (name ? 20u : 100u)) Fault("a text of " + std::to_string(text.size()) + " bytes");
        if (text.find('\0') != std::string_view::npos) Fault("a text with a NUL");
    }
    void Fault(const std::string& what) {
        if (fault.empty()) fault = what;
    }

    int frames = 0, texts = 0;
    std::string fault;
};

// Empty when everything held, else the first fault.
inline std::string Run(const std::vector<uint8_t>& bytes, int* steps = nullptr) {
    CheckingView view;
    ChronicleReplay replay(view);
    replay.Open(bytes);
    // A frame takes 17 bytes, a record 540 and at most 52 steps.
    const size_t limit = bytes.size() / 17 + (bytes.size() / 540 + 1) * 52 + 2;
    size_t n = 0;
    while (replay.ReplayChronicle() && view.fault.empty())
        if (++n > limit) return "the replay does not end";
    if (steps) *steps = static_cast<int>(n);
    if (view.fault.empty() && (replay.replaySeason < 0 || replay.replaySeason > 3)) return "the closing date has no season";
    return view.fault;
}

}  // namespace chronicle_check
