// The display steps: what the player sees of a result, one piece per timer tick. Producers
// fill a step and hand it to the queue through the port (Port().AddEvent(new MsgEvent(...)));
// a step's text holds at most 99 bytes, a longer one is cut at a character boundary.
#pragma once

#include <cstdint>

#include "core/EventAccess.h"

constexpr int kStepTextSize = 100;
constexpr int kMessageTicks = 20;  // a message step finishes at this tick: 21 ticks in all

// Tick 0: highlight the province (state 2), play the effect, show the text. Finished at tick
// 20 with highlight and message left standing.
class KuniEvent1 : public Event {
public:
    KuniEvent1(int kuni, const char* text, int wave = -1);
    bool Run(GamePort& owner, int tick) override;

    int32_t kuni;
    char text[kStepTextSize];
    int32_t wave;  // -1 none
};

// Tick 0: show the text. Tick 20: the province back to state 4, the line cleared.
class KuniEvent2 : public KuniEvent1 {
public:
    using KuniEvent1::KuniEvent1;
    bool Run(GamePort& owner, int tick) override;
};

// Tick 0: highlight, effect, text. Tick 20: the province back to state 4, the line cleared.
class KuniEvent3 : public KuniEvent1 {
public:
    using KuniEvent1::KuniEvent1;
    bool Run(GamePort& owner, int tick) override;
};

// Tick 0: effect and text. Tick 20: the line cleared.
class MsgEvent : public Event {
public:
    explicit MsgEvent(const char* text, int wave = -1);
    bool Run(GamePort& owner, int tick) override;

    char text[kStepTextSize];
    int32_t wave;
};

// Shows the text (an empty one clears the line); one tick.
class DispMsgEvent : public Event {
public:
    explicit DispMsgEvent(const char* text);
    bool Run(GamePort& owner, int tick) override;

    char text[kStepTextSize];
};

// Colours one province in a colour state (2, 3, 4 or 6); one tick.
class KuniEvent : public Event {
public:
    KuniEvent(int kuni, int state) : kuni(kuni), state(state) {}
    bool Run(GamePort& owner, int tick) override;

    int32_t kuni;
    int32_t state;
};

// Recolours the national map for a house in mode 1 or 3; one tick.
class KuniColorEvent : public Event {
public:
    KuniColorEvent(int daimyo, int mode) : daimyo(daimyo), mode(mode) {}
    bool Run(GamePort& owner, int tick) override;

    int32_t daimyo;
    int32_t mode;
};

// Plays the music track (12 good news, 13 bad news) and opens the event picture; one tick.
class PicEvent1 : public Event {
public:
    PicEvent1(int picture, int track) : picture(picture), track(track) {}
    bool Run(GamePort& owner, int tick) override;

    int32_t picture;
    int32_t track;
};

// Closes the event picture, clears the line, recolours the map for the player (mode 3) and
// plays track 1; one tick.
class PicEvent2 : public Event {
public:
    bool Run(GamePort& owner, int tick) override;
};

// Waits: finished at tick `ticks` (ticks + 1 ticks in all).
class WaitEvent : public Event {
public:
    explicit WaitEvent(int ticks) : ticks(ticks) {}
    bool Run(GamePort& owner, int tick) override;

    int32_t ticks;
};

// Nothing visible; costs one tick.
class DispNendoEvent : public Event {
public:
    bool Run(GamePort& owner, int tick) override;
};

// Refreshes the daimyo palette; one tick.
class DispDaimyouEvent : public Event {
public:
    bool Run(GamePort& owner, int tick) override;
};
