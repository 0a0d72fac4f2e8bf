// The methods that the list windows call of the commands whose rules are not built yet: each
// refuses, or does nothing, until its command replaces it.
#include "app/TR5MDIClient.h"

namespace {
constexpr uint16_t kRefused = 1;
}

uint16_t TR5MDIClient::Com08Execute(int) { return kRefused; }
