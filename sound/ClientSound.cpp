/*
 * Switches the one open tune and starts effects, with world.musicTrack holding the wanted tune
 * even while nothing sounds.
 */
#include "sound/ClientSound.h"

#include "core/ProgramDir.h"
#include "core/R5Command.h"
#include "core/World.h"
#include "platform/Application.h"
#include "sound/Music.h"
#include "sound/Sound.h"
#include "sound/SoundFiles.h"

void PlayTune(Music& music, R5Command& sequencer, int index) {
    if (index == -1) return;
    world.musicTrack = index;
    if (!world.ui.appActive || world.game.bgmOn != 1) return;
    music.Stop();
    music.Close();
    {
        SuspendGuard suspend(&sequencer);
        // Destroyed before the suspend guard, so safePoint is restored while the sequencer still
        // stands still.
        struct NoSafePoint {
            uint8_t saved = world.ui.safePoint;
            NoSafePoint() { world.ui.safePoint = 0; }
            ~NoSafePoint() { world.ui.safePoint = saved; }
        } nested;
        // Handlers run here with the old tune closed and the new one not yet open.
        if (TApplication* app = TApplication::Current()) app->PumpWaitingMessages();
    }
    music.Open(PrependProgramDir(TuneFile(index)).c_str());
    music.Play();
}

void PlayEffect(Sound& sound, int index) {
    if (!world.ui.appActive) return;
    sound.Open(PrependProgramDir(EffectFile(index)).c_str());
    sound.Play();
}

void StopTune(Music& music) {
    // No tune is remembered, so a repeated call does nothing.
    if (world.musicTrack == -1) return;
    music.Stop();
    music.Close();
    world.musicTrack = -1;
}
