// What the fuzz targets share: a working folder on a memory disk, the headless backend with
// every message box answered, the files of a folder packed into one input, and a picture of
// everything a load may change. A target's LLVMFuzzerTestOneInput aborts when a check fails;
// FuzzSeeds gives the inputs made from the generated data folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
// The target's seeds, made from the data folder.
std::vector<Bytes> FuzzSeeds(const std::string& dataDir);

namespace fuzz {

// The data folder: $VESKA_DATA_DIR, else the build's.
std::string DataDir();
// Once per process: the headless backend and a fresh working folder as the current directory,
// holding the data folder's SENZYUTU.BIN and empty slots D0..D4. Then, for every input: no
// message box waits, and none is remembered from the last input.
void BeginInput();

[[noreturn]] void Fail(const std::string& what);
inline void Check(bool ok, const char* what) {
    if (!ok) Fail(what);
}

std::optional<Bytes> ReadFile(const std::string& path);
void WriteFile(const std::string& path, const Bytes& bytes);
void RemoveFile(const std::string& path);

// Files packed into one input: per file a 32-bit little-endian length and its bytes; a length
// of 0xFFFFFFFF, or the end of the input, is a missing file, and a length past the end takes
// what is left.
using Files = std::vector<std::optional<Bytes>>;
Files SplitFiles(const uint8_t* data, size_t size, size_t count);
Bytes JoinFiles(const Files& files);
// Makes `folder` hold exactly the given files (missing ones absent).
void WriteFolder(const std::string& folder, const std::vector<std::string>& names, const Files& files);
Files ReadFolder(const std::string& folder, const std::vector<std::string>& names);

// Everything a load may write: the tables, the saved and load-set fields of the game block,
// the random state, the province map's record and the running game's history.
struct LoadState {
    Bytes tables, sysdat, fields, senzyutu, history;
    uint32_t random = 0;
    bool operator==(const LoadState&) const = default;
};
LoadState CurrentLoadState();
Bytes Tables();

}  // namespace fuzz
