// Test-side controls of the headless backend: a virtual clock that moves only when the test
// moves it, scripted input, responders that answer modal runs, text records and captures.
// A modal run that starts with no responder and no scripted input, or that waits for input
// the test never gives, ends the test process at once with a line naming the window.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Geometry.h"
#include "platform/Surface.h"

class TDialog;
class TDib;
class TWindow;

namespace headless {

struct MessageBoxCall {
    std::string text;     // CP932
    std::string caption;  // CP932
    unsigned type = 0;
    int answer = 0;
};

// Answers every message box whose text contains `match` (CP932 bytes; empty matches all)
// with `answer`, `times` times (-1: always). The newest matching responder answers.
void AnswerMessageBox(const std::string& match, int answer, int times = -1);

// Every message box shown since the last Reset, in order.
const std::vector<MessageBoxCall>& MessageBoxLog();

// Forgets responders, records and scripted input.
void Reset();

// Installs the headless backend (the test main does it once).
void Install();

// --- time -----------------------------------------------------------------------------
uint32_t Now();
void SetCalendarTime(int64_t secondsSinceEpoch);
// Runs the program for `ms` of virtual time: every timer due in that time fires.
void RunFor(uint32_t ms);
// Runs `n` ticks of the game's 100 ms timer.
void RunTicks(int n, uint32_t tickMs = 100);
// Runs until `done` holds, at most `maxMs`; answers whether it held.
bool RunUntil(const std::function<bool()>& done, uint32_t maxMs);
// Runs what is due now, without moving the clock.
void RunPending();
// Benchmarks: moves the clock straight to the next due timer and runs it; false when no
// timer is set.
bool JumpToNextTimer();

// --- input (screen coordinates; each call runs what follows at once) --------------------
void MoveMouse(TPoint screen);
void MouseDown(TPoint screen, int button = 0);
void MouseUp(TPoint screen, int button = 0);
void Click(TPoint screen, int button = 0);
void Drag(TPoint from, TPoint to, int button = 0);
// The same at a point of a window's client area.
TPoint ScreenPoint(const TWindow& window, TPoint client);
void ClickWindow(const TWindow& window, TPoint client, int button = 0);
void KeyDown(unsigned vk);
void KeyUp(unsigned vk);
// Presses and releases a key, holding the modifiers given (VK_SHIFT, VK_CONTROL, VK_MENU).
void PressKey(unsigned vk, std::vector<unsigned> modifiers = {});
void TypeChar(unsigned ch);
// The program's host window gains (true) or loses the focus.
void ActivateApp(bool active);
// The host's close button of the program's window.
void HostClose();
// A quit signal (SIGINT, SIGTERM) as the program's watch hears it; the next unit of work of
// the loop ends the process with 128 + the signal.
void Signal(int signal);
// How many times the loop read the host's input.
unsigned InputReads();
// Queues input without running it (scripted input for a modal run about to start).
void QueueClick(TPoint screen, int button = 0);
void QueueKey(unsigned vk);

// Presses the button `id` of a window (a dialog or a message box): false when there is no
// such button, or it is hidden or disabled.
bool PressButton(TWindow& window, int id);
// Chooses a command of a frame's menu bar as a user does: false when no item has the id or
// its enabler greys it.
bool PickMenu(TWindow& frame, unsigned id);
// The state the enablers give a menu item now: enabled and check (0 none, 1 set).
struct MenuItemState {
    bool found = false;
    bool enabled = false;
    int check = 0;
};
MenuItemState MenuState(TWindow& frame, unsigned id);

// --- modal runs -------------------------------------------------------------------------
// Responders run when a modal run starts, inside it.
void AnswerDialog(int resId, std::function<void(TDialog&)> respond, int times = -1);
void AnswerDialogWith(int resId, int result, int times = 1);
void AnswerWindow(std::function<bool(TWindow&)> match, std::function<void(TWindow&)> respond, int times = -1);

// --- what is shown ----------------------------------------------------------------------
struct DrawnText {
    TPoint pos;  // client coordinates
    TColor colour = 0;
    std::string text;  // CP932
};
// The texts a window shows now (drawn since the parts under them were last repainted).
std::vector<DrawnText> TextsOf(const TWindow& window);
bool ShowsText(const TWindow& window, const std::string& cp932);
// The composed screen, pixel by pixel (0x00RRGGBB).
uint32_t ScreenPixel(int x, int y);
// The host's picture as the parts presented so far left it.
const platform::Surface32& HostPicture();
// Captures as BMP (24-bit) or PNG by the file's extension.
bool CaptureScreen(const std::string& path);
bool CaptureWindow(const TWindow& window, const std::string& path);
// An 8-bit picture as an 8-bit BMP with its colour table.
bool CaptureDib(const TDib& dib, const std::string& path);

}  // namespace headless
