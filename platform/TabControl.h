// TTabControl: a row of tabs over a page; choosing a tab selects it and tells the parent
// with EvCommand(id, TCN_SELCHANGE, control).
#pragma once

#include <string>
#include <vector>

#include "platform/Control.h"

class TTabControl : public TControl {
public:
    TTabControl(TWindow* parent, int id, int x, int y, int w, int h);
    TTabControl(TWindow* parent, int resourceId);

    int Add(const char* text);  // answers the new tab's index
    int GetCount() const { return static_cast<int>(tabs_.size()); }
    int GetSel() const { return sel_; }
    int SetSel(int index);  // no notice; answers the previous selection
    const std::string& GetTabText(int index) const { return tabs_.at(static_cast<size_t>(index)); }
    TRect TabRect(int index) const;  // client coordinates
    void DeleteAll();

    void Paint(TDC& dc, bool erase, TRect& rect) override;
    void EvLButtonDown(uint modKeys, const TPoint& point) override;
    bool WantsTabFocus() const override { return true; }
    void EvKeyDown(uint key, uint repeatCount, uint flags) override;

private:
    void Choose(int index);
    std::vector<std::string> tabs_;
    int sel_ = -1;
};
