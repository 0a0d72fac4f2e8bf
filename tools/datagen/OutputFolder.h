// The data folder being written: a file is rewritten only when its bytes change, so that a
// rebuild leaves unchanged files (and what depends on them) alone.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class OutputFolder {
public:
    explicit OutputFolder(std::filesystem::path root) : root_(std::move(root)) {}

    // Writes the file (relative name with '/' separators) unless it already holds these bytes.
    void Write(const std::string& name, const std::vector<uint8_t>& bytes);

    // Writes the file only when it does not exist (a player's saves are never replaced).
    void WriteIfMissing(const std::string& name, const std::vector<uint8_t>& bytes);

    std::filesystem::path PathOf(const std::string& name) const { return root_ / name; }
    int written() const { return written_; }

private:
    void Store(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

    std::filesystem::path root_;
    int written_ = 0;
};

// Reads a whole file; false when it cannot be read.
bool ReadWholeFile(const std::filesystem::path& path, std::vector<uint8_t>* bytes);

// The bytes of a packed record or table.
template <typename T>
std::vector<uint8_t> BytesOf(const T& value) {
    const auto* p = reinterpret_cast<const uint8_t*>(&value);
    return std::vector<uint8_t>(p, p + sizeof(T));
}
