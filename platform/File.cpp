/*
 * Wraps POSIX descriptors and folder calls behind names that Host first maps to host paths. Most
 * operations ask Fails before they touch the disk, so a fault set through SetFileFault can make
 * them report failure. File owns one descriptor, with -1 meaning closed, while the free functions
 * work on whole files and folders. Replacing and renaming follow a fixed order: flush the source,
 * rename it, then flush the parent folder so that the new name reaches the disk too.
 */
#include "platform/File.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

#include "platform/Path.h"

namespace platform {
namespace {

FileFault& Fault() {
    static FileFault fault;
    return fault;
}

// An empty fault function tests as false, so with no fault set nothing is made to fail.
bool Fails(FileOp op, const std::string& path) { return Fault() && Fault()(op, path); }

// Trailing slashes go because later steps build on the last name: for "/a/b/" ParentOf would
// answer "/a/b" and the ".OLD" suffix would land inside the folder. A lone "/" stays.
std::string Host(std::string_view name) {
    std::string path = HostPath(name);
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// Flushes a folder's entries (the names in it) to the disk.
void SyncFolder(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

// "b" gives ".", "/b" gives "/", and "a/b" gives "a".
std::string ParentOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// One entry that cannot be removed does not stop the loop, but it keeps the folder itself and
// makes the answer false. Files removed before or after it are gone all the same.
bool RemoveHostFolder(const std::string& path) {
    DIR* dir = opendir(path.c_str());
    if (!dir) return false;
    bool ok = true;
    while (const dirent* e = readdir(dir)) {
        const std::string entry = e->d_name;
        if (entry == "." || entry == "..") continue;
        const std::string file = path + "/" + entry;
        if (Fails(FileOp::Remove, file) || unlink(file.c_str()) != 0) ok = false;
    }
    closedir(dir);
    return ok && rmdir(path.c_str()) == 0;
}

bool RenameHost(const std::string& from, const std::string& to) {
    return !Fails(FileOp::Rename, to) && rename(from.c_str(), to.c_str()) == 0;
}

bool SyncFolderFiles(const std::string& path) {
    if (Fails(FileOp::Sync, path)) return false;
    DIR* dir = opendir(path.c_str());
    if (!dir) return false;
    bool ok = true;
    while (const dirent* e = readdir(dir)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        // A read-only descriptor is enough for fsync, which flushes the file's data whichever
        // descriptor wrote it.
        const int fd = open((path + "/" + name).c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || fsync(fd) != 0) ok = false;
        if (fd >= 0) close(fd);
    }
    closedir(dir);
    SyncFolder(path);
    return ok;
}

}  // namespace

void SetFileFault(FileFault fault) { Fault() = std::move(fault); }

// On failure the answer is a File that is not open, so callers must test IsOpen. The path is kept
// in the object for later fault checks.
File File::Open(std::string_view name, Mode mode) {
    File f;
    f.path_ = Host(name);
    const FileOp op = mode == Mode::Create ? FileOp::Create : FileOp::Open;
    if (Fails(op, f.path_)) return f;
    int flags = O_CLOEXEC;
    switch (mode) {
        case Mode::Read: flags |= O_RDONLY; break;
        case Mode::Create: flags |= O_WRONLY | O_CREAT | O_TRUNC; break;
        case Mode::Write: flags |= O_WRONLY; break;
    }
    const int fd = ::open(f.path_.c_str(), flags, 0644);
    if (fd < 0) return f;
    struct stat st;
    // Opening a folder for reading succeeds on Linux, so anything but a regular file is turned
    // away here.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return f;
    }
    f.fd_ = fd;
    return f;
}

File::~File() {
    if (fd_ >= 0) ::close(fd_);
}

// Leaving -1 in the source keeps its destructor from closing a descriptor that now belongs to this
// object.
File::File(File&& other) noexcept : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
    }
    return *this;
}

int64_t File::SeekEnd() {
    if (fd_ < 0 || Fails(FileOp::Seek, path_)) return -1;
    const off_t end = lseek(fd_, 0, SEEK_END);
    return end < 0 ? -1 : static_cast<int64_t>(end);
}

bool File::Seek(int64_t offset) {
    if (fd_ < 0 || offset < 0 || Fails(FileOp::Seek, path_)) return false;
    return lseek(fd_, static_cast<off_t>(offset), SEEK_SET) == static_cast<off_t>(offset);
}

// A single read may deliver less than asked, so the loop goes on until n bytes are in, the file
// ends or an error occurs. A call interrupted by a signal is repeated.
size_t File::Read(void* buffer, size_t n) {
    if (fd_ < 0 || Fails(FileOp::Read, path_)) return 0;
    size_t done = 0;
    auto* p = static_cast<char*>(buffer);
    while (done < n) {
        const ssize_t got = ::read(fd_, p + done, n - done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<size_t>(got);
    }
    return done;
}

size_t File::Write(const void* buffer, size_t n) {
    if (fd_ < 0 || Fails(FileOp::Write, path_)) return 0;
    size_t done = 0;
    const auto* p = static_cast<const char*>(buffer);
    while (done < n) {
        const ssize_t put = ::write(fd_, p + done, n - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) break;
        done += static_cast<size_t>(put);
    }
    return done;
}

bool File::Close() {
    if (fd_ < 0) return false;
    const bool failed = Fails(FileOp::Close, path_);
    // The descriptor is given up before the result is known, so neither the destructor nor a
    // second Close can close the same number again, which might by then belong to another file. A
    // fault changes only the answer; the real close still happens.
    const int rc = ::close(std::exchange(fd_, -1));
    return rc == 0 && !failed;
}

bool FileExists(std::string_view name) {
    struct stat st;
    return stat(Host(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FolderExists(std::string_view name) {
    struct stat st;
    return stat(Host(name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool MakeFolder(std::string_view name) {
    const std::string path = Host(name);
    if (Fails(FileOp::MakeFolder, path)) return false;
    return mkdir(path.c_str(), 0755) == 0;
}

bool RemoveFolder(std::string_view name) { return RemoveHostFolder(Host(name)); }

bool ReplaceFolder(std::string_view from, std::string_view to) {
    const std::string source = Host(from), target = Host(to);
    if (!SyncFolderFiles(source)) return false;
    // FolderExists maps names itself, so it gets the unmapped one.
    if (!FolderExists(to)) {
        if (!RenameHost(source, target)) return false;
        SyncFolder(ParentOf(target));
        return true;
    }
    // Swap the two folders in one step, then remove the old one (now under the source name).
    bool exchanged = false;
    // EINVAL steers a simulated refusal into the two-rename path below, just like a real one.
    if (Fails(FileOp::Exchange, target)) errno = EINVAL;  // as a filesystem that cannot
    else exchanged = renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0;
    if (exchanged) {
        SyncFolder(ParentOf(target));
        RemoveHostFolder(source);
        return true;
    }
    // These two codes mean that the swap is not supported. Any other error is a real failure, and
    // both folders are left as they are.
    if (errno != EINVAL && errno != ENOSYS) return false;
    const std::string old = target + ".OLD";
    // A leftover .OLD folder with files in it would make the next rename fail.
    RemoveHostFolder(old);
    if (!RenameHost(target, old)) return false;
    if (!RenameHost(source, target)) {
        // Puts the old folder back under its name, so that a failed replacement does not leave the
        // target missing.
        rename(old.c_str(), target.c_str());
        return false;
    }
    SyncFolder(ParentOf(target));
    RemoveHostFolder(old);
    return true;
}

bool RenamePath(std::string_view from, std::string_view to) {
    const std::string source = Host(from), target = Host(to);
    struct stat st;
    if (stat(source.c_str(), &st) != 0) return false;
    if (S_ISDIR(st.st_mode)) {
        SyncFolder(source);
    } else {
        if (Fails(FileOp::Sync, source)) return false;
        const int fd = open(source.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || fsync(fd) != 0) {
            if (fd >= 0) close(fd);
            return false;
        }
        close(fd);
    }
    if (!RenameHost(source, target)) return false;
    SyncFolder(ParentOf(target));
    return true;
}

}  // namespace platform
