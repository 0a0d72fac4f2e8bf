/*
 * Supplies lines for the current province and daimyo, filled first in the constructor.
 */
#include "gfx/KuniClient.h"

#include "core/World.h"

KuniClient::KuniClient() : StatusLinesClient(kWidth, kHeight) { lines_ = Format(); }

StatusLines KuniClient::Format() const { return FormatKuniLines(world.game.currentKuni, world.game.currentDaimyo); }
