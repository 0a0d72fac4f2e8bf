/*
 * Stores the requested ending type in a variable and plays nothing.
 */
#include "ending/RunEnding.h"

namespace {

int lastEnding = -1;

}  // namespace

void RunEnding(TWindow* parent, int type) { lastEnding = type; }

int LastEndingType() { return lastEnding; }
