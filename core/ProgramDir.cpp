/*
 * Remembers the directory current at start and puts it before file names; the prefix is empty
 * until InitProgramDir runs or when getcwd fails.
 */
#include "core/ProgramDir.h"

#include <unistd.h>

namespace {
constexpr size_t kMaxProgramDir = 260;
std::string& Dir() {
    static std::string dir;
    return dir;
}
}  // namespace

void InitProgramDir() {
    char buffer[kMaxProgramDir];
    std::string dir;
    if (getcwd(buffer, sizeof buffer)) {
        dir = buffer;
        if (dir.empty() || dir.back() != '\\') dir += '\\';
        if (dir.size() >= kMaxProgramDir) dir.clear();
    }
    Dir() = dir;
}

const std::string& ProgramDir() { return Dir(); }

std::string PrependProgramDir(std::string_view name) { return Dir() + std::string(name); }
