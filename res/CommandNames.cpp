/*
 * Keeps the command captions in a writable table and maps the panel's tabs to groups of commands.
 * The table is filled from the constant captions on the first CommandName call or by an explicit
 * reset, which also discards texts rewritten since. TabGroup turns a phase and tab into an index
 * of kCommandGroups.
 */
#include "res/CommandNames.h"

#include <cstring>

#include "platform/text/Cp932.h"

namespace {

struct Caption {
    uint8_t command;
    const char* text;
};

// Each text is ten bytes in CP932, padded where the name is short, so that the cost lands at index
// 9 (kCostDigit).
constexpr Caption kCaptions[] = {
    {8, u8"大名情報 1"_sj},  {9, u8" 国情報  1"_sj},  {10, u8"軍団情報 0"_sj}, {11, u8"武将情報 0"_sj},
    {12, u8"兵の募集 1"_sj}, {13, u8"鉄炮購入 5"_sj}, {16, u8"軍団編成 1"_sj}, {17, u8"俸禄加増 1"_sj},
    {18, u8"武将追放 1"_sj}, {19, u8"武将隠居 1"_sj}, {20, u8"兵農分離 5"_sj}, {21, u8"郷士制度 2"_sj},
    {24, u8"城の普請 1"_sj}, {25, u8"兵糧増加 1"_sj}, {28, u8"治水開墾 2"_sj}, {29, u8"楽市楽座 1"_sj},
    {30, u8"鉱山開発 1"_sj}, {32, u8"領内移動 1"_sj}, {33, u8"援軍要請 1"_sj}, {36, u8"使者派遣 1"_sj},
    {37, u8"大名従属 1"_sj}, {38, u8"大名臣従 1"_sj}, {39, u8"同盟破棄 2"_sj}, {40, u8"武将引抜 3"_sj},
    {41, u8"隣国工作 2"_sj}, {42, u8"朝廷使者 1"_sj}, {44, u8"作戦行動 0"_sj}, {48, u8" 総動員  4"_sj},
    {52, u8"城の破壊 3"_sj}, {53, u8"兵糧減少 3"_sj}, {54, u8"敵の混乱 3"_sj}, {56, u8" 自国領　0"_sj},
    {57, u8" 同盟国  0"_sj}, {58, u8" 従属国  0"_sj}, {59, u8" 鉄炮国  0"_sj},
};

char names[kCommandCount][kCommandNameSize];
bool ready = false;

}  // namespace

void ResetCommandNames() {
    std::memset(names, 0, sizeof names);
    // At most 13 bytes are copied, so the last byte keeps the zero from memset and ends the
    // string.
    for (const Caption& c : kCaptions) std::strncpy(names[c.command], c.text, kCommandNameSize - 1);
    ready = true;
}

char* CommandName(int command) {
    if (!ready) ResetCommandNames();
    static char none[kCommandNameSize];
    if (command < 0 || command >= kCommandCount) {
        // Callers get a writable pointer, so the shared empty caption is cleared again on each
        // such call.
        none[0] = '\0';
        return none;
    }
    return names[command];
}

const CommandGroup kCommandGroups[kGroupCount] = {
    {"", 0, 0},
    {u8" 諜報 "_sj, 8, 4},
    {"", 0, 0},
    {u8" 軍備 "_sj, 12, 2},
    {u8" 軍団 "_sj, 16, 4},
    {u8" 動員 "_sj, 20, 2},
    {u8"  城  "_sj, 24, 2},
    {u8" 諜報 "_sj, 8, 4},
    {"", 0, 0},
    {u8" 内政 "_sj, 28, 3},
    {u8" 配備 "_sj, 32, 2},
    {u8" 外交 "_sj, 36, 4},
    {u8" 工作 "_sj, 40, 3},
    {u8" 作戦 "_sj, 44, 1},
    {u8" 動員 "_sj, 48, 1},
    {u8" 謀略 "_sj, 52, 3},
    {u8" 諜報 "_sj, 8, 4},
    {u8" 状況 "_sj, 56, 4},
};

// Rows are indexed by the phase byte, and column 0 is unused: tab 0 of phase 2 is column 1, group
// 3.
const uint8_t kPhaseTabGroups[7][kTabsPerPhase] = {
    {0, 0, 0, 0, 0, 0, 0, 0},        {0, 0, 0, 0, 0, 0, 0, 0},
    {0, 3, 4, 5, 6, 7, 17, 255},     {0, 9, 10, 11, 12, 7, 17, 255},
    {0, 13, 14, 15, 16, 17, 255, 255}, {0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0},
};

int TabGroup(int phase, int tab) {
    struct Layout {
        int espionage, status, offset;
    };
    static constexpr Layout kLayouts[] = {{4, 5, 3}, {4, 5, 9}, {3, 4, 13}};
    if (phase < 2 || phase > 4) return -1;
    // Other tabs are a fixed distance from their group: in phase 3, tab 2 gives 2 + 9 = 11.
    const Layout& l = kLayouts[phase - 2];
    if (tab == l.espionage) return 1;
    if (tab == l.status) return 17;
    return tab + l.offset;
}

int FirstGroupOfPhase(int phase) { return TabGroup(phase, 0); }
