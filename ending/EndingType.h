// The endings of a game: the player appointed regent (0), the realm unified (1), the player's
// house destroyed (2), the time limit (3), the chronicle alone after the regent declined (4).
#pragma once

enum EndingType : int { kEndingRegent = 0, kEndingUnified = 1, kEndingDestroyed = 2, kEndingTimeLimit = 3, kEndingChronicle = 4 };
