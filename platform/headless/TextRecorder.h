// The texts every window shows, for tests: each text drawn is recorded with its window,
// place and colour, and forgotten when the part under it is painted anew.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/TextObserver.h"

namespace headless {

struct TextRecord {
    uint64_t window = 0;
    TPoint pos;        // client coordinates
    TColor colour = 0;
    std::string text;  // CP932
    TRect box;         // client coordinates
};

class TextRecorder final : public platform::TextObserver {
public:
    void Drawn(const TWindow& window, TPoint pos, TColor colour, std::string_view text, const TRect& box) override;
    void Erased(uint64_t window, const TRect& clientRect) override;
    const std::vector<TextRecord>& Records() const { return records_; }

private:
    std::vector<TextRecord> records_;
};

}  // namespace headless
