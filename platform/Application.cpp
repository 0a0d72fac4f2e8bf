/*
 * Registers the current application and carries its main window from creation to deletion. Start
 * builds, creates and shows the window; Run then pumps messages until a quit is requested, deletes
 * the window and returns the quit code, or returns 1 at once when Start fails.
 */
#include "platform/Application.h"

#include "platform/CommandEnabler.h"
#include "platform/FrameWindow.h"
#include "platform/Palette.h"
#include "platform/ProgramEnd.h"
#include "platform/WindowManager.h"

namespace {
TApplication* current = nullptr;
}  // namespace

TApplication::TApplication(const char* name) : name_(name ? name : "") {
    current = this;
    platform::WindowManager::Get().SetApp(this);
}

TApplication::~TApplication() {
    // The window goes first, while the window manager still has this application set.
    delete MainWindow;
    MainWindow = nullptr;
    // An application built later may have taken over as the current one; it stays.
    if (current == this) current = nullptr;
    platform::WindowManager::Get().SetApp(nullptr);
    platform::WindowManager::Get().ResetQuit();
}

TApplication* TApplication::Current() { return current; }

void TApplication::InitMainWindow() {
    if (!MainWindow) SetMainWindow(new TFrameWindow(nullptr, name_.c_str()));
}

bool TApplication::ProcessAppMsg(TMsg&) { return false; }

bool TApplication::CanClose() { return !MainWindow || MainWindow->CanClose(); }

void TApplication::EvActivateApp(bool) {}

void TApplication::HostClose() {
    if (MainWindow && MainWindow->IsWindowVisible()) MainWindow->PostMessage(WM_SYSCOMMAND, SC_CLOSE);
    else platform::EndProgram(0);
}

bool TApplication::EvCommand(uint, int, TWindow*) { return false; }

void TApplication::EvCommandEnable(TCommandEnabler&) {}

void TApplication::SetMainWindow(TFrameWindow* window) { MainWindow = window; }

bool TApplication::Start() {
    InitMainWindow();
    if (!MainWindow) return false;
    // Cleared before Create, or the window would be created visible.
    if (nCmdShow == SW_HIDE) MainWindow->Attr.Style &= ~WS_VISIBLE;
    if (!MainWindow->Create()) return false;
    platform::WindowManager::Get().SetTitle(MainWindow->Caption());
    if (nCmdShow != SW_HIDE) MainWindow->ShowWindow(nCmdShow);
    return true;
}

int TApplication::Run() {
    platform::WindowManager& wm = platform::WindowManager::Get();
    if (!Start()) return 1;
    while (!wm.QuitRequested()) wm.PumpOne(true);
    // Read before ResetQuit below ends the quit state.
    const int code = wm.QuitCode();
    delete MainWindow;
    // The destructor deletes MainWindow too, so the pointer must not outlive the window.
    MainWindow = nullptr;
    wm.ResetQuit();
    return code;
}

void TApplication::PumpWaitingMessages() { platform::WindowManager::Get().PumpWaiting(); }

void platform::PostQuitMessage(int code) { WindowManager::Get().PostQuit(code); }
