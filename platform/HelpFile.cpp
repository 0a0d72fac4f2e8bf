// The help file's plain format (see Help.h): read without any window.
#include <string>
#include <vector>

#include "platform/Help.h"
#include "platform/text/GlyphSource.h"

namespace platform {
namespace {
// Counted in bytes, after the line ending is removed.
constexpr size_t kMaxLine = 255;

// "@<digits> <title>": true with the number and title.
bool TopicLine(const std::string& line, uint32_t& context, std::string& title) {
    if (line.size() < 2 || line[0] != '@') return false;
    uint64_t n = 0;
    size_t i = 1;
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
        n = n * 10 + static_cast<uint64_t>(line[i] - '0');
        // Tested after each digit, so n is at most 4294967295 before the next multiplication and a
        // long run of digits cannot wrap the 64-bit value.
        if (n > 0xFFFFFFFFull) return false;
    }
    if (i == 1) return false;
    // "@12" is a topic with an empty title, "@12 Print" has the title "Print", and "@12a" is
    // ordinary text.
    if (i < line.size() && line[i] != ' ') return false;
    context = static_cast<uint32_t>(n);
    title = i < line.size() ? line.substr(i + 1) : std::string();
    return true;
}
}  // namespace

std::vector<HelpTopic> ParseHelp(const std::string& text) {
    std::vector<HelpTopic> topics;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > kMaxLine) {
            // Cut on a character boundary.
            size_t cut = 0;
            // Steps over whole characters: with 254 bytes taken and a two-byte character next, 256
            // exceeds 255 and the cut stays at 254.
            while (cut < line.size()) {
                const size_t n = static_cast<size_t>(Cp932CharLength(static_cast<uint8_t>(line[cut])));
                if (cut + n > kMaxLine) break;
                cut += n;
            }
            line.resize(cut);
        }
        uint32_t context;
        std::string title;
        if (TopicLine(line, context, title)) topics.push_back({context, title, {}});
        else if (!topics.empty()) topics.back().lines.push_back(line);
        // Text ending in a newline yields one more empty line before this stop; the trimming below
        // removes it from the last topic.
        if (end == text.size()) break;
        pos = end + 1;
    }
    for (auto& t : topics)
        while (!t.lines.empty() && t.lines.back().empty()) t.lines.pop_back();
    return topics;
}

}  // namespace platform
