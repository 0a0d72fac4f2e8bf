/*
 * Keeps a list of the texts drawn in windows; drawing adds to it and erasing thins it.
 */
#include "platform/headless/TextRecorder.h"

#include "platform/WindowManager.h"

namespace headless {

void TextRecorder::Drawn(const TWindow& window, TPoint pos, TColor colour, std::string_view text, const TRect& box) {
    records_.push_back({platform::SerialOf(&window), pos, colour, std::string(text), box});
}

void TextRecorder::Erased(uint64_t window, const TRect& r) {
    std::erase_if(records_, [&](const TextRecord& t) {
        if (t.window != window) return false;
        if (r.IsEmpty()) return true;
        // A text with an empty box counts as one pixel at its position, so erasing that point
        // still drops it.
        const TRect b = t.box.IsEmpty() ? TRect{t.pos, TSize{1, 1}} : t.box;
        return !b.Intersect(r).IsEmpty();
    });
}

}  // namespace headless
