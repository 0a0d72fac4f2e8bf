/*
 * Holds one message line with its colour and draws it. The constructor and SetMessage both build
 * the text through Line, so the length limit applies to either route.
 */
#include "gfx/MsgClient.h"

#include "platform/DC.h"
#include "platform/text/Cp932.h"

MsgClient::MsgClient(std::string_view prefix, std::string_view text, TColor colour)
    : StatusClient(kWidth, kHeight), text_(Line(prefix, text)), colour_(colour) {}

std::string MsgClient::Line(std::string_view prefix, std::string_view text) {
    // Lengths count bytes, not characters: 159 fit, while 160 replace the whole message with the
    // notice.
    if (prefix.size() + text.size() > kLongest) return u8"表示する文字列が長いようです"_sj;
    return std::string(prefix).append(text);
}

void MsgClient::SetMessage(std::string_view prefix, std::string_view text, TColor colour) {
    text_ = Line(prefix, text);
    colour_ = colour;
    // Erasing matters here, since a shorter line would leave the old one's tail visible.
    Invalidate(true);
}

bool MsgClient::CanClose() { return StatusClient::CanClose() && closable_; }

void MsgClient::DrawText(TDC& dc) {
    dc.SetTextColor(colour_);
    dc.TextOut(0, 2, text_.c_str());
}
