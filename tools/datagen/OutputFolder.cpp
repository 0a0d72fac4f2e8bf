/*
 * Reads and writes whole files for the data folder. Both public writers decide whether a write is
 * needed and then share one store step, which alone creates folders and counts written files.
 */
#include "tools/datagen/OutputFolder.h"

#include <fstream>
#include <stdexcept>

bool ReadWholeFile(const std::filesystem::path& path, std::vector<uint8_t>* bytes) {
    // Opened at the end, so that the position gives the size.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    if (size < 0) return false;
    bytes->resize(static_cast<size_t>(size));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes->data()), size);
    return static_cast<bool>(in) || size == 0;
}

void OutputFolder::Store(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    if (!path.parent_path().empty()) std::filesystem::create_directories(path.parent_path());
    // The bytes go to a neighbouring temporary file first, so a failed write throws before the old
    // file is touched. The inner block closes the stream ahead of the rename.
    const std::filesystem::path temp = path.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + temp.string());
    }
    std::filesystem::rename(temp, path);
    ++written_;
}

void OutputFolder::Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::filesystem::path path = PathOf(name);
    std::vector<uint8_t> old;
    // A file that cannot be read, for instance a missing one, counts as changed.
    if (ReadWholeFile(path, &old) && old == bytes) return;
    Store(path, bytes);
}

void OutputFolder::WriteIfMissing(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::filesystem::path path = PathOf(name);
    if (std::filesystem::exists(path)) return;
    Store(path, bytes);
}
