// The help file's text: topics, titles and lines.
#include <string>

#include "platform/Help.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {
// Lines are cut at 255 bytes.
void CheckLine(const std::string& line) { fuzz::Check(line.size() <= 255, "a line longer than 255 bytes"); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The size is passed along, so a NUL byte in the input reaches the parser instead of ending
    // the text.
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const platform::HelpTopic& topic : platform::ParseHelp(text)) {
        fuzz::Check(topic.title.size() <= 255, "a title longer than its line");
        for (const std::string& line : topic.lines) CheckLine(line);
    }
    return 0;
}

std::vector<Bytes> FuzzSeeds(const std::string& dataDir) {
    // A missing help file gives one empty seed, not an empty list, which the seed driver would
    // refuse.
    return {fuzz::ReadFile(dataDir + "/VESKA.HLP").value_or(Bytes{})};
}
