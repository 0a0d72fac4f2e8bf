/*
 * Prepares the working folder for a shell test in a fixed order: program directory, recording
 * audio, resource registry, then the linked data files.
 */
#include "tests/support/ProgramFolder.h"

#include "core/ProgramDir.h"
#include "platform/Resources.h"
#include "platform/headless/RecordingAudio.h"
#include "res/GameResources.h"
#include "tests/support/FixtureFiles.h"

namespace fixture {

headless::RecordingAudio& PrepareProgramFolder(std::initializer_list<const char*> more) {
    InitProgramDir();
    headless::RecordingAudio& audio = headless::InstallRecordingAudio();
    // Emptied before registering, so resources left by an earlier test in the same process don't
    // remain.
    platform::Resources::Get().Clear();
    RegisterGameResources();
    LinkDataSet({"KMAP", "MAP000.BMP", "SMAP", "SENZYUTU.BIN", "DA", "DB", "DC", "WALL01.BMP", "WALL02.BMP", "WALL03.BMP"});
    LinkDataSet(more);
    return audio;
}

}  // namespace fixture
