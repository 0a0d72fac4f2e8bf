/*
 * Lets the player regroup generals among the corps of one castle, on a grid where each run of four
 * slots is one garrison corps. A first click picks a general and a second one drops him, which
 * becomes a swap, a new corps or a move depending on what the slot holds. Changes go straight into
 * the world tables, and the constructor's copy of those tables is the way back. Finish charges the
 * cost and commits; Close without Finish restores the copy, and the destructor calls Close if
 * nobody has.
 */
#include "rules/GundanOrganisation.h"

#include <algorithm>
#include <cstring>

#include "core/GamePort.h"
#include "core/NameFormat.h"
#include "core/Random.h"
#include "core/RuleHelpers.h"
#include "core/Sprintf.h"
#include "core/World.h"
#include "platform/text/Cp932.h"
#include "rules/ListContents.h"
#include "rules/ListFill.h"
#include "rules/TableIndex.h"

using namespace listfill;

namespace {

// Flag of a vassal's corps, whose members are shown but cannot be picked or displaced.
constexpr uint8_t kVassalCorps = 0x80;

constexpr const auto& kAskWhich = u8"どの武将を移動させますか？"_sj;
constexpr const auto& kAskWhere = u8"%sをどこに移動させますか？"_sj;
constexpr const auto& kNoVassal = u8"臣従軍団の編成はできません"_sj;
constexpr const auto& kTooManyCorps = u8"これ以上軍団を増やすことはできません"_sj;
constexpr const auto& kCannot = u8"できません"_sj;
constexpr const auto& kPaid = u8"ＣＰ 1を、使いました"_sj;
constexpr const auto& kPromptCastle = u8"編成を行なう城を選んで下さい(CP 1)"_sj;

int PlayerHouse() { return HouseAt(world.game.playerDaimyo); }

// Compares raw ids, so the general must be a valid index; -1 would match an empty slot.
int MemberSlot(int corps, int general) {
    for (int m = 0; m < 4; ++m)
        if (world.gundan[corps].busyo[m] == general) return m;
    return -1;
}

unsigned Soldiers(int general) { return world.busyo[general].soldiers; }

bool Empty(const GundanRecord& g) {
    for (int16_t b : g.busyo)
        if (BusyoAt(b) >= 0) return false;
    return true;
}

}  // namespace

// Whole copies of the four tables an edit can touch. The game block is not among them, so the list
// state and cost are not rolled back.
struct GundanOrganisation::Tables {
    SiroRecord siro[kSiroCount];
    DaimyoRecord daimyo[kDaimyoCount];
    GundanRecord gundan[kGundanCount];
    BusyoRecord busyo[kBusyoCount];
};

// The copy must be taken before the first edit, as it is what Close returns to.
GundanOrganisation::GundanOrganisation(int castle) : castle_(castle), saved_(std::make_unique<Tables>()) {
    std::memcpy(saved_->siro, world.siro, sizeof world.siro);
    std::memcpy(saved_->daimyo, world.daimyo, sizeof world.daimyo);
    std::memcpy(saved_->gundan, world.gundan, sizeof world.gundan);
    std::memcpy(saved_->busyo, world.busyo, sizeof world.busyo);
}

GundanOrganisation::~GundanOrganisation() {
    // Leaving without Finish therefore undoes the edits.
    if (!closed_) Close();
}

int GundanOrganisation::GarrisonCorps(int slot) const {
    const int c = SiroAt(castle_);
    // Slot 6, for example, is garrison entry 6 / 4 = 1 and member 6 % 4 = 2. An invalid castle,
    // slot or corps gives -1.
    return c >= 0 && slot >= 0 && slot < kSlots ? CorpsAt(world.siro[c].gundan[slot / 4]) : -1;
}

void GundanOrganisation::FillSlots() {
    Clear(true);
    for (int s = 0; s < kSlots; ++s) {
        const int corps = GarrisonCorps(s);
        ListEntry& e = world.game.listEntries[s];
        if (corps < 0) continue;
        e.id = world.gundan[corps].busyo[s % 4];
        // Markable and Drop compare the id with -1 alone, so an invalid id is reduced to that one
        // value.
        if (BusyoAt(e.id) < 0) e.id = -1;
        if (world.gundan[corps].flags & kVassalCorps) e.state = kVassal;
    }
    GameBlock& g = world.game;
    g.listTop = 0;
    const uint8_t colours[] = {kWhite, kRed, kRed, kYellow, kYellow};
    std::copy(std::begin(colours), std::end(colours), g.listColours);
}

bool GundanOrganisation::Markable(int slot) const {
    if (slot < 0 || slot >= kSlots) return false;
    const ListEntry& e = world.game.listEntries[slot];
    // While picking, an occupied slot can be marked, even a vassal's, which Pick then refuses with
    // a message. While dropping, the slot has to be in state kFree, occupied or not.
    return step_ == 0 ? e.id != -1 : e.state == kFree;
}

void GundanOrganisation::Click(int slot) {
    if (slot < 0 || slot >= kSlots) return;
    if (step_ == 0) Pick(slot);
    else if (world.game.listEntries[slot].state == kFree) Drop(slot);
}

void GundanOrganisation::Pick(int slot) {
    ListEntry& e = world.game.listEntries[slot];
    const int general = BusyoAt(e.id);
    if (general < 0) return;
    if (e.state == kVassal) {
        Port().ShowError(kNoVassal);
        return;
    }
    // The slot is no longer kFree, so clicking the picked general again does nothing.
    e.state = kPicked;
    pickedSlot_ = slot;
    pickedGeneral_ = general;
    // Remembered now because Swap, NewCorps and Move need the corps he leaves.
    pickedCorps_ = GarrisonCorps(slot);
    Port().ShowMessage(Sprintf(kAskWhere, FormatBusyoName(BusyoName(general)).c_str()).c_str());
    step_ = 1;
}

void GundanOrganisation::Drop(int slot) {
    world.game.listEntries[slot].state = kDestination;
    bool done;
    // The order matters: an occupied slot is a swap, an empty slot without a corps founds one, and
    // an empty slot in an existing corps is a move.
    if (world.game.listEntries[slot].id != -1) done = Swap(slot);
    else if (GarrisonCorps(slot) < 0) done = NewCorps(slot);
    else done = Move(slot);
    // Set on success and not cleared on failure, so one refused drop does not hide earlier changes
    // from Finish.
    if (done) changed_ = true;
    // The tables may have been reordered, so the grid is rebuilt from them; this also wipes the
    // picked and destination marks, even after a refusal.
    FillSlots();
    Port().RefreshDaimPalette();
    Port().ShowMessage(kAskWhich);
    step_ = 0;
}

void GundanOrganisation::Back() {
    // Takes back the pick, not the drops already made, which stay in the world tables until Close.
    step_ = std::max(step_ - 1, 0);
    Port().ShowMessage(kAskWhich);
    FillSlots();
    Port().RefreshDaimPalette();
}

void GundanOrganisation::LeaderPenalty(int general) {
    BusyoRecord& b = world.busyo[general];
    // Applies to a leader of status 0, and must run before he is taken out of his slot, since the
    // slot is what shows that he leads.
    if (GetBusyoSlot(general) != 0 || b.status != 0) return;
    const int r = Random(5) + 1;
    // Loyalty stops at 1: with r at 3, 50 becomes 47 and 3 becomes 1.
    b.loyalty = static_cast<uint8_t>(b.loyalty <= r ? 1 : b.loyalty - r);
}

int GundanOrganisation::MoraleMean(int morale, unsigned soldiers, int joiningMorale, unsigned joining) {
    const unsigned all = soldiers + joining;
    // A mean weighted by soldiers: 300 at morale 80 joined by 100 at 40 give (24000 + 4000) / 400
    // = 70. With no soldiers at all the old morale stays, which avoids dividing by zero.
    return all == 0 ? morale : static_cast<int>((morale * soldiers + joining * joiningMorale) / all);
}

bool GundanOrganisation::Swap(int destination) {
    const int picked = pickedGeneral_, other = world.game.listEntries[destination].id;
    const int from = pickedCorps_, to = GarrisonCorps(destination);
    const int i = from >= 0 ? MemberSlot(from, picked) : -1, j = to >= 0 ? MemberSlot(to, other) : -1;
    if (i < 0 || j < 0) return false;
    LeaderPenalty(picked);
    LeaderPenalty(other);
    GundanRecord& a = world.gundan[from];
    GundanRecord& b = world.gundan[to];
    // Counted while both generals are still in their old corps; after the exchange the wrong
    // soldiers would be subtracted.
    const unsigned restA = GundanSoldiers(from) - Soldiers(picked), restB = GundanSoldiers(to) - Soldiers(other);
    // Both old values are kept, or the second mean would use the first one's result. Within one
    // corps the two are equal, so the morale does not change.
    const int moraleA = a.morale, moraleB = b.morale;
    a.morale = static_cast<uint8_t>(MoraleMean(moraleA, restA, moraleB, Soldiers(other)));
    b.morale = static_cast<uint8_t>(MoraleMean(moraleB, restB, moraleA, Soldiers(picked)));
    a.busyo[i] = static_cast<int16_t>(other);
    b.busyo[j] = static_cast<int16_t>(picked);
    world.busyo[picked].gundan = static_cast<int16_t>(to);
    world.busyo[other].gundan = static_cast<int16_t>(from);
    SortGundanMembers(from);
    SortGundanMembers(to);
    return true;
}

bool GundanOrganisation::NewCorps(int destination) {
    const int me = PlayerHouse();
    const int from = pickedCorps_;
    if (me < 0 || from < 0) return false;
    DaimyoRecord& house = world.daimyo[me];
    const int fresh = FindFreeGundan(me);
    int16_t* listed = std::find(std::begin(house.gundan), std::end(house.gundan), int16_t{-1});
    // A new corps needs three things: fewer than 64 corps in the house, a free record, and a free
    // entry in the house's list.
    if (DaimyoCorpsCount(me) >= 64 || CorpsAt(fresh) < 0 || listed == std::end(house.gundan)) {
        Port().ShowError(kTooManyCorps);
        return false;
    }
    GundanRecord& old = world.gundan[from];
    const int i = MemberSlot(from, pickedGeneral_);
    if (i < 0) return false;
    // A leader without a second member would leave an empty corps behind. This is the last check
    // before the tables are written, so a refusal changes nothing.
    if (i == 0 && BusyoAt(old.busyo[1]) < 0) {
        Port().ShowError(kCannot);
        return false;
    }
    *listed = static_cast<int16_t>(fresh);
    old.busyo[i] = -1;
    GundanRecord& g = world.gundan[fresh];
    g = {};
    g.busyo[0] = static_cast<int16_t>(pickedGeneral_);
    // The reset above leaves zeros, which are valid indices, so empty members need an explicit -1.
    g.busyo[1] = g.busyo[2] = g.busyo[3] = -1;
    // The new corps starts with the morale and fatigue of the one it came from.
    g.morale = old.morale;
    g.fatigue = old.fatigue;
    g.siro = static_cast<int16_t>(castle_);
    g.target = -1;
    g.flags = 0;
    g.lender = kNone8;
    world.busyo[pickedGeneral_].gundan = static_cast<int16_t>(fresh);
    // The empty garrison slot clicked; the compaction moves it up behind the others.
    world.siro[castle_].gundan[destination / 4] = static_cast<int16_t>(fresh);
    SortGundanMembers(from);
    SortGundanMembers(fresh);
    CompactSiroGundan(castle_);
    return true;
}

bool GundanOrganisation::Move(int destination) {
    const int picked = pickedGeneral_;
    const int from = pickedCorps_, to = GarrisonCorps(destination);
    const int i = from >= 0 ? MemberSlot(from, picked) : -1;
    if (i < 0 || to < 0) return false;
    LeaderPenalty(picked);
    GundanRecord& a = world.gundan[from];
    GundanRecord& b = world.gundan[to];
    // Must precede the transfer, while the soldiers of the target corps are still counted without
    // a newcomer from another corps.
    b.morale = static_cast<uint8_t>(MoraleMean(b.morale, GundanSoldiers(to), a.morale, Soldiers(picked)));
    a.busyo[i] = -1;
    // The free member slot clicked; the reordering packs the members from slot 0.
    b.busyo[destination % 4] = static_cast<int16_t>(picked);
    world.busyo[picked].gundan = static_cast<int16_t>(to);
    SortGundanMembers(from);
    SortGundanMembers(to);
    // Unlike NewCorps, a move may take the last member. The emptied corps is then dissolved: it
    // leaves the house's list, the garrison and its castle, and the garrison is packed again.
    if (Empty(a)) {
        if (const int me = PlayerHouse(); me >= 0)
            if (const int listed = FindDaimyoCorps(me, from); listed >= 0) world.daimyo[me].gundan[listed] = -1;
        for (int16_t& slot : world.siro[castle_].gundan)
            if (slot == from) slot = -1;
        a.siro = -1;
        CompactSiroGundan(castle_);
    }
    return true;
}

void GundanOrganisation::Finish() {
    GameBlock& g = world.game;
    // The cost is charged once however many drops were made, and not at all when none succeeded.
    if (changed_ && PlayerHouse() >= 0) {
        DaimyoRecord& house = world.daimyo[PlayerHouse()];
        // CP stops at 0 instead of wrapping round in its byte.
        house.cp = static_cast<uint8_t>(std::max(house.cp - g.listCost, 0));
        Port().ShowMessage(kPaid);
        Port().RefreshDaimPalette();
    }
    g.listCost = 0;
    // Set even without changes; it tells Close to keep the tables as they are.
    committed_ = true;
}

void GundanOrganisation::Close() {
    // Makes a second call harmless, so an explicit Close and the destructor do not restore twice.
    if (closed_) return;
    closed_ = true;
    Port().ShowMessage(kPromptCastle);
    // Restores the four tables whole, so other changes made to them since the constructor ran are
    // undone as well.
    if (!committed_) {
        std::memcpy(world.siro, saved_->siro, sizeof world.siro);
        std::memcpy(world.daimyo, saved_->daimyo, sizeof world.daimyo);
        std::memcpy(world.gundan, saved_->gundan, sizeof world.gundan);
        std::memcpy(world.busyo, saved_->busyo, sizeof world.busyo);
    }
    world.game.listCost = 0;
}

std::string GundanOrganisation::SlotLine(int slot) {
    const int general = slot >= 0 && slot < kSlots ? BusyoAt(world.game.listEntries[slot].id) : -1;
    if (general < 0) return "-------------- -- -- -- -- -- ---- ---- ----";
    const BusyoRecord& b = world.busyo[general];
    std::string loyalty, stipend;
    // The head and the heir have status 1 and show a title in place of a stipend, and no loyalty.
    if (b.status == 1) {
        const int me = PlayerHouse();
        loyalty = "--";
        stipend = me >= 0 && world.daimyo[me].head == general ? u8"当主"_sj : u8"世継"_sj;
    } else {
        loyalty = Sprintf("%2d", b.loyalty / 10);
        stipend = Sprintf("%4d", b.stipend);
    }
    // Abilities are stored at ten times the shown value and soldiers and guns at a tenth: 85
    // prints as 8, and 30 soldiers as 300.
    return NameLine(Sprintf("%12s %2d %2s %2d %2d %2d %4s %4d %4d", Name(general).c_str(), b.age, loyalty.c_str(),
                            b.military / 10, b.intellect / 10, b.politics / 10, stipend.c_str(), b.soldiers * 10,
                            b.guns * 10));
}

int GundanOrganisation::SlotColour(int slot) {
    // Slots outside the grid are white, so the entry array is not read beyond it.
    return slot >= 0 && slot < kSlots ? EntryColour(world.game.listEntries[slot]) : kWhite;
}
