// Runs a fuzz target over its seeds and its regression inputs once each, so that the targets
// build and pass without a fuzzing compiler:
//   fuzz_<target>_seeds                 every seed of the data folder, then every file in the
//                                       target's regression folder
//   fuzz_<target>_seeds --write DIR     writes the seeds into DIR (a corpus for the fuzzer)
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "tests/fuzz/FuzzSupport.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    // The targets work in a folder of their own: the paths given are taken from here.
    const std::string given = argc >= 2 ? fs::absolute(argv[argc - 1]).string() : std::string();
    const std::vector<Bytes> seeds = FuzzSeeds(fuzz::DataDir());
    if (argc == 3 && std::strcmp(argv[1], "--write") == 0) {
        fs::create_directories(given);
        for (size_t i = 0; i < seeds.size(); ++i) fuzz::WriteFile(given + "/seed-" + std::to_string(i), seeds[i]);
        std::printf("%zu seeds written\n", seeds.size());
        return 0;
    }
    if (seeds.empty()) fuzz::Fail("no seeds in the data folder");
    int runs = 0;
    for (const Bytes& s : seeds) {
        LLVMFuzzerTestOneInput(s.data(), s.size());
        ++runs;
    }
    if (argc == 2 && fs::is_directory(given))
        for (const auto& e : fs::directory_iterator(given)) {
            const auto input = fuzz::ReadFile(e.path().string());
            if (!input) continue;
            LLVMFuzzerTestOneInput(input->data(), input->size());
            ++runs;
        }
    std::printf("%d passed, 0 failed\n", runs);
    return 0;
}
