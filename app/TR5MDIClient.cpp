/*
 * Owns the long-lived parts of the game and joins them to the window: a 100 ms timer runs
 * DispatchPhase, menu commands change settings or open dialogs, and painting tiles the wallpaper.
 * The constructor publishes the fonts, palette and hooks through world and gameHooks; the
 * destructor withdraws them before freeing what they use. The open flags in world.ui decide which
 * palettes are opened, redrawn or closed. Leaving a game closes the palettes and then resets
 * mainCommand, whose script drives the phases.
 */
#include "app/TR5MDIClient.h"

#include "battle/WaitWindow.h"
#include "core/EventAccess.h"
#include "core/GameHooks.h"
#include "core/World.h"
#include "gfx/DCDibDevice.h"
#include "gfx/NationalMap.h"
#include "gfx/SenClient.h"
#include "gfx/SenPalette.h"
#include "gfx/SharedPalette.h"
#include "gfx/StatusPalettes.h"
#include "gfx/TR5MDIChild.h"
#include "gfx/TR5Window.h"
#include "platform/Application.h"
#include "platform/CommandEnabler.h"
#include "platform/DC.h"
#include "platform/Dib.h"
#include "platform/Font.h"
#include "platform/FrameWindow.h"
#include "platform/MessageBox.h"
#include "platform/Palette.h"
#include "platform/Resources.h"
#include "platform/text/Cp932.h"
#include "res/MenuIds.h"
#include "sound/ClientSound.h"
#include "sound/Music.h"
#include "sound/Sound.h"

namespace {

constexpr uint kGameTimer = 1;
constexpr uint kGameTimerMs = 100;

constexpr const char* kWallpaperFiles[3] = {".\\WALL01.BMP", ".\\WALL02.BMP", ".\\WALL03.BMP"};

std::unique_ptr<TFont> InterfaceFont(int height) {
    return std::make_unique<TFont>(u8"ＭＳ ゴシック"_sj, height, 0, 0, 0, FW_NORMAL, FIXED_PITCH, false, false,
                                   false, DEFAULT_CHARSET);
}

}  // namespace

// Null while there is no application or no main window, so callers that use the frame directly
// have to test it.
TWindow* MainFrame() {
    TApplication* app = TApplication::Current();
    return app ? app->GetMainWindow() : nullptr;
}

// dynamic_cast passes null through, so a missing frame, a frame of another type and a different
// client window all give null.
TR5MDIClient* MainClient() {
    auto* frame = dynamic_cast<TFrameWindow*>(MainFrame());
    return frame ? dynamic_cast<TR5MDIClient*>(frame->GetClientWindow()) : nullptr;
}

// A function-try-block: whatever the construction throws is shown, then goes on to the entry.
TR5MDIClient::TR5MDIClient() try {
    music = std::make_unique<Music>();
    sound = std::make_unique<Sound>();
    // This index and the picture loaded below must agree: Paint tests the index but draws the
    // picture.
    world.game.wallpaper = 0;
    wallpaperDib = std::make_unique<TDib>(kWallpaperFiles[0]);
    world.eventPicturePlace = 0;
    events = std::make_unique<EventAccess>(*this, mainCommand);
    nationalMap = std::make_unique<NationalMap>(mapWindow);
    statusPalettes = std::make_unique<StatusPalettes>(daimPalette, kuniPalette, msgPalette);
    largeFont_ = InterfaceFont(16);
    smallFont_ = InterfaceFont(12);
    const TDib* paletteResource = platform::Resources::Get().Bitmap(kPaletteBitmapId);
    // A missing resource is raised as an exception, so it ends the construction just as a
    // wallpaper file that fails to load does.
    if (!paletteResource) throw TXBitmapLoad("bitmap resource 5");
    palette_ = CreateSharedPalette(*paletteResource);

    // The world only borrows these pointers; the client keeps ownership and takes them back in its
    // destructor.
    world.game.largeFont = largeFont_.get();
    world.game.smallFont = smallFont_.get();
    world.game.palette = palette_.get();
    // Each hook captures this client, so none may outlive it; the destructor resets them before
    // anything else.
    gameHooks.stopMusic = [this] { StopMidi(); };
    gameHooks.colourAllKuniPlain = [this] { ColourKuniMap(world.game.playerDaimyo, 3); };
    gameHooks.drawPlayerFrame = [this] { DrawPlayerFrame(); };
    gameHooks.pickPlayerDaimyo = [this] { return PickPlayerDaimyo(); };
    gameHooks.chooseLevel = [this] { return ChooseLevel(); };
} catch (...) {
    // The exception is rethrown by the language when this handler ends, without a throw statement.
    // The members are already destroyed here, so the handler must not touch them.
    MessageBox(nullptr, u8"構築に失敗しました"_sj, u8"R5MDICLIENTｺﾝｽﾄﾗｸﾀ"_sj, MB_OK);
}

TR5MDIClient::~TR5MDIClient() {
    ResetGameHooks();
    // The comparison withdraws a pointer only if it is still this client's own, leaving one set by
    // someone else alone.
    if (world.game.palette == palette_.get()) world.game.palette = nullptr;
    if (world.game.largeFont == largeFont_.get()) world.game.largeFont = nullptr;
    if (world.game.smallFont == smallFont_.get()) world.game.smallFont = nullptr;
    // The explicit resets fix the order: the palettes and the map go before the colours and fonts,
    // and the events before sound and music.
    statusPalettes.reset();
    nationalMap.reset();
    palette_.reset();
    smallFont_.reset();
    largeFont_.reset();
    events.reset();
    wallpaperDib.reset();
    sound.reset();
    music.reset();
}

void TR5MDIClient::PlayMidi(int index) { PlayTune(*music, mainCommand, index); }
void TR5MDIClient::PlayWave(int index) { PlayEffect(*sound, index); }
void TR5MDIClient::StopMidi() { StopTune(*music); }
void TR5MDIClient::StopBgm() { StopTune(*music); }

// Without an event list the step would have no owner, so it is deleted here. Callers should not
// use the pointer after the call.
void TR5MDIClient::AddEvent(Event* step) {
    if (events)
        events->Add(step);
    else
        delete step;
}

bool TR5MDIClient::Create() {
    if (!TMDIClient::Create()) return false;
    auto* child = new TR5MDIChild(*this);
    child->Create();
    mapWindow = child->View();
    // The timer starts last, so the first tick already finds mapWindow set.
    SetTimer(kGameTimer, kGameTimerMs);
    return true;
}

void TR5MDIClient::Destroy(int retVal) {
    TMDIClient::Destroy(retVal);
    KillTimer(kGameTimer);
}

void TR5MDIClient::EvTimer(uint timerId) {
    TMDIClient::EvTimer(timerId);
    // The timer's id is not tested, so a second timer on this window would advance the script too.
    DispatchPhase();
}

// Shows a modal wait with the script at rest. The guard suspends the sequencer, and killing the
// timer keeps DispatchPhase from being called during the popup; the next tick comes a full
// interval after it closes.
void TR5MDIClient::ShowWaitWindow(int ticks) {
    SuspendGuard suspend(&mainCommand);
    KillTimer(kGameTimer);
    WaitWindow popup(MainFrame());
    popup.SetTimeout(ticks);
    popup.Execute();
    SetTimer(kGameTimer, kGameTimerMs);
}

// --- closing ------------------------------------------------------------------------------

bool TR5MDIClient::CanClose() {
    const bool allowed = TMDIClient::CanClose();
    UiFlags& ui = world.ui;
    // StepFailed and the start dialog clear this flag to end the program without a question; then
    // only the base class decides.
    if (!ui.closeCheck) return allowed;
    // During a game, closing is allowed only between commands, with the command palette open and
    // the script at a safe point. PickPlayerDaimyo, for example, holds safePoint at 0 while it
    // waits for a click, so a close is refused there.
    if (!allowed || !ui.safePoint || ui.busy == 1 || !ui.cmdOpen) {
        if (ui.busy == 1) {
            SuspendGuard suspend(&mainCommand);
            PlayWave(0);
        }
        return false;
    }
    // Remembered so that a refusal resumes only a sequencer that was running before; one that was
    // already stopped stays so.
    const bool wasRunning = mainCommand.IsState(R5Command::kRunning);
    if (wasRunning) mainCommand.Suspend();
    ShowCommandPalette(false);
    if (MessageBox(MainFrame(), u8"ゲームを終了してもよろしいですか？"_sj, u8"ヴェスカ～ロマルダン～ の終了"_sj,
                   MB_OKCANCEL) != IDOK) {
        ShowCommandPalette(true);
        if (wasRunning) mainCommand.Resume();
        return false;
    }
    // From here the close is certain, so the palettes go and the script is reset rather than
    // resumed.
    DeleteCommandPalette();
    CloseStatusPalettes();
    mainCommand.Reset();
    return true;
}

void TR5MDIClient::QuitGame() {
    StopMidi();
    CloseWindow();
}

// --- palettes of the screen -------------------------------------------------------------

void TR5MDIClient::ShowCommandPalette(bool show) {
    // The object can exist without a window, so both are tested before it is shown or hidden.
    if (cmdPalette && cmdPalette->IsWindow()) cmdPalette->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void TR5MDIClient::DeleteCommandPalette() {
    TWindow* palette = cmdPalette;
    // The member is cleared before the shutdown, so code that runs while the window goes down no
    // longer finds the palette.
    cmdPalette = nullptr;
    if (palette) palette->ShutDownWindow();
}

// The open flag is tested as well as the pointer, because a pointer alone does not say that the
// palette is on the screen.
void TR5MDIClient::CloseStatusPalettes() {
    const UiFlags& ui = world.ui;
    if (ui.daimOpen && daimPalette) daimPalette->CloseWindow();
    if (ui.kuniOpen && kuniPalette) kuniPalette->CloseWindow();
    if (ui.msgOpen && msgPalette) msgPalette->CloseWindow();
}

void TR5MDIClient::OpenStatusPalettes() {
    if (!world.ui.daimOpen) OpenDaimPalette(u8"大名情報"_sj);
    if (!world.ui.kuniOpen) OpenKuniPalette(u8"国内情報"_sj);
    // PickPlayerDaimyo leaves the message palette without a way to close it; an open one gets that
    // back here.
    if (world.ui.msgOpen)
        SetMsgPaletteClosable(true);
    else
        OpenMsgPalette(u8"メッセージ"_sj);
}

// The open flag decides, not the pointer. Passing the opener as a member pointer lets the three
// palette commands share this code.
void TR5MDIClient::ToggleStatusPalette(TWindow* palette, uint8_t open, void (TR5MDIClient::*openIt)(const char*),
                                       const char* caption) {
    if (open) {
        if (palette) palette->CloseWindow();
    } else {
        (this->*openIt)(caption);
    }
}

void TR5MDIClient::ResetScreen() {
    StopBgm();
    world.game.playerFrameColour = 0;
    FillMapBackground();
    FillMapBackground();
    world.game.mapHold = 0;
    RedrawNationalMap();
    // Step 0x0F of DispatchPhase tests this flag and sends the script elsewhere while it is clear.
    world.game.startShown = 1;
}

// --- the national map, the province map and the status palettes -------------------------

void TR5MDIClient::ColourKuniMap(int house, int mode) { nationalMap->ColourKuniMap(house, mode); }

void TR5MDIClient::ColourKuni(int province, int state) { nationalMap->ColourKuni(province, state); }

void TR5MDIClient::RedrawNationalMap() { nationalMap->RedrawNationalMap(); }

void TR5MDIClient::FillMapBackground() { nationalMap->FillMapBackground(); }

void TR5MDIClient::DrawPlayerFrame() { nationalMap->DrawPlayerFrame(); }

void TR5MDIClient::ShowSelectableKuni() { nationalMap->ShowSelectableKuni(); }

// Redraws the province map if it is open and otherwise builds it, so it serves both to open and to
// refresh. The cast holds because the palette stored below is a SenPalette.
void TR5MDIClient::OpenKuniMap() {
    if (world.ui.senOpen && senPalette) {
        static_cast<SenPalette*>(senPalette)->View().RedrawKuniMap();
        return;
    }
    auto* view = new SenClient;
    auto* palette = new SenPalette(MainFrame(), u8"国内地図"_sj, view);
    senPalette = palette;
    // Set before Create, so the window starts with this click mode.
    view->SetClickMode(kSenShowSiro);
    palette->Create();
}

void TR5MDIClient::OpenDaimPalette(const char* caption) { statusPalettes->OpenDaim(MainFrame(), caption); }

void TR5MDIClient::OpenKuniPalette(const char* caption) { statusPalettes->OpenKuni(MainFrame(), caption); }

void TR5MDIClient::OpenMsgPalette(const char* caption) { statusPalettes->OpenMsg(MainFrame(), caption); }

void TR5MDIClient::SetMsgPaletteClosable(bool closable) { statusPalettes->SetMsgClosable(closable); }

void TR5MDIClient::OpenEventPicture(int picture) {
    statusPalettes->OpenEventPicture(MainFrame(), picture, world.eventPicturePlace);
}

void TR5MDIClient::CloseEventPicture() { statusPalettes->CloseEventPicture(); }

// --- painting -----------------------------------------------------------------------------

void TR5MDIClient::TileWallpaper(DibDevice& device, const TDib& picture, TSize client) {
    const int w = picture.Width(), h = picture.Height();
    // An empty picture would divide by zero in the loops below.
    if (w <= 0 || h <= 0) return;
    // The <= covers the strip left by the whole tiles: a client 500 high with a picture 200 high
    // gives rows 0 to 2, which reach 600. At an exact multiple the extra row falls outside the
    // client.
    for (int row = 0; row <= client.cy / h; ++row)
        for (int column = 0; column <= client.cx / w; ++column)
            device.SetDIBitsToDevice(TRect{column * w, row * h, column * w + w, row * h + h}, {0, 0}, picture);
}

void TR5MDIClient::Paint(TDC& dc, bool, TRect&) {
    // Index -1 means no wallpaper; EvEraseBkgnd then leaves the background to the base class.
    if (world.game.wallpaper == -1 || !wallpaperDib) return;
    // The shared palette is realised before drawing, so the tiles are drawn with its colours.
    RealiseSharedPalette(dc);
    DCDibDevice device(dc);
    TileWallpaper(device, *wallpaperDib, GetClientRect().Size());
}

bool TR5MDIClient::EvEraseBkgnd(TDC& dc) {
    if (world.game.wallpaper == -1) return TMDIClient::EvEraseBkgnd(dc);
    // Reporting the erase as done avoids a fill that Paint would cover with tiles anyway, which
    // would show as flicker.
    return true;
}

void TR5MDIClient::EvHScroll(uint scrollCode, uint thumbPos, TWindow* scrollBar) {
    // Tiles are laid from the client's corner whatever the scroll position, so shifted pixels
    // would not match the pattern and the whole area is repainted. The same holds for vertical
    // scrolling.
    Invalidate();
    TMDIClient::EvHScroll(scrollCode, thumbPos, scrollBar);
}

void TR5MDIClient::EvVScroll(uint scrollCode, uint thumbPos, TWindow* scrollBar) {
    Invalidate();
    TMDIClient::EvVScroll(scrollCode, thumbPos, scrollBar);
}

// --- the menu -----------------------------------------------------------------------------

bool TR5MDIClient::EvCommand(uint id, int notifyCode, TWindow* control) {
    UiFlags& ui = world.ui;
    GameBlock& g = world.game;
    switch (id) {
        case kCmSaveScenario: CmSaveScenario(); return true;
        case kCmLeaveScenario: CmLeaveScenario(); return true;
        case kCmSound: CmToggleSound(); return true;
        // Any value other than 1 counts as off, so the toggle always ends at 0 or 1.
        case kCmBattlePictures: g.battlePictures = g.battlePictures == 1 ? 0 : 1; return true;
        case kCmWallpaper1: ChooseWallpaper(0); return true;
        case kCmWallpaper2: ChooseWallpaper(1); return true;
        case kCmWallpaper3: ChooseWallpaper(2); return true;
        case kCmWallpaperNone: ChooseWallpaper(-1); return true;
        case kCmEventAbove: world.eventPicturePlace = 1; return true;
        case kCmEventBelow: world.eventPicturePlace = 0; return true;
        case kCmDaimPalette:
            ToggleStatusPalette(daimPalette, ui.daimOpen, &TR5MDIClient::OpenDaimPalette, u8"大名情報"_sj);
            return true;
        case kCmKuniPalette:
            ToggleStatusPalette(kuniPalette, ui.kuniOpen, &TR5MDIClient::OpenKuniPalette, u8"国内情報"_sj);
            return true;
        case kCmMsgPalette:
            ToggleStatusPalette(msgPalette, ui.msgOpen, &TR5MDIClient::OpenMsgPalette, u8"メッセージ"_sj);
            return true;
        default: return TMDIClient::EvCommand(id, notifyCode, control);
    }
}

// The check marks are read from the fields that EvCommand and the palettes set, so the menu keeps
// no state of its own. Saving, leaving and exit need an open command palette and no busy command;
// sound, battle pictures and the status palettes need only the open palette.
void TR5MDIClient::EvCommandEnable(TCommandEnabler& ce) {
    const UiFlags& ui = world.ui;
    const GameBlock& g = world.game;
    const auto mark = [&ce](bool on) { ce.SetCheck(on ? TCommandEnabler::Checked : TCommandEnabler::Unchecked); };
    switch (ce.GetId()) {
        case kCmSaveScenario:
        case kCmLeaveScenario:
        case kCmExit: ce.Enable(ui.cmdOpen && !ui.busy); break;
        case kCmSound:
            mark(g.bgmOn == 1);
            ce.Enable(ui.cmdOpen);
            break;
        case kCmBattlePictures:
            mark(g.battlePictures == 1);
            ce.Enable(ui.cmdOpen);
            break;
        case kCmWallpaper1: mark(g.wallpaper == 0); break;
        case kCmWallpaper2: mark(g.wallpaper == 1); break;
        case kCmWallpaper3: mark(g.wallpaper == 2); break;
        case kCmWallpaperNone: mark(g.wallpaper == -1); break;
        case kCmEventAbove: mark(world.eventPicturePlace == 1); break;
        case kCmEventBelow: mark(world.eventPicturePlace == 0); break;
        case kCmDaimPalette:
            mark(ui.daimOpen);
            ce.Enable(ui.cmdOpen);
            break;
        case kCmKuniPalette:
            mark(ui.kuniOpen);
            ce.Enable(ui.cmdOpen);
            break;
        case kCmMsgPalette:
            mark(ui.msgOpen);
            ce.Enable(ui.cmdOpen);
            break;
        default: TMDIClient::EvCommandEnable(ce); break;
    }
}

void TR5MDIClient::CmSaveScenario() {
    ShowCommandPalette(false);
    // The answer is not needed: saved or cancelled, the game goes on. The dialog suspends the
    // script itself while it runs.
    RunSaveDialog();
    ShowCommandPalette(true);
}

// Leaves the current game but not the program. The script is suspended before the question, so no
// phase runs while the player decides.
void TR5MDIClient::CmLeaveScenario() {
    const bool wasRunning = mainCommand.IsState(R5Command::kRunning);
    if (wasRunning) mainCommand.Suspend();
    ShowCommandPalette(false);
    const int answer =
        MessageBox(MainFrame(), u8"シナリオを保存しますか？"_sj, u8"保存確認"_sj, MB_YESNOCANCEL);
    // No leaves without saving, while Yes leaves only if RunSaveDialog answers 0. Cancel here, or
    // -1 from a cancelled slot choice, puts the palette and the script back as they were.
    if (answer == IDCANCEL || (answer == IDYES && RunSaveDialog() != 0)) {
        ShowCommandPalette(true);
        if (wasRunning) mainCommand.Resume();
        return;
    }
    DeleteCommandPalette();
    CloseStatusPalettes();
    // The frame is hidden until ChooseScenario shows it again for the next game.
    if (TWindow* frame = MainFrame()) frame->ShowWindow(SW_HIDE);
    mainCommand.Reset();
}

void TR5MDIClient::CmToggleSound() {
    GameBlock& g = world.game;
    if (g.bgmOn == 1) {
        g.bgmOn = 0;
        StopMidi();
    } else {
        g.bgmOn = 1;
        // The tune follows the rank of the player's house: rank 0 plays tune 2, rank 3 plays tune
        // 5. The range test keeps a player without a house from indexing the table, and nothing is
        // played then.
        if (g.playerDaimyo < kDaimyoCount) PlayMidi(2 + world.daimyo[g.playerDaimyo].rank);
    }
}

// Loads the new picture into a local first and replaces the old one only after that succeeds, so
// index and picture change together.
void TR5MDIClient::ChooseWallpaper(int choice) {
    GameBlock& g = world.game;
    if (choice == g.wallpaper) return;
    std::unique_ptr<TDib> picture;
    if (choice >= 0) {
        // A picture that cannot be loaded leaves the wallpaper as it is.
        try {
            picture = std::make_unique<TDib>(kWallpaperFiles[choice]);
        } catch (const TXBitmapLoad&) {
            return;
        }
    }
    // For choice -1 the local is still null, so this frees the old picture and leaves none.
    wallpaperDib = std::move(picture);
    g.wallpaper = choice;
    // The tiles cover the whole client area, so all of it is repainted.
    Invalidate(true);
}
