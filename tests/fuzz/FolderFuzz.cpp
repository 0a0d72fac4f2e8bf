/*
 * Writes a packed folder to disk, lists it and loads it, then holds the load to its promises. A
 * failed load must leave the captured state as it was; a successful one must survive a save into
 * slot 0 and a second load. The name lists fix the packing order, so an index into the names is
 * also the index into the files. The steps share the global world and the KANIME.BIN of the
 * current folder, so their order matters.
 */
#include "tests/fuzz/FolderFuzz.h"

#include <cstring>

#include "core/DataFile.h"
#include "core/GameBlock.h"
#include "core/GameFiles.h"
#include "core/HistoryFile.h"
#include "core/World.h"

using fuzz::Check;

const std::vector<std::string> kScenarioFiles = {"SYSTEM.BIN", "TITLE.BIN", "BUSYO.BIN", "GUNDAN.BIN", "DAIMYO.BIN",
                                                 "KUNI.BIN",   "SIROB.BIN", "RBNAM.BIN", "RSNAM.BIN",  "SYSDAT.BIN"};
// CheckFolderLoad finds two files by position: KANIME.BIN must stay at index 1 and SYSDAT.BIN must
// stay last.
const std::vector<std::string> kSlotFiles = {"SYSTEM.BIN", "KANIME.BIN", "BUSYO.BIN", "GUNDAN.BIN", "DAIMYO.BIN",
                                             "KUNI.BIN",   "SIROB.BIN",  "RBNAM.BIN", "RSNAM.BIN",  "SYSDAT.BIN"};

namespace {

const char* const kTables[] = {"BUSYO.BIN", "GUNDAN.BIN", "DAIMYO.BIN", "KUNI.BIN",
                               "SIROB.BIN", "RBNAM.BIN",  "RSNAM.BIN"};

bool Load(int folder) {
    try {
        LoadGameFolder(nullptr, folder);
        return true;
    } catch (const FatalFileError&) {
        return false;
    }
}

// The history file read through to its end, as the replay reads it.
void WalkHistory() {
    const Bytes bytes = fuzz::ReadFile("KANIME.BIN").value_or(Bytes{});
    HistoryReader reader(bytes);
    KanimeHeader header;
    reader.Header(header);
    // An item that used up no bytes would come back for ever, so more items than bytes proves the
    // reader is stuck.
    size_t items = 0;
    while (reader.Next() != HistoryReader::Item::End) Check(++items <= bytes.size(), "the history never ends");
}

}  // namespace

void CheckFolderLoad(int folder, const std::vector<std::string>& names, const fuzz::Files& files) {
    const std::string dir = folder < kSlotCount ? "D" + std::to_string(folder) : "DA";
    fuzz::WriteFolder(dir, names, files);
    // Known bytes in the running history make a failed load that touched it show up in the state
    // comparison.
    fuzz::WriteFile("KANIME.BIN", {'L', 'I', 'V', 'E'});

    bool listed = true;
    try {
        ReadSlotHeader(nullptr, folder);
        std::string line;
        FormatSlotLine(nullptr, folder, line);
    } catch (const FatalFileError&) {
        listed = false;
    }
    const bool loadable = folder < kSlotCount && SlotLoadable(nullptr, folder);
    // Taken after the listing and SlotLoadable, so that only what Load itself changes is compared.
    const fuzz::LoadState before = fuzz::CurrentLoadState();
    if (!Load(folder)) {
        Check(fuzz::CurrentLoadState() == before, "a failed load changed the world or the history");
        Check(!loadable, "a loadable slot did not load");
        return;
    }
    if (folder < kSlotCount && listed && world.slots[folder].year != -1) Check(loadable, "a slot that loads is not loadable");
    WalkHistory();

    // Saved in the armaments phase and loaded again.
    const bool newGame = files[names.size() - 1] && files[names.size() - 1]->size() > 8 &&
                         (*files[names.size() - 1])[offsetof(SysDatRecord, playerDaimyo)] == kNone8;
    world.game.phase = 2;
    const Bytes tables = fuzz::Tables();
    SaveGameSlot(nullptr, 0);
    SysDatRecord saved = SysDatImage();
    Check(SlotLoadable(nullptr, 0), "a save is not loadable");
    if (folder < kSlotCount && !newGame) {
        for (const char* t : kTables) {
            const Bytes written = fuzz::ReadFile(std::string("D0/") + t).value_or(Bytes{});
            const Bytes& read = *files[static_cast<size_t>(std::find(names.begin(), names.end(), t) - names.begin())];
            // Only the length that was written is compared, since an input file may carry extra
            // bytes behind its table.
            Check(written.size() <= read.size() && std::memcmp(written.data(), read.data(), written.size()) == 0,
                  "a saved table differs from the loaded file");
        }
        Check(fuzz::ReadFile("D0/KANIME.BIN") == files[1], "the saved history differs from the loaded one");
    }
    Check(Load(0), "a save does not load");
    Check(fuzz::Tables() == tables, "the tables changed through a save and a load");
    // The slot was saved in phase 2 but must come back in phase 1, so the expected image is
    // adjusted before the comparison.
    saved.phase = 1;
    const SysDatRecord reloaded = SysDatImage();
    Check(std::memcmp(&saved, &reloaded, sizeof saved) == 0, "the saved scalars changed through a save and a load");
}

Bytes PackFolder(const std::string& folder, const std::vector<std::string>& names) {
    return fuzz::JoinFiles(fuzz::ReadFolder(folder, names));
}
