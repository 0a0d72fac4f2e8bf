#include "platform/Help.h"

#include <fstream>
#include <iterator>

#include "platform/Application.h"
#include "platform/FrameWindow.h"
#include "platform/HelpWindow.h"
#include "platform/MessageBox.h"
#include "platform/Path.h"
#include "platform/text/Cp932.h"

namespace platform {
namespace {
constexpr size_t kMaxLine = 255;
constexpr std::streamoff kMaxFile = 4 << 20;

bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    f.seekg(0, std::ios::end);
    const std::streamoff size = f.tellg();
    if (size < 0 || size > kMaxFile) return false;
    f.seekg(0);
    out.assign(static_cast<size_t>(size), '\0');
    f.read(out.data(), size);
    return static_cast<std::streamoff>(f.gcount()) == size;
}

// "@<digits> <title>": true with the number and title.
bool TopicLine(const std::string& line, uint32_t& context, std::string& title) {
    if (line.size() < 2 || line[0] != '@') return false;
    uint64_t n = 0;
    size_t i = 1;
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
        n = n * 10 + static_cast<uint64_t>(line[i] - '0');
        if (n > 0xFFFFFFFFull) return false;
    }
    if (i == 1) return false;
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
            while (cut < line.size()) {
                const unsigned char c = static_cast<unsigned char>(line[cut]);
                const size_t n = ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) ? 2 : 1;
                if (cut + n > kMaxLine) break;
                cut += n;
            }
            line.resize(cut);
        }
        uint32_t context;
        std::string title;
        if (TopicLine(line, context, title)) topics.push_back({context, title, {}});
        else if (!topics.empty()) topics.back().lines.push_back(line);
        if (end == text.size()) break;
        pos = end + 1;
    }
    for (auto& t : topics)
        while (!t.lines.empty() && t.lines.back().empty()) t.lines.pop_back();
    return topics;
}

}  // namespace platform

namespace {
// "ヘルプ ファイル <file> を開けません".
void CannotOpen(TWindow* owner, const char* file) {
    std::string text = u8"ヘルプ ファイル "_sj;
    text += file ? file : "";
    text += u8" を開けません"_sj;
    MessageBox(owner, text.c_str(), u8"ヘルプ"_sj, MB_OK | MB_ICONEXCLAMATION);
}
}  // namespace

bool WinHelp(TWindow* owner, const char* helpFile, uint command, uint32_t data) {
    THelpWindow* shown = THelpWindow::Current();
    if (command == HELP_QUIT) {
        if (shown) shown->ShutDownWindow(0);
        return true;
    }
    std::string text;
    if (!helpFile || !platform::ReadFile(platform::HostPath(helpFile), text)) {
        CannotOpen(owner, helpFile);
        return false;
    }
    auto topics = platform::ParseHelp(text);
    if (shown) shown->ShutDownWindow(0);
    if (!owner)
        if (TApplication* app = TApplication::Current()) owner = app->MainWindow;
    auto* w = new THelpWindow(owner, std::move(topics));
    if (!w->Create()) {
        delete w;
        return false;
    }
    if (command == HELP_CONTEXT && w->ShowTopic(data)) return true;
    w->ShowContents();
    return true;
}
