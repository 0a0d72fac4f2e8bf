/*
 * Implements the steps of the on-screen display as objects whose Run takes a tick number and
 * answers true while the step needs more ticks. Timed steps act at tick 0 and hold until their
 * tick limit; the others do their work in one call and answer false. Effects go through the
 * GamePort passed in.
 */
#include "core/DisplaySteps.h"

#include "core/GamePort.h"
#include "core/NameFormat.h"
#include "core/World.h"

namespace {
constexpr int kHighlight = 2;
constexpr int kPlain = 4;
}  // namespace

KuniEvent1::KuniEvent1(int kuni, const char* text, int wave) : kuni(kuni), wave(wave) {
    CopyField(this->text, text ? text : "");
}

// Ends with the province still highlighted and the message still shown; the two variants below
// plain the colour and clear the text.
bool KuniEvent1::Run(GamePort& owner, int tick) {
    if (tick == 0) {
        owner.ColourKuni(kuni, kHighlight);
        if (wave != -1) owner.PlayWave(wave);
        owner.ShowMessage(text);
    }
    return tick < kMessageTicks;
}

// Does not highlight at tick 0, only resets the colour at the end.
bool KuniEvent2::Run(GamePort& owner, int tick) {
    if (tick == 0) owner.ShowMessage(text);
    if (tick < kMessageTicks) return true;
    owner.ColourKuni(kuni, kPlain);
    owner.ShowMessage("");
    return false;
}

bool KuniEvent3::Run(GamePort& owner, int tick) {
    // The base handles tick 0 only; later ticks stay here so that the cleanup runs.
    if (tick == 0) return KuniEvent1::Run(owner, tick);
    if (tick < kMessageTicks) return true;
    owner.ColourKuni(kuni, kPlain);
    owner.ShowMessage("");
    return false;
}

MsgEvent::MsgEvent(const char* text, int wave) : wave(wave) { CopyField(this->text, text ? text : ""); }

bool MsgEvent::Run(GamePort& owner, int tick) {
    if (tick == 0) {
        if (wave != -1) owner.PlayWave(wave);
        owner.ShowMessage(text);
    }
    if (tick < kMessageTicks) return true;
    owner.ShowMessage("");
    return false;
}

DispMsgEvent::DispMsgEvent(const char* text) { CopyField(this->text, text ? text : ""); }

// The text stays until something else replaces it.
bool DispMsgEvent::Run(GamePort& owner, int) {
    owner.ShowMessage(text);
    return false;
}

bool KuniEvent::Run(GamePort& owner, int) {
    owner.ColourKuni(kuni, state);
    return false;
}

bool KuniColorEvent::Run(GamePort& owner, int) {
    owner.ColourKuniMap(daimyo, mode);
    return false;
}

bool PicEvent1::Run(GamePort& owner, int) {
    owner.PlayMidi(track);
    owner.OpenEventPicture(picture);
    return false;
}

bool PicEvent2::Run(GamePort& owner, int) {
    owner.CloseEventPicture();
    owner.ShowMessage("");
    owner.ColourKuniMap(world.game.playerDaimyo, 3);
    owner.PlayMidi(1);
    return false;
}

// With `ticks` at 3, ticks 0 to 2 answer true and tick 3 ends the wait; 0 ends it on the first
// call.
bool WaitEvent::Run(GamePort&, int tick) { return tick < ticks; }

bool DispNendoEvent::Run(GamePort&, int) { return false; }

bool DispDaimyouEvent::Run(GamePort& owner, int) {
    owner.RefreshDaimPalette();
    return false;
}
