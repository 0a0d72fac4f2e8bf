// TFont: a logical font. Every face maps to the fixed-pitch fonts of the window layer (a
// single byte is half the height wide); a face beginning with '@' and an escapement of
// 2700 draws vertical text. Heights are in pixels (a negative height is its magnitude).
#pragma once

#include <string>

#include "platform/Messages.h"

class TFont {
public:
    TFont(const char* face, int height, int width = 0, int escapement = 0, int orientation = 0,
          int weight = FW_NORMAL, uint8_t pitchAndFamily = 0, bool italic = false, bool underline = false,
          bool strikeout = false, uint8_t charSet = DEFAULT_CHARSET);
    // The default interface font (16 pixels).
    TFont();

    const std::string& Face() const { return face_; }
    int Height() const { return height_; }
    int Weight() const { return weight_; }
    int Escapement() const { return escapement_; }
    bool IsVertical() const;

    // Height in pixels of a font of `points` points on the screen (96 pixels per inch).
    static int PointsToPixels(int points);

private:
    std::string face_;
    int height_ = 16;
    int escapement_ = 0;
    int weight_ = FW_NORMAL;
};

struct TEXTMETRIC {
    int tmHeight = 0;
    int tmAscent = 0;
    int tmDescent = 0;
    int tmInternalLeading = 0;
    int tmExternalLeading = 0;
    int tmAveCharWidth = 0;
    int tmMaxCharWidth = 0;
    int tmWeight = 0;
};
