#include "core/GameFiles.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

#include "core/DataFile.h"
#include "core/GameHooks.h"
#include "core/NameFormat.h"
#include "core/RuleHelpers.h"
#include "core/TableValidation.h"
#include "core/Texts.h"
#include "core/World.h"
#include "platform/File.h"

const char kKanimeFile[] = ".\\KANIME.BIN";
const char kSenzyutuFile[] = ".\\SENZYUTU.BIN";

namespace {

constexpr size_t kTitleTextOffset = 18;
constexpr size_t kMaxTitleFile = 64 * 1024;
constexpr size_t kSlotLineSize = 160;

// Reads a table image into `record` and checks it; an unusable file is fatal.
template <typename T, typename Check>
void ReadChecked(R5Command* command, const std::string& name, T* record, size_t size, Check check) {
    ReadDataFile(command, name, record, size);
    if (!check(record)) FailDataFile(command, name, kMsgReadFailed2);
}

// The tables of a folder as read, before they replace the world's.
struct FolderImage {
    BusyoRecord busyo[kBusyoCount];
    GundanRecord gundan[kGundanCount];
    DaimyoRecord daimyo[kDaimyoCount];
    KuniRecord kuni[kKuniCount];
    SiroRecord siro[kSiroCount];
    BusyoRenameRecord busyoRename[kRenameCount];
    SiroRenameRecord siroRename[kRenameCount];
    SysDatRecord sysdat;
};

// Province of the castle of the corps of the house's head, 255 when any link is missing.
int HeadKuni(int house) {
    if (house < 0 || house >= kDaimyoCount) return kNone8;
    const int head = static_cast<uint16_t>(world.daimyo[house].head);
    if (head >= kBusyoCount) return kNone8;
    const int corps = static_cast<uint16_t>(world.busyo[head].gundan);
    if (corps >= kGundanCount) return kNone8;
    return SiroKuni(world.gundan[corps].siro);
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
    for (int folder = kSlotCount; folder < kFolderCount; ++folder)
        CheckDataFile(command, GameFolder(folder) + "SYSTEM.BIN");
}

void ReadSlotHeader(R5Command* command, int row) {
    if (row < 0 || row >= kSlotRowCount) return;
    SlotHeader header;
    ReadChecked(command, GameFolder(row) + "SYSTEM.BIN", &header, sizeof header,
                [row](const SlotHeader* h) { return ValidSlotHeader(*h, row < kSlotCount); });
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
        std::memcpy(scratch, title.data(), std::min(title.size(), sizeof world.game.scratch1 - 1));
        std::snprintf(text, sizeof text, kScenarioLineFormat, h.year, SeasonName(h.season).c_str(),
                      scratch + kTitleTextOffset);
    }
    line = text;
    return true;
}

void LoadGameFolder(R5Command* command, int folder) {
    if (folder < 0 || folder >= kFolderCount) return;
    gameHooks.stopMusic();
    GameBlock& g = world.game;
    g.gameRunning = 0;
    g.resumed = 0;

    const std::string dir = GameFolder(folder);
    auto image = std::make_unique<FolderImage>();
    ReadChecked(command, dir + "BUSYO.BIN", image->busyo, sizeof image->busyo, ValidBusyoTable);
    ReadChecked(command, dir + "GUNDAN.BIN", image->gundan, sizeof image->gundan, ValidGundanTable);
    ReadChecked(command, dir + "DAIMYO.BIN", image->daimyo, sizeof image->daimyo, ValidDaimyoTable);
    ReadChecked(command, dir + "KUNI.BIN", image->kuni, sizeof image->kuni, ValidKuniTable);
    ReadChecked(command, dir + "SIROB.BIN", image->siro, sizeof image->siro, ValidSiroTable);
    ReadChecked(command, dir + "RBNAM.BIN", image->busyoRename, sizeof image->busyoRename, ValidBusyoRenameTable);
    ReadChecked(command, dir + "RSNAM.BIN", image->siroRename, sizeof image->siroRename, ValidSiroRenameTable);
    ReadChecked(command, dir + "SYSDAT.BIN", &image->sysdat, sizeof image->sysdat,
                [](const SysDatRecord* s) { return ValidSysDat(*s); });
    std::memcpy(world.busyo, image->busyo, sizeof world.busyo);
    std::memcpy(world.gundan, image->gundan, sizeof world.gundan);
    std::memcpy(world.daimyo, image->daimyo, sizeof world.daimyo);
    std::memcpy(world.kuni, image->kuni, sizeof world.kuni);
    std::memcpy(world.siro, image->siro, sizeof world.siro);
    std::memcpy(world.busyoRename, image->busyoRename, sizeof world.busyoRename);
    std::memcpy(world.siroRename, image->siroRename, sizeof world.siroRename);
    UnpackSysDat(image->sysdat);

    if (folder < kSlotCount) {
        CopyDataFile(command, dir + "KANIME.BIN", kKanimeFile);
    } else {
        int16_t year = g.year;
        uint8_t season = static_cast<uint8_t>(g.season + 1);
        if (season == 4) {
            season = 0;
            ++year;
        }
        WriteDataFile(command, kKanimeFile, &year, sizeof year);
        AppendDataFile(command, kKanimeFile, &season, sizeof season);
    }

    if (g.playerDaimyo == kNone8) {
        StartNewGame(command);
        for (int i = 0; i < kDaimyoCount; ++i) g.turnOrder[i] = static_cast<uint8_t>(i);
        for (int k = 0; k < 256; ++k) g.indepOrder[k] = static_cast<uint16_t>(kIndepGundanFirst + k);
        g.seed = static_cast<uint16_t>(gameHooks.calendarTime() & 0xFFFF);
        gameHooks.colourAllKuniPlain();
        for (int h = 0; h < kDaimyoCount; ++h) gameHooks.shuffleDaimyoKuniList(h);
        g.difficulty = static_cast<uint8_t>(gameHooks.chooseLevel());
    }

    g.currentDaimyo = g.playerDaimyo;
    g.currentKuni = static_cast<uint8_t>(HeadKuni(g.playerDaimyo));
    world.random.Reseed(g.seed);
    gameHooks.drawPlayerFrame();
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
    BuildSlotHeader();
    const std::string dir = GameFolder(slot);
    const std::string temp = dir.substr(0, dir.size() - 1) + ".TMP\\";

    // Every file goes into the temporary folder; the slot is replaced only when all were written.
    struct TempFolder {
        std::string name;
        ~TempFolder() {
            if (platform::FolderExists(name)) platform::RemoveFolder(name);
        }
    } cleanup{temp};
    if (platform::FolderExists(temp)) platform::RemoveFolder(temp);
    platform::MakeFolder(temp);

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
    if (ok && !platform::ReplaceFolder(temp, dir)) WarnDataFile(command, dir, kMsgWriteFailed1);
    world.random.Reseed(world.game.seed);
}

void AppendKanimeFrame(R5Command* command) {
    uint8_t frame[kTerritoryFrameSize] = {};
    for (int p = 0; p < kKuniCount; ++p) {
        const int control = KuniControl(p, world.game.playerDaimyo);
        const int value = control >= 80 ? 2 : control >= 1 ? 1 : 0;
        frame[p / 4] |= static_cast<uint8_t>(value << (6 - 2 * (p % 4)));
    }
    AppendDataFile(command, kKanimeFile, frame, sizeof frame);
}

void LoadSenzyutu(R5Command* command, int province) {
    if (province < 0 || province >= kKuniCount) {
        // No province: an empty record, nothing read.
        std::memset(&world.senzyutu, 0, sizeof world.senzyutu);
        for (SenzyutuIcon& icon : world.senzyutu.icon) icon = {kNone16, kNone8, kNone8};
        return;
    }
    auto record = std::make_unique<SenzyutuRecord>();
    ReadDataFileAt(command, kSenzyutuFile, record.get(), sizeof *record,
                   static_cast<int64_t>(province) * static_cast<int64_t>(kSenzyutuRecordSize));
    if (!ValidSenzyutuRecord(*record)) FailDataFile(command, kSenzyutuFile, kMsgReadFailed4);
    world.senzyutu = *record;
}
