// The main client's music and effects: the current tune is remembered even while it does not
// play, so that activation and the music option can resume it.
#pragma once

class Music;
class R5Command;
class Sound;

// Remembers the tune; plays it when the application is active and music is on. Opening a
// tune takes a while: the windows repaint first, with `sequencer` standing still.
void PlayTune(Music& music, R5Command& sequencer, int index);
// Plays the effect once when the application is active; cuts off the one playing.
void PlayEffect(Sound& sound, int index);
// Stops the music and forgets the tune.
void StopTune(Music& music);
