// The battle's popups: the message popup and the wait popup of the battle window. The
// engine shows them only when a human side takes part and suspends its script around them.
#pragma once

class BattleNotify {
public:
    BattleNotify() = default;
    BattleNotify(const BattleNotify&) = delete;
    BattleNotify& operator=(const BattleNotify&) = delete;
    virtual ~BattleNotify() = default;

    // One line in a popup that closes after a second or at a click; `colour` is the popup
    // colour selector: 8 navy (the default), 10 dark red (the enemy), other values olive.
    virtual void Inform(const char* text, int colour) {}
    // A pause of a second, or until a click.
    virtual void Wait() {}
};
