/*
 * Reduces a font request to face, height, escapement and weight; the remaining arguments are
 * ignored.
 */
#include "platform/Font.h"

#include <cstdlib>

TFont::TFont(const char* face, int height, int, int escapement, int, int weight, uint8_t, bool, bool, bool,
             uint8_t)
    : face_(face ? face : ""), height_(height == 0 ? 16 : std::abs(height)), escapement_(escapement), weight_(weight) {
    if (height_ > 256) height_ = 256;
}

TFont::TFont() : face_(""), height_(16) {}

bool TFont::IsVertical() const { return !face_.empty() && face_[0] == '@' && escapement_ == 2700; }

// Adding 36, half the divisor, rounds to the nearest pixel: 11 points give (1056 + 36) / 72 = 15.
int TFont::PointsToPixels(int points) { return (points * 96 + 36) / 72; }
