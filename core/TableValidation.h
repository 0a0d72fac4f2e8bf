// Checks that every index a file gives lies in its table's range (or is the none value), so
// that a loaded table is never used to read or write past another. Cross references between
// valid indices are left to the consistency check, which only reports.
#pragma once

#include "core/Records.h"

bool ValidBusyoTable(const BusyoRecord* busyo);     // kBusyoCount records
bool ValidGundanTable(const GundanRecord* gundan);  // kGundanCount
bool ValidDaimyoTable(const DaimyoRecord* daimyo);  // kDaimyoCount
// Also that each province's castle range is in the table and follows the one before; a castle
// outside every range belongs to no province.
bool ValidKuniTable(const KuniRecord* kuni);        // kKuniCount
bool ValidSiroTable(const SiroRecord* siro);        // kSiroCount
bool ValidBusyoRenameTable(const BusyoRenameRecord* renames);  // kRenameCount
bool ValidSiroRenameTable(const SiroRenameRecord* renames);    // kRenameCount
bool ValidSysDat(const SysDatRecord& sysdat);
// `saveSlot`: a slot's header also names the phase of a save (armaments, policy, operations)
// and a rank.
bool ValidSlotHeader(const SlotHeader& header, bool saveSlot);
// Icons name castles in range and lie inside the 352 x 352 province map.
bool ValidSenzyutuRecord(const SenzyutuRecord& record);
