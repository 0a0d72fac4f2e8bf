#include "platform/Program.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/Path.h"

extern char** environ;

namespace platform {

void RunProgramAndWait(const char* name, int argc, char* argv[]) {
    if (!name) return;
    std::string path = HostPath(name);
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || access(path.c_str(), X_OK) != 0) return;
    std::vector<char*> args;
    args.push_back(path.data());
    for (int i = 1; i < argc && argv; ++i)
        if (argv[i]) args.push_back(argv[i]);
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, args.data(), environ) != 0) return;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace platform
