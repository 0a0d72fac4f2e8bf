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
    explicit AccessGuard(R5Command* command) : suspend_(command), saved_(world.ui.safePoint) {
        world.ui.safePoint = 0;
    }
    ~AccessGuard() { world.ui.safePoint = saved_; }
    AccessGuard(const AccessGuard&) = delete;
    AccessGuard& operator=(const AccessGuard&) = delete;

private:
    SuspendGuard suspend_;
    uint8_t saved_;
};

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

FatalFileError::FatalFileError(std::string file)
    : std::runtime_error("unreadable data file " + file), file_(std::move(file)) {}

void ReadDataFile(R5Command* command, std::string_view name, void* buffer, size_t n) {
    AccessGuard guard(command);
    File f = OpenForReading(name);
    if (f.Read(buffer, n) != n) FatalWithBox(kMsgReadFailed2, name);
}

std::vector<char> ReadWholeDataFile(R5Command* command, std::string_view name, size_t maxSize) {
    AccessGuard guard(command);
    File f = OpenForReading(name);
    const int64_t size = f.SeekEnd();
    if (size < 0 || !f.Seek(0)) FatalWithBox(kMsgReadFailed1, name);
    if (static_cast<uint64_t>(size) > maxSize) FatalWithBox(kMsgReadFailed2, name);
    std::vector<char> data(static_cast<size_t>(size));
    if (f.Read(data.data(), data.size()) != data.size()) FatalWithBox(kMsgReadFailed2, name);
    return data;
}

void ReadDataFileAt(R5Command* command, std::string_view name, void* buffer, size_t n, int64_t offset) {
    AccessGuard guard(command);
    File f = OpenForReading(name);
    if (!f.Seek(offset)) FatalWithBox(kMsgReadFailed3, name);
    if (f.Read(buffer, n) != n) FatalWithBox(kMsgReadFailed4, name);
}

bool WriteDataFile(R5Command* command, std::string_view name, const void* buffer, size_t n,
                   std::string_view shownName) {
    AccessGuard guard(command);
    const std::string_view shown = shownName.empty() ? name : shownName;
    File f = File::Open(name, File::Mode::Create);
    if (!f.IsOpen()) {
        Warn(kMsgCannotOpen, shown);
        return false;
    }
    const bool written = f.Write(buffer, n) == n;
    if (!f.Close() || !written) {
        Warn(kMsgWriteFailed1, shown);
        return false;
    }
    return true;
}

bool AppendDataFile(R5Command* command, std::string_view name, const void* buffer, size_t n) {
    AccessGuard guard(command);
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
    if (size == 0) FatalWithBox(kMsgReadFailed2, source);  // not even a header: unusable
    if (size > kMaxCopySize) {
        MessageBox(nullptr, kMsgKanimeTooLarge, kCaptionWarning, MB_OK | MB_ICONINFORMATION);
        Fatal(source);
    }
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
