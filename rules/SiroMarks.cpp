/*
 * Zeroes `reach` across the whole castle table, whatever it held before.
 */
#include "rules/SiroMarks.h"

#include "core/World.h"

void ClearSiroMarks() {
    for (SiroRecord& s : world.siro) s.reach = 0;
}
