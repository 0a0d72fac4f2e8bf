// Starting another program and waiting for it.
#pragma once

namespace platform {

// Starts `name` (spelled as the game spells it, ".\OP.EXE") with the program's own
// arguments (argv[1] onwards) and waits until it ends. Nothing happens when no such
// executable file exists; the program's exit status is ignored. It is started directly,
// never through a shell, so no argument can change what runs.
void RunProgramAndWait(const char* name, int argc, char* argv[]);

}  // namespace platform
