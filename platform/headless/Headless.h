// Test-side controls of the headless backend.
#pragma once

#include <string>
#include <vector>

namespace headless {

struct MessageBoxCall {
    std::string text;     // CP932
    std::string caption;  // CP932
    unsigned type = 0;
    int answer = 0;
};

// Answers every message box whose text contains `match` (CP932 bytes; empty matches all)
// with `answer`, `times` times (-1: always). The newest matching responder answers.
void AnswerMessageBox(const std::string& match, int answer, int times = -1);

// Every message box shown since the last Reset, in order.
const std::vector<MessageBoxCall>& MessageBoxLog();

// Forgets responders and records.
void Reset();

}  // namespace headless
