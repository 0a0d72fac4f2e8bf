// The help window: the contents (a list of topic titles; a click opens a topic) or one topic,
// with a button back to the contents.
#pragma once

#include <vector>

#include "platform/FrameWindow.h"
#include "platform/Help.h"

class THelpWindow : public TFrameWindow {
public:
    THelpWindow(TWindow* owner, std::vector<platform::HelpTopic> topics);
    void ShowContents();
    bool ShowTopic(uint32_t context);  // false when the file has no such topic
    int ShownTopic() const;            // -1: the contents
    static THelpWindow* Current();

private:
    class View;
    View* view_;
};
