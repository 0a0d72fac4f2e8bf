/*
 * Splits text into lines by adding up character widths, measured with the same TextAdvance that
 * knows the font's glyphs.
 */
#include "platform/TextLayout.h"

#include "platform/TextRender.h"
#include "platform/text/GlyphSource.h"

namespace platform {

std::vector<std::string> WrapText(const std::string& text, int width, int fontHeight) {
    std::vector<std::string> lines;
    TextStyle st;
    st.height = fontHeight;
    std::string line;
    int lineWidth = 0;
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '\r') {
            ++i;
            continue;
        }
        if (text[i] == '\n') {
            lines.push_back(line);
            line.clear();
            lineWidth = 0;
            ++i;
            continue;
        }
        size_t n = static_cast<size_t>(Cp932CharLength(static_cast<uint8_t>(text[i])));
        // A lead byte at the very end counts as one byte, so nothing is read past the text.
        if (i + n > text.size()) n = text.size() - i;
        const int w = TextAdvance(text.data() + i, static_cast<int>(n), st);
        // At width 20 and 8 per character, the third would reach 24 and starts a new line. A
        // character wider than the whole width still gets a line.
        if (lineWidth + w > width && !line.empty()) {
            lines.push_back(line);
            line.clear();
            lineWidth = 0;
        }
        line.append(text, i, n);
        lineWidth += w;
        i += n;
    }
    // Empty text gives one empty line; a final line feed adds none.
    if (!line.empty() || lines.empty()) lines.push_back(line);
    return lines;
}

}  // namespace platform
