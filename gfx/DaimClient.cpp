/*
 * Supplies the status client with lines for the current daimyo, filled first in the constructor.
 */
#include "gfx/DaimClient.h"

#include "core/World.h"

DaimClient::DaimClient() : StatusLinesClient(kWidth, kHeight) { lines_ = Format(); }

StatusLines DaimClient::Format() const { return FormatDaimyoLines(world.game.currentDaimyo); }
