// Message box responders and the log of message boxes shown.
#include <string>
#include <vector>

#include "platform/headless/Headless.h"
#include "platform/headless/HeadlessState.h"

namespace headless {

void AnswerMessageBox(const std::string& match, int answer, int times) {
    State().boxResponders.push_back({match, answer, times});
}

const std::vector<MessageBoxCall>& MessageBoxLog() { return State().boxLog; }

}  // namespace headless
