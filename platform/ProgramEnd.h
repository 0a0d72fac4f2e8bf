// How the program ends when the host says so. SIGINT and SIGTERM are watched by a thread of
// their own (every other thread blocks them), which wakes the loop; the loop ends the program
// between two units of work with 128 + the signal's number, asking nothing and saving nothing,
// so that no file is left half-written.
#pragma once

#include <sys/types.h>

namespace platform {

// Starts the watch. Call it first in main, before any other thread exists: threads started
// later inherit the blocked signals.
void WatchQuitSignals();
// The quit signal received, or 0.
int QuitSignal();
// Records a quit signal and wakes the loop, as the watch does (the headless backend injects
// signals so).
void NoteQuitSignal(int signal);
// While the program waits for a child it started, a quit signal is passed on to the child
// (0: none).
void ForwardQuitSignalsTo(pid_t child);

// What to do before the program ends (the program entry closes its devices).
void SetProgramEndHook(void (*hook)());
// Ends the program now with `status`: the hook, flushed output, then the exit, without
// unwinding into the code that waits below the loop.
[[noreturn]] void EndProgram(int status);

}  // namespace platform
