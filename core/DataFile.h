// The file-access routines of the game's data files. A failed read is fatal: the routine's own
// box (caption "警告！！") when the file opened but could not be read, then FatalFileError, which
// the game-loop step's handler catches. A failed write only warns. Each routine suspends the
// sequencer for its duration when it is running and clears `safePoint` meanwhile.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class R5Command;

class FatalFileError : public std::runtime_error {
public:
    explicit FatalFileError(std::string file);
    const std::string& file() const { return file_; }

private:
    std::string file_;
};

// Copies, history files included, never exceed this; a larger source is too large to copy.
constexpr int64_t kMaxCopySize = 64 * 1024 * 1024;

// What a read came to: `ok`, or the message its fatal path shows (null for a file that cannot
// be opened: that failure has no box of its own).
struct ReadResult {
    bool ok = true;
    const char* message = nullptr;
};

// The reads below without their fatal path, for a caller that only asks whether a file is
// readable or that fails later, as a whole.
ReadResult TryReadDataFile(R5Command* command, std::string_view name, void* buffer, size_t n);
// A file larger than maxSize fails with `tooLarge`.
ReadResult TryReadWholeDataFile(R5Command* command, std::string_view name, size_t maxSize, std::vector<char>& data,
                                const char* tooLarge = nullptr);
ReadResult TryReadDataFileAt(R5Command* command, std::string_view name, void* buffer, size_t n, int64_t offset);
// The fatal path of a failed read: its box, if any, then FatalFileError.
[[noreturn]] void FailRead(R5Command* command, std::string_view name, const ReadResult& result);

// Reads exactly n bytes from the start; a shorter file is fatal, extra bytes are ignored.
void ReadDataFile(R5Command* command, std::string_view name, void* buffer, size_t n);
// Reads the whole file, its size found by seeking to the end; a file larger than maxSize is
// unreadable.
std::vector<char> ReadWholeDataFile(R5Command* command, std::string_view name, size_t maxSize);
// Reads exactly n bytes at `offset`.
void ReadDataFileAt(R5Command* command, std::string_view name, void* buffer, size_t n, int64_t offset);
// Creates (or truncates) the file and writes n bytes; answers whether all were written. The
// warnings name `shownName` when given (a file written elsewhere on behalf of another).
bool WriteDataFile(R5Command* command, std::string_view name, const void* buffer, size_t n,
                   std::string_view shownName = {});
// Appends n bytes to an existing file; a missing file is skipped silently.
bool AppendDataFile(R5Command* command, std::string_view name, const void* buffer, size_t n);
// Fatal when the file does not exist.
void CheckDataFile(R5Command* command, std::string_view name);
int64_t GetDataFileSize(R5Command* command, std::string_view name);
// Reads the source whole (an empty one too) and writes it as the target; answers whether the
// write succeeded.
bool CopyDataFile(R5Command* command, std::string_view source, std::string_view target,
                  std::string_view shownTarget = {});

// The fatal path for a file whose content is unusable: `message` (a format with one %s for the
// name) in the warning box, then FatalFileError.
[[noreturn]] void FailDataFile(R5Command* command, std::string_view name, const char* message);
// The warning path: `message` (one %s for the name) in the warning box.
void WarnDataFile(R5Command* command, std::string_view name, const char* message);
