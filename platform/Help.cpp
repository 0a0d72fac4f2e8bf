/*
 * Loads a help file and shows it in a single help window at a time, or closes that window on
 * HELP_QUIT. WinHelp reads and parses the text first, then replaces the window already shown, and
 * finally picks the page to open.
 */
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
constexpr std::streamoff kMaxFile = 4 << 20;

bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    f.seekg(0, std::ios::end);
    // tellg gives -1 when the stream has failed, so the negative test also catches a failed seek.
    const std::streamoff size = f.tellg();
    if (size < 0 || size > kMaxFile) return false;
    f.seekg(0);
    out.assign(static_cast<size_t>(size), '\0');
    f.read(out.data(), size);
    return static_cast<std::streamoff>(f.gcount()) == size;
}

}  // namespace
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
    // Reading comes before closing the old window, so an unreadable file leaves the help already
    // on screen untouched.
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
    // A context number with no topic in the file falls through to the contents and still answers
    // true.
    if (command == HELP_CONTEXT && w->ShowTopic(data)) return true;
    w->ShowContents();
    return true;
}
