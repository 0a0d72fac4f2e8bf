/*
 * Runs another executable as a child process and blocks until it ends, passing quit signals on to
 * it meanwhile.
 */
#include "platform/Program.h"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/Path.h"
#include "platform/ProgramEnd.h"

extern char** environ;

namespace platform {

void RunProgramAndWait(const char* name, int argc, char* argv[]) {
    if (!name) return;
    std::string path = HostPath(name);
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || access(path.c_str(), X_OK) != 0) return;
    std::vector<char*> args;
    // The host path takes the place of argv[0], so copying starts at 1.
    args.push_back(path.data());
    for (int i = 1; i < argc && argv; ++i)
        if (argv[i]) args.push_back(argv[i]);
    // posix_spawn finds the end of the arguments by this null pointer.
    args.push_back(nullptr);
    // The child hears the quit signals that this program watches on a thread of its own.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, path.c_str(), nullptr, &attr, args.data(), environ);
    posix_spawnattr_destroy(&attr);
    if (spawned != 0) return;
    ForwardQuitSignalsTo(pid);
    int status = 0;
    // A wait interrupted by a signal handler is resumed.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // The child has been reaped and its pid may be reused, so forwarding must stop.
    ForwardQuitSignalsTo(0);
}

}  // namespace platform
