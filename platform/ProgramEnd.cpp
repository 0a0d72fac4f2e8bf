/*
 * Collects quit signals on a dedicated thread, records the first one, passes them to a running
 * child and ends the process on request. The shared state is atomic because the watching thread
 * and the waiting thread both use it.
 */
#include "platform/ProgramEnd.h"

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "platform/PostTask.h"

namespace platform {
namespace {

std::atomic<int> received{0};
std::atomic<pid_t> child{0};
void (*endHook)() = nullptr;

sigset_t QuitSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

void* Watch(void*) {
    const sigset_t set = QuitSignals();
    for (;;) {
        int signal = 0;
        // sigwait returns in ordinary thread context, so NoteQuitSignal may take PostTask's lock,
        // which a signal handler must not do.
        if (sigwait(&set, &signal) == 0) NoteQuitSignal(signal);
    }
    return nullptr;
}

}  // namespace

void WatchQuitSignals() {
    static bool watching = false;
    if (watching) return;
    const sigset_t set = QuitSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
    pthread_attr_setstacksize(&attr, 64 * 1024);
    pthread_t thread;
    watching = pthread_create(&thread, &attr, &Watch, nullptr) == 0;
    pthread_attr_destroy(&attr);
    if (!watching) pthread_sigmask(SIG_UNBLOCK, &set, nullptr);  // the default action then ends it
}

int QuitSignal() { return received.load(); }

void NoteQuitSignal(int signal) {
    int none = 0;
    // Only the first signal is kept: SIGTERM after SIGINT leaves SIGINT recorded, but the child
    // still gets both.
    received.compare_exchange_strong(none, signal);
    if (const pid_t c = child.load()) kill(c, signal);
    PostTask([] {});  // wakes a waiting loop
}

void ForwardQuitSignalsTo(pid_t c) {
    child.store(c);
    // Covers a signal that came before the child was registered.
    if (const int signal = QuitSignal(); signal && c) kill(c, signal);
}

void SetProgramEndHook(void (*hook)()) { endHook = hook; }

void EndProgram(int status) {
    if (endHook) endHook();
    std::fflush(nullptr);
    // _Exit skips static destructors and atexit functions, hence the explicit flush before it.
    std::_Exit(status);
}

}  // namespace platform
