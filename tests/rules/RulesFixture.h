// Helpers of the rules tests: a port that also records the list and command operations,
// the draws made, seeds that give chosen draws, and snapshots of the tables.
#pragma once


#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/World.h"
#include "core/WorldSnapshot.h"
#include "tests/support/RecordingPort.h"

namespace rules_test {

// Also records "list:open", "list:row:<entry>", "list:footer", "list:all", "list:rebuild:<keep>",
// "organise:<castle>", "wait:<ticks>" and "end".
class CommandPort : public RecordingPort {
public:
    void ShowWaitWindow(int ticks) override;
    void EndCommand() override;
    void OpenCommandList() override;
    void DrawListRow(int entry) override;
    void DrawListFooter() override;
    void DrawList() override;
    void RebuildList(bool keepTop) override;
    void RunGundanOrganisation(int castle) override;

    bool Saw(const std::string& call) const;
    // The texts shown: "message:" and "error:" calls without their tag, empty ones left out.
    std::vector<std::string> Messages() const;
    std::vector<std::string> Errors() const;
};

// Every Random(n) drawn while it lives, as (n, result).
class DrawLog {
public:
    DrawLog();
    ~DrawLog();
    std::vector<std::pair<int, int>> draws;
    std::vector<int> Bounds() const;  // the n of each draw
};

// One draw a seed must give: Random(n) within lo..hi.
struct Draw {
    int n;
    int lo;
    int hi;
};
// The first seed whose draws, in order, fall in the ranges given; the test fails without one.
uint16_t SeedGiving(std::initializer_list<Draw> draws);


// List entries 0.. with these ids (state 0, the rest clear), the end marked after them.
void FillList(std::initializer_list<int> ids);

}  // namespace rules_test
