// The organisation of the corps of one castle of the player's house (command 16), window-free:
// its twelve slots (member m of garrison corps k is list entry 4k + m), the two clicks that
// pick a general and then a destination (a swap, a move into a free member slot or a new corps
// in an empty garrison slot), and the end: 終了 keeps the changes and pays the command points,
// any other close puts the castle, house, corps and general tables back as they were.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/Records.h"

class GundanOrganisation {
public:
    static constexpr int kSlots = 12;
    // Slot states.
    enum : uint8_t { kFree = 0, kPicked = 1, kDestination = 2, kVassal = 3 };

    // Saves the four tables as they are.
    explicit GundanOrganisation(int castle);
    ~GundanOrganisation();
    GundanOrganisation(const GundanOrganisation&) = delete;
    GundanOrganisation& operator=(const GundanOrganisation&) = delete;

    int Castle() const { return castle_; }
    int Step() const { return step_; }  // 0 pick a general, 1 pick his destination
    bool Changed() const { return changed_; }
    bool Committed() const { return committed_; }

    // Entries 0..11 from the castle's garrison, the rest of the buffer cleared, listTop 0, the
    // colours of the slot states.
    void FillSlots();
    // A left click on slot 0..11: picks a general, or carries out the move to a free slot; a
    // slot that cannot take part is ignored. The slots are filled again after a destination.
    void Click(int slot);
    // A right click: the pick is dropped.
    void Back();
    // Whether slot 0..11 takes the pointer's mark in this step: a general to pick, a free
    // destination.
    bool Markable(int slot) const;
    // 終了: when anything changed the house pays `listCost` command points; the changes stay.
    void Finish();
    // The window goes: the tables as they were unless finished, `listCost` 0.
    void Close();

    // The text and colour code of slot 0..11.
    static std::string SlotLine(int slot);
    static int SlotColour(int slot);

    // A corps leader of status 0 loses 1..6 loyalty (Random(5) + 1), not below 1.
    static void LeaderPenalty(int general);
    // The morale of `soldiers` of morale `morale` joined by `joining` of morale `joiningMorale`;
    // `morale` when nobody has soldiers.
    static int MoraleMean(int morale, unsigned soldiers, int joiningMorale, unsigned joining);

private:
    struct Tables;

    void Pick(int slot);
    void Drop(int slot);
    bool Swap(int destination);
    bool NewCorps(int destination);
    bool Move(int destination);
    int GarrisonCorps(int slot) const;

    int castle_;
    int step_ = 0;
    int pickedSlot_ = -1;
    int pickedGeneral_ = -1;
    int pickedCorps_ = -1;
    bool changed_ = false;
    bool committed_ = false;
    bool closed_ = false;
    std::unique_ptr<Tables> saved_;
};
