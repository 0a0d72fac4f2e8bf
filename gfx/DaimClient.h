// DaimClient: the daimyo palette's client (368 x 60): the three lines of the house shown
// (the game block's currentDaimyo).
#pragma once

#include "gfx/StatusClient.h"

class DaimClient : public StatusLinesClient {
public:
    static constexpr int kWidth = 368, kHeight = 60;

    DaimClient();

protected:
    StatusLines Format() const override;
};
