// TEndingWin: the ending window. A top-most popup over the whole desktop with its own cursor,
// run modally by the game-end checks; its 10 ms timer plays the scenes of one ending type
// (pictures that zoom and fade, sliding doors on a picture with vertical text, a scrolling
// epilogue, the chronicle replay, a closing line, music) in a 640 x 400 picture of palette
// indexes, shown centred on the screen through a faded copy of the scene's palette.
#pragma once

#include "ending/EndingType.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "ending/ChronicleReplay.h"
#include "ending/EndingTexts.h"
#include "ending/TEndingMidi.h"
#include "platform/Font.h"
#include "platform/Window.h"

class MainDib;
class TBitmap;
class TDib;
class TMemoryDC;
class TPalette;


class TEndingWin : public TWindow, public ChronicleView {
public:
    static constexpr int kCanvasWidth = 640;
    static constexpr int kCanvasHeight = 400;
    static constexpr int kTickMs = 10;
    static constexpr int kCursorId = 1000;

    // `map` is the national map's canvas, borrowed for types 3 and 4 (and the chronicle).
    TEndingWin(TWindow* parent, const char* title, MainDib* map);
    ~TEndingWin() override;  // stops and closes the tune, frees the scene

    // Prepares the scene of `type`: texts, pictures and palettes. Throws TXBitmapLoad naming
    // a picture that cannot be loaded.
    void ShowEnding(int type);

    void SetupWindow() override;
    void CleanupWindow() override;
    void Paint(TDC& dc, bool erase, TRect& rect) override;
    bool EvEraseBkgnd(TDC& dc) override { return true; }  // painting covers what it must
    void EvTimer(uint timerId) override;
    void EvLButtonUp(uint modKeys, const TPoint& point) override;
    void EvKeyDown(uint key, uint repeatCount, uint flags) override;
    void EvSysCommand(uint cmdType, const TPoint& point) override;

    // The canvas rectangle shown at a zoom, and where the 640 x 400 picture lies in the window.
    static TRect ZoomRect(int zoom);
    TRect ShownRect() const;

    // ChronicleView: the drawing of the replay.
    void DrawTerritoryFrame(const TerritoryFrame& territory, int year, int season) override;
    void FillBelow(int top) override;
    void DrawRecordText(int x, int y, std::string_view text) override;

    // Whether the ending has closed its window (its modal run ends).
    bool Closed() const { return closing_; }
    const TBitmap* Canvas() const { return canvas.get(); }
    const TPalette* ShownPalette() const { return shownPalette.get(); }
    const TPalette* SourcePalette() const { return sourcePalette.get(); }

    bool timerOn = false;
    int wait = 0;
    int endingType = 0;
    int sceneState = 0;
    int nextState = 0;
    bool mayEnd = false;
    bool clearScreen = false;
    int doorOpen = 0;
    std::array<int, 3> greys{};
    int appliedLevel = 999;
    int brightness = 0;
    int fadeStep = 0;
    int zoom = 256;
    int reveal = 0;
    int replayWait = ChronicleReplay::kReplayWait;
    ChronicleReplay replay{*this};
    TEndingMidi midi;

protected:
    // Sets timer 1 at 10 ms; false when it cannot be set.
    virtual bool StartTimer();

private:
    void RunState();
    void SetWait(int ticks, int state);
    void Fade();
    void FadeFrom(int level, int step);
    void PlayTune(const char* file, bool loop);
    void StopTune();
    void FreeScene();
    void BuildPalettes(const TDib& picture);
    void Close();

    void FillBlack(const TRect& r);
    void DrawText(int x, int y, std::string_view text, int colour);
    void DrawDoors();
    void DrawEpilogue();
    void DrawCentrePicture();
    void DrawMapPicture();
    void DrawCentredLine(int y, const std::string& text, int colour);
    void DrawClosingLine();

    std::unique_ptr<TBitmap> canvas;
    std::unique_ptr<TMemoryDC> canvasDC_;
    std::unique_ptr<TPalette> sourcePalette, shownPalette;
    std::unique_ptr<TDib> doorPicture, mainPicture, dimPicture, centrePicture;
    MainDib* mapPicture;
    // Indexes of the source palette nearest to black, white and (220, 220, 240).
    int black_ = 0, white_ = 0, pale_ = 0;
    TFont font_;
    TFont verticalFont_;
    const TFont* selectedFont_;
    std::array<std::string, kDoorLineCount> doorLines_;
    std::array<std::string, kEpilogueLineCount> epilogue_;
    bool changed_ = false;  // the canvas or the shown palette changed since the last paint
    int shownZoom_ = 256;
    bool idle_ = false;    // nothing more to show: a click or Esc closes the window at once
    bool closing_ = false;
};

// The entry of the game-end checks: the window "Ending" over `parent` (the main client), the
// ending of `type` run modally until the window closes. Throws TXBitmapLoad like ShowEnding.
void RunEnding(TWindow* parent, int type);
