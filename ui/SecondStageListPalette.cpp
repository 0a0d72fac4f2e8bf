/*
 * Raises a shared flag while a second list's frame exists; the rest is inherited from ListPalette.
 */
#include "ui/SecondStageListPalette.h"

uint8_t SecondStageListPalette::open = 0;

SecondStageListPalette::SecondStageListPalette(TWindow* owner, const char* title, ListClient* client)
    : ListPalette(owner, title, client) {
    open = 1;
}

SecondStageListPalette::~SecondStageListPalette() { open = 0; }
