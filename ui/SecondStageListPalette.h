// SecondStageListPalette: the frame of a two-stage command's second list, owned by the first
// list's frame. While one exists its open flag is 1.
#pragma once

#include <cstdint>

#include "ui/ListPalette.h"

class SecondStageListPalette : public ListPalette {
public:
    SecondStageListPalette(TWindow* owner, const char* title, ListClient* client);
    ~SecondStageListPalette() override;

    static uint8_t open;
};
