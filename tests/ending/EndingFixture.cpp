/*
 * Builds a small game world and a temporary folder of generated pictures, then plays an ending
 * window on the headless backend's virtual clock and records its states. PlayType opens the
 * window, Play starts its modal run, and Drive steps it from inside that run, giving one
 * EndingTick per tick. Runs folds those ticks into state runs, the form in which SceneRuns lists
 * the expected course. Helpers such as DestroyHouse and MakeRegentWorthy edit the global world in
 * place, so its tables must be filled first.
 */
#include "tests/ending/EndingFixture.h"

#include <cstring>
#include <filesystem>

#include "battle/GundanOps.h"
#include "core/R5Command.h"
#include "core/RuleHelpers.h"
#include "core/World.h"
#include "ending/GameEndChecks.h"
#include "platform/Bitmap.h"
#include "platform/Bmp.h"
#include "platform/Dib.h"
#include "platform/File.h"
#include "platform/Messages.h"
#include "platform/headless/Headless.h"
#include "tests/support/FixtureFiles.h"
#include "tests/support/FixtureWorld.h"

namespace {
// The clamp matters for scales above 1: at scale 2, index 100 shows as 200, and indices from 128
// up stay at 255.
void Greys(TDib& picture, int scale) {
    for (int i = 0; i < 256; ++i) {
        const auto v = static_cast<uint8_t>(std::min(255, i * scale));
        picture.Colors()[i] = {v, v, v, 0};
    }
}

TDib Picture(int w, int h, int scale, const std::function<int(int, int)>& value) {
    TDib p(w, h);
    Greys(p, scale);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p.PixelRow(y)[x] = static_cast<uint8_t>(value(x, y));
    return p;
}
}  // namespace

namespace {
constexpr int kCapital = 33;

// A corps beaten to the last man: its generals out, the corps dissolved.
void Disband(int house, int corps) {
    for (int16_t b : world.gundan[corps].busyo)
        if (b >= 0) RemoveBusyoFromGundan(b);
    DissolveGundan(house, corps, world.gundan[corps].siro);
}

// The house takes an independent castle: its garrison beaten, the castle its own.
void TakeIndependentCastle(int castle, int house) {
    SiroRecord& s = world.siro[castle];
    for (int16_t c : s.gundan)
        if (c >= 0) Disband(kNone8, c);
    s.owner = static_cast<uint8_t>(house);
    // The owner was written straight into the record, so the province's ruler has to be worked out
    // again.
    UpdateKuniRuler(SiroKuni(castle));
}
}  // namespace

// Gives the first match, or -1 when the script lacks the code.
int EntryOf(int32_t code) {
    for (int i = 0; i < kMainScriptLength; ++i)
        if (kMainScript[i] == code) return i;
    return -1;
}

int CapitalHouse() {
    int best = -1;
    for (int h = 0; h < kDaimyoCount; ++h) {
        const int head = world.daimyo[h].head;
        if (head < 0 || world.busyo[head].gundan < 0) continue;
        // Only a strictly larger share replaces the best, so a tie goes to the lower house number;
        // -1 is left when no house qualifies.
        if (best < 0 || KuniControl(kCapital, h) > KuniControl(kCapital, best)) best = h;
    }
    return best;
}

void DestroyHouse(int house) {
    // Dissolving a corps moves the house's list of corps: it is read first.
    std::vector<int> corps;
    for (int16_t c : world.daimyo[house].gundan)
        if (c >= 0) corps.push_back(c);
    for (int c : corps) Disband(house, c);
}

// Spreads the strength evenly over the provinces counted, weighted by control. With controls of
// 100 and 80 and a strength of 12000, each gets 1200000 / 180 + 1 = 6667 koku, and 6667 * 180 /
// 100 is just over 12000. The + 1 makes up for the integer division.
void RaiseStrength(int house, int strength) {
    int controls = 0;
    for (int p = 0; p < kKuniCount; ++p)
        if (KuniControl(p, house) >= 80) controls += KuniControl(p, house);
    // With no province at 80 or more, the division below would be by zero.
    ASSERT_GT(controls, 0);
    for (int p = 0; p < kKuniCount; ++p)
        if (KuniControl(p, house) >= 80) world.kuni[p].koku = world.kuni[p].kokuMax = static_cast<uint16_t>(strength * 100 / controls + 1);
}

void MakeRegentWorthy(int house) {
    const KuniRecord& capital = world.kuni[kCapital];
    for (int c = capital.firstSiro; c <= capital.lastSiro; ++c) {
        // Castles of other houses are left alone, so the house must already hold enough of the
        // province for the check after this loop to pass.
        if (world.siro[c].owner == kNone8) TakeIndependentCastle(c, house);
        if (world.siro[c].owner == house) world.siro[c].level = world.siro[c].levelMax;
    }
    ASSERT_GE(KuniControl(kCapital, house), 80);
    for (SiroRecord& s : world.siro)
        if (s.owner == house && s.levelMax >= 30) s.level = s.levelMax;
    DaimyoRecord& d = world.daimyo[house];
    d.prestige = 18;
    d.rank = 5;
    // Comes after the castles change hands, because the yields are shared out by the control the
    // house has at this moment.
    RaiseStrength(house, 12000);
    ASSERT_TRUE(MeetsRegentConditions(house));
}

void MakeRetirementWorthy(int house) {
    for (const SiroRecord& s : world.siro)
        for (int16_t c : s.gundan)
            if (c >= 0)
                for (int16_t b : world.gundan[c].busyo)
                    if (b >= 0 && (world.busyo[b].status == 2 || world.busyo[b].status == 9)) world.busyo[b].status = 0;
    // Prestige counts 500 a point here: at 18 the strength asked for is 17000, and 17000 + 9000 =
    // 26000 clears the 25000 needed by a margin.
    RaiseStrength(house, 26000 - 500 * world.daimyo[house].prestige);
}

// Neighbouring entries must differ in state and have at least one tick to equal what Runs returns,
// so the destruction ending needs `idle` of 1 or more.
StateRuns SceneRuns(int type, int replaySteps, int idle) {
    // The doors' scene, common to types 0 and 1.
    const StateRuns doors = {{1, 10}, {4, 1}, {1, 10}, {5, 32}, {1, 85}, {7, 48}, {1, 1}, {6, 57},
                             {1, 10}, {8, 20}, {1, 5},  {10, 900}, {1, 30}, {11, 1}};
    // From the chronicle's start to the close.
    StateRuns chronicle = {{1, 10}, {12, 1}, {1, 50}, {13, 1}, {1, 20}};
    for (int i = 0; i < replaySteps; ++i) {
        chronicle.push_back({14, 1});
        chronicle.push_back({1, 10});
    }
    // This further 14 follows the last item's wait: with two items, state 14 appears three times
    // before 15.
    for (auto s : StateRuns{{14, 1}, {15, 1}, {1, 20}, {16, 1}, {1, 200}, {2, 1}, {1, 30}, {3, 1}}) chronicle.push_back(s);
    const auto join = [](StateRuns a, const StateRuns& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    switch (type) {
        case kEndingRegent: return join(doors, {{3, 1}});
        case kEndingUnified: return join(doors, chronicle);
        case kEndingDestroyed:
            return {{1, 10}, {17, 1}, {1, 10}, {18, 1}, {1, 100}, {19, 1}, {1, 500}, {0, idle}, {2, 1}, {1, 30}, {3, 1}};
        case kEndingTimeLimit: return {{1, 10}, {20, 1}, {1, 10}, {21, 1}, {1, 120}, {22, 1}, {1, 1}, {2, 1}, {1, 30}, {3, 1}};
        // Other types start at 11, the state on which the doors' scene ends, and go straight into
        // the chronicle.
        default: return join({{11, 1}}, chronicle);
    }
}

void BuildEndingWorld() {
    fixture::ResetAll();
    fixture::BuildEmptyMap();
    fixture::SetGeneral(0, u8"織田"_sj, u8"信長"_sj);
    fixture::MakeHouse(0, 0, 12, 64);
    GameBlock& g = world.game;
    g.playerDaimyo = 0;
    g.year = 1582;
    g.season = 1;
    g.era = 9;
    g.eraYear = 10;
    g.endYear = 1600;
    // A static counter outlives the window that advanced it, so it is reset for each test.
    ChronicleReplay::blinkCounter = 0;
}

void EndingTest::SetUp() {
    BuildEndingWorld();
    // The pictures are written to relative paths, so the folder must exist before them.
    folder_ = std::make_unique<TempFolder>();
    fixture::LinkDataSet({"KMAP"});
    WriteEndingPictures();
    map_ = std::make_unique<MainDib>();
    port_ = std::make_unique<RecordingPort>();
}

void EndingTest::TearDown() {
    // The window was given a bare pointer to the map and must go before it.
    window_.reset();
    port_.reset();
    map_.reset();
    headless::Reset();
    folder_.reset();
}

void EndingTest::WriteEndingPictures() {
    std::filesystem::create_directory("ENDING");
    ASSERT_TRUE(platform::WriteBmpFile(Picture(384, 267, 1, [](int x, int) { return 20 + x % 200; }), "ENDING/SGNINMEI.BMP"));
    // Shifted by 50 columns against the regent's picture, so the two differ at every x: column 0
    // holds 70 here and 20 there.
    ASSERT_TRUE(platform::WriteBmpFile(Picture(384, 267, 1, [](int x, int) { return 20 + (x + 50) % 200; }), "ENDING/ZENTOITU.BMP"));
    ASSERT_TRUE(platform::WriteBmpFile(Picture(384, 267, 2, [](int x, int) { return 10 + x % 100; }), "ENDING/FUSUMA.BMP"));
    ASSERT_TRUE(platform::WriteBmpFile(Picture(320, 200, 1, [](int x, int y) { return 20 + (x + y) % 200; }), "ENDING/RAKUJYO.BMP"));
}

void EndingTest::WriteHistory(const std::vector<uint8_t>& bytes) { fixture::WriteBytes("KANIME.BIN", bytes.data(), bytes.size()); }

std::vector<EndingTick> EndingTest::Drive(TEndingWin& window, const std::function<void(TEndingWin&, int)>& onTick, int maxTicks) {
    std::vector<EndingTick> ticks;
    for (int tick = 1; tick <= maxTicks && !window.Closed(); ++tick) {
        EndingTick t;
        // Read before the clock moves, since the tick may change the state; the other fields are
        // read after it.
        t.state = window.sceneState;
        headless::RunFor(TEndingWin::kTickMs);
        t.brightness = window.brightness;
        t.fadeStep = window.fadeStep;
        t.zoom = window.zoom;
        t.doorOpen = window.doorOpen;
        t.reveal = window.reveal;
        ticks.push_back(t);
        if (onTick && !window.Closed()) onTick(window, tick);
    }
    // A window that did not close is closed here, so the run ends.
    if (!window.Closed()) window.EvSysCommand(SC_CLOSE, {});
    return ticks;
}

std::vector<EndingTick> EndingTest::Play(TEndingWin& window, const std::function<void(TEndingWin&, int)>& onTick, bool shown,
                                         int maxTicks) {
    std::vector<EndingTick> ticks;
    if (!shown) window.Attr.Style &= ~WS_VISIBLE;
    // The responder is set up before Execute, which blocks until the window closes. Drive
    // therefore runs inside that call, and `ticks` is filled by the time it returns.
    headless::AnswerWindow([&](TWindow& w) { return &w == &window; },
                           [&](TWindow&) { ticks = Drive(window, onTick, maxTicks); }, 1);
    window.Execute();
    return ticks;
}

std::vector<EndingTick> EndingTest::PlayType(int type, const std::function<void(TEndingWin&, int)>& onTick, bool shown,
                                             int maxTicks) {
    // Kept in the fixture rather than locally, so a test can still read the window's fields after
    // it has closed.
    window_ = std::make_unique<TEndingWin>(nullptr, "Ending", map_.get());
    window_->ShowEnding(type);
    return Play(*window_, onTick, shown, maxTicks);
}

// States 1, 1, 4, 1 become {1, 2}, {4, 1}, {1, 1}: a state that comes back later starts a new run.
StateRuns EndingTest::Runs(const std::vector<EndingTick>& ticks) {
    StateRuns runs;
    for (const EndingTick& t : ticks) {
        if (!runs.empty() && runs.back().first == t.state) ++runs.back().second;
        else runs.push_back({t.state, 1});
    }
    return runs;
}

void EndingTest::Click(TEndingWin& window, bool ctrl) {
    if (ctrl) headless::KeyDown(VK_CONTROL);
    headless::ClickWindow(window, {500, 380});
    if (ctrl) headless::KeyUp(VK_CONTROL);
}

void EndingTest::PostClick(TEndingWin& window, bool ctrl) {
    // The position is packed with y in the high word and x in the low one, the same point that
    // Click uses.
    window.PostMessage(WM_LBUTTONUP, ctrl ? MK_CONTROL : 0, 380 << 16 | 500);
    headless::RunPending();
}

// Meant to be passed as `onTick`, hence the unused tick number. Waiting in state 1 with 14 next
// gets a plain click even while mayEnd is false.
void EndingTest::Hurry(TEndingWin& window, int) {
    const bool betweenItems = window.sceneState == 1 && window.nextState == 14;
    if (window.sceneState == 14 || (window.nextState == 14 && !betweenItems)) return;  // Ctrl would skip the replay
    PostClick(window, !window.mayEnd && !betweenItems);
}

int EndingTest::Pixel(const TEndingWin& window, int x, int y) { return window.Canvas()->Pixels().At(x, y); }
