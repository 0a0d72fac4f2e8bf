// The ending window on the headless backend: a temporary program folder with stand-ins of the
// ending pictures, the generated national map's overlays, a player house, and a responder
// that drives the window's modal run tick by tick on the virtual clock. Also the edits of a
// game's tables that bring its game-end step to each ending.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ending/TEndingWin.h"
#include "gfx/MainDib.h"
#include "tests/support/RecordingPort.h"
#include "tests/support/TempFolder.h"

// The empty map with the player's house 0 led by general 0 (織田 信長) in castle 12, in the
// summer of 1582 (天正 10), the scenario ending in 1600.
void BuildEndingWorld();

// The entry of a code in the main script.
int EntryOf(int32_t code);
// The house that holds the most of the capital's province, among those whose head serves.
int CapitalHouse();
// Every corps of the house beaten to the last man: the house falls.
void DestroyHouse(int house);
// Every province the house holds 80 % of yields as much as makes its strength `strength`.
void RaiseStrength(int house, int strength);
// The house meets the six conditions of the regent: the capital's independent castles taken
// and its own there built up, a castle of level 30, prestige 18, the realm's first rank, and
// a strength of 12000.
void MakeRegentWorthy(int house);
// The regent `house` may retire as 太閤: no sect follower holds a castle, and his strength
// with his prestige passes 25000.
void MakeRetirementWorthy(int house);

// What the window was at one tick: the state that acted in it, and the fields after it.
struct EndingTick {
    int state = 0;
    int brightness = 0, fadeStep = 0, zoom = 0, doorOpen = 0, reveal = 0;
};
using StateRuns = std::vector<std::pair<int, int>>;  // (state, ticks in a row)

// The states of an ending of `type` and their ticks as the scene table has them: the replay
// shows `replaySteps` items; the destruction ending stands idle `idle` ticks until its click.
StateRuns SceneRuns(int type, int replaySteps = 0, int idle = 0);

class EndingTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

public:
    // Runs the scenes of a window in its modal run, one 10 ms tick at a time, until it closes
    // or `maxTicks` passed (then it is closed); `onTick` runs after each tick (tick 1 first).
    static std::vector<EndingTick> Drive(TEndingWin& window, const std::function<void(TEndingWin&, int)>& onTick = {},
                                         int maxTicks = 4000);
    // Stand-ins, 384 x 267 in greys (index i is (i, i, i)): the regent's picture holds
    // 20 + x % 200, the unification's 20 + (x + 50) % 200. The doors hold 10 + x % 100 in a
    // table of twice as bright greys, so that they show as 2 × (10 + x % 100). The fallen castle
    // is 320 x 200 of 20 + (x + y) % 200.
    static void WriteEndingPictures();
    // KANIME.BIN in the program folder.
    static void WriteHistory(const std::vector<uint8_t>& bytes);

protected:
    // Runs `window` modally, one 10 ms tick at a time, until it closes or `maxTicks` passed;
    // `onTick` runs after each tick (tick 1 first) and may click. Unless `shown`, the window
    // runs unseen: its scenes play without painting.
    std::vector<EndingTick> Play(TEndingWin& window, const std::function<void(TEndingWin&, int)>& onTick = {},
                                 bool shown = true, int maxTicks = 4000);
    // Shows `type` in a new window over the map and plays it.
    std::vector<EndingTick> PlayType(int type, const std::function<void(TEndingWin&, int)>& onTick = {},
                                     bool shown = true, int maxTicks = 4000);

public:
    static StateRuns Runs(const std::vector<EndingTick>& ticks);
    // A click at the middle of the window, Ctrl held or not: through the pointer, or posted as
    // its message (which also reaches an unseen window).
    static void Click(TEndingWin& window, bool ctrl = false);
    static void PostClick(TEndingWin& window, bool ctrl = false);
    // Ctrl+click while the ending cannot end, a plain click once it may or between two items of
    // the replay: every wait lasts one tick, the doors and the epilogue jump to their ends, and
    // the replay shows each item at once.
    static void Hurry(TEndingWin& window, int tick);
    // The canvas pixel (x, y).
    static int Pixel(const TEndingWin& window, int x, int y);

protected:
    std::unique_ptr<TempFolder> folder_;
    std::unique_ptr<MainDib> map_;
    std::unique_ptr<RecordingPort> port_;
    std::unique_ptr<TEndingWin> window_;
};
