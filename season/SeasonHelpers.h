// Pieces that the season's steps and events repeat: names and messages, the event picture
// around a block, new corps and corps going over to the independents, the soldiers of
// rebels, relations between houses and the searches for castles.
#pragma once

#include <cstdio>
#include <string>
#include <type_traits>

#include "core/Records.h"
#include "core/World.h"

constexpr uint8_t kVassalBit = 0x80;        // corps flags: a corps of a house that became a vassal
constexpr uint8_t kEventFigureDebut = 50;   // the debut byte that lets the shogun's party appear again

// --- names in messages -------------------------------------------------------------------
std::string GeneralName(int general);  // his 12 name bytes through FormatBusyoName
// The head's family name cut to 6 bytes; a special family code as its four-kanji name.
std::string HouseFamily(int house);
std::string KuniName(int province);
std::string SiroName(int castle);

// A message from a format whose widths count CP932 bytes; std::string arguments are passed
// as their text.
template <typename... Args>
std::string Say(const char* format, const Args&... args) {
    const auto pass = [](const auto& v) {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) return v.c_str();
        else return v;
    };
    char text[160];
    std::snprintf(text, sizeof text, format, pass(args)...);
    return text;
}

// --- display steps -----------------------------------------------------------------------
void QueueLine(const std::string& text);                    // one tick on the message line
void QueueMessage(const std::string& text, int wave = -1);  // 21 ticks, then the line cleared
void QueuePause();                                          // 21 ticks
void MarkKuni(int province, int state = 2);
void MarkHouse(int house);  // the national map coloured for the house, mode 1

// The event picture of a block: opened with its tune at the block's first hit, closed at its
// end when it was opened.
class EventPicture {
public:
    EventPicture(int picture, int track) : picture_(picture), track_(track) {}
    void Hit();
    void Close();
    bool Opened() const { return opened_; }

private:
    int picture_;
    int track_;
    bool opened_ = false;
};

// --- houses and generals -----------------------------------------------------------------
bool IsHouse(int house);   // 0..60
bool IsSiro(int castle);   // 0..430
bool IsCorps(int corps);   // 0..575
// The corps a general serves in, kNone16 when he serves in none.
int CorpsOf(int general);
bool Serves(int general);
// Whether the general's year of debut has come (never for 255).
bool HasDebuted(int general);
bool IsLiving(int house);  // a house with a head
int CountLivingHouses();
int NthLivingHouse(int n);  // from 0; 255 when there is none
// Whether the general serves in a corps that the house lists.
bool ServesHouse(int house, int general);
// The castle of a serving general's corps, kNone16 when he does not serve.
int BusyoSiro(int general);
// Clears `partner`'s entry in the house's partner lists, where there is one.
void ClearPartnerEntry(int house, int partner);

// --- castles ------------------------------------------------------------------------------
int GarrisonCount(int castle);
// The castle of the province without garrison with the highest level + terrain (the first
// on ties), owned by `owner` or by anyone for -1; kNone16 when there is none.
int BestEmptySiro(int province, int owner);

// Calls fn(general) for every general of the garrison corps of the castle, in slot and member
// order.
template <typename Fn>
void ForEachGarrisonGeneral(int castle, Fn fn);
// The same over every castle of the province.
template <typename Fn>
void ForEachKuniGeneral(int province, Fn fn);
// fn(general) for every general of the house's corps, in list and member order.
template <typename Fn>
void ForEachHouseGeneral(int house, Fn fn);

// --- corps --------------------------------------------------------------------------------
// Whether `house` (255: the independents, who keep no list) has a free corps record and a
// free list entry, and `castle` a free garrison entry.
bool HasRoomForCorps(int house, int castle);
// A new corps of `house` in `castle` led by `leader`: the first free record of the house's
// range, its first free list entry, the castle's last garrison entry (compacted); morale the
// province's troop quality, fatigue 0, no target, flags 0, lent by nobody; the leader
// serves in it. kNone16, and nothing changed, when there is no room.
int RaiseCorps(int house, int castle, int leader);
// Puts a general into the corps' first free member entry.
void JoinCorps(int corps, int general);
// Moves a corps out of its castle's garrison into the last garrison entry of `castle`; both
// garrisons compacted.
void MoveCorpsTo(int corps, int castle);
// The house's used corps entries to the front, in order.
void CompactDaimyoCorps(int house);
// Corps `corps` of `house` goes over to the independents: its record is exchanged with the
// first free independent record, which takes its garrison entry; the house's list entry is
// cleared; its members serve in the new record. Answers the new record, kNone16 (nothing
// changed) when no independent record is free.
int ExchangeForIndependent(int house, int corps);
// The castle passes to the independents: owner 255, the force's tag from its first corps.
void GiveSiroToIndependents(int castle);
int CountFreeGundan(int house);

// --- soldiers -------------------------------------------------------------------------------
// At least half the soldier cap and a third of the province's koku, at most 500.
void TopUpSoldiers(int general, int province);
// Guns at least `least`, then at most the soldiers.
void TopUpGuns(int general, int least);
// The guns a rebel has at least: one more for each five years since 1546.
int RebelGuns();

// --- fields ----------------------------------------------------------------------------------
// value + add, at most `cap` (a value above the cap is left as it is).
int RaisedTo(int value, int add, int cap);
// value - loss when that stays positive, else 1.
int LoweredTo1(int value, int loss);

// --- relations -------------------------------------------------------------------------------
// The relation of a and b moved by `delta`, both directions: falls stop at 1, rises at 100.
void ChangeRelation(int a, int b, int delta);

// --- templates -------------------------------------------------------------------------------
template <typename Fn>
void ForEachGarrisonGeneral(int castle, Fn fn) {
    if (castle < 0 || castle >= kSiroCount) return;
    for (int16_t slot : world.siro[castle].gundan) {
        const int corps = static_cast<uint16_t>(slot);
        if (corps >= kGundanCount) continue;
        for (int16_t member : world.gundan[corps].busyo) {
            const int b = static_cast<uint16_t>(member);
            if (b < kBusyoCount) fn(b);
        }
    }
}

template <typename Fn>
void ForEachKuniGeneral(int province, Fn fn) {
    if (province < 0 || province >= kKuniCount) return;
    const KuniRecord& k = world.kuni[province];
    for (int c = k.firstSiro; c <= k.lastSiro && c < kSiroCount; ++c) ForEachGarrisonGeneral(c, fn);
}

template <typename Fn>
void ForEachHouseGeneral(int house, Fn fn) {
    if (house < 0 || house >= kDaimyoCount) return;
    for (int16_t slot : world.daimyo[house].gundan) {
        const int corps = static_cast<uint16_t>(slot);
        if (corps >= kGundanCount) continue;
        for (int16_t member : world.gundan[corps].busyo)
            if (const int b = static_cast<uint16_t>(member); b < kBusyoCount) fn(b);
    }
}
