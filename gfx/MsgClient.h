// MsgClient: the message palette's client (640 x 20): one line, prefix then text, in its
// colour (black, or red for an error). While its closable flag is 0 the palette cannot close.
#pragma once

#include <string>
#include <string_view>

#include "gfx/StatusClient.h"
#include "platform/Color.h"

constexpr TColor kMessageColour = 0;
constexpr TColor kErrorColour = 255;  // red

class MsgClient : public StatusClient {
public:
    static constexpr int kWidth = 640, kHeight = 20;
    static constexpr size_t kLongest = 159;  // bytes of prefix and text together

    // Starts with the remembered message.
    MsgClient(std::string_view prefix, std::string_view text, TColor colour);

    // The line as shown: prefix and text, or the overflow text when they reach 160 bytes.
    static std::string Line(std::string_view prefix, std::string_view text);

    // The line becomes prefix + text in `colour`; the window is invalidated with erasing.
    void SetMessage(std::string_view prefix, std::string_view text, TColor colour);
    void SetClosable(bool closable) { closable_ = closable; }
    bool CanClose() override;

    const std::string& Text() const { return text_; }
    TColor Colour() const { return colour_; }

protected:
    void DrawText(TDC& dc) override;

private:
    std::string text_;
    TColor colour_;
    bool closable_ = true;
};
