#include "core/GameFiles.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "core/DataFile.h"
#include "core/GameHooks.h"
#include "core/HistoryFile.h"
#include "core/NameFormat.h"
#include "core/RuleHelpers.h"
#include "core/SlotFolder.h"
#include "core/TableValidation.h"
#include "core/Texts.h"
#include "core/World.h"
#include "core/WorldSnapshot.h"
#include "platform/Clock.h"
#include "platform/File.h"

const char kKanimeFile[] = ".\\KANIME.BIN";
const char kSenzyutuFile[] = ".\\SENZYUTU.BIN";

namespace {

const char kKanimeTemp[] = ".\\KANIME.TMP";  // the history of a load, before it takes the running game's place

constexpr size_t kTitleTextOffset = 18;
constexpr size_t kMaxTitleFile = 64 * 1024;
constexpr size_t kSlotLineSize = 160;

// Everything a load reads, before any of it goes into the world.
struct FolderImage {
    BusyoRecord busyo[kBusyoCount];
    GundanRecord gundan[kGundanCount];
    DaimyoRecord daimyo[kDaimyoCount];
    KuniRecord kuni[kKuniCount];
    SiroRecord siro[kSiroCount];
    BusyoRenameRecord busyoRename[kRenameCount];
    SiroRenameRecord siroRename[kRenameCount];
    SysDatRecord sysdat;
    std::vector<char> history;  // a slot's KANIME.BIN
    SenzyutuRecord senzyutu;    // the record of the current province, when the house is chosen
};

// The file that failed a quiet read, and how.
struct ReadFailure {
    std::string file;
    ReadResult result;
};

// Province of the castle of the corps of the house's head, 255 when any link is missing.
int HeadKuni(const DaimyoRecord* daimyo, const BusyoRecord* busyo, const GundanRecord* gundan,
             const KuniRecord* kuni, int house) {
    if (house < 0 || house >= kDaimyoCount) return kNone8;
    const int head = static_cast<uint16_t>(daimyo[house].head);
    if (head >= kBusyoCount) return kNone8;
    const int corps = static_cast<uint16_t>(busyo[head].gundan);
    if (corps >= kGundanCount) return kNone8;
    return SiroKuni(kuni, gundan[corps].siro);
}
int HeadKuni(int house) { return HeadKuni(world.daimyo, world.busyo, world.gundan, world.kuni, house); }

// The empty record of no province: no icons.
SenzyutuRecord NoSenzyutu() {
    SenzyutuRecord r;
    std::memset(&r, 0, sizeof r);
    for (SenzyutuIcon& icon : r.icon) icon = {kNone16, kNone8, kNone8};
    return r;
}

}  // namespace

ReadResult ReadSenzyutuRecord(R5Command* command, int province, SenzyutuRecord& record) {
    if (province < 0 || province >= kKuniCount) {
        record = NoSenzyutu();
        return {};
    }
    const ReadResult r = TryReadDataFileAt(command, kSenzyutuFile, &record, sizeof record,
                                           static_cast<int64_t>(province) * static_cast<int64_t>(kSenzyutuRecordSize));
    if (!r.ok) return r;
    if (!ValidSenzyutuRecord(record)) return {false, kMsgReadFailed4};
    return {};
}

namespace {

// Reads every file a load of the folder needs, checks it, and answers the first that fails.
std::optional<ReadFailure> ReadFolder(R5Command* command, int folder, FolderImage& image) {
    const std::string dir = GameFolder(folder);
    std::optional<ReadFailure> failure;
    // Each check runs only on a table that was read whole.
    const auto read = [&](const char* file, auto* record, size_t size, auto check) {
        if (failure) return;
        const ReadResult r = TryReadDataFile(command, dir + file, record, size);
        if (!r.ok) failure = ReadFailure{dir + file, r};
        else if (!check(record)) failure = ReadFailure{dir + file, {false, kMsgReadFailed2}};
    };
    read("BUSYO.BIN", image.busyo, sizeof image.busyo, ValidBusyoTable);
    read("GUNDAN.BIN", image.gundan, sizeof image.gundan, ValidGundanTable);
    read("DAIMYO.BIN", image.daimyo, sizeof image.daimyo, ValidDaimyoTable);
    read("KUNI.BIN", image.kuni, sizeof image.kuni, ValidKuniTable);
    read("SIROB.BIN", image.siro, sizeof image.siro, ValidSiroTable);
    read("RBNAM.BIN", image.busyoRename, sizeof image.busyoRename, ValidBusyoRenameTable);
    read("RSNAM.BIN", image.siroRename, sizeof image.siroRename, ValidSiroRenameTable);
    read("SYSDAT.BIN", &image.sysdat, sizeof image.sysdat, [](const SysDatRecord* r) { return ValidSysDat(*r); });
    if (failure) return failure;
    if (folder < kSlotCount) {
        const std::string name = dir + "KANIME.BIN";
        const ReadResult r = TryReadWholeDataFile(command, name, kMaxCopySize, image.history, kMsgKanimeTooLarge);
        if (!r.ok) return ReadFailure{name, r};
    }
    // The province map's record of the current province (a new game reads it once the house is picked).
    if (image.sysdat.playerDaimyo != kNone8) {
        const int province = HeadKuni(image.daimyo, image.busyo, image.gundan, image.kuni, image.sysdat.playerDaimyo);
        const ReadResult r = ReadSenzyutuRecord(command, province, image.senzyutu);
        if (!r.ok) return ReadFailure{kSenzyutuFile, r};
    }
    return std::nullopt;
}

// A copy of everything a load writes into the world, put back when the load fails.
// The running game's history becomes the slot's, or for a scenario a header of the season
// after the stored one. Written beside it first, so that a failure leaves the old one.
void WriteLoadedHistory(R5Command* command, int folder, const FolderImage& image) {
    std::vector<char> bytes = image.history;
    if (folder >= kSlotCount) {
        int year = world.game.year, season = world.game.season;
        NextSeason(year, season);
        const KanimeHeaderBytes header = EncodeKanimeHeader(year, season);
        bytes.assign(header.begin(), header.end());
    }
    if (!WriteDataFile(command, kKanimeTemp, bytes.data(), bytes.size(), kKanimeFile)) throw FatalFileError(kKanimeFile);
    if (!platform::RenamePath(kKanimeTemp, kKanimeFile)) {
        WarnDataFile(command, kKanimeFile, kMsgWriteFailed1);
        throw FatalFileError(kKanimeFile);
    }
}

// Gives corps record `from` the number `to`: its generals, its garrison slot and the house
// list entries that name it follow. When `to` is in use, that corps takes `from` in exchange.
void RenumberCorps(int from, int to) {
    if (from == to) return;
    struct Refs {
        int generals[4];
        int castle, slot;
        int listHouse[kDaimyoCount], listSlot[kDaimyoCount], lists;
    };
    const auto collect = [](int corps) {
        Refs r{};
        const GundanRecord& g = world.gundan[corps];
        for (int k = 0; k < 4; ++k) r.generals[k] = static_cast<uint16_t>(g.busyo[k]);
        r.castle = static_cast<uint16_t>(g.siro);
        r.slot = FindSiroGundanSlot(corps);
        r.lists = 0;
        for (int h = 0; h < kDaimyoCount; ++h) {
            const int slot = FindDaimyoCorps(h, corps);
            if (slot >= 0) {
                r.listHouse[r.lists] = h;
                r.listSlot[r.lists++] = slot;
            }
        }
        return r;
    };
    const auto repoint = [](const Refs& r, int number) {
        for (int b : r.generals)
            if (b < kBusyoCount) world.busyo[b].gundan = static_cast<int16_t>(number);
        if (r.slot >= 0) world.siro[r.castle].gundan[r.slot] = static_cast<int16_t>(number);
        for (int i = 0; i < r.lists; ++i) world.daimyo[r.listHouse[i]].gundan[r.listSlot[i]] = static_cast<int16_t>(number);
    };
    const bool toUsed = world.gundan[to].busyo[0] != -1;
    const Refs moving = collect(from);
    if (toUsed) {
        const Refs displaced = collect(to);
        repoint(displaced, from);
    }
    repoint(moving, to);
    SwapBytes(&world.gundan[from], &world.gundan[to], sizeof(GundanRecord));
}

std::string SeasonName(int season) { return season >= 0 && season < 4 ? kSeasonNames[season] : ""; }

}  // namespace

std::string GameFolder(int folder) {
    static const char* const kNames[kFolderCount] = {".\\D0\\", ".\\D1\\", ".\\D2\\", ".\\D3\\",
                                                     ".\\D4\\", ".\\DA\\", ".\\DB\\", ".\\DC\\"};
    return folder >= 0 && folder < kFolderCount ? kNames[folder] : "";
}

void CheckScenarioFiles(R5Command* command) {
    RecoverSlots();  // at start: slots whose save was cut short
    for (int folder = kSlotCount; folder < kFolderCount; ++folder)
        CheckDataFile(command, GameFolder(folder) + "SYSTEM.BIN");
}

void ReadSlotHeader(R5Command* command, int row) {
    if (row < 0 || row >= kSlotRowCount) return;
    RecoverSlot(row);
    SlotHeader header;
    const std::string name = GameFolder(row) + "SYSTEM.BIN";
    ReadDataFile(command, name, &header, sizeof header);
    if (!ValidSlotHeader(header, row < kSlotCount)) FailDataFile(command, name, kMsgReadFailed2);
    world.slots[row] = header;
}

void BuildSlotHeader() {
    SlotHeader& h = world.slots[kSlotRowCount - 1];
    h = SlotHeader{};
    const GameBlock& g = world.game;
    h.year = g.year;
    h.season = g.season;
    h.phase = g.phase;
    const int player = g.playerDaimyo;
    if (player < kDaimyoCount) {
        const DaimyoRecord& d = world.daimyo[player];
        const std::string family = BusyoName(d.head).substr(0, 6);
        std::memcpy(h.family, family.data(), family.size());
        h.rank = d.rank;
        h.koku = static_cast<uint16_t>(d.koku / 10);
    }
}

bool FormatSlotLine(R5Command* command, int row, std::string& line) {
    if (row < 0 || row >= kSlotRowCount) return false;
    const SlotHeader& h = world.slots[row];
    char text[kSlotLineSize];
    if (row < kSlotCount) {
        if (h.year == -1) {
            line = kSlotLineEmpty;
            return false;
        }
        const std::string family = FormatBusyoName(FieldText(h.family));
        std::snprintf(text, sizeof text, kSlotLineFormat, h.year, SeasonName(h.season).c_str(),
                      h.phase >= 1 && h.phase <= 6 ? kPhaseNames[h.phase] : "", family.c_str(),
                      h.rank < 6 ? kRankFields[h.rank] : "", h.koku);
    } else {
        const std::vector<char> title = ReadWholeDataFile(command, GameFolder(row) + "TITLE.BIN", kMaxTitleFile);
        char* scratch = world.game.scratch1;
        std::memset(scratch, 0, sizeof world.game.scratch1);
        if (!title.empty()) std::memcpy(scratch, title.data(), std::min(title.size(), sizeof world.game.scratch1 - 1));
        std::snprintf(text, sizeof text, kScenarioLineFormat, h.year, SeasonName(h.season).c_str(),
                      scratch + kTitleTextOffset);
    }
    line = text;
    return true;
}

void LoadGameFolder(R5Command* command, int folder) {
    if (folder < 0 || folder >= kFolderCount) return;
    gameHooks.stopMusic();
    RecoverSlot(folder);
    auto image = std::make_unique<FolderImage>();
    if (const auto failure = ReadFolder(command, folder, *image)) FailRead(command, failure->file, failure->result);

    // Every file is read: the folder goes into the world in one step. A new game still asks
    // for a house and reads its province map; should that fail, the world is put back.
    GameBlock& g = world.game;
    const auto backup = std::make_unique<WorldSnapshot>();
    try {
        std::memcpy(world.busyo, image->busyo, sizeof world.busyo);
        std::memcpy(world.gundan, image->gundan, sizeof world.gundan);
        std::memcpy(world.daimyo, image->daimyo, sizeof world.daimyo);
        std::memcpy(world.kuni, image->kuni, sizeof world.kuni);
        std::memcpy(world.siro, image->siro, sizeof world.siro);
        std::memcpy(world.busyoRename, image->busyoRename, sizeof world.busyoRename);
        std::memcpy(world.siroRename, image->siroRename, sizeof world.siroRename);
        UnpackSysDat(image->sysdat);
        g.gameRunning = 0;
        g.resumed = 0;

        if (g.playerDaimyo == kNone8) {
            StartNewGame(command);
            for (int i = 0; i < kDaimyoCount; ++i) g.turnOrder[i] = static_cast<uint8_t>(i);
            for (int k = 0; k < 256; ++k) g.indepOrder[k] = static_cast<uint16_t>(kIndepGundanFirst + k);
            g.seed = static_cast<uint16_t>(platform::CalendarTime() & 0xFFFF);
            gameHooks.colourAllKuniPlain();
            for (int h = 0; h < kDaimyoCount; ++h) gameHooks.shuffleDaimyoKuniList(h);
            g.difficulty = static_cast<uint8_t>(gameHooks.chooseLevel());
        } else {
            world.senzyutu = image->senzyutu;  // the province map shows the current province at once
        }

        g.currentDaimyo = g.playerDaimyo;
        g.currentKuni = static_cast<uint8_t>(HeadKuni(g.playerDaimyo));
        world.random.Reseed(g.seed);
        WriteLoadedHistory(command, folder, *image);
    } catch (...) {
        backup->Restore();
        throw;
    }
    gameHooks.drawPlayerFrame();
}

bool SlotLoadable(R5Command* command, int slot) {
    if (slot < 0 || slot >= kSlotCount) return false;
    RecoverSlot(slot);
    SlotHeader header;
    if (!TryReadDataFile(command, GameFolder(slot) + "SYSTEM.BIN", &header, sizeof header).ok ||
        !ValidSlotHeader(header, true) || header.year == -1)
        return false;
    const auto image = std::make_unique<FolderImage>();
    return !ReadFolder(command, slot, *image);
}

void StartNewGame(R5Command* command) {
    GameBlock& g = world.game;
    const int player = gameHooks.pickPlayerDaimyo();
    if (player < 0 || player >= kDaimyoCount) throw std::out_of_range("no house was picked");
    g.playerDaimyo = static_cast<uint8_t>(player);

    int next = kPlayerGundanFirst;
    for (int i = 0; i < 64; ++i) {
        const int corps = static_cast<uint16_t>(world.daimyo[player].gundan[i]);
        if (corps >= kGundanCount) continue;
        RenumberCorps(corps, next);
        ++next;
    }

    g.currentKuni = static_cast<uint8_t>(HeadKuni(player));
    g.pickedKuni = kNone8;
    LoadSenzyutu(command, g.currentKuni);
}

void SaveGameSlot(R5Command* command, int slot) {
    if (slot < 0 || slot >= kSlotCount) return;
    RecoverSlot(slot);
    BuildSlotHeader();
    const std::string dir = GameFolder(slot);
    const std::string temp = SlotTempFolder(slot);

    // Every file goes into the temporary folder; the slot is replaced only when all were written.
    struct Discard {
        int slot;
        ~Discard() { DiscardSlotSave(slot); }
    } discard{slot};
    BeginSlotSave(slot);

    // An empty history is saved as it stands, with a warning.
    if (GetDataFileSize(command, kKanimeFile) == 0) WarnDataFile(command, kKanimeFile, kMsgReadFailed2);
    bool ok = CopyDataFile(command, kKanimeFile, temp + "KANIME.BIN", dir + "KANIME.BIN");
    const auto write = [&](const char* file, const void* data, size_t size) {
        ok = WriteDataFile(command, temp + file, data, size, dir + file) && ok;
    };
    write("SYSTEM.BIN", &world.slots[kSlotRowCount - 1], sizeof(SlotHeader));
    const SysDatRecord sysdat = PackSysDat();
    write("SYSDAT.BIN", &sysdat, sizeof sysdat);
    write("BUSYO.BIN", world.busyo, sizeof world.busyo);
    write("GUNDAN.BIN", world.gundan, sizeof world.gundan);
    write("DAIMYO.BIN", world.daimyo, sizeof world.daimyo);
    write("KUNI.BIN", world.kuni, sizeof world.kuni);
    write("SIROB.BIN", world.siro, sizeof world.siro);
    write("RBNAM.BIN", world.busyoRename, sizeof world.busyoRename);
    write("RSNAM.BIN", world.siroRename, sizeof world.siroRename);
    if (ok) CommitSlotSave(command, slot);
    world.random.Reseed(world.game.seed);
}

void AppendKanimeFrame(R5Command* command) {
    // A history without its header takes no frames: they would be read as one.
    if (!platform::FileExists(kKanimeFile) ||
        GetDataFileSize(command, kKanimeFile) < static_cast<int64_t>(kKanimeHeaderSize))
        return;
    TerritoryValues values{};
    for (int p = 0; p < kKuniCount; ++p) values[p] = static_cast<uint8_t>(TerritoryValue(KuniControl(p, world.game.playerDaimyo)));
    const TerritoryFrame frame = EncodeTerritoryFrame(values);
    AppendDataFile(command, kKanimeFile, frame.data(), frame.size());
}

void LoadSenzyutu(R5Command* command, int province) {
    auto record = std::make_unique<SenzyutuRecord>();
    if (const ReadResult r = ReadSenzyutuRecord(command, province, *record); !r.ok) FailRead(command, kSenzyutuFile, r);
    world.senzyutu = *record;
}
