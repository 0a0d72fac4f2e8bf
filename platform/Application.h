// TApplication: the program's application object. Run builds the main window
// (InitMainWindow), shows it and runs the event loop until the main window is destroyed.
#pragma once

#include <string>

#include "platform/Messages.h"

class TCommandEnabler;
class TFrameWindow;
class TWindow;

class TApplication {
public:
    explicit TApplication(const char* name = nullptr);
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;
    virtual ~TApplication();

    virtual void InitMainWindow();
    // Sees every input message (keys, mouse, posted commands) before it is dispatched;
    // true swallows it.
    virtual bool ProcessAppMsg(TMsg& msg);
    virtual bool CanClose();  // asks the main window
    // The program's window gained (true) or lost the host's focus.
    virtual void EvActivateApp(bool active);
    // The host's close button: a shown main window hears it as its own close (which may
    // refuse); with no window shown to ask, the program ends.
    virtual void HostClose();
    // The last stop of a command's route (after the frame's client and the frame).
    virtual bool EvCommand(uint id, int notifyCode, TWindow* control);
    virtual void EvCommandEnable(TCommandEnabler& enabler);

    int Run();
    // What Run does before its loop: builds, creates and shows the main window. Tests
    // call it and then drive the loop themselves.
    bool Start();
    // Processes the messages waiting now, without waiting for more.
    void PumpWaitingMessages();
    void SetMainWindow(TFrameWindow* window);
    TFrameWindow* GetMainWindow() const { return MainWindow; }
    const char* GetName() const { return name_.c_str(); }
    // The three-dimensional control look: always on here.
    void EnableCtl3d(bool = true) {}

    static TApplication* Current();

    TFrameWindow* MainWindow = nullptr;  // owned
    int nCmdShow = SW_SHOW;              // how Run shows the main window

private:
    std::string name_;
};

namespace platform {
// True while a menu popup is open with an item highlighted (the menu waits for the user);
// `id` is that item's command.
bool GetMenuHighlight(uint& id);
// Ends the innermost running loop level and then every other: the program stops.
void PostQuitMessage(int code);
}
