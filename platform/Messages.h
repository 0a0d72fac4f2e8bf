// Message numbers, window styles, key codes and the other constants of the window layer.
#pragma once

#include <cstdint>

#include "platform/Geometry.h"

class TWindow;
using uint = unsigned int;

// Window styles.
constexpr uint32_t WS_OVERLAPPED = 0x00000000;
constexpr uint32_t WS_POPUP = 0x80000000;
constexpr uint32_t WS_CHILD = 0x40000000;
constexpr uint32_t WS_VISIBLE = 0x10000000;
constexpr uint32_t WS_DISABLED = 0x08000000;
constexpr uint32_t WS_CLIPSIBLINGS = 0x04000000;
constexpr uint32_t WS_CLIPCHILDREN = 0x02000000;
constexpr uint32_t WS_BORDER = 0x00800000;
constexpr uint32_t WS_DLGFRAME = 0x00400000;
constexpr uint32_t WS_CAPTION = 0x00C00000;  // WS_BORDER | WS_DLGFRAME
constexpr uint32_t WS_VSCROLL = 0x00200000;
constexpr uint32_t WS_HSCROLL = 0x00100000;
constexpr uint32_t WS_SYSMENU = 0x00080000;
constexpr uint32_t WS_THICKFRAME = 0x00040000;
constexpr uint32_t WS_MINIMIZEBOX = 0x00020000;
constexpr uint32_t WS_MAXIMIZEBOX = 0x00010000;
constexpr uint32_t WS_GROUP = 0x00020000;
constexpr uint32_t WS_TABSTOP = 0x00010000;
constexpr uint32_t WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr uint32_t WS_POPUPWINDOW = WS_POPUP | WS_BORDER | WS_SYSMENU;

constexpr uint32_t WS_EX_DLGMODALFRAME = 0x00000001;
constexpr uint32_t WS_EX_TOPMOST = 0x00000008;
constexpr uint32_t WS_EX_TOOLWINDOW = 0x00000080;

// Dialog template styles.
constexpr uint32_t DS_SETFONT = 0x40;
constexpr uint32_t DS_MODALFRAME = 0x80;
constexpr uint32_t DS_CENTER = 0x0800;

// Control styles.
constexpr uint32_t BS_PUSHBUTTON = 0x0;
constexpr uint32_t BS_DEFPUSHBUTTON = 0x1;
constexpr uint32_t SS_LEFT = 0x0;
constexpr uint32_t SS_CENTER = 0x1;
constexpr uint32_t SS_RIGHT = 0x2;
constexpr uint32_t SBS_HORZ = 0x0;
constexpr uint32_t SBS_VERT = 0x1;

constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000);

// ShowWindow.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOW = 5;
constexpr int SW_SHOWNA = 8;

// SetWindowPos.
constexpr uint SWP_NOSIZE = 0x0001;
constexpr uint SWP_NOMOVE = 0x0002;
constexpr uint SWP_NOZORDER = 0x0004;
constexpr uint SWP_NOREDRAW = 0x0008;
constexpr uint SWP_NOACTIVATE = 0x0010;
constexpr uint SWP_SHOWWINDOW = 0x0040;
constexpr uint SWP_HIDEWINDOW = 0x0080;
// Insert-after values of SetWindowPos.
inline TWindow* const HWND_TOP = nullptr;
inline TWindow* const HWND_TOPMOST = reinterpret_cast<TWindow*>(static_cast<intptr_t>(-1));
inline TWindow* const HWND_NOTOPMOST = reinterpret_cast<TWindow*>(static_cast<intptr_t>(-2));

// Messages (those that pass through the application's message filter, and a few more).
constexpr uint WM_NULL = 0x0000;
constexpr uint WM_CLOSE = 0x0010;
constexpr uint WM_KEYDOWN = 0x0100;
constexpr uint WM_KEYUP = 0x0101;
constexpr uint WM_CHAR = 0x0102;
constexpr uint WM_SYSKEYDOWN = 0x0104;
constexpr uint WM_SYSKEYUP = 0x0105;
constexpr uint WM_SYSCHAR = 0x0106;
constexpr uint WM_COMMAND = 0x0111;
constexpr uint WM_SYSCOMMAND = 0x0112;
constexpr uint WM_TIMER = 0x0113;
constexpr uint WM_MOUSEMOVE = 0x0200;
constexpr uint WM_LBUTTONDOWN = 0x0201;
constexpr uint WM_LBUTTONUP = 0x0202;
constexpr uint WM_LBUTTONDBLCLK = 0x0203;
constexpr uint WM_RBUTTONDOWN = 0x0204;
constexpr uint WM_RBUTTONUP = 0x0205;
constexpr uint WM_RBUTTONDBLCLK = 0x0206;

// One message as the application's filter sees it. `hwnd` is the window it is addressed
// to (the focus window for keys, the window under the pointer or the capture for the mouse).
struct TMsg {
    TWindow* hwnd = nullptr;
    uint message = WM_NULL;
    uint32_t wParam = 0;  // key code, char, command id, or mouse key flags
    int32_t lParam = 0;   // key data, or the client point packed as y << 16 | x
    TPoint pt;            // the pointer in screen coordinates
    uint32_t time = 0;
};

// Mouse key flags.
constexpr uint MK_LBUTTON = 0x0001;
constexpr uint MK_RBUTTON = 0x0002;
constexpr uint MK_SHIFT = 0x0004;
constexpr uint MK_CONTROL = 0x0008;

// Virtual key codes.
constexpr uint VK_LBUTTON = 0x01;
constexpr uint VK_RBUTTON = 0x02;
constexpr uint VK_BACK = 0x08;
constexpr uint VK_TAB = 0x09;
constexpr uint VK_RETURN = 0x0D;
constexpr uint VK_SHIFT = 0x10;
constexpr uint VK_CONTROL = 0x11;
constexpr uint VK_MENU = 0x12;
constexpr uint VK_ESCAPE = 0x1B;
constexpr uint VK_SPACE = 0x20;
constexpr uint VK_PRIOR = 0x21;
constexpr uint VK_NEXT = 0x22;
constexpr uint VK_END = 0x23;
constexpr uint VK_HOME = 0x24;
constexpr uint VK_LEFT = 0x25;
constexpr uint VK_UP = 0x26;
constexpr uint VK_RIGHT = 0x27;
constexpr uint VK_DOWN = 0x28;
constexpr uint VK_DELETE = 0x2E;
constexpr uint VK_F1 = 0x70;
constexpr uint VK_F4 = 0x73;
constexpr uint VK_F10 = 0x79;

// System commands.
constexpr uint SC_SIZE = 0xF000;
constexpr uint SC_MOVE = 0xF010;
constexpr uint SC_MINIMIZE = 0xF020;
constexpr uint SC_MAXIMIZE = 0xF030;
constexpr uint SC_NEXTWINDOW = 0xF040;
constexpr uint SC_CLOSE = 0xF060;
constexpr uint SC_RESTORE = 0xF120;

// Scroll codes and bars.
constexpr uint SB_LINEUP = 0;
constexpr uint SB_LINELEFT = 0;
constexpr uint SB_LINEDOWN = 1;
constexpr uint SB_LINERIGHT = 1;
constexpr uint SB_PAGEUP = 2;
constexpr uint SB_PAGELEFT = 2;
constexpr uint SB_PAGEDOWN = 3;
constexpr uint SB_PAGERIGHT = 3;
constexpr uint SB_THUMBPOSITION = 4;
constexpr uint SB_THUMBTRACK = 5;
constexpr uint SB_TOP = 6;
constexpr uint SB_BOTTOM = 7;
constexpr uint SB_ENDSCROLL = 8;
constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;

// Notification codes delivered with EvCommand.
constexpr int BN_CLICKED = 0;
constexpr int TCN_SELCHANGE = -551;

// EvActivate.
constexpr uint WA_INACTIVE = 0;
constexpr uint WA_ACTIVE = 1;
constexpr uint WA_CLICKACTIVE = 2;

// EvSize.
constexpr uint SIZE_RESTORED = 0;

// Menu item flags (EnableMenuItem).
constexpr uint MF_BYCOMMAND = 0x0000;
constexpr uint MF_ENABLED = 0x0000;
constexpr uint MF_GRAYED = 0x0001;
constexpr uint MF_DISABLED = 0x0002;
constexpr uint MF_BYPOSITION = 0x0400;

// The frame's exit command (Alt+F4 and the menu's 終了).
constexpr uint CM_EXIT = 24310;

// Help commands.
constexpr uint HELP_CONTEXT = 0x0001;
constexpr uint HELP_QUIT = 0x0002;
constexpr uint HELP_CONTENTS = 0x0003;
constexpr uint HELP_FINDER = 0x000B;

// Raster operation and background modes.
constexpr uint32_t SRCCOPY = 0x00CC0020;
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Font weights and character sets.
constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;
constexpr uint8_t DEFAULT_CHARSET = 1;
constexpr uint8_t SHIFTJIS_CHARSET = 128;
constexpr uint8_t FIXED_PITCH = 1;

// The sizes a window may be given: larger sizes are cut to these.
struct MINMAXINFO {
    TPoint ptReserved;
    TPoint ptMaxSize;
    TPoint ptMaxPosition;
    TPoint ptMinTrackSize;
    TPoint ptMaxTrackSize;
};
