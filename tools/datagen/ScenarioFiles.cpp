/*
 * Turns each scenario table into bytes and hands it to the output folder under a fixed file name;
 * the title is passed on as it is, without that conversion.
 */
#include "tools/datagen/ScenarioFiles.h"

void WriteScenarioFolder(OutputFolder& out, const std::string& folder, const ScenarioTables& t) {
    const std::string f = folder + "/";
    out.Write(f + "SYSTEM.BIN", BytesOf(t.header));
    out.Write(f + "SYSDAT.BIN", BytesOf(t.sysdat));
    out.Write(f + "BUSYO.BIN", BytesOf(t.busyo));
    out.Write(f + "GUNDAN.BIN", BytesOf(t.gundan));
    out.Write(f + "DAIMYO.BIN", BytesOf(t.daimyo));
    out.Write(f + "KUNI.BIN", BytesOf(t.kuni));
    out.Write(f + "SIROB.BIN", BytesOf(t.siro));
    out.Write(f + "RBNAM.BIN", BytesOf(t.busyoRename));
    out.Write(f + "RSNAM.BIN", BytesOf(t.siroRename));
    out.Write(f + "TITLE.BIN", t.title);
}

void WriteEmptySlotIfMissing(OutputFolder& out, const std::string& folder) {
    // The braces leave no field indeterminate, which matters because the record is written out as
    // bytes.
    SlotHeader empty{};
    empty.year = -1;
    out.WriteIfMissing(folder + "/SYSTEM.BIN", BytesOf(empty));
}
