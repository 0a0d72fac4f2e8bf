// A scenario of the generated data set, loaded for benchmarks: a copy of the data folder in
// a folder of its own (the current folder while it lives), the game loaded, and its state
// kept so that every iteration starts from the same game.
#pragma once

#include <filesystem>
#include <memory>

#include "core/R5Command.h"
#include "core/WorldSnapshot.h"

class BenchScenario {
public:
    explicit BenchScenario(int folder);  // 5, 6, 7: the scenarios of 1555, 1560, 1570
    ~BenchScenario();
    BenchScenario(const BenchScenario&) = delete;
    BenchScenario& operator=(const BenchScenario&) = delete;

    // Keeps the world as it stands now as the start of every iteration.
    void Keep() { start_ = std::make_unique<WorldSnapshot>(); }
    void Restore() const { start_->Restore(); }

    MainCommand command;

private:
    std::filesystem::path previous_;
    std::filesystem::path folder_;
    std::unique_ptr<WorldSnapshot> start_;
};
