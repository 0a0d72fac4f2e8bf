/*
 * Runs queued steps in order: Tick repeats the head until it answers false, then drops it, and the
 * next one starts at tick 0 on a later call.
 */
#include "core/EventAccess.h"

#include "core/R5Command.h"

Event::~Event() {
    // The chain is deleted step by step, not recursively.
    Event* rest = next;
    next = nullptr;
    while (rest) {
        Event* following = rest->next;
        rest->next = nullptr;
        delete rest;
        rest = following;
    }
}

EventAccess::~EventAccess() {
    while (Pop()) {
    }
}

void EventAccess::Add(Event* step) {
    if (!step) return;
    step->next = nullptr;
    if (tail)
        tail->next = step;
    else
        head = step;
    tail = step;
}

bool EventAccess::Pop() {
    if (!head) return false;
    Event* done = head;
    head = done->next;
    if (!head) tail = nullptr;
    // Cut first, since the step's destructor would otherwise delete the rest of the queue with it.
    done->next = nullptr;
    delete done;
    return head != nullptr;
}

void EventAccess::Tick() {
    if (!head) return;
    command.Hold();
    const bool again = head->Run(owner, tickCount);
    ++tickCount;
    if (again) return;
    // Between two steps the sequencer stays held.
    if (!Pop()) command.Release();
    tickCount = 0;
}
