/*
 * Builds a save in a folder beside its slot, so the slot stays whole until the new one is ready.
 * The caller fills the folder between BeginSlotSave and CommitSlotSave, or gives up with
 * DiscardSlotSave; RecoverSlot sorts out what an interrupted run left.
 */
#include "core/SlotFolder.h"

#include "core/DataFile.h"
#include "core/GameFiles.h"
#include "core/Texts.h"
#include "platform/File.h"

const char kSaveCompleteFile[] = "SAVED.END";

namespace {

// ".\D1" for slot 1: the folder's name without its closing backslash.
std::string SlotBase(int slot) {
    const std::string dir = GameFolder(slot);
    return dir.substr(0, dir.size() - 1);
}

}  // namespace

std::string SlotTempFolder(int slot) { return SlotBase(slot) + ".TMP\\"; }

void RecoverSlot(int slot) {
    if (slot < 0 || slot >= kSlotCount) return;
    const std::string base = SlotBase(slot), temp = base + ".TMP", old = base + ".OLD";
    if (!platform::FolderExists(base)) {
        // Without the marker the temporary folder may be half written, so it is passed over for
        // the old one.
        if (platform::FileExists(temp + "\\" + kSaveCompleteFile)) platform::RenamePath(temp, base);
        else if (platform::FolderExists(old)) platform::RenamePath(old, base);
    }
    // With no slot in place the leftovers may hold the only copy, so they must not be removed.
    if (!platform::FolderExists(base)) return;
    if (platform::FolderExists(temp)) platform::RemoveFolder(temp);
    if (platform::FolderExists(old)) platform::RemoveFolder(old);
}

void RecoverSlots() {
    for (int slot = 0; slot < kSlotCount; ++slot) RecoverSlot(slot);
}

bool BeginSlotSave(int slot) {
    // A stale marker left here could make a half-written save look complete.
    DiscardSlotSave(slot);
    return platform::MakeFolder(SlotTempFolder(slot));
}

void CommitSlotSave(R5Command* command, int slot) {
    const std::string dir = GameFolder(slot), temp = SlotTempFolder(slot);
    if (!WriteDataFile(command, temp + kSaveCompleteFile, nullptr, 0, dir + kSaveCompleteFile)) return;
    if (!platform::ReplaceFolder(temp, dir)) WarnDataFile(command, dir, kMsgWriteFailed1);
}

void DiscardSlotSave(int slot) {
    const std::string temp = SlotTempFolder(slot);
    if (platform::FolderExists(temp)) platform::RemoveFolder(temp);
}
