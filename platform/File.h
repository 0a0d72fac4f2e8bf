// Low-level file primitives under the game's file layer. Names are the game's own spelling
// (".\DA\SYSTEM.BIN"), relative to the current directory, mapped through HostPath.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Exchange: a fault makes the filesystem refuse to swap two folders in one step.
enum class FileOp { Open, Create, Seek, Read, Write, Close, Rename, MakeFolder, Exchange, Sync, Remove };

// Tests make an operation fail: while set, an operation on a host path fails when the fault
// answers true. Null clears it.
using FileFault = std::function<bool(FileOp op, const std::string& hostPath)>;
void SetFileFault(FileFault fault);

class File {
public:
    enum class Mode {
        Read,    // an existing file, for reading
        Create,  // created or truncated, for writing
        Write,   // an existing file, for writing
    };

    File() = default;
    static File Open(std::string_view name, Mode mode);
    ~File();
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    // Moves to the end and answers the position reached (the size), or -1.
    int64_t SeekEnd();
    // Moves to `offset` from the start.
    bool Seek(int64_t offset);
    // Bytes read or written; fewer than asked means end of file or failure.
    size_t Read(void* buffer, size_t n);
    size_t Write(const void* buffer, size_t n);
    // Closes and answers whether everything written reached the file.
    bool Close();

private:
    int fd_ = -1;
    std::string path_;
};

bool FileExists(std::string_view name);  // a regular file
bool FolderExists(std::string_view name);
bool MakeFolder(std::string_view name);
// Removes a folder and the files in it (folders hold no subfolders).
bool RemoveFolder(std::string_view name);
// Puts folder `from` in the place of folder `to` (which need not exist), the files of `from`
// flushed to the disk first and the rename after; on success `from` no longer exists and the
// old `to` is gone. Where the filesystem cannot swap two folders in one step, the old `to`
// first steps aside as `to`.OLD: a kill between the two renames leaves no `to`, the old folder
// in `to`.OLD and `from` whole.
bool ReplaceFolder(std::string_view from, std::string_view to);
// Renames file or folder `from` to `to` (a file `to` is replaced in one step); `from` is
// flushed to the disk first and the rename after.
bool RenamePath(std::string_view from, std::string_view to);

}  // namespace platform
