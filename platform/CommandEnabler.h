// TCommandEnabler: asked before a menu popup opens, once per command item, along the same
// route as the command (the frame's client, the frame, the application).
#pragma once

#include "platform/Messages.h"

class TCommandEnabler {
public:
    enum { Unchecked = 0, Checked = 1, Indeterminate = 2 };
    explicit TCommandEnabler(uint id) : id_(id) {}
    uint GetId() const { return id_; }
    void Enable(bool enable = true) {
        enabled_ = enable;
        handled_ = true;
    }
    // A check mark, or the radio mark for items that the menu declares as radio items.
    void SetCheck(int state) {
        check_ = state;
        handled_ = true;
    }
    bool Enabled() const { return enabled_; }
    int Check() const { return check_; }
    bool Handled() const { return handled_; }

private:
    uint id_;
    bool enabled_ = true;
    int check_ = Unchecked;
    bool handled_ = false;
};
