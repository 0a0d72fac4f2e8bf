// Music and effects of TR5MDIClient: the current tune is remembered even while it does not
// play, so that activation and the music option can resume it.
#include "app/TR5MDIClient.h"
#include "core/ProgramDir.h"
#include "core/World.h"
#include "platform/Application.h"
#include "sound/Music.h"
#include "sound/Sound.h"
#include "sound/SoundFiles.h"

void TR5MDIClient::PlayMidi(int index) {
    if (index == -1) return;
    world.musicTrack = index;
    if (!world.ui.appActive || world.game.bgmOn != 1) return;
    music->Stop();
    music->Close();
    {
        // Opening a tune takes a while: let the windows repaint first, with the game loop
        // standing still.
        SuspendGuard suspend(&mainCommand);
        const uint8_t safePoint = world.ui.safePoint;
        world.ui.safePoint = 0;
        if (TApplication* app = GetApplication()) app->PumpWaitingMessages();
        world.ui.safePoint = safePoint;
    }
    music->Open(PrependProgramDir(TuneFile(index)).c_str());
    music->Play();
}

void TR5MDIClient::PlayWave(int index) {
    if (!world.ui.appActive) return;
    sound->Open(PrependProgramDir(EffectFile(index)).c_str());
    sound->Play();
}

void TR5MDIClient::StopMidi() {
    if (world.musicTrack == -1) return;
    music->Stop();
    music->Close();
    world.musicTrack = -1;
}

void TR5MDIClient::StopBgm() { StopMidi(); }
