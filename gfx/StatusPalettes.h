// StatusPalettes: the daimyo, province and message palettes and the event picture as the main
// client drives them: opening, refreshing, the message line with the copy of the last message
// that a reopened message palette shows, and the event picture window.
#pragma once

#include <string>
#include <string_view>

#include "platform/Color.h"

class TWindow;

class StatusPalettes {
public:
    // The main client's pointers to the open palettes.
    StatusPalettes(TWindow*& daimPalette, TWindow*& kuniPalette, TWindow*& msgPalette)
        : daim_(daimPalette), kuni_(kuniPalette), msg_(msgPalette) {}

    // Each opens its palette over the main frame unless one is open.
    void OpenDaim(TWindow* mainFrame, const char* caption);
    void OpenKuni(TWindow* mainFrame, const char* caption);
    void OpenMsg(TWindow* mainFrame, const char* caption);
    void SetMsgClosable(bool closable);

    // Each formats its palette's lines again, while it is open.
    void RefreshDaim();
    void RefreshKuni();

    // The message line becomes prefix + text in `colour`, the kept copy `keptPrefix` + text; an
    // empty text clears both.
    void ShowMessage(std::string_view prefix, std::string_view text, TColor colour, std::string_view keptPrefix);
    const std::string& KeptPrefix() const { return keptPrefix_; }
    const std::string& KeptText() const { return keptText_; }
    TColor KeptColour() const { return keptColour_; }

    // The event picture over the main frame, in place of one that is open.
    void OpenEventPicture(TWindow* mainFrame, int picture, int placement);
    void CloseEventPicture();

private:
    TWindow*& daim_;
    TWindow*& kuni_;
    TWindow*& msg_;
    std::string keptPrefix_;
    std::string keptText_;
    TColor keptColour_ = 0;
};
