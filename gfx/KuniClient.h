// KuniClient: the province palette's client (272 x 60): the three lines of the current
// province, with the control of the house the daimyo palette shows.
#pragma once

#include "gfx/StatusClient.h"

class KuniClient : public StatusLinesClient {
public:
    static constexpr int kWidth = 272, kHeight = 60;

    KuniClient();

protected:
    StatusLines Format() const override;
};
