// Minimal headless message boxes: answered by responders, recorded, and fatal when unanswered.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/MessageBox.h"
#include "platform/headless/Headless.h"

namespace headless {
namespace {
struct Responder {
    std::string match;
    int answer;
    int times;
};
std::vector<Responder>& Responders() {
    static std::vector<Responder> r;
    return r;
}
std::vector<MessageBoxCall>& Log() {
    static std::vector<MessageBoxCall> l;
    return l;
}
}  // namespace

void AnswerMessageBox(const std::string& match, int answer, int times) {
    Responders().push_back({match, answer, times});
}

const std::vector<MessageBoxCall>& MessageBoxLog() { return Log(); }

void Reset() {
    Responders().clear();
    Log().clear();
}

}  // namespace headless

int MessageBox(TWindow*, const char* text, const char* caption, unsigned type) {
    auto& responders = headless::Responders();
    const std::string t = text ? text : "";
    for (auto it = responders.rbegin(); it != responders.rend(); ++it) {
        if (it->times == 0 || t.find(it->match) == std::string::npos) continue;
        if (it->times > 0) --it->times;
        headless::Log().push_back({t, caption ? caption : "", type, it->answer});
        return it->answer;
    }
    std::fprintf(stderr, "headless: a message box has no responder: \"%s\" (caption \"%s\")\n", t.c_str(),
                 caption ? caption : "");
    std::fflush(stderr);
    std::_Exit(3);
}
