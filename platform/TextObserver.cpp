/*
 * Holds the one observer pointer; setting another replaces it, and nothing is deleted.
 */
#include "platform/TextObserver.h"

namespace platform {
namespace {
TextObserver* observer = nullptr;
}  // namespace

void SetTextObserver(TextObserver* o) { observer = o; }
TextObserver* GetTextObserver() { return observer; }

}  // namespace platform
