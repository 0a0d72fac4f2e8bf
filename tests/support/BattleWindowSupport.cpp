/*
 * Plays whole battles through the real battle windows without a screen, and the same battles
 * straight into the engine. A BattlePlan makes the player's decisions: ScriptPlan passes them to
 * the engine as answers, while WindowPlayer turns them into clicks, keys and button presses. Both
 * give their half-round orders through HalfRound and count in plan.seen what they were asked.
 * EndState then packs the outcome into bytes, so that two runs can be compared. ClientFixture
 * instead offers one battle window with an empty field, to be filled unit by unit.
 */
#include "tests/support/BattleWindowSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "battle/BattleDialog.h"
#include "battle/BattlePalette.h"
#include "battle/FieldDib.h"
#include "battle/BattleRoster.h"
#include "battle/Inform.h"
#include "battle/MarkPalette.h"
#include "battle/PostBPalette.h"
#include "battle/RetreatWin.h"
#include "battle/SelBPalette.h"
#include "battle/SelZinPalette.h"
#include "battle/WaitWindow.h"
#include "core/HistoryRecord.h"
#include "core/ProgramDir.h"
#include "res/GameResources.h"
#include "tests/support/FixtureFiles.h"
#include "tests/support/FixtureWorld.h"
#include "core/World.h"
#include "gfx/SharedPalette.h"
#include "platform/Button.h"
#include "platform/ConfirmWindow.h"
#include "platform/Dialog.h"
#include "platform/Dib.h"
#include "platform/Palette.h"
#include "platform/headless/Headless.h"
#include "platform/text/Cp932.h"
#include "res/DefaultPalette.h"

namespace battletest {

namespace fs = std::filesystem;

namespace {

// Every pixel gets the same colour number, and the colour table is the game's default palette.
TDib Picture(int w, int h, uint8_t fill) {
    TDib d(w, h, 256);
    for (int i = 0; i < 256; ++i) d.Colors()[i] = kDefaultPalette[static_cast<size_t>(i)];
    for (int y = 0; y < h; ++y) std::memset(d.PixelRow(y), fill, static_cast<size_t>(w));
    return d;
}

// The right and bottom edges are not painted, and the box is cut to the picture: from 0 to 320 it
// covers columns 0 to 319.
void Box(TDib& d, int x0, int y0, int x1, int y1, uint8_t c) {
    for (int y = std::max(y0, 0); y < std::min(y1, d.Height()); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, d.Width()); ++x) d.PixelRow(y)[x] = c;
}

// A field of 64 colours: ground in bands, the perspective grid drawn from the picture's own
// hit rectangles; four colour tables for the four weathers.
TDib Battlefield(int weather) {
    TDib d = Picture(640, 400, 0);
    // The bands use colours 8 to 23. At x = 40, y = 60 it is 8 + 2 + ((1 + 2) & 1) = 11, so the
    // colour changes every 32 columns and every 25 rows.
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 640; ++x) d.PixelRow(y)[x] = static_cast<uint8_t>(8 + (y / 50) * 2 + ((x / 32 + y / 25) & 1));
    for (int r = 0; r < FieldDib::kRows; ++r)
        for (int c = 0; c < FieldDib::kColumns; ++c) {
            // Only the bottom pixel row of each cell's hit rectangle is drawn, in colour 40.
            const TRect h = FieldDib::HitRect(c, r);
            Box(d, h.left, h.bottom - 1, h.right, h.bottom, 40);
        }
    // Each row is red, green, blue for one weather, but a colour table entry starts with blue, so
    // the tint is read from its end below.
    static constexpr uint8_t kTint[4][3] = {{60, 140, 50}, {50, 80, 90}, {150, 160, 150}, {220, 225, 235}};
    for (int i = 0; i < 64; ++i) {
        // Shades run from 40 to 229. The brightest result is 235 * 229 / 220 = 244, which still
        // fits a byte.
        const int shade = 40 + i * 3;
        d.Colors()[i] = {static_cast<uint8_t>(kTint[weather][2] * shade / 220), static_cast<uint8_t>(kTint[weather][1] * shade / 220),
                         static_cast<uint8_t>(kTint[weather][0] * shade / 220), 0};
    }
    return d;
}

// The path is relative to the current folder, where FIELD must already exist. A failed ASSERT
// leaves only this function, and the caller goes on to its next picture.
void Save(const TDib& d, const char* name) {
    const fs::path path = fs::path("FIELD") / name;
    ASSERT_TRUE(headless::CaptureDib(d, path.string())) << path;
}

}  // namespace

void WriteFieldPictures() {
    fs::create_directories("FIELD");
    const fs::path data = fs::path(VESKA_DATA_DIR) / "FIELD";
    auto copied = [&](const char* name) {
        if (!fs::exists(data / name)) return false;
        fs::copy_file(data / name, fs::path("FIELD") / name, fs::copy_options::overwrite_existing);
        return true;
    };
    if (!copied("BATTLE.BMP")) {
        // Three strips of 320 × 128: attack from row 0, guns from row 130, charge from row 260.
        TDib panel = Picture(320, 388, 0);
        // The strips start 130 rows apart and are 128 high, so two rows of colour 0 separate them.
        Box(panel, 0, 0, 320, 128, 20);
        Box(panel, 0, 130, 320, 258, 97);
        Box(panel, 0, 260, 320, 388, 48);
        Save(panel, "BATTLE.BMP");
    }
    const char* weathers[4] = {"HARE.BMP", "AME.BMP", "KIRI.BMP", "YUKI.BMP"};
    // The index w picks both the file name and the tint in Battlefield, so the two lists must keep
    // the same order.
    for (int w = 0; w < 4; ++w)
        if (!copied(weathers[w])) Save(Battlefield(w), weathers[w]);
    if (!copied("SIROCG.BMP")) {
        TDib castles = Picture(4 * 144, 120, 13);
        // Each castle starts 10 rows lower than the one before, at 20, 30, 40 and 50, and has its
        // own colour from 36 to 39, so a wrong choice can be seen.
        for (int i = 0; i < 4; ++i) Box(castles, 144 * i + 30, 20 + 10 * i, 144 * i + 114, 110, static_cast<uint8_t>(36 + i));
        Save(castles, "SIROCG.BMP");
    }
    if (!copied("KOJO.BMP")) {
        TDib scenes = Picture(323, 224, 60);
        // Two scenes of 160 columns each; columns 160 to 162 between them keep the background
        // colour 60.
        Box(scenes, 0, 0, 160, 224, 87);
        Box(scenes, 163, 0, 323, 224, 104);
        Save(scenes, "KOJO.BMP");
    }
}

void PrepareMainWindow(const Scenario& scenario) {
    // The copy does not overwrite: a second call with the same scenario would find the files there
    // and throw.
    for (const char* file : {"WALL01.BMP", "WALL02.BMP", "WALL03.BMP"})
        fs::copy_file(fs::path(VESKA_DATA_DIR) / file, fs::path(scenario.temp.Path()) / file);
    fixture::LinkDataSet({"KMAP", "MAP000.BMP"});
    InitProgramDir();
    RegisterGameResources();
}

SharedPaletteGuard::SharedPaletteGuard() {
    // A palette that is already in place is used as it is, and palette_ then stays empty, which
    // tells the destructor that there is nothing to undo.
    if (world.game.palette) return;
    palette_ = CreateSharedPalette(DefaultPaletteDib());
    world.game.palette = palette_.get();
}

SharedPaletteGuard::~SharedPaletteGuard() {
    // The pointer is cleared only while it still names this guard's palette; one set by somebody
    // else in the meantime is left alone.
    if (palette_ && world.game.palette == palette_.get()) world.game.palette = nullptr;
}

// The order matters: the world and its houses come first, then the palette and the pictures, then
// the march, and only then the frame for castle 12 that the corps have marched against.
ClientFixture::ClientFixture() {
    TwoHouses();
    world.game.playerDaimyo = 1;
    palette_ = std::make_unique<SharedPaletteGuard>();
    WriteFieldPictures();
    fixture::WriteSenzyutu();
    March(6, 12, 3);
    frame_ = std::make_unique<BattlePalette>(nullptr, 12);
    KassenState& k = State();
    // The sides are set by the engine, but all units, places and grid cells are blanked after
    // that, so the field holds just what a test adds with Unit and Put.
    Client().Engine().SetKassenSides();
    for (auto& side : k.units)
        for (KassenUnit& u : side) u = KassenUnit{-1, 0, 0, 0, 0, kEmpty, 0, 0, 0, 0, 0};
    for (auto& side : k.positions)
        for (KassenSlot& p : side) p = KassenSlot{kEmpty, kEmpty, kEmpty, 0};
    // memset writes kEmpty into every byte of the two maps.
    std::memset(k.grid, kEmpty, sizeof k.grid);
    std::memset(k.shadow, kEmpty, sizeof k.shadow);
    for (KassenSide& side : k.sides) side.unitCount = 0;
    k.weatherClass = kClear;
}

ClientFixture::~ClientFixture() {
    // A window still open is destroyed before its object is released. The palette guard is a
    // member and goes after this body, so the frame never outlives the palette.
    if (frame_->IsWindow()) frame_->Destroy();
    frame_.reset();
    headless::Reset();
}

BattleClient& ClientFixture::Client() { return frame_->Client(); }

KassenState& ClientFixture::State() { return Client().Engine().State(); }

void ClientFixture::Show() {
    // A failed ASSERT returns from Show only, so a test that needs the window must check for the
    // failure itself.
    ASSERT_TRUE(frame_->Create());
    headless::RunPending();
}

KassenUnit& ClientFixture::Unit(int side, int unit, int soldiers, int spirit) {
    KassenUnit& u = State().units[side][unit];
    // Side 0 uses generals from 100 and side 1 from 200: unit 2 of side 1 is general 202. Unit 0
    // is the head of the house, whom TwoHouses has already made, so his record is not overwritten.
    const int general = (side == 0 ? 100 : 200) + unit;
    if (general != 100 && general != 200) fixture::SetGeneral(general, side == 0 ? "Aoki  " : "Kato  ", "Taro  ", 60, 40);
    // The unit starts in the reserve; Put gives it a place on the field.
    u = KassenUnit{static_cast<int16_t>(general), static_cast<uint16_t>(soldiers), 0, static_cast<uint16_t>(spirit),
                   static_cast<uint16_t>(spirit), kReserve, 50, 10, 0, 0, 0};
    // Every call raises the count, so a unit should be set up only once.
    ++State().sides[side].unitCount;
    return u;
}

void ClientFixture::Put(int side, int position, int unit, int column, int row) {
    // A place is recorded three times, in the unit, in the position slot and in the grid cell, and
    // the three must agree. The cell holds side * 128 + position, so position 2 of side 1 is 130.
    // The cell a unit had before is not cleared.
    KassenState& k = State();
    k.units[side][unit].position = static_cast<uint8_t>(position);
    k.positions[side][position] = KassenSlot{static_cast<uint8_t>(unit), static_cast<uint8_t>(column), static_cast<uint8_t>(row), 0};
    k.Cell(column, row) = static_cast<uint8_t>(side * 128 + position);
}

// --- the plan -------------------------------------------------------------------------------

int BattlePlan::DeployPlace(const KassenState& k, int side) const {
    // Takes the lowest-numbered unit that has a general and is still in the reserve. Once that
    // unit is placed, the same call gives the next one; -1 means that none is left.
    for (int u = 0; u < kUnitsPerSide; ++u)
        if (HasGeneral(k.units[side][u]) && k.units[side][u].position == kReserve) return u;
    return -1;
}

int BattlePlan::UnitOrder(const uint8_t (&disabled)[6]) {
    ++seen.orders;
    // Target sets this flag when it finds nothing to aim at. The next question is then answered
    // with no order, once, so that the plan does not choose the same order for ever.
    if (targetless) {
        targetless = false;
        return -1;
    }
    // The exchange is tried once in a battle, at the first chance, and comes before any attack.
    if (exchange && exchanged == 0 && !disabled[kExchange]) {
        ++exchanged;
        return kExchange;
    }
    // The first order that is open wins, in this sequence; advancing comes last.
    for (int o : {kAttack, kGuns, kCharge, kAdvance})
        if (!disabled[o]) return o;
    return -1;
}

int BattlePlan::Target(const uint8_t (&map)[6][8]) {
    // A cell is numbered row by row, six to a row, while the map is indexed by column first: cell
    // 13 is map[1][2]. The first cell holding 4 or 10 is taken.
    for (int cell = 0; cell < 48; ++cell)
        if (map[cell % 6][cell / 6] == 4 || map[cell % 6][cell / 6] == 10) return cell;
    // Nothing to aim at (fog hides it): the order dialog that opens again gets no order.
    targetless = true;
    return -1;
}

int BattlePlan::ExchangeUnit(const BattleEngine& e) const {
    // An exchange takes the lowest-numbered fresh reserve, while ReserveMove starts from the
    // highest.
    for (int u = 0; u < kUnitsPerSide; ++u)
        if (e.IsFreshReserve(0, u)) return u;
    return -1;
}

bool BattlePlan::ReserveMove(const BattleEngine& e, int& place, int& unit) const {
    // Both outputs are reset first. When the answer is false, one of them may still have been
    // filled in, so callers that need both must look at the result.
    place = unit = -1;
    if (!e.CanDeployReserve()) return false;
    for (int p = 0; p <= kDetachment && place < 0; ++p)
        if (e.ReserveSlotOpen(p)) place = p;
    for (int u = kUnitsPerSide - 1; u >= 0 && unit < 0; --u)
        if (e.IsFreshReserve(0, u)) unit = u;
    return place >= 0 && unit >= 0;
}

void BattlePlan::Retreats(int16_t (&choices)[3], int allowed) const {
    // The allowance is spent only on groups whose entry is 0: with two allowed, 0, 0, 0 becomes 1,
    // 1, 0. Other entries are left unchanged.
    for (int16_t& c : choices)
        if (c == 0 && allowed-- > 0) c = 1;
}

int BattlePlan::SiegeOrder(const bool (&enabled)[4]) const {
    // Withdrawing is the fallback, given without a look at its own flag.
    for (int o : {kAssault, kEncircle, kBetrayal})
        if (enabled[o]) return o;
    return kWithdraw;
}

int BattlePlan::PairGroup(const BattleEngine& e) const {
    const KassenState& k = e.State();
    // Groups are tried from the highest down. A group's first unit has the index g * 4, so group 2
    // is judged by unit 8, which must not have acted yet.
    for (int g = kGroupsPerSide - 1; g >= 0; --g)
        if (k.units[k.attacker][g * 4].acted == 0 && k.HasGroup(k.attacker, g)) return g;
    return -1;
}

// --- the plan played into the engine ----------------------------------------------------

namespace {

// The half-round's orders, as the window's clicks give them.
template <class Click, class Deploy, class End, class Retreat, class Look>
void HalfRound(BattlePlan& plan, const BattleEngine& e, Click click, Deploy deploy, End end, Retreat retreat, Look look) {
    // A reference to the live state: ordersPending is read again after each action, because any of
    // them may end the half-round.
    const KassenState& k = e.State();
    // A general retreat is ordered once and replaces all other orders of this half-round.
    if (plan.retreatAll && plan.retreated == 0) {
        ++plan.retreated;
        ++plan.seen.retreatsAll;
        retreat();
        return;
    }
    // Looks once in a battle at the first enemy in the front places, before any order is given.
    if (plan.lookAtEnemy && plan.looked == 0)
        for (int p = 0; p < kFrontPositions; ++p)
            if (k.positions[1][p].unit != kEmpty) {
                ++plan.looked;
                ++plan.seen.infos;
                look(p);
                break;
            }
    int place, unit;
    // ReserveMove stands last in the condition, so place and unit are used only after it has
    // filled both.
    if (k.ordersPending && plan.deploy && plan.deployed == 0 && plan.ReserveMove(e, place, unit)) {
        ++plan.deployed;
        ++plan.seen.reserves;
        deploy(place, unit);
    }
    // Clicks each occupied place in turn, the detachment last, and stops as soon as the engine no
    // longer waits for orders.
    for (int p = 0; p <= kDetachment && k.ordersPending; ++p)
        if (k.positions[0][p].unit != kEmpty) click(p);
    // When the clicks have already used up all orders, the half-round must not be ended a second
    // time.
    if (k.ordersPending) end();
}

}  // namespace

// The answers keep references to the plan and the engine, so both must live as long as the battle
// runs.
void ScriptPlan(Battle& b, BattlePlan& plan) {
    ScriptedChoices& c = b.choices;
    BattleEngine& e = b.engine;
    c.sortie = [&plan](const SortieQuestion& q) {
        ++plan.seen.sorties;
        // 1 is the sortie and 2 declines it; a plan that wants one still answers 2 when none is
        // offered.
        return std::optional<int>(q.offered && plan.sortie ? 1 : 2);
    };
    c.formation = [&plan](BattleEngine& engine, int side) {
        ++plan.seen.formations;
        KassenState& k = engine.State();
        k.sides[side].formation = static_cast<uint8_t>(plan.formation);
        uint8_t preview[5][3];
        // The preview marks with 1 the cells the formation uses. They are filled column by column,
        // each with the next unit from the reserve.
        BattleEngine::ComputeZinPreview(plan.formation, k.sides[side].unitCount, preview);
        if (k.sides[side].unitCount == 0) return true;
        for (int col = 0; col < 5; ++col)
            for (int r = 0; r < 3; ++r) {
                if (preview[col][r] != 1) continue;
                const int u = plan.DeployPlace(k, side);
                // With fewer units than places the formation still counts as chosen, and the
                // remaining places stay empty.
                if (u < 0) return true;
                k.units[side][u].position = static_cast<uint8_t>(col);
                k.units[side][u].acted = 1;
                // The preview is set into the field one column to the right and five rows down:
                // its cell (2, 1) becomes field cell (3, 6) with position 2.
                k.positions[side][col] = KassenSlot{static_cast<uint8_t>(u), static_cast<uint8_t>(col + 1), static_cast<uint8_t>(r + 5), 0};
                // The bare column number is the code for side 0, without the 128 that marks side
                // 1.
                k.Cell(col + 1, r + 5) = static_cast<uint8_t>(col);
                engine.DrawPanel(side, col);
            }
        return true;
    };
    c.orders = [&plan](BattleEngine& engine) {
        // These actions call the engine directly where WindowPlayer clicks. An enemy place is
        // named by 128 + p, the same code as in the grid.
        HalfRound(
            plan, engine, [&](int p) { engine.OnUnitClick(p); }, [&](int place, int unit) { engine.OnDeployReserve(place, unit); },
            [&] { engine.OnEndOrders(); }, [&] { engine.OnRetreatAll(); }, [&](int p) { engine.OnUnitClick(128 + p); });
    };
    c.unitOrder = [&plan](const UnitQuestion& q) { return plan.UnitOrder(q.disabled); };
    c.target = [&plan](const uint8_t (&map)[6][8]) {
        ++plan.seen.targets;
        return plan.Target(map);
    };
    c.reserve = [&plan, &e] {
        ++plan.seen.exchanges;
        // A -1 is wrapped as a real answer, no unit, which differs from an empty optional, where
        // the player gives no answer at all.
        return std::optional<int>(plan.ExchangeUnit(e));
    };
    c.retreats = [&plan](int16_t (&choices)[3], int allowed) {
        ++plan.seen.retreatChoices;
        plan.Retreats(choices, allowed);
        for (int16_t x : choices) plan.seen.withdrawals += x == 1;
        return true;
    };
    c.siegeOrder = [&plan](const SiegeOrderQuestion& q) {
        ++plan.seen.siegeOrders;
        return std::optional<int>(plan.SiegeOrder(q.enabled));
    };
    // The place asked about is ignored, as the plan chooses a group by what has not acted yet.
    c.pick = [&plan, &e](int) {
        ++plan.seen.pairings;
        return plan.PairGroup(e);
    };
    // These three are copied now, so changing them in the plan later has no effect, unlike the
    // answers above, which read the plan each time.
    c.talks = plan.talks;
    c.offer = plan.offerTalks;
    c.settle = plan.settle;
}

void RunScripted(Battle& b, BattlePlan& plan) {
    ScriptPlan(b, plan);
    b.Run();
    // The scripted choices log every surrender question, so the count is taken from that log once
    // the battle is over.
    plan.seen.surrenders = static_cast<int>(b.choices.surrendered.size());
}

// --- the plan played through the windows --------------------------------------------------

namespace {

TPoint CardCentre(int cellX, int cellY, int card) {
    // Cards lie four to a row, 44 pixels high, below an origin counted in units of 8 by 4 pixels.
    // Card 5 is in column 1 of the second row, so for cellY = 0 its centre is at y = 28 + 44 + 22
    // = 94.
    return {8 * (cellX + 1) + kRosterCardWidth * (card % 4) + 68, 4 * (cellY + 7) + 44 * (card / 4) + 22};
}

// The popups close by themselves: the clock runs until they do.
void LetPopupRun(TWindow& w) {
    // The cast is valid only for an Inform or a class derived from it; the two matchers in
    // LetPopupsRun see to that.
    auto& frame = static_cast<Inform&>(w);
    headless::RunUntil([&] { return frame.Client().Closed(); }, 5000);
}

}  // namespace

void LetPopupsRun(int* informs, int* waits) {
    headless::AnswerWindow([](TWindow& w) { return dynamic_cast<WaitWindow*>(&w) != nullptr; },
                           [waits](TWindow& w) {
                               // Either counter may be null when the caller does not want the
                               // number.
                               if (waits) ++*waits;
                               LetPopupRun(w);
                           });
    // A WaitWindow is excluded here, so that it is counted as a wait and not as a message too.
    headless::AnswerWindow([](TWindow& w) { return dynamic_cast<Inform*>(&w) != nullptr && dynamic_cast<WaitWindow*>(&w) == nullptr; },
                           [informs](TWindow& w) {
                               if (informs) ++*informs;
                               LetPopupRun(w);
                           });
}

// The answers capture this object, so it must stay where it is while windows can still open.
// Several of them also read client_, which Drive sets, so no battle may run before Drive.
WindowPlayer::WindowPlayer(BattlePlan& plan) : plan_(plan) {
    LetPopupsRun(&informs, &waits);
    headless::AnswerWindow([](TWindow& w) { return dynamic_cast<SelZinPalette*>(&w) != nullptr; },
                           [this](TWindow& w) {
                               ++plan_.seen.formations;
                               headless::PressButton(static_cast<SelZinPalette&>(w).Client(), 100 + plan_.formation);
                           });
    headless::AnswerWindow([](TWindow& w) { return dynamic_cast<PostBPalette*>(&w) != nullptr; },
                           [this](TWindow& w) {
                               PostBClient& c = static_cast<PostBPalette&>(w).Client();
                               // Goes on while the window has a column to fill. Each round asks
                               // the plan again, and the engine's live state decides which units
                               // are still in the reserve.
                               while (c.Column() >= 0 && w.IsWindowVisible()) {
                                   const int u = plan_.DeployPlace(client_->Engine().State(), 0);
                                   if (u < 0) break;
                                   const TPoint at = CardCentre(PostBClient::kRosterX, PostBClient::kRosterY, u);
                                   // One choice takes two clicks on the same card.
                                   headless::ClickWindow(c, at);
                                   headless::ClickWindow(c, at);
                               }
                           });
    headless::AnswerWindow([](TWindow& w) { return dynamic_cast<SelBPalette*>(&w) != nullptr; },
                           [this](TWindow& w) {
                               SelBClient& c = static_cast<SelBPalette&>(w).Client();
                               int place = -1, unit = -1;
                               // Mode 6 is the exchange of a unit. In the other case the place was
                               // chosen in the reserve dialog before, so only the unit matters
                               // here.
                               if (c.Mode() == 6) {
                                   ++plan_.seen.exchanges;
                                   unit = plan_.ExchangeUnit(client_->Engine());
                               } else {
                                   plan_.ReserveMove(client_->Engine(), place, unit);
                               }
                               // Without a unit to offer, the window is closed, since nobody else
                               // would end it.
                               if (unit < 0) {
                                   w.CloseWindow(0);
                                   return;
                               }
                               const TPoint at = CardCentre(SelBClient::kRosterX, SelBClient::kRosterY, unit);
                               headless::ClickWindow(c, at);
                               headless::ClickWindow(c, at);
                           });
    headless::AnswerWindow([](TWindow& w) { return dynamic_cast<MarkPalette*>(&w) != nullptr; },
                           [this](TWindow& w) {
                               ++plan_.seen.targets;
                               MarkClient& c = static_cast<MarkPalette&>(w).Client();
                               uint8_t map[6][8];
                               // Rebuilds the map in the engine's column-first layout, so that the
                               // same Target method serves both ways of playing.
                               for (int col = 0; col < 6; ++col)
                                   for (int row = 0; row < 8; ++row) map[col][row] = c.Target(col, row);
                               const int cell = plan_.Target(map);
                               if (cell < 0) {
                                   w.CloseWindow(0);
                                   return;
                               }
                               // Cells are 32 pixels square and clicked in the middle: cell 13 is
                               // column 1, row 2, which gives kLeft + 48 and kTop + 80.
                               headless::ClickWindow(c, {MarkClient::kLeft + 32 * (cell % 6) + 16, MarkClient::kTop + 32 * (cell / 6) + 16});
                           });
    headless::AnswerWindow([](TWindow& w) { return dynamic_cast<TConfirmWindow*>(&w) != nullptr; },
                           [this](TWindow& w) {
                               auto& box = static_cast<TConfirmWindow&>(w);
                               int button = 1;
                               // The caption tells the talks about opening the castle from other
                               // questions, which get button 1. The text then tells whether the
                               // enemy made the offer, answered from plan.talks, or the player may
                               // make one, answered from offerTalks.
                               if (box.Caption() == std::string(u8"開城交渉"_sj)) {
                                   ++plan_.seen.talks;
                                   const bool offered = box.Question() == std::string(u8"敵は開城交渉をしてきました"_sj);
                                   button = offered ? (plan_.talks == 0 ? 1 : 2) : (plan_.offerTalks ? 1 : 2);
                               }
                               headless::PressButton(w, button);
                           });
    headless::AnswerDialog(kSortieDialog, [this](TDialog& d) {
        ++plan_.seen.sorties;
        // Button 1 is visible only when a sortie is offered; otherwise the dialog is left through
        // button 101.
        auto* yes = d.ChildWithId(1);
        const bool offered = yes && yes->IsWindowVisible();
        headless::PressButton(d, offered ? (plan_.sortie ? 1 : 2) : 101);
    });
    headless::AnswerDialog(kNoFieldDialog, [](TDialog& d) { headless::PressButton(d, 1); });
    headless::AnswerDialog(kSurrenderDialog, [this](TDialog& d) {
        ++plan_.seen.surrenders;
        // The plan's value is used directly as the button number.
        headless::PressButton(d, plan_.settle);
    });
    // RightClick has stored the button before the click that opens this dialog.
    headless::AnswerDialog(kAllArmyDialog, [this](TDialog& d) { headless::PressButton(d, allGunButton_); });
    headless::AnswerDialog(kReserveDialog, [this](TDialog& d) {
        int place = -1, unit = -1;
        // Open place p has the button 101 + p. The unit found here is dropped, and the roster
        // window asks ReserveMove for it again.
        if (plan_.ReserveMove(client_->Engine(), place, unit)) headless::PressButton(d, 101 + place);
        else headless::PressKey(VK_ESCAPE);
    });
    headless::AnswerDialog(kUnitOrderDialog, [this](TDialog& d) {
        uint8_t disabled[6];
        for (int o = 0; o < 6; ++o) {
            TWindow* b = d.ChildWithId(101 + o);
            // A button that is missing counts as disabled, so UnitOrder gets the same kind of
            // table as it does from the engine's question.
            disabled[o] = b && b->IsWindowEnabled() ? 0 : 1;
        }
        const int order = plan_.UnitOrder(disabled);
        // Escape stands for the answer -1, no order.
        if (order < 0) headless::PressKey(VK_ESCAPE);
        else headless::PressButton(d, 101 + order);
    });
    headless::AnswerDialog(kUnitInfoDialog, [](TDialog&) { headless::PressKey(VK_ESCAPE); });
    headless::AnswerDialog(kRetreatDialog, [this](TDialog& d) {
        ++plan_.seen.retreatChoices;
        // Every group that may go is pressed in order: the dialog lets as many go as allowed.
        const KassenState& k = client_->Engine().State();
        for (int g = 0; g < 3; ++g)
            if (k.retreat[g] == 0) headless::PressButton(d, 101 + g);
        // The number is read while the dialog is still open, before the button that ends it is
        // pressed.
        plan_.seen.withdrawals += static_cast<RetreatWin&>(d).Chosen();
        // When button 104 cannot be pressed, 105 ends the dialog instead.
        if (!headless::PressButton(d, 104)) headless::PressButton(d, 105);
    });
    headless::AnswerDialog(kSiegeOrderDialog, [this](TDialog& d) {
        ++plan_.seen.siegeOrders;
        bool enabled[4];
        for (int o = 0; o < 4; ++o) {
            TWindow* b = d.ChildWithId(101 + o);
            enabled[o] = b && b->IsWindowEnabled();
        }
        // Button 104 is always there; the plan withdraws only when nothing else is open.
        headless::PressButton(d, 101 + plan_.SiegeOrder(enabled));
    });
}

namespace {

// Where a click names side 0's unit in `position`: its panel in the bottom band, or for the
// detachment a point of its sprite that no nearer sprite covers.
TPoint UnitPoint(const BattleClient& client, int position) {
    // The panels are 128 pixels wide, so position 2 is clicked in its middle at x = 320.
    if (position < kFrontPositions) return {128 * position + 64, 380};
    const KassenSlot& s = client.Engine().State().positions[0][kDetachment];
    const TRect r = FieldDib::HitRect(s.column, s.row);
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (client.CellAt({x, y}) == kDetachment) return {x, y};
    // The failure is recorded but the run goes on, with a click in the corner.
    ADD_FAILURE() << "the detachment cannot be clicked";
    return {0, 0};
}

}  // namespace

void WindowPlayer::RightClick(BattleClient& client, int button) {
    // The number must be stored first, because the answer to the dialog reads it when the click
    // opens that dialog.
    allGunButton_ = button;
    headless::ClickWindow(client, {320, 200}, 1);
}

void WindowPlayer::GiveOrders(BattleClient& client) {
    BattleEngine& e = client.Engine();
    // The deploy step ignores its place and unit, as the dialogs work them out again from the same
    // engine state. Button 101 ends the orders, 102 retreats and 103 brings up a reserve; enemy
    // panels are clicked in the top band.
    HalfRound(
        plan_, e, [&](int p) { headless::ClickWindow(client, UnitPoint(client, p)); },
        [&](int, int) { RightClick(client, 103); }, [&] { RightClick(client, 101); }, [&] { RightClick(client, 102); },
        [&](int p) { headless::ClickWindow(client, {128 * p + 64, 20}); });
}

void WindowPlayer::Drive(BattlePalette& frame) {
    BattleClient& client = frame.Client();
    // Must be set before the clock runs, since the answers installed by the constructor use it.
    client_ = &client;
    BattleEngine& e = client.Engine();
    const KassenState& k = e.State();
    // Both the window and the engine must be waiting: orders can be pending in the state while the
    // client does not take clicks for them yet.
    auto ordering = [&] { return client.TakesOrders() && k.ordersPending && e.Command().IsState(R5Command::kSuspended); };
    auto pairing = [&] {
        return client.ViewMode() == 1 && client.TakesClicks() && client.ChosenBox() < 0 && e.Command().IsState(R5Command::kHeld);
    };
    while (!e.Closed()) {
        // Lets the battle run until it needs the player or ends. The limit turns a battle that
        // hangs into a failed test.
        if (!headless::RunUntil([&] { return e.Closed() || ordering() || pairing(); }, 3600000)) {
            ADD_FAILURE() << "the battle does not end";
            return;
        }
        if (e.Closed()) break;
        if (ordering()) {
            GiveOrders(client);
        } else if (pairing()) {
            ++plan_.seen.pairings;
            // The condition for pairing should mean that a group is left, so -1 here is reported
            // as an error instead of waiting for ever.
            const int g = plan_.PairGroup(e);
            if (g < 0) {
                ADD_FAILURE() << "no group to pair";
                return;
            }
            // The group boxes are 152 pixels apart: group 1 is clicked at x = 236.
            headless::ClickWindow(client, {152 * g + 84, 316});
            // Gives the window time to take the chosen box; pairing() holds again only once
            // ChosenBox is below zero.
            headless::RunUntil([&] { return client.ChosenBox() < 0; }, 1000);
        }
    }
    // The engine can close before the frame has gone from view, so the clock runs on until it has.
    headless::RunUntil([&] { return !frame.IsWindowVisible(); }, 1000);
}

std::vector<unsigned char> EndState(const KassenState& k) {
    const Snapshot tables;
    std::vector<unsigned char> out;
    // Covers the five tables at the start of the snapshot and cuts off the game block behind them.
    // That block holds the palette pointer, for one, which may differ between two equal battles.
    size_t n = sizeof world.kuni + sizeof world.siro + sizeof world.daimyo + sizeof world.gundan + sizeof world.busyo;
    out.insert(out.end(), tables.bytes.get(), tables.bytes.get() + n);
    const auto* kb = reinterpret_cast<const unsigned char*>(&k);
    out.insert(out.end(), kb, kb + sizeof k);
    const auto* hb = reinterpret_cast<const unsigned char*>(&historyRecord);
    out.insert(out.end(), hb, hb + sizeof historyRecord);
    // With the generator's state included, two battles match only if they also left the random
    // sequence at the same point.
    const auto* rb = reinterpret_cast<const unsigned char*>(&world.random.state);
    out.insert(out.end(), rb, rb + sizeof world.random.state);
    return out;
}

}  // namespace battletest
