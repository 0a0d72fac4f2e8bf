/*
 * Gives data files one way to be opened, read and written, and turns failures into a result, a
 * warning or an exception. Reads have two layers: the Try functions describe a failure in a
 * ReadResult, and the plain ones pass it to FailRead, which throws. Writes warn and answer false
 * instead. Routines may nest, as a copy calls the size, read and write routines, because each
 * guard puts back the `safePoint` it found.
 */
#include "core/DataFile.h"

#include <cstdio>
#include <utility>

#include "core/R5Command.h"
#include "core/Texts.h"
#include "core/World.h"
#include "platform/File.h"
#include "platform/MessageBox.h"

using platform::File;

namespace {

// Brackets one file access: the sequencer suspended when running, `safePoint` cleared.
class AccessGuard {
public:
    // Members are built in declaration order, so the suspension is in place before `safePoint` is
    // saved and cleared. A nested guard saves 0 and puts back 0; only the outermost restores the
    // original value.
    explicit AccessGuard(R5Command* command) : suspend_(command), saved_(world.ui.safePoint) {
        world.ui.safePoint = 0;
    }
    // Also runs while a FatalFileError unwinds, so a caught failure does not leave `safePoint`
    // cleared. The suspension ends after this, when `suspend_` is destroyed.
    ~AccessGuard() { world.ui.safePoint = saved_; }
    AccessGuard(const AccessGuard&) = delete;
    AccessGuard& operator=(const AccessGuard&) = delete;

private:
    SuspendGuard suspend_;
    uint8_t saved_;
};

// The name is copied because a string_view need not end in a null. The first snprintf only
// measures: "cannot open %s" with "A.DAT" gives 17, and the second call is told 18 to make room
// for the terminator, which lands on the string's own. A format error yields an empty text.
std::string WithName(const char* format, std::string_view name) {
    const std::string n(name);
    const int size = std::snprintf(nullptr, 0, format, n.c_str());
    std::string text(static_cast<size_t>(size > 0 ? size : 0), '\0');
    std::snprintf(text.data(), text.size() + 1, format, n.c_str());
    return text;
}

void Warn(const char* format, std::string_view name) {
    MessageBox(nullptr, WithName(format, name).c_str(), kCaptionWarning, MB_OK | MB_ICONINFORMATION);
}

[[noreturn]] void Fatal(std::string_view name) { throw FatalFileError(std::string(name)); }

// The box must come first, since the throw leaves the function.
[[noreturn]] void FatalWithBox(const char* format, std::string_view name) {
    Warn(format, name);
    Fatal(name);
}

File OpenForReading(std::string_view name) {
    File f = File::Open(name, File::Mode::Read);
    if (!f.IsOpen()) Fatal(name);
    return f;
}

}  // namespace

// The base class is initialised first, so the message is built before `file` is moved from.
FatalFileError::FatalFileError(std::string file)
    : std::runtime_error("unreadable data file " + file), file_(std::move(file)) {}

ReadResult TryReadDataFile(R5Command* command, std::string_view name, void* buffer, size_t n) {
    AccessGuard guard(command);
    File f = File::Open(name, File::Mode::Read);
    if (!f.IsOpen()) return {false, nullptr};
    // After a short read the buffer may already be partly overwritten, so its content must not be
    // used.
    if (f.Read(buffer, n) != n) return {false, kMsgReadFailed2};
    return {};
}

ReadResult TryReadWholeDataFile(R5Command* command, std::string_view name, size_t maxSize, std::vector<char>& data,
                                const char* tooLarge) {
    AccessGuard guard(command);
    File f = File::Open(name, File::Mode::Read);
    if (!f.IsOpen()) return {false, nullptr};
    const int64_t size = f.SeekEnd();
    if (size < 0 || !f.Seek(0)) return {false, kMsgReadFailed1};
    // The cast is sound because negative sizes were rejected above. Checking before the resize
    // means an oversized file never costs its memory.
    if (static_cast<uint64_t>(size) > maxSize) return {false, tooLarge ? tooLarge : kMsgReadFailed2};
    data.resize(static_cast<size_t>(size));
    if (f.Read(data.data(), data.size()) != data.size()) return {false, kMsgReadFailed2};
    return {};
}

ReadResult TryReadDataFileAt(R5Command* command, std::string_view name, void* buffer, size_t n, int64_t offset) {
    AccessGuard guard(command);
    File f = File::Open(name, File::Mode::Read);
    if (!f.IsOpen()) return {false, nullptr};
    if (!f.Seek(offset)) return {false, kMsgReadFailed3};
    if (f.Read(buffer, n) != n) return {false, kMsgReadFailed4};
    return {};
}

// The guard of the failed Try call is already gone, so a new one is needed while the box is open.
void FailRead(R5Command* command, std::string_view name, const ReadResult& result) {
    AccessGuard guard(command);
    if (result.message) FatalWithBox(result.message, name);
    Fatal(name);
}

void ReadDataFile(R5Command* command, std::string_view name, void* buffer, size_t n) {
    if (const ReadResult r = TryReadDataFile(command, name, buffer, n); !r.ok) FailRead(command, name, r);
}

std::vector<char> ReadWholeDataFile(R5Command* command, std::string_view name, size_t maxSize) {
    std::vector<char> data;
    if (const ReadResult r = TryReadWholeDataFile(command, name, maxSize, data); !r.ok) FailRead(command, name, r);
    return data;
}

void ReadDataFileAt(R5Command* command, std::string_view name, void* buffer, size_t n, int64_t offset) {
    if (const ReadResult r = TryReadDataFileAt(command, name, buffer, n, offset); !r.ok) FailRead(command, name, r);
}

bool WriteDataFile(R5Command* command, std::string_view name, const void* buffer, size_t n,
                   std::string_view shownName) {
    AccessGuard guard(command);
    const std::string_view shown = shownName.empty() ? name : shownName;
    // Opening truncates the file, so a write that fails later has already lost the old content.
    File f = File::Open(name, File::Mode::Create);
    if (!f.IsOpen()) {
        Warn(kMsgCannotOpen, shown);
        return false;
    }
    const bool written = f.Write(buffer, n) == n;
    // Close comes first in the condition so that it runs even after a short write; a failed close
    // counts as a failed write.
    if (!f.Close() || !written) {
        Warn(kMsgWriteFailed1, shown);
        return false;
    }
    return true;
}

bool AppendDataFile(R5Command* command, std::string_view name, const void* buffer, size_t n) {
    AccessGuard guard(command);
    // This mode, unlike Create, does not make a missing file.
    File f = File::Open(name, File::Mode::Write);
    if (!f.IsOpen()) return false;
    if (f.SeekEnd() < 0) {
        Warn(kMsgWriteFailed2, name);
        return false;
    }
    const bool written = f.Write(buffer, n) == n;
    if (!f.Close() || !written) {
        Warn(kMsgWriteFailed3, name);
        return false;
    }
    return true;
}

void CheckDataFile(R5Command* command, std::string_view name) {
    AccessGuard guard(command);
    if (!platform::FileExists(name)) Fatal(name);
}

int64_t GetDataFileSize(R5Command* command, std::string_view name) {
    AccessGuard guard(command);
    File f = OpenForReading(name);
    const int64_t size = f.SeekEnd();
    if (size < 0) FatalWithBox(kMsgSizeFailed, name);
    return size;
}

bool CopyDataFile(R5Command* command, std::string_view source, std::string_view target,
                  std::string_view shownTarget) {
    AccessGuard guard(command);
    const int64_t size = GetDataFileSize(command, source);
    // A source of exactly 67108864 bytes still passes; one byte more is fatal.
    if (size > kMaxCopySize) {
        MessageBox(nullptr, kMsgKanimeTooLarge, kCaptionWarning, MB_OK | MB_ICONINFORMATION);
        Fatal(source);
    }
    // The measured size is the limit, so a source that grew in between is fatal. The read finishes
    // before the target is opened, so a failed read leaves the target as it was.
    const std::vector<char> data = ReadWholeDataFile(command, source, static_cast<size_t>(size));
    return WriteDataFile(command, target, data.data(), data.size(), shownTarget);
}

void FailDataFile(R5Command* command, std::string_view name, const char* message) {
    AccessGuard guard(command);
    FatalWithBox(message, name);
}

void WarnDataFile(R5Command* command, std::string_view name, const char* message) {
    AccessGuard guard(command);
    Warn(message, name);
}
