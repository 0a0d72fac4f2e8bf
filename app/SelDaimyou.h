// SelDaimyou: the choice among the houses that hold castles in the province clicked; a line
// left empty is disabled.
#pragma once

#include "app/LineDialog.h"

class SelDaimyou : public LineDialog {
public:
    static constexpr int kLines = 3;
    explicit SelDaimyou(TWindow* parent);
    void SetItem(int line, const char* text);
};
