#include "sound/SoundFiles.h"

const char* const kTuneFiles[kTuneCount] = {
    "",                    // 0
    "SOUND\\KOUSHIN.MID",  // 1: the season update; after an event picture
    "SOUND\\GOUZOKU.MID",  // 2-7: the player's house rank 0-5
    "SOUND\\GOUZOKU.MID",
    "SOUND\\DAIMYOU.MID",
    "SOUND\\SENGOKU.MID",
    "SOUND\\HASYA.MID",
    "SOUND\\TENBITO.MID",
    "SOUND\\KASSEN.MID",   // 8: the battle phase
    "SOUND\\CHOUTEI.MID",  // 9-11: not asked for through this table
    "SOUND\\END.MID",
    "SOUND\\MAKE.MID",
    "SOUND\\GOOD.MID",     // 12: good events
    "SOUND\\BAD.MID",      // 13: bad events
};

const char* const kEffectFiles[kEffectCount] = {
    "SOUND\\ERROR.WAV",    // 0: errors and refusals
    "SOUND\\HIKINUKI.WAV", // 1: a scheme succeeds
    "SOUND\\FAIL.WAV",     // 2: a scheme fails
    "SOUND\\KOUGEKI.WAV",  // 3: battle order attack
    "SOUND\\TOTSU.WAV",    // 4: charge
    "SOUND\\TEPPOU.WAV",   // 5: guns
    "SOUND\\ZENSHIN.WAV",  // 6: advance and fall back
    "SOUND\\KOUTAI.WAV",   // 7: exchange
    "SOUND\\KYOUSHU.WAV",  // 8: siege assault
    "SOUND\\HOUI.WAV",     // 9: siege encirclement
    "SOUND\\SEIKOU.WAV",   // 10: betrayal from within succeeds
    "SOUND\\SHIPPAI.WAV",  // 11: betrayal from within fails
    "SOUND\\KOUSHIN.WAV",  // 12: a general's debut
    "SOUND\\TAIKOU.WAV",   // 13: the court's title 40
};

const char* TuneFile(int index) { return index >= 0 && index < kTuneCount ? kTuneFiles[index] : ""; }
const char* EffectFile(int index) { return index >= 0 && index < kEffectCount ? kEffectFiles[index] : ""; }
