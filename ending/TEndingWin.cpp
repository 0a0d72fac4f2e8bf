/*
 * Plays an ending as a scene machine driven by timer ticks. ShowEnding loads the pictures and
 * picks the first state. On each tick RunState does one step, drawing into an off-screen canvas,
 * and Fade then scales the shown palette. Paint stretches the canvas onto the screen. The canvas
 * holds palette indexes, so a fade changes colours without redrawing. Most states pass on through
 * SetWait, and mayEnd and idle_ decide what a click does.
 */
#include "ending/TEndingWin.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "app/TR5MDIClient.h"
#include "core/GameFiles.h"
#include "core/GamePort.h"
#include "core/NameFormat.h"
#include "core/World.h"
#include "gfx/MainDib.h"
#include "gfx/NationalMap.h"
#include "platform/Application.h"
#include "platform/Bitmap.h"
#include "platform/DC.h"
#include "platform/Dib.h"
#include "platform/Palette.h"

namespace {

constexpr const char* kRegentPicture = ".\\ENDING\\SGNINMEI.BMP";
constexpr const char* kUnifiedPicture = ".\\ENDING\\ZENTOITU.BMP";
constexpr const char* kDoorPicture = ".\\ENDING\\FUSUMA.BMP";
constexpr const char* kFallenCastlePicture = ".\\ENDING\\RAKUJYO.BMP";
constexpr const char* kRegentTune = ".\\SOUND\\CHOUTEI.MID";
constexpr const char* kChronicleTune = ".\\SOUND\\GOOD.MID";
constexpr const char* kReplayTune = ".\\SOUND\\END.MID";
constexpr const char* kDestroyedTune = ".\\SOUND\\MAKE.MID";

constexpr int kFullBrightness = 1000;
constexpr int kFullZoom = 256;
constexpr int kFirstWait = 10;

// The doors: the picture area of the canvas, and the vertical lines over the opening.
constexpr int kDoorLeft = 128, kDoorTop = 64, kDoorRows = 267, kDoorHalf = 192, kDoorCentre = 320;
constexpr int kDoorLineX[kDoorLineCount] = {360, 328, 296};
constexpr int kDoorLineY = 96;
constexpr int kVerticalHeight = 19, kTextHeight = 16;

// The epilogue band and its three brightening clips.
constexpr int kBandTop = 336, kEpilogueX = 132, kEpilogueBaseY = 400;
constexpr TColor kBandGreys[3] = {RGB(0x60, 0x60, 0x60), RGB(0xA0, 0xA0, 0xA0), RGB(0xE0, 0xE0, 0xE0)};
constexpr int kBandInset[3] = {0, 2, 4};

constexpr int kLineY = 292;  // the chronicle's intro, the closing and the time-limit lines
constexpr TPoint kIntroAt{216, 292};
constexpr TPoint kDestroyedMessageAt{224, 380};
constexpr TPoint kDateShadowAt{33, 17}, kDateAt{32, 16};

// The colour state of a territory value on the national map.
constexpr int kTerritoryStates[4] = {kKuniPlain, kKuniPartial, kKuniFull, kKuniMarked};

// The picture's pixels turned into indexes of `palette`: each index takes the entry nearest to
// its colour, after `scale` (eighths) of each component.
void ToPaletteIndexes(TDib& picture, const TPalette& palette, int scale = 8) {
    uint8_t map[256];
    // The nearest entry is looked up once for each of the 256 indexes and not for each pixel. A
    // scale of 5 turns a component of 200 into 125, which makes the dim copy behind the door text.
    for (int i = 0; i < 256; ++i) {
        TRgbQuad q;
        if (i < picture.NumColors()) q = picture.Colors()[i];
        map[i] = static_cast<uint8_t>(palette.GetNearestPaletteIndex(RGB(q.red * scale / 8, q.green * scale / 8, q.blue * scale / 8)));
    }
    for (int y = 0; y < picture.Height(); ++y) {
        uint8_t* row = picture.PixelRow(y);
        for (int x = 0; x < picture.Width(); ++x) row[x] = map[row[x]];
    }
}

}  // namespace

// The vertical font is turned by 2700 tenths of a degree, so its lines run downward, and the @
// face keeps the kanji upright in them. DrawText uses whichever font selectedFont_ points to, so a
// scene must set it before drawing.
TEndingWin::TEndingWin(TWindow* parent, const char* title, MainDib* map)
    : TWindow(parent, title),
      mapPicture(map),
      font_(kEndingFontFace, kTextHeight, 0, 0, 0, FW_BOLD),
      verticalFont_(kEndingVerticalFontFace, kVerticalHeight, 0, 2700, 2700, FW_BOLD),
      selectedFont_(&font_) {
    Attr.Style = WS_POPUP | WS_VISIBLE;
    Attr.ExStyle = WS_EX_TOPMOST;
    Attr.X = Attr.Y = 0;
    Attr.W = GetSystemMetrics(SM_CXSCREEN);
    Attr.H = GetSystemMetrics(SM_CYSCREEN);
    SetBkgndColor(RGB(0, 0, 0));
}

TEndingWin::~TEndingWin() {
    StopTune();
    FreeScene();
}

// Runs before the window's canvas exists, as RunEnding calls it ahead of Execute; the drawing
// helpers therefore test canvasDC_. FreeScene comes first because it sets the state to 0, and the
// switch below chooses the new one.
void TEndingWin::ShowEnding(int type) {
    FreeScene();
    clearScreen = true;
    changed_ = true;
    endingType = type;
    doorOpen = reveal = 0;
    zoom = kFullZoom;
    brightness = fadeStep = 0;
    // A level that no fade reaches, since all of them start at 0 or 1000 and move in multiples of
    // 25. It makes the next Fade write the palette even if the brightness has not changed.
    appliedLevel = 999;
    idle_ = false;
    selectedFont_ = &font_;
    switch (type) {
        case kEndingRegent:
        case kEndingUnified:
            doorLines_ = DoorLines(type);
            epilogue_ = EpilogueLines(type);
            mainPicture = std::make_unique<TDib>(type == kEndingRegent ? kRegentPicture : kUnifiedPicture);
            doorPicture = std::make_unique<TDib>(kDoorPicture);
            BuildPalettes(*mainPicture);
            ToPaletteIndexes(*doorPicture, *sourcePalette);
            // Copied before the main picture is converted: ToPaletteIndexes reads the pixels
            // through the picture's own colour table, so a converted picture must not go through
            // it again.
            dimPicture = std::make_unique<TDib>(*mainPicture);
            ToPaletteIndexes(*dimPicture, *sourcePalette, 5);
            ToPaletteIndexes(*mainPicture, *sourcePalette);
            for (int i = 0; i < 3; ++i) greys[i] = sourcePalette->GetNearestPaletteIndex(kBandGreys[i]);
            SetWait(kFirstWait, 4);
            break;
        case kEndingDestroyed:
            centrePicture = std::make_unique<TDib>(kFallenCastlePicture);
            BuildPalettes(*centrePicture);
            ToPaletteIndexes(*centrePicture, *sourcePalette);
            SetWait(kFirstWait, 17);
            break;
        case kEndingTimeLimit:
            // Palette entry i is the map's own colour i, so its pixels are left as they are, and
            // DrawKuni can go on painting into the same picture.
            if (mapPicture) BuildPalettes(*mapPicture);
            SetWait(kFirstWait, 20);
            break;
        default:
            sceneState = 11;
            break;
    }
}

void TEndingWin::SetupWindow() {
    TWindow::SetupWindow();
    SetCursor(kCursorId);
    canvas = std::make_unique<TBitmap>(kCanvasWidth, kCanvasHeight);
    canvasDC_ = std::make_unique<TMemoryDC>();
    canvasDC_->SelectObject(*canvas);
    FillBlack({0, 0, kCanvasWidth, kCanvasHeight});
    // Black from the start: a scene without a picture yet (the chronicle alone) paints nothing.
    {
        TClientDC dc(*this);
        dc.FillRect(GetClientRect(), TBrush(RGB(0, 0, 0)));
    }
    timerOn = StartTimer();
    // Without a timer no scene runs: a click or Esc closes the window.
    if (!timerOn) idle_ = true;
}

bool TEndingWin::StartTimer() { return SetTimer(1, kTickMs); }

void TEndingWin::CleanupWindow() {
    if (timerOn) KillTimer(1);
    timerOn = false;
    // The DC goes before the bitmap, because GDI does not delete a bitmap that is still selected
    // into a DC.
    canvasDC_.reset();
    canvas.reset();
    TWindow::CleanupWindow();
}

void TEndingWin::FreeScene() {
    doorPicture.reset();
    mainPicture.reset();
    dimPicture.reset();
    centrePicture.reset();
    // The shown palette may still be selected in the canvas DC and must be released there before
    // it is destroyed.
    if (canvasDC_) canvasDC_->RestorePalette();
    shownPalette.reset();
    sourcePalette.reset();
    replay.Close();
    sceneState = 0;
    mayEnd = false;
}

void TEndingWin::BuildPalettes(const TDib& picture) {
    std::vector<TPaletteEntry> entries(256);
    for (int i = 0; i < std::min(256, picture.NumColors()); ++i) {
        const TRgbQuad& q = picture.Colors()[i];
        entries[i] = {q.red, q.green, q.blue, 0};
    }
    // Two copies of the same colours: the source keeps full brightness and the shown one is
    // overwritten by Fade. Scaling from the untouched copy lets a scene return from black without
    // loss.
    sourcePalette = std::make_unique<TPalette>(entries.data(), 256);
    shownPalette = std::make_unique<TPalette>(entries.data(), 256);
    // Text and fills use these indexes and not RGB values, so they fade together with the picture.
    black_ = sourcePalette->GetNearestPaletteIndex(RGB(0, 0, 0));
    white_ = sourcePalette->GetNearestPaletteIndex(RGB(255, 255, 255));
    pale_ = sourcePalette->GetNearestPaletteIndex(RGB(220, 220, 240));
    if (canvasDC_) canvasDC_->SelectPalette(*shownPalette);
}

// State 1 counts the ticks down and then hands over to the given state, which first runs one tick
// later: SetWait(10, 5) runs state 5 on the eleventh tick. Anything the calling state sets up,
// such as a fade, goes on during the wait.
void TEndingWin::SetWait(int ticks, int state) {
    wait = ticks;
    sceneState = 1;
    nextState = state;
}

void TEndingWin::PlayTune(const char* file, bool loop) {
    midi.Open(file);
    midi.Play(loop);
}

// TEndingMidi::Play returns at once while its playing flag is set, so the flag must be cleared
// here before another tune can start.
void TEndingWin::StopTune() {
    midi.Stop();
    midi.Close();
}

// Fade runs after RunState in the same tick, so the first level shown is already one step on:
// FadeFrom(0, 25) begins at 25 and reaches 1000 after 40 ticks.
void TEndingWin::FadeFrom(int level, int step) {
    brightness = level;
    fadeStep = step;
}

void TEndingWin::Close() {
    closing_ = true;
    ShutDownWindow(0);
}

// --- the scene machine ------------------------------------------------------------------

void TEndingWin::EvTimer(uint timerId) {
    if (timerId != 1) return;
    RunState();
    // A state may have closed the window, so no fade or repaint may follow.
    if (closing_) return;
    Fade();
    // A tick that changed nothing shown leaves the screen as it is.
    if (changed_ || zoom != shownZoom_) {
        changed_ = false;
        shownZoom_ = zoom;
        Invalidate(true);
    }
}

void TEndingWin::RunState() {
    switch (sceneState) {
        case 1:
            if (--wait < 1) sceneState = nextState;
            break;
        case 2:
            // Black is reached after ten ticks, well within the wait of 30 before the window
            // closes.
            FadeFrom(kFullBrightness, -100);
            SetWait(30, 3);
            break;
        case 3:
            Close();
            break;
        case 4:
            PlayTune(kRegentTune, false);
            FadeFrom(0, 25);
            doorOpen = 0;
            // Starts on the middle three quarters of the canvas, enlarged to fill the picture.
            // State 5 then draws back: 192, 194, 196 and so on, two a tick in whole numbers,
            // reaching 256 after 32 ticks.
            zoom = 192;
            DrawDoors();
            SetWait(10, 5);
            break;
        case 5:
            zoom = zoom * 193 / 191;
            if (zoom >= kFullZoom) zoom = kFullZoom;
            DrawDoors();
            if (zoom == kFullZoom) SetWait(85, 7);
            break;
        case 7:
            doorOpen += 2;
            // The doors halt half open, after 48 ticks. The font and the starting reveal are set
            // here because state 6 draws the vertical lines from its first tick.
            if (doorOpen >= 96) {
                doorOpen = 96;
                reveal = 48;
                selectedFont_ = &verticalFont_;
            }
            DrawDoors();
            if (doorOpen == 96) SetWait(1, 6);
            break;
        case 6:
            reveal += 2;
            DrawDoors();
            // The text is uncovered from 50 to 162 pixels, two a tick. The normal font is put back
            // for the epilogue that comes later.
            if (reveal > 160) {
                selectedFont_ = &font_;
                SetWait(10, 8);
            }
            break;
        case 8:
            doorOpen += 4;
            // From 176 the opening jumps to the full 192, where DrawDoors no longer draws any
            // door. The state is no longer 6, so the bright picture replaces the dim one with its
            // text.
            if (doorOpen >= 176) {
                doorOpen = 2 * 96;
                reveal = 0;
            }
            DrawDoors();
            if (doorOpen == 2 * 96) SetWait(5, 10);
            break;
        case 10:
            ++reveal;
            // The text climbs one pixel every four ticks. At 225 pixels the last line stands at
            // 400 + 144 - 225 = 319 and ends at 335, above the band's top at 336, so the fade
            // starts with the band empty.
            if (reveal / 4 > 224) {
                FadeFrom(kFullBrightness, -50);
            }
            DrawEpilogue();
            if (reveal / 4 > 224) SetWait(30, 11);
            break;
        case 11:
            StopTune();
            // The regent's ending closes on the next tick, while the other types that come here go
            // on to the chronicle.
            if (endingType == kEndingRegent) {
                sceneState = 3;
                break;
            }
            // Must precede replay.Open, since it closes the replay and drops the palettes that
            // BuildPalettes then makes anew for the map.
            FreeScene();
            if (mapPicture) BuildPalettes(*mapPicture);
            FillBlack({0, 0, kCanvasWidth, kCanvasHeight});
            selectedFont_ = &font_;
            FadeFrom(kFullBrightness, 0);
            appliedLevel = 999;
            if (mapPicture && replay.Open(kKanimeFile)) {
                SetWait(10, 12);
            } else {
                // Nothing to replay: the black screen waits for a click or Esc.
                idle_ = true;
            }
            break;
        case 12:
            PlayTune(kChronicleTune, false);
            DrawMapPicture();
            replayWait = ChronicleReplay::kReplayWait;
            FadeFrom(0, 50);
            SetWait(50, 13);
            break;
        case 13:
            StopTune();
            // Opening the tune takes a while: the windows repaint first, and a tick that comes
            // meanwhile finds nothing to do.
            sceneState = 0;
            if (TApplication* app = GetApplication()) app->PumpWaitingMessages();
            // The pumped messages may have closed the window, and no tune may start after that.
            if (closing_) break;
            PlayTune(kReplayTune, true);
            DrawText(kIntroAt.x, kIntroAt.y, kChronicleIntro, pale_);
            SetWait(20, 14);
            break;
        case 14:
            // Returns to itself after each wait until the replay reports its end. While it does,
            // nextState stays 14, by which a click knows that the replay is under way.
            if (replay.ReplayChronicle()) SetWait(replayWait, 14);
            else sceneState = 15;
            break;
        case 15:
            DrawClosingLine();
            SetWait(20, 16);
            break;
        case 16:
            // From here a click leads to the closing fade at once; without one it comes after 200
            // ticks.
            mayEnd = true;
            SetWait(200, 2);
            break;
        case 17:
            PlayTune(kDestroyedTune, true);
            FadeFrom(0, 50);
            DrawCentrePicture();
            SetWait(10, 18);
            break;
        case 18:
            zoom = kFullZoom;
            SetWait(100, 19);
            break;
        case 19:
            mayEnd = true;
            // The machine then rests in state 0 with mayEnd still set, so this scene does not fade
            // out by itself but waits for a click.
            SetWait(500, 0);
            break;
        case 20:
            selectedFont_ = &font_;
            DrawMapPicture();
            zoom = kFullZoom;
            FadeFrom(0, 50);
            SetWait(10, 21);
            break;
        case 21: {
            const std::string line = TimeLimitLine(world.game.endYear);
            std::snprintf(world.game.message, sizeof world.game.message, "%s", line.c_str());
            DrawCentredLine(kLineY, world.game.message, white_);
            SetWait(120, 22);
            break;
        }
        case 22:
            SetWait(1, 2);
            break;
        default:  // 0: idle
            break;
    }
}

void TEndingWin::Fade() {
    if (fadeStep != 0) brightness = std::clamp(brightness + fadeStep, 0, kFullBrightness);
    if (!sourcePalette || !shownPalette) return;
    // The palette is rebuilt only when the level moves. Each component is scaled in thousandths:
    // 200 at level 250 becomes 50.
    if (brightness != appliedLevel) {
        appliedLevel = brightness;
        const int n = sourcePalette->GetNumEntries();
        std::vector<TPaletteEntry> faded(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            const TPaletteEntry& e = sourcePalette->Entry(i);
            faded[i] = {static_cast<uint8_t>(e.red * appliedLevel / 1000), static_cast<uint8_t>(e.green * appliedLevel / 1000),
                        static_cast<uint8_t>(e.blue * appliedLevel / 1000), PC_RESERVED};
        }
        shownPalette->SetPaletteEntries(0, n, faded.data());
        changed_ = true;
        if (canvasDC_) {
            canvasDC_->SelectPalette(*shownPalette);
            canvasDC_->RealizePalette();
        }
    }
    // Once dark, the canvas is wiped so that the next scene does not brighten over the old
    // picture. The step stays negative, so this repeats each tick until another FadeFrom.
    if (fadeStep < 0 && brightness == 0) FillBlack({0, 0, kCanvasWidth, kCanvasHeight});
}

// --- input ------------------------------------------------------------------------------

void TEndingWin::EvLButtonUp(uint modKeys, const TPoint& point) {
    TWindow::EvLButtonUp(modKeys, point);
    // The order of the tests matters: a resting window closes, a finished scene fades out, and
    // only then do the Ctrl skip and the replay get the click.
    if (idle_) {
        Close();
        return;
    }
    if (mayEnd) {
        mayEnd = false;
        sceneState = 2;
        return;
    }
    // Skips by pushing the counter to its end and leaving the state to finish by itself, so its
    // font changes and next wait still happen. A reveal of 960, for example, becomes 961 on the
    // next tick, and 961 / 4 = 240 is past 224.
    if (modKeys & MK_CONTROL) {
        switch (sceneState) {
            case 1: wait = 1; break;
            case 6: reveal = 192; break;
            case 7: doorOpen = 96; break;
            case 8: doorOpen = 192; break;
            case 10: reveal = 960; break;
            case 14: sceneState = 15; break;
            default: break;
        }
        return;
    }
    // Cuts the current wait short and passes the click to the replay before its next step.
    if (nextState == 14) {
        sceneState = 14;
        replay.Click();
    }
}

void TEndingWin::EvKeyDown(uint key, uint repeatCount, uint flags) {
    if (key == VK_ESCAPE && idle_) Close();
    else TWindow::EvKeyDown(key, repeatCount, flags);
}

void TEndingWin::EvSysCommand(uint cmdType, const TPoint& point) {
    // The system uses the low four bits of the command for itself, so they are masked off before
    // the comparison.
    if ((cmdType & 0xFFF0) == SC_CLOSE) Close();
    else TWindow::EvSysCommand(cmdType, point);
}

// --- painting ---------------------------------------------------------------------------

TRect TEndingWin::ZoomRect(int z) {
    // The part of the canvas to show, centred: a zoom of 192 takes three quarters of its width and
    // height, which Paint enlarges by a third.
    const int hw = kCanvasWidth / 2 * z / kFullZoom, hh = kCanvasHeight / 2 * z / kFullZoom;
    return {kCanvasWidth / 2 - hw, kCanvasHeight / 2 - hh, kCanvasWidth / 2 + hw, kCanvasHeight / 2 + hh};
}

TRect TEndingWin::ShownRect() const {
    const TRect c = GetClientRect();
    const int x = (c.Width() - kCanvasWidth) / 2, y = (c.Height() - kCanvasHeight) / 2;
    return {x, y, x + kCanvasWidth, y + kCanvasHeight};
}

void TEndingWin::Paint(TDC& dc, bool, TRect&) {
    if (!canvas || !shownPalette || sceneState == 0) return;
    // Blackens the margins round the canvas once for each scene set up; the stretch below does not
    // reach them on a larger screen.
    if (clearScreen) {
        dc.FillRect(GetClientRect(), TBrush(RGB(0, 0, 0)));
        clearScreen = false;
    }
    dc.SelectPalette(*shownPalette);
    dc.RealizePalette();
    dc.StretchBlt(ShownRect(), *canvasDC_, ZoomRect(zoom));
    dc.RestorePalette();
}

// --- drawing into the canvas ------------------------------------------------------------

void TEndingWin::FillBlack(const TRect& r) {
    if (!canvasDC_) return;
    canvasDC_->FillRect(r, TBrush(PALETTEINDEX(black_)));
    changed_ = true;
}

void TEndingWin::DrawText(int x, int y, std::string_view text, int colour) {
    if (!canvasDC_) return;
    canvasDC_->SelectObject(*selectedFont_);
    canvasDC_->SetBkMode(TRANSPARENT);
    canvasDC_->SetTextColor(PALETTEINDEX(colour));
    canvasDC_->SetBkColor(PALETTEINDEX(black_));
    canvasDC_->TextOut(x, y, text.data(), static_cast<int>(text.size()));
    changed_ = true;
}

// Doors and picture are drawn as strips round the centre. At an opening of 96 the left door shows
// its columns from 96 on at x 128 to 224, the picture fills 224 to 416 and the right door follows
// from 416. The picture's source column moves with the opening, so it stands still while the doors
// slide apart.
void TEndingWin::DrawDoors() {
    if (!canvasDC_ || !doorPicture || !mainPicture || !dimPicture) return;
    TMemoryDC& dc = *canvasDC_;
    const int o = doorOpen;
    const int bottom = kDoorTop + kDoorRows;
    changed_ = true;
    if (o < kDoorHalf) dc.SetDIBitsToDevice({kDoorLeft, kDoorTop, kDoorLeft + kDoorHalf - o, bottom}, {o, 0}, *doorPicture);
    if (o > 0) {
        const bool text = sceneState == 6;
        dc.SetDIBitsToDevice({kDoorCentre - o, kDoorTop, kDoorCentre + o, bottom}, {kDoorHalf - o, 0},
                             text ? *dimPicture : *mainPicture);
        if (text) {
            // The clip grows leftward from the right edge of the opening, the way vertical lines
            // are read: at a reveal of 48 it starts at x 368, at 162 at x 254.
            dc.IntersectClipRect({kDoorCentre + o - reveal, 0, kDoorCentre + o, kCanvasHeight});
            for (int i = 0; i < kDoorLineCount; ++i) DrawText(kDoorLineX[i], kDoorLineY, doorLines_[i], white_);
            dc.ResetClip();
        }
    }
    if (o < kDoorHalf) dc.SetDIBitsToDevice({kDoorCentre + o, kDoorTop, kDoorLeft + 2 * kDoorHalf, bottom}, {kDoorHalf, 0}, *doorPicture);
}

void TEndingWin::DrawEpilogue() {
    if (!canvasDC_) return;
    FillBlack({0, kBandTop, kCanvasWidth, kCanvasHeight});
    // The same text is drawn three times, each time brighter and clipped two pixels further in.
    // Lines thus dim towards the upper and lower edges of the band as they scroll.
    for (int pass = 0; pass < 3; ++pass) {
        canvasDC_->IntersectClipRect({0, kBandTop + kBandInset[pass], kCanvasWidth, kCanvasHeight - kBandInset[pass]});
        for (int i = 0; i < kEpilogueLineCount; ++i) {
            const int y = kEpilogueBaseY + kTextHeight * i - reveal / 4;
            if (y + kTextHeight > kBandTop && y < kCanvasHeight) DrawText(kEpilogueX, y, epilogue_[i], greys[pass]);
        }
        canvasDC_->ResetClip();
    }
}

void TEndingWin::DrawCentrePicture() {
    if (!canvasDC_ || !centrePicture) return;
    const int w = centrePicture->Width(), h = centrePicture->Height();
    const int x = (kCanvasWidth - w) / 2, y = (kCanvasHeight - h) / 2;
    canvasDC_->SetDIBitsToDevice({x, y, x + w, y + h}, {0, 0}, *centrePicture);
    changed_ = true;
    // The text was put into the message field by the check that found the house destroyed. It is
    // drawn here with an opaque black ground, which DrawText, being transparent, does not give.
    const std::string_view message = FieldText(world.game.message);
    canvasDC_->SelectObject(font_);
    canvasDC_->SetBkMode(OPAQUE);
    canvasDC_->SetTextColor(PALETTEINDEX(white_));
    canvasDC_->SetBkColor(PALETTEINDEX(black_));
    canvasDC_->TextOut(kDestroyedMessageAt.x, kDestroyedMessageAt.y, message.data(), static_cast<int>(message.size()));
}

void TEndingWin::DrawMapPicture() {
    if (!canvasDC_ || !mapPicture) return;
    canvasDC_->SetDIBitsToDevice({0, 0, MainDib::kWidth, MainDib::kHeight}, {0, 0}, *mapPicture);
    changed_ = true;
}

void TEndingWin::DrawCentredLine(int y, const std::string& text, int colour) {
    // Counts 8 pixels a byte, so a double-byte character takes 16: a line of 40 bytes is 320
    // pixels wide. This fits the 16-pixel font, not the vertical one.
    const int x = (kCanvasWidth - 8 * static_cast<int>(text.size())) / 2;
    DrawText(x, y, text, colour);
}

void TEndingWin::DrawClosingLine() {
    const std::string line = ClosingLine(endingType, replay.replayYear, replay.replaySeason);
    Port().ColourKuniMap(world.game.playerDaimyo, 1);
    // The map frame is drawn before the black strip and the line, which would otherwise be covered
    // by it.
    replay.DrawTerritoryFrame();
    FillBlack({0, kLineY, kCanvasWidth, kCanvasHeight});
    DrawCentredLine(kLineY, line, white_);
}

void TEndingWin::DrawTerritoryFrame(const TerritoryFrame& territory, int year, int season) {
    if (!mapPicture) return;
    const TerritoryValues values = DecodeTerritoryFrame(territory);
    // The mask keeps the index within the four states. The provinces are painted into the map
    // picture itself, so the copy to the canvas and the date must follow.
    for (int p = 0; p < kKuniCount; ++p) mapPicture->DrawKuni(p, kTerritoryStates[values[p] & 3]);
    DrawMapPicture();
    const std::string line = ChronicleDateLine(year, season);
    std::snprintf(world.game.message, sizeof world.game.message, "%s", line.c_str());
    // The black copy lies one pixel right and down of the white one and goes first, so the date
    // stays readable on any map colour.
    DrawText(kDateShadowAt.x, kDateShadowAt.y, world.game.message, black_);
    DrawText(kDateAt.x, kDateAt.y, world.game.message, white_);
}

void TEndingWin::FillBelow(int top) { FillBlack({0, top, kCanvasWidth, kCanvasHeight}); }

void TEndingWin::DrawRecordText(int x, int y, std::string_view text) { DrawText(x, y, text, white_); }

// --- the entry ----------------------------------------------------------------------------

void RunEnding(TWindow* parent, int type) {
    TR5MDIClient* client = MainClient();
    // This is the national map's own canvas and not a copy, so the replay recolours it. Without a
    // national map the pointer is null, and the scenes that need it skip their drawing.
    MainDib* map = client && client->nationalMap ? client->nationalMap->Canvas() : nullptr;
    auto window = std::make_unique<TEndingWin>(parent, "Ending", map);
    // Must come before Execute, so that a first state and its pictures are ready when the timer
    // starts.
    window->ShowEnding(type);
    window->Execute();
}
