// The program folder of a shell test on the headless backend, over the generated data set.
#pragma once

#include <initializer_list>

namespace headless {
class RecordingAudio;
}

namespace fixture {

// Makes the current (temporary) folder the program's: the sound recorded, the game's
// resources registered afresh, and the maps, the wallpapers and the three scenarios of the
// generated data set linked in with the files `more`. Answers the recording audio.
headless::RecordingAudio& PrepareProgramFolder(std::initializer_list<const char*> more = {});

}  // namespace fixture
