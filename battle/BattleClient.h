// BattleClient: the client of the battle window. It owns the battle (BattleEngine), the
// battle picture (FieldDib) and the panel picture ".\FIELD\BATTLE.BMP"; its 100 ms timer 1
// runs one step of the battle script per tick. It paints the field view (the picture, the ten
// unit labels and the combat panel) or the siege view (the picture, the corps boxes, the
// castle panel and two text lines), turns the player's clicks into unit orders, the all-army
// orders and assault choices, and answers the engine's questions with the battle's dialogs,
// choice windows and popups. It holds no rule of its own: it shows the state and passes the
// player's choices on.
//
// The members are spread over BattleClient.cpp (the window, paint and clicks),
// BattleClientView.cpp (what the engine draws) and BattleClientChoices.cpp (the questions
// and popups).
#pragma once

#include <memory>
#include <string>

#include "battle/BattleChoices.h"
#include "battle/BattleEngine.h"
#include "battle/BattleNotify.h"
#include "battle/BattleView.h"
#include "battle/FieldDib.h"
#include "gfx/CanvasWindow.h"

class BitMap;
class TDib;

class BattleClient : public CanvasWindow<TWindow>, public BattleView, public BattleChoices, public BattleNotify {
public:
    static constexpr int kWidth = 640, kHeight = 400;

    // Loads the panel picture and builds the field picture (TXBitmapLoad naming a picture that
    // cannot be loaded).
    BattleClient(TWindow* parent, int castle);
    ~BattleClient() override;

    BattleEngine& Engine() { return engine_; }
    const BattleEngine& Engine() const { return engine_; }
    FieldDib& Field() { return field_; }

    struct Label {
        std::string text;
        TColor colour = RGB(255, 255, 255);
    };
    struct TextLine {
        int x = 0, y = 0;
        std::string text;
    };
    int ViewMode() const { return viewMode_; }
    bool TakesClicks() const { return input_; }
    bool TakesOrders() const { return orders_; }
    int ChosenBox() const { return chosenBox_; }
    const Label& UnitLabelText(int index) const { return labels_[index]; }
    int InfoPanelKind() const { return infoKind_; }
    // The cell value a click of the field view names: the sprite under the point (side 1's
    // detachment never), else in the top or bottom band the position below the pointer when
    // it holds a unit; 255 none.
    int CellAt(const TPoint& p) const;
    const TextLine& Line(int index) const { return lines_[index]; }

    // --- the window ---------------------------------------------------------------------------
    bool Create() override;
    void Destroy(int retVal = 0) override;
    void Paint(TDC& dc, bool erase, TRect& rect) override;
    bool EvEraseBkgnd(TDC& dc) override { return true; }
    void EvTimer(uint timerId) override;
    void EvLButtonUp(uint modKeys, const TPoint& point) override;
    void EvRButtonUp(uint modKeys, const TPoint& point) override;

    // --- what the engine draws (BattleView) -----------------------------------------------------
    void SetViewMode(int mode) override;
    void DrawCell(int column, int row, int value) override;
    void EraseCell(int column, int row, int value) override;
    void EraseUnitPictures() override;
    void SetUnitLabel(int index, const char* text, uint32_t colour) override;
    void DrawUnitPanel(int side, int position) override;
    void InvalidateUnitPanel(int cell) override;
    void ShowInfoPanel(int kind) override;
    void SetInfoPanelUnits(int side0Unit, int side1Unit) override;
    void LoadWeatherPicture(int weatherClass) override;
    void RedrawField() override;
    void WalkDetachment(int side, int column, int fromRow, int toRow) override;
    void SetOrderInput(bool on) override;
    void ShowKojoScreen() override;
    void DrawKojoCastle() override;
    void DrawKojoGundanBox(int side, int group) override;
    void SetTextLine(int index, int x, int y, const char* text) override;
    void SetPickMode(bool on) override;
    void ShrinkFrame() override;

    // --- the player's questions (BattleChoices) ----------------------------------------------
    std::optional<int> AskSortie(const SortieQuestion& q) override;
    bool ConfirmNoField() override;
    bool ChooseFormation(BattleEngine& engine, int side) override;
    bool OrdersUnits() override { return true; }
    int ChooseUnitOrder(const UnitQuestion& q) override;
    void ShowUnitInfo(const UnitQuestion& q) override;
    int ChooseTarget(const uint8_t (&map)[6][8]) override;
    std::optional<int> ChooseReserve() override;
    bool ChooseRetreats(int16_t (&choices)[3], int allowed) override;
    std::optional<int> ChooseSiegeOrder(const SiegeOrderQuestion& q) override;
    bool PairsAssault() override { return true; }
    int PickAssaultGroup(int place) override;
    std::optional<int> AnswerTalks() override;
    std::optional<bool> OfferTalks() override;
    std::optional<int> SettleSurrender(const char* text) override;

    // --- popups (BattleNotify) ---------------------------------------------------------------
    void Inform(const char* text, int colour) override;
    void Wait() override;

private:
    // BattleClient.cpp
    void PaintLabels(TDC& dc);
    void PaintInfoPanel(TDC& dc);
    void PaintInfoUnit(TDC& dc, int side, int unit, int top);
    void PaintCastlePanel(TDC& dc);
    void PaintGundanPanels(TDC& dc);
    void PaintGundanPanel(TDC& dc, int side, int group, int x, int y);
    void PaintTextLines(TDC& dc);
    void ClickSiege(const TPoint& p);

    // BattleClientView.cpp
    void InvalidatePicture(const TRect& r);
    void DrawAllPanels();
    void DrawKojoPicture();
    void ClearKojoMessage();
    int SideStyle(int side) const { return side == 0 ? 8 : 10; }

    // BattleClientChoices.cpp: a popup runs with the battle timer stopped; a pause is the
    // wait popup of `ticks` ticks.
    void RunPopup(TWindow& popup);
    void Pause(int ticks);

    BattleEngine engine_;
    FieldDib field_;
    std::unique_ptr<BitMap> panelPicture_;
    std::unique_ptr<TDib> castles_;      // SIROCG.BMP, loaded for the siege view
    int viewMode_ = 0;
    bool input_ = false;   // clicks on units or corps boxes are taken
    bool orders_ = false;  // the right click opens the all-army orders
    Label labels_[10];
    int infoKind_ = -1;
    int infoUnits_[2] = {kEmpty, kEmpty};  // side 0's unit, side 1's unit
    TextLine lines_[2];
    int chosenBox_ = -1;
};
