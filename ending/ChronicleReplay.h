// The replay of the game's chronicle at the end of the unification and chronicle endings:
// season by season the player's territory from the history file, and between the seasons each
// recorded battle told in a few lines while its province blinks. Window-free: it reads the
// file and tells a ChronicleView what to draw, one replay step at a time.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/HistoryFile.h"

class ChronicleView {
public:
    virtual ~ChronicleView() = default;
    // The territory on the national map (2-bit values 0 none, 1 partial, 2 full, 3 marked),
    // labelled with its date.
    virtual void DrawTerritoryFrame(const TerritoryFrame& territory, int year, int season) = 0;
    // Black from `top` to the bottom of the canvas.
    virtual void FillBelow(int top) = 0;
    // A line of a battle record, white on black.
    virtual void DrawRecordText(int x, int y, std::string_view text) = 0;
};

class ChronicleReplay {
public:
    static constexpr int kReplayWait = 10;  // ticks between two steps

    explicit ChronicleReplay(ChronicleView& view) : view_(view) {}

    // Opens the history file (game spelling) and reads its header; false when it cannot be
    // read. The same over bytes already read.
    bool Open(std::string_view fileName);
    void Open(std::vector<uint8_t> bytes);
    void Close();
    bool IsOpen() const { return open_; }

    // One step: answers whether something was shown; false once the file is over. A frame
    // draws the next season's territory; a record starts its lines, which the next steps go on
    // with; a record of another length, or with a value out of range, shows nothing.
    bool ReplayChronicle();
    // The next step of the record being shown (stages 1 to 4).
    void ShowHistoryRecord();
    // The last territory frame again, with the replay's date.
    void DrawTerritoryFrame();
    // A click between two steps: a record being shown moves on to its next stage.
    void Click();

    // The replay's date: the header's season moved back one, then one season a frame. A header
    // that is cut or names no season ends the replay at once, dated with the game's season.
    int replayYear = 0;
    int replaySeason = 0;
    TerritoryFrame territory{};
    int recordStage = 0;  // 0 none; 1 headline, 2 attacker, 3 defender, 4 castle
    int recordStep = 0;
    HistoryBattle record;

    // Alternates the blinking of a battle's province, across replays.
    static int blinkCounter;

private:
    bool ReadTerritoryFrame();
    bool ReadHistoryRecord();

    ChronicleView& view_;
    HistoryReader reader_{{}};
    bool open_ = false;
    bool ended_ = false;
};
