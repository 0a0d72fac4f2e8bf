// BListClient: the generals list of command 11: fifteen rows from the list buffer under a row
// of header buttons that sort it, with a scroll bar. A click on a row makes the province of
// that general's corps current and closes the list.
#pragma once

#include <array>
#include <string>

#include "ui/InfoListClient.h"

class TButton;

class BListClient : public InfoListClient {
public:
    static constexpr int kRows = 15;
    static constexpr int kWidth = 640, kHeight = 413;
    static constexpr int kNumberId = 101, kFirstKeyId = 102, kLastKeyId = 114;

    BListClient();

    // Row 0..14 and a text shorter than 160 bytes; anything else shows the error box.
    void SetItem(int row, const char* text);
    // The rows again from `listTop`, counted from the end when reversed.
    void Refill(bool reversed);
    // The header button `id`: its sort key, -1 for 番号.
    static int SortKeyOf(int id);
    static TRect RowRect(int row);

    const std::string& Row(int row) const { return rows_[static_cast<size_t>(row)]; }
    TButton& HeaderButton(int id) const { return *headers_[static_cast<size_t>(id - kNumberId)]; }

    TSize PreferredSize() override { return {kWidth, kHeight}; }
    void SetupWindow() override;
    void Paint(TDC& dc, bool erase, TRect& rect) override;
    bool EvCommand(uint id, int notifyCode, TWindow* control) override;

protected:
    int RowKuni(int row) const override;
    void Scrolled() override;

private:
    static bool Reversed();

    std::array<std::string, kRows> rows_;
    std::array<TButton*, 14> headers_{};
};
