// The display-step queue: producers append steps; the main script's display entries (major
// code 0xF0) run the head step once per timer tick until it is finished, holding the
// sequencer meanwhile.
#pragma once

class GamePort;
class R5Command;

// A display step. Run is called once per tick with the count of ticks it has had (from 0);
// it answers true to run again at the next tick. Deleting a step deletes the steps chained
// behind it.
class Event {
public:
    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    virtual ~Event();
    virtual bool Run(GamePort& owner, int tick) = 0;

    Event* next = nullptr;
};

class EventAccess {
public:
    // `owner` is what the steps show on; `command` is the sequencer held while a step runs.
    EventAccess(GamePort& owner, R5Command& command) : owner(owner), command(command) {}
    EventAccess(const EventAccess&) = delete;
    EventAccess& operator=(const EventAccess&) = delete;
    ~EventAccess();  // deletes every queued step

    // Appends `step`; the queue owns it from now on.
    void Add(Event* step);
    // One tick of the head step (major code 0xF0); nothing when the queue is empty.
    void Tick();
    // Unchains and deletes the head; answers whether steps remain.
    bool Pop();
    bool HasEvents() const { return head != nullptr; }

    Event* head = nullptr;
    Event* tail = nullptr;
    GamePort& owner;
    R5Command& command;
    int tickCount = 0;  // ticks of the head step so far
};
