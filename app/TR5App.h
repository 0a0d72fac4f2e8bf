// TR5App: the application object. Its main window is the decorated MDI frame with menu 100
// whose client is TR5MDIClient; the frame starts hidden and is shown once a game is chosen.
#pragma once

#include "platform/Application.h"

class TR5App : public TApplication {
public:
    TR5App();

    void InitMainWindow() override;
    // F1 and the context help of menu items.
    bool ProcessAppMsg(TMsg& msg) override;
    // The default answer; a close also quits the help when it was used.
    bool CanClose() override;
    // Activation resumes the remembered tune when music is on; deactivation stops it.
    void EvActivateApp(bool active) override;
    // The help command (55541).
    bool EvCommand(uint id, int notifyCode, TWindow* control) override;

    bool helpUsed = false;     // the help file was opened: quit it on exit
    bool contextHelp = false;  // F1 on a highlighted menu item: the next command opens its topic

private:
    bool OpenHelp(uint command, uint32_t data);
};
