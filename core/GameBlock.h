// The scalar state of a running game and its working buffers. The fields from `year` on
// (except the working ones) are saved as SYSDAT.BIN through SysDatRecord.
#pragma once

#include <cstdint>

#include "core/ListEntry.h"
#include "core/Records.h"

class TPalette;
class TFont;

struct GameBlock {
    int32_t wallpaper;      // 0..2 = WALL01..WALL03, -1 none
    TPalette* palette;      // the shared palette (owned by the main client)
    TFont* largeFont;       // 16 px interface font (owned by the main client)
    TFont* smallFont;       // 12 px
    uint8_t mapHold;        // nonzero while a command or display owns the national map's colours
    uint8_t currentKuni;    // 255 none
    uint8_t pickedKuni;     // last province clicked on the national map, 255 none

    uint16_t listTop;       // entry shown in row 0 of a list window
    uint8_t listPage;       // column set 0 or 1
    uint8_t listColours[8]; // colour code by state code 0..6; [7] a chosen row
    ListEntry listEntries[kListEntryCount];

    char message[120];
    char scratch1[60];
    char scratch2[60];
    char scratch3[60];
    char messagePrefix[30];

    uint8_t startShown;
    uint8_t gameStarted;
    uint8_t gameRunning;
    int16_t currentDaimyo;
    int16_t resumed;        // 0 after a load until the player's first turn
    uint8_t playerFrameColour;
    uint8_t command;        // the player's current command, 8..59
    uint8_t commandReason[60];

    uint16_t listAmount;
    uint16_t listAmountStep;
    uint16_t listCost;
    uint16_t listCostStep;

    int16_t year;
    int16_t endYear;
    uint8_t season;         // 0 spring .. 3 winter
    uint8_t era;
    uint8_t eraYear;
    uint8_t phase;          // last phase entered, 1 update .. 6 battles
    uint8_t playerDaimyo;   // 255 before the house is chosen
    uint8_t turnOrder[kDaimyoCount];
    uint16_t indepOrder[256];
    uint16_t soldierCap;
    uint8_t disasterFlags;  // bit 0 summer disaster, bit 1 typhoon (sea routes closed)
    uint8_t eraPhase;
    uint8_t bgmOn;
    uint16_t seed;
    uint8_t kanpakuOfferDone;
    uint8_t difficulty;
    uint8_t battlePictures;
    uint16_t eventBusyo[5];
    uint8_t eventDaimyo;
};

constexpr uint8_t kTyphoonFlag = 0x02;

// The saved fields exactly as they stand in the game block (no seed drawn, the phase as is).
SysDatRecord SysDatImage();

// Packs the saved fields for SYSDAT.BIN: the phase is stored minus one, and a fresh seed is
// drawn from the generator and stored in both the record and the game block. The caller
// reseeds with it once every file is written.
SysDatRecord PackSysDat();

// Copies the saved fields back as stored (the phase stays decremented), then reseeds.
void UnpackSysDat(const SysDatRecord& record);
