// OneStepListClient: the lists that carry a command out one row at a time (commands 16 to 19,
// 28 to 30 and 42). A click runs Select, then Execute; lists 28 to 30 close through "中止"
// and list 42 through "決定" once a row was carried out, the others stay open until "終了".
#pragma once

#include "ui/CommandListClient.h"

class OneStepListClient : public CommandListClient {
public:
    enum class Flow {
        ExecuteIfAccepted,  // 16, 18, 19
        ExecuteAlways,      // 17: Execute finds the chosen row, or none
        CloseByCancel,      // 28, 29, 30
        CloseByDecide,      // 42
    };

    OneStepListClient(int command, ListRows rows, Flow flow);

    int SelectRow(int entry) override;
    int UnselectRow(int entry) override;

private:
    Flow flow_;
};
