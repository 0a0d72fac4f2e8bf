// The game's entry, called by the program entry with the command-line arguments.
#include "app/TR5App.h"
#include "core/ProgramDir.h"
#include "platform/MessageBox.h"
#include "platform/Program.h"
#include "platform/text/Cp932.h"
#include "res/GameResources.h"

int OwlMain(int argc, char* argv[]) {
    InitProgramDir();
    platform::RunProgramAndWait(".\\OP.EXE", argc, argv);
    try {
        RegisterGameResources();
        TR5App app;
        return app.Run();
    } catch (...) {
        MessageBox(nullptr, u8"アプリケーションを終了します"_sj, u8"アプリケーションエラー"_sj, MB_OK);
        return 0;
    }
}
