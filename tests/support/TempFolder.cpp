/*
 * Moves the whole process into a private folder, so nested instances must be destroyed in reverse
 * order.
 */
#include "tests/support/TempFolder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

TempFolder::TempFolder() {
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd)) throw std::runtime_error("getcwd");
    previous_ = cwd;
    std::string pattern = (std::filesystem::temp_directory_path() / "veska-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, leaving the real path in `pattern`.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
    path_ = pattern;
    if (chdir(path_.c_str()) != 0) throw std::runtime_error("chdir");
}

TempFolder::~TempFolder() {
    // Leaves the folder before deleting it; carrying on after a failure would run later tests in
    // the wrong directory.
    if (chdir(previous_.c_str()) != 0) std::abort();
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}
