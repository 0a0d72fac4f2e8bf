// Who hears of the texts drawn into windows: the headless backend records them, so that tests
// can ask what a window shows. Nobody listens in the program.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/Color.h"
#include "platform/Geometry.h"

class TWindow;

namespace platform {

class TextObserver {
public:
    virtual ~TextObserver() = default;
    // `text` (CP932) was drawn at `pos` in `window`'s client, covering `box`.
    virtual void Drawn(const TWindow& window, TPoint pos, TColor colour, std::string_view text, const TRect& box) = 0;
    // The part `clientRect` of the window is painted anew (an empty rectangle: all of it,
    // the window went).
    virtual void Erased(uint64_t window, const TRect& clientRect) = 0;
};

void SetTextObserver(TextObserver* observer);
// Null when nobody listens.
TextObserver* GetTextObserver();

inline void NoteText(const TWindow& window, TPoint pos, TColor colour, std::string_view text, const TRect& box) {
    if (TextObserver* o = GetTextObserver()) o->Drawn(window, pos, colour, text, box);
}

}  // namespace platform
