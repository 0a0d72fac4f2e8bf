// The castle marks that the operations' lists clear.
#pragma once

// `reach` := 0 for every castle.
void ClearSiroMarks();
