// History files for the ending's tests, written byte by byte from the record's layout (not
// through the game's codec), and a view that records what the replay draws.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ending/ChronicleReplay.h"

namespace history {

using Bytes = std::vector<uint8_t>;

Bytes Header(int year, int season);
// 68 values 0..3, province 0 in the top bits of the first byte.
Bytes Frame(const std::array<uint8_t, 68>& values);
Bytes FrameOf(std::initializer_list<std::pair<int, int>> provinceValues);  // the rest 0

struct Side {
    std::string name;  // at most 12 bytes, blank-padded as the battle code writes it
    int soldiers = 0;
    std::vector<std::string> fallen;
    int count = -1;  // -1: the number of names
};
struct Record {
    int length = 540;
    int year = 1570;
    int era = 8;
    int eraYear = 1;
    int season = 0;
    bool fieldWon = false;
    Side attacker{"  Attack    ", 120, {}};
    Side defender{"Defend", 80, {}};
    int castle = 13;  // province 2 of the empty map
    std::string castleName = " Castle ";
    int level = 20;
    bool fell = false;
    size_t bytes = 540;  // what the record takes in the file
};
Bytes RecordBytes(const Record& r);

void Append(Bytes& to, const Bytes& more);

// What the replay asked of its view, one entry per call: "frame Y/S <34 hex digits>",
// "fill TOP", "text X,Y TEXT".
class RecordingView : public ChronicleView {
public:
    void DrawTerritoryFrame(const TerritoryFrame& territory, int year, int season) override;
    void FillBelow(int top) override;
    void DrawRecordText(int x, int y, std::string_view text) override;

    std::vector<std::string> calls;
    // The calls since the last Take, and forgets them.
    std::vector<std::string> Take();
};

std::string FrameCall(int year, int season, const Bytes& frame);
std::string TextCall(int x, int y, std::string_view text);

}  // namespace history
