/*
 * Offers a command, or the question of its state, to the frame's client, then the frame, then the
 * application, stopping once it is handled. Window handlers run through WindowManager::RunHandler;
 * the application is called directly.
 */
#include "platform/CommandRoute.h"

#include "platform/Application.h"
#include "platform/CommandEnabler.h"
#include "platform/Window.h"
#include "platform/WindowManager.h"

namespace platform {

void RouteCommand(TWindow* frame, uint id) {
    WindowManager& wm = WindowManager::Get();
    // Taken before any handler runs: the client's handler may destroy the frame, which is then
    // looked up by serial instead of through the old pointer.
    const uint64_t fs = SerialOf(frame);
    bool handled = false;
    if (TWindow* client = frame ? frame->CommandClient() : nullptr) {
        wm.RunHandler(client, [&] { handled = client->EvCommand(id, 0, nullptr); });
        if (handled) return;
    }
    if (TWindow* f = wm.Find(fs)) {
        wm.RunHandler(f, [&] { handled = f->EvCommand(id, 0, nullptr); });
        if (handled) return;
    }
    if (TApplication* app = wm.App()) app->EvCommand(id, 0, nullptr);
}

void RouteCommandEnable(TWindow* frame, TCommandEnabler& ce) {
    WindowManager& wm = WindowManager::Get();
    const uint64_t fs = SerialOf(frame);
    if (TWindow* client = frame ? frame->CommandClient() : nullptr) wm.RunHandler(client, [&] { client->EvCommandEnable(ce); });
    // Enable(false) counts as handled too, so a refusal also ends the route.
    if (ce.Handled()) return;
    if (TWindow* f = wm.Find(fs)) wm.RunHandler(f, [&] { f->EvCommandEnable(ce); });
    if (ce.Handled()) return;
    if (TApplication* app = wm.App()) app->EvCommandEnable(ce);
}

}  // namespace platform
