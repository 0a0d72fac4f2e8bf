/*
 * Gives the fuzz targets their surroundings: a private temporary folder as the current directory,
 * file helpers, the packing of several files into one input, and a snapshot of the state a load
 * can touch. The first BeginInput creates and enters the folder, so it has to come before work on
 * relative paths. Later calls only clear the headless backend, the world and the hooks. A failed
 * check ends in an abort, which a fuzzer reports as a crash.
 */
#include "tests/fuzz/FuzzSupport.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/GameBlock.h"
#include "core/GameHooks.h"
#include "core/World.h"
#include "core/WorldSnapshot.h"
#include "platform/MessageBox.h"
#include "platform/headless/Headless.h"

namespace fs = std::filesystem;

namespace fuzz {
namespace {

void Append(Bytes& to, const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    to.insert(to.end(), b, b + n);
}

void SetUpOnce() {
    headless::Install();
    const std::string base = fs::exists("/dev/shm") ? "/dev/shm" : fs::temp_directory_path().string();
    std::string pattern = base + "/veska-fuzz-XXXXXX";
    // mkdtemp replaces the X's in place, so the pattern holds the real folder name from here on.
    if (!mkdtemp(pattern.data())) Fail("no working folder");
    if (chdir(pattern.c_str()) != 0) Fail("cannot enter the working folder");
    // Removed at exit, also when libFuzzer ends the run.
    static const std::string folder = pattern;
    // atexit takes a plain function, so the lambda can't capture and needs the static name. That
    // string is built before the handler is registered, so it is still alive when the handler
    // runs.
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    });
    const std::string data = DataDir();
    std::error_code ec;
    // The error code is dropped on purpose of the call's form: a file that can't be copied is
    // simply absent.
    fs::copy_file(data + "/SENZYUTU.BIN", "SENZYUTU.BIN", ec);
    for (int s = 0; s < 5; ++s) {
        const std::string slot = "D" + std::to_string(s);
        fs::create_directory(slot);
        fs::copy_file(data + "/" + slot + "/SYSTEM.BIN", slot + "/SYSTEM.BIN", ec);
    }
}

}  // namespace

std::string DataDir() {
    if (const char* dir = std::getenv("VESKA_DATA_DIR")) return dir;
    return VESKA_DATA_DIR;
}

void BeginInput() {
    // The comma turns a void call into an initial value, so the setup runs on the first call
    // alone.
    static const bool once = (SetUpOnce(), true);
    (void)once;
    headless::Reset();
    headless::AnswerMessageBox("", IDOK);
    world.Reset();
    ResetGameHooks();
}

void Fail(const std::string& what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

// No value means the file could not be opened; an empty file gives an empty vector. The packing
// relies on that difference.
std::optional<Bytes> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) Fail("cannot write " + path);
}

void RemoveFile(const std::string& path) {
    std::error_code ignored;
    fs::remove(path, ignored);
}

// The bytes 02 00 00 00 41 42 FF FF FF FF with a count of 3 give the file "AB" and two missing
// ones: the second by its mark, the third because fewer than four bytes remain.
Files SplitFiles(const uint8_t* data, size_t size, size_t count) {
    Files files(count);
    size_t pos = 0;
    for (size_t i = 0; i < count && size - pos >= 4; ++i) {
        uint32_t length;
        std::memcpy(&length, data + pos, 4);
        pos += 4;
        if (length == 0xFFFFFFFFu) continue;
        // Cutting the length to what is left keeps pos within size, so size - pos can't wrap
        // round.
        const size_t n = std::min<size_t>(length, size - pos);
        files[i] = Bytes(data + pos, data + pos + n);
        pos += n;
    }
    return files;
}

Bytes JoinFiles(const Files& files) {
    Bytes out;
    for (const auto& f : files) {
        const uint32_t length = f ? static_cast<uint32_t>(f->size()) : 0xFFFFFFFFu;
        Append(out, &length, 4);
        if (f) Append(out, f->data(), f->size());
    }
    return out;
}

// The folder is wiped first, so no file of an earlier input survives. The files must have at least
// as many entries as the names.
void WriteFolder(const std::string& folder, const std::vector<std::string>& names, const Files& files) {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    fs::create_directory(folder);
    for (size_t i = 0; i < names.size(); ++i)
        if (files[i]) WriteFile(folder + "/" + names[i], *files[i]);
}

Files ReadFolder(const std::string& folder, const std::vector<std::string>& names) {
    Files files;
    for (const std::string& n : names) files.push_back(ReadFile(folder + "/" + n));
    return files;
}

Bytes Tables() { return TableBytes(); }

// Everything is flattened to bytes, so two states compare with a plain ==. A missing history
// counts the same as an empty one.
LoadState CurrentLoadState() {
    LoadState s;
    s.tables = Tables();
    const SysDatRecord sysdat = SysDatImage();
    Append(s.sysdat, &sysdat, sizeof sysdat);
    const GameBlock& g = world.game;
    const int16_t fields[] = {g.gameRunning, g.resumed, g.currentDaimyo, g.currentKuni, g.pickedKuni};
    Append(s.fields, fields, sizeof fields);
    Append(s.senzyutu, &world.senzyutu, sizeof world.senzyutu);
    s.history = ReadFile("KANIME.BIN").value_or(Bytes{});
    s.random = world.random.state;
    return s;
}

}  // namespace fuzz
