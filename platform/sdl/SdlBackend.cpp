/*
 * Connects the program to SDL2: one window, its input, the clock, cursors and the title.
 * StartSdlBackend installs the backend only after Open has succeeded, and StopSdlBackend
 * uninstalls it before closing it. Input runs from SDL's queue through Convert into InputEvents,
 * and mouse positions pass through the same SdlScreen that draws, so both use one scale and
 * origin. Wait and Wake must share a channel, either SDL's queue or the mutex, flag and condition
 * variable; Open picks it once through hostWaits_.
 */
#include "platform/sdl/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/Backend.h"
#include "platform/Dib.h"
#include "platform/Resources.h"
#include "platform/Messages.h"
#include "platform/WindowManager.h"
#include "platform/sdl/SdlScreen.h"
#include "platform/text/Cp932.h"

namespace platform {
namespace {

// Returns 0 for a key without a mapping, which Convert then drops. SDL's letter keycodes are the
// lower-case characters, so SDLK_c gives 'A' + 2 = 0x43, whatever the shift state. Left and right
// modifiers fold into one key.
unsigned VirtualKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<unsigned>('A' + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<unsigned>('0' + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return VK_F1 + static_cast<unsigned>(k - SDLK_F1);
    switch (k) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return VK_RETURN;
        case SDLK_ESCAPE: return VK_ESCAPE;
        case SDLK_TAB: return VK_TAB;
        case SDLK_SPACE: return VK_SPACE;
        case SDLK_BACKSPACE: return VK_BACK;
        case SDLK_LEFT: return VK_LEFT;
        case SDLK_RIGHT: return VK_RIGHT;
        case SDLK_UP: return VK_UP;
        case SDLK_DOWN: return VK_DOWN;
        case SDLK_HOME: return VK_HOME;
        case SDLK_END: return VK_END;
        case SDLK_PAGEUP: return VK_PRIOR;
        case SDLK_PAGEDOWN: return VK_NEXT;
        case SDLK_DELETE: return VK_DELETE;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return VK_SHIFT;
        case SDLK_LCTRL:
        case SDLK_RCTRL: return VK_CONTROL;
        case SDLK_LALT:
        case SDLK_RALT: return VK_MENU;
        default: return 0;
    }
}

// No destructor releases the SDL objects, so Close has to run before the object is destroyed.
class SdlBackend final : public Backend {
public:
    bool Open(std::string& error) {
        // Our own watch handles the quit signals; the window surface stays off the GPU unless
        // the environment asks for it.
        SDL_SetHintWithPriority(SDL_HINT_NO_SIGNAL_HANDLERS, "1", SDL_HINT_OVERRIDE);
        // At default priority an environment variable of the same name wins; the override above
        // ignores the environment.
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error = SDL_GetError();
            return false;
        }
        // Preset to the desktop size, so that a failure of both queries still gives scale 1. On a
        // usable area of 3840 x 2160 the factor is min(3840 / 1024 = 3, 2128 / 768 = 2) = 2.
        SDL_Rect usable{0, 0, kDesktopWidth, kDesktopHeight};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
        // Room for the host's own window frame.
        const int scale = std::max(1, std::min(usable.w / kDesktopWidth, (usable.h - 32) / kDesktopHeight));
        window_ = SDL_CreateWindow("veska", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kDesktopWidth * scale,
                                   kDesktopHeight * scale, SDL_WINDOW_SHOWN);
        // Asking for the surface now makes a window that cannot supply one fail at startup instead
        // of at the first Present. The error text is fetched before Close, whose SDL calls could
        // replace it.
        if (!window_ || !SDL_GetWindowSurface(window_)) {
            error = SDL_GetError();
            Close();
            return false;
        }
        screen_ = std::make_unique<SdlScreen>(window_);
        // Convert has no case for this type, so a wake ends the wait without producing input.
        wakeEvent_ = SDL_RegisterEvents(1);
        // These drivers have no host to wait on: the backend waits for its own wake instead.
        const char* driver = SDL_GetCurrentVideoDriver();
        hostWaits_ = !driver || (std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0);
        return true;
    }

    // Also cleans up after an Open that failed once SDL was running, so the window and screen may
    // be null here. The screen keeps a plain pointer to the window and goes first; the subsystem
    // goes last because the other objects belong to it.
    void Close() {
        for (auto& [id, c] : cursors_)
            if (c) SDL_FreeCursor(c);
        cursors_.clear();
        screen_.reset();
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    uint32_t Now() override { return SDL_GetTicks(); }
    int64_t CalendarTime() override { return static_cast<int64_t>(std::time(nullptr)); }

    // Appends to `out` without blocking. SDL_PeepEvents does not gather host events itself, hence
    // the pump first; the loop then empties the queue in batches of 32, keeping the order.
    void ReadInput(std::deque<InputEvent>& out) override {
        SDL_PumpEvents();
        SDL_Event events[32];
        int n;
        while ((n = SDL_PeepEvents(events, 32, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT)) > 0)
            for (int i = 0; i < n; ++i) {
                InputEvent ev;
                if (Convert(events[i], ev)) out.push_back(ev);
            }
    }

    // True when an event or wake arrived, false on timeout; a negative timeout waits without
    // limit. The null event pointer leaves the event in SDL's queue for ReadInput to fetch.
    bool Wait(int timeoutMs) override {
        if (hostWaits_) return (timeoutMs < 0 ? SDL_WaitEvent(nullptr) : SDL_WaitEventTimeout(nullptr, timeoutMs)) == 1;
        std::unique_lock<std::mutex> lock(mutex_);
        const auto woken = [this] { return woken_; };
        if (timeoutMs < 0) wakeup_.wait(lock, woken);
        else wakeup_.wait_for(lock, std::chrono::milliseconds(timeoutMs), woken);
        // Taking the flag under the lock means a Wake that came before this Wait is not lost.
        // Several wakes before one Wait count as one.
        const bool was = woken_;
        woken_ = false;
        return was;
    }

    void Wake() override {
        if (hostWaits_) {
            SDL_Event e{};
            e.type = wakeEvent_;
            SDL_PushEvent(&e);
            return;
        }
        {
            // The flag changes under the mutex so that it cannot slip between the waiter's test
            // and its sleep. The notice follows after the unlock, so the woken thread need not
            // queue for the mutex.
            std::lock_guard<std::mutex> lock(mutex_);
            woken_ = true;
        }
        wakeup_.notify_one();
    }

    void Present(const Surface32& screen, const TRect& dirty) override {
        if (screen_) screen_->Present(screen, dirty);
    }

    // Id 0 selects SDL's default cursor. A failed MakeCursor is cached as null, so that id shows
    // the default from then on without another attempt. Cached cursors stay alive until Close,
    // since SDL may still be showing one.
    void ShowCursor(int id) override {
        SDL_Cursor* c = nullptr;
        if (id) {
            auto it = cursors_.find(id);
            if (it == cursors_.end()) it = cursors_.emplace(id, MakeCursor(id)).first;
            c = it->second;
        }
        SDL_SetCursor(c ? c : SDL_GetDefaultCursor());
    }

    void SetTitle(const char* cp932) override {
        if (window_) SDL_SetWindowTitle(window_, Cp932ToUtf8(cp932 ? cp932 : "").c_str());
    }

private:
    // A cursor from a cursor resource: index 255 is transparent.
    static SDL_Cursor* MakeCursor(int id) {
        const TCursorResource* r = Resources::Get().Cursor(id);
        if (!r || !r->picture || r->picture->Width() <= 0 || r->picture->Height() <= 0) return nullptr;
        const TDib& d = *r->picture;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, d.Width(), d.Height(), 32, SDL_PIXELFORMAT_ARGB8888);
        if (!s) return nullptr;
        for (int y = 0; y < d.Height(); ++y) {
            // The pitch counts bytes and may exceed width * 4, so the row address is worked out
            // before the cast to pixels.
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < d.Width(); ++x) {
                const uint8_t i = d.PixelRow(y)[x];
                // 255 is tested apart from the palette size because a full palette of 256 colours
                // has an entry there. An index past a shorter palette also turns transparent
                // instead of reading beyond the table.
                if (i == 255 || i >= d.NumColors()) {
                    row[x] = 0;
                    continue;
                }
                const TRgbQuad& q = d.Colors()[i];
                // Opaque ARGB: red 255, green 128, blue 0 gives 0xFFFF8000.
                row[x] = 0xFF000000u | (uint32_t{q.red} << 16) | (uint32_t{q.green} << 8) | q.blue;
            }
        }
        // SDL refuses a hot spot outside the picture, so it is clamped to the last column and row.
        // The cursor keeps its own copy of the pixels, and the surface can go.
        SDL_Cursor* c = SDL_CreateColorCursor(s, std::clamp(r->hotSpot.x, 0, d.Width() - 1), std::clamp(r->hotSpot.y, 0, d.Height() - 1));
        SDL_FreeSurface(s);
        return c;
    }

    TPoint Desktop(int x, int y) const { return screen_ ? screen_->ToDesktop(x, y) : TPoint{x, y}; }

    // True when `out` holds an input event. Only the fields that belong to its kind are set, so
    // readers must look at `kind` first.
    bool Convert(const SDL_Event& e, InputEvent& out) {
        switch (e.type) {
            case SDL_MOUSEMOTION:
                out.kind = InputEvent::MouseMove;
                out.pos = Desktop(e.motion.x, e.motion.y);
                return true;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.button != SDL_BUTTON_LEFT && e.button.button != SDL_BUTTON_RIGHT) return false;
                out.kind = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::ButtonDown : InputEvent::ButtonUp;
                out.pos = Desktop(e.button.x, e.button.y);
                out.button = e.button.button == SDL_BUTTON_LEFT ? 0 : 1;
                out.doubleClick = false;
                return true;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // The repeat flag is not examined, so a held key delivers further KeyDown events.
                const unsigned vk = VirtualKey(e.key.keysym.sym);
                if (!vk) return false;
                out.kind = e.type == SDL_KEYDOWN ? InputEvent::KeyDown : InputEvent::KeyUp;
                out.key = vk;
                return true;
            }
            case SDL_TEXTINPUT: {
                // Looks at the first byte alone: ASCII passes, and a byte from 0x80 up, part of a
                // longer UTF-8 sequence, is dropped.
                const unsigned char c = static_cast<unsigned char>(e.text.text[0]);
                if (c == 0 || c >= 0x80) return false;
                out.kind = InputEvent::Char;
                out.key = c;
                return true;
            }
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        out.kind = InputEvent::AppActivate;
                        out.active = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
                        return true;
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        // The surface may have been damaged or replaced, so the window manager is
                        // told at once and nothing is queued as input.
                        WindowManager::Get().ScreenChangedAll();
                        return false;
                    default:
                        return false;
                }
            case SDL_QUIT:
                out.kind = InputEvent::Quit;
                return true;
            default:
                return false;
        }
    }

    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlScreen> screen_;
    uint32_t wakeEvent_ = SDL_USEREVENT;
    bool hostWaits_ = false;
    std::mutex mutex_;
    std::condition_variable wakeup_;
    // Guarded by mutex_; used only when hostWaits_ is false.
    bool woken_ = false;
    // By cursor resource id; null marks one that could not be made.
    std::map<int, SDL_Cursor*> cursors_;
};

// Owns the object while SetBackend is given only a plain pointer, so it must outlive the
// installation.
std::unique_ptr<SdlBackend> backend;

}  // namespace

bool StartSdlBackend(std::string& error) {
    auto b = std::make_unique<SdlBackend>();
    if (!b->Open(error)) return false;
    backend = std::move(b);
    SetBackend(backend.get());
    return true;
}

// Does nothing when no backend is running, so a second call is harmless.
void StopSdlBackend() {
    if (!backend) return;
    SetBackend(nullptr);
    backend->Close();
    backend.reset();
}

}  // namespace platform
