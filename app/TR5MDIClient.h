// TR5MDIClient: the main window's client. It owns the game's services (music and effect
// players, display-step queue, phase sequencer, wallpaper) and its 100 ms timer 1 is the
// game loop: every tick runs one step of the main script (DispatchPhase).
//
// Its operations are spread over the subsystems: the shell here and in app/, the national map
// and status palettes in gfx/, the phases in season/, rules/, battle/ and ending/. The music
// members forward to sound/.
#pragma once

#include <cstdint>
#include <memory>

#include "core/GamePort.h"
#include "core/R5Command.h"
#include "gfx/CanvasWindow.h"
#include "platform/Geometry.h"
#include "platform/MDIClient.h"

class DibDevice;
class EventAccess;
class Music;
class NationalMap;
class Sound;
class StatusPalettes;
class TDib;
class TFont;
class TPalette;
class TR5Window;

class TR5MDIClient : public CanvasWindow<TMDIClient>, public GamePort {
public:
    // Builds the services; on failure shows "構築に失敗しました" and passes the exception on.
    TR5MDIClient();
    ~TR5MDIClient() override;

    // Creates the client, then the national-map child, then starts timer 1 at 100 ms.
    bool Create() override;
    void Destroy(int retVal = 0) override;
    bool CanClose() override;

    void Paint(TDC& dc, bool erase, TRect& rect) override;
    bool EvEraseBkgnd(TDC& dc) override;
    void EvTimer(uint timerId) override;
    void EvHScroll(uint scrollCode, uint thumbPos, TWindow* scrollBar) override;
    void EvVScroll(uint scrollCode, uint thumbPos, TWindow* scrollBar) override;
    bool EvCommand(uint id, int notifyCode, TWindow* control) override;
    void EvCommandEnable(TCommandEnabler& enabler) override;

    // --- the game loop (app/DispatchPhase.cpp) ---------------------------------------------
    // One step of the main script; every exception of a step ends the program with a box.
    void DispatchPhase();

    // --- steps of the shell ----------------------------------------------------------------
    void ResetScreen();          // 0x0D
    void QuitGame();             // 0x0E
    void OpenStatusPalettes();   // 0x11

    // --- dialogs (app/Dialogs.cpp) ---------------------------------------------------------
    int RunStartDialog();             // 0x12: 0 new game, 1 continue
    int ChooseScenario(int answer);   // 0x02: 1 when cancelled
    int RunSaveDialog();              // -1 when cancelled, else 0

    // --- phases ----------------------------------------------------------------------------
    void SeasonPhase();       // 0x04 (season/)
    void ArmamentPhase();     // 0x05 (rules/)
    void PolicyPhase();       // 0x06
    void OperationPhase();    // 0x07
    void IndependentPhase();  // 0x08
    void KassenPhase();       // 0x09 (battle/)
    void CheckGameEnd();      // 0x0B (ending/)

    // --- the armaments (rules/ArmamentClient.cpp) ------------------------------------------
    void UpdateEraPhase();     // once a season, before any house arms
    void ComputerArmament();   // the turn of the computer house `currentDaimyo`
    // The player's commands: Start from the panel, Select and Unselect (0 accepted) and
    // Execute from their lists.
    void Com12Start();
    uint16_t Com12Select(int entry);
    uint16_t Com12Unselect(int entry);
    void Com12Execute();
    void Com13Start();
    uint16_t Com13Select(int entry);
    uint16_t Com13Unselect(int entry);
    void Com13Execute();
    void Com16Start();
    uint16_t Com16Select(int entry);
    uint16_t Com16Unselect(int entry);
    void Com16Execute();
    void Com17Start();
    uint16_t Com17Select(int entry);
    uint16_t Com17Unselect(int entry);
    void Com17Execute();
    void Com18Start();
    uint16_t Com18Select(int entry);
    uint16_t Com18Unselect(int entry);
    void Com18Execute();
    void Com19Start();
    uint16_t Com19Select(int entry);
    uint16_t Com19Unselect(int entry);
    void Com19Execute();
    void Com20Start();
    void Com21Start();
    void Com24Start();
    uint16_t Com24Select(int entry);
    uint16_t Com24Unselect(int entry);
    void Com24Execute();
    void Com25Start();
    uint16_t Com25Select(int entry);
    uint16_t Com25Unselect(int entry);
    void Com25Execute();

    // --- the port of the rules (core/GamePort.h) --------------------------------------------
    void AddEvent(Event* step) override;  // into `events`
    // The message line and the refreshes (app/PlayerTurn.cpp).
    void ShowMessage(const char* text) override;
    void ShowPrefixedMessage(const char* prefix, const char* text) override;
    void ShowError(const char* text) override;
    void RefreshDaimPalette() override;
    void RefreshKuniPalette() override;
    void RefreshStatusPalettes();
    // The palettes, then the province map opened or redrawn.
    void RefreshStatusAndKuniMap();
    void RefreshAllStatus();
    // A click on the national map in left-click mode 5: a coloured province becomes current.
    void SelectKuniAt(int x, int y);
    // The confirmation dialog (app/Dialogs.cpp).
    int Confirm(const char* question, const char* button1, const char* button2) override;
    // The wait popup over the main window, with the game loop stopped.
    void ShowWaitWindow(int ticks) override;
    // The event picture (gfx/EvPalette), below or above the message palette.
    void OpenEventPicture(int picture) override;
    void CloseEventPicture() override;

    // --- music and effects (sound/ClientSound.h) -------------------------------------------
    // Remembers the tune; plays it when the application is active and music is on.
    void PlayMidi(int index) override;
    // Plays the effect once when the application is active; cuts off the one playing.
    void PlayWave(int index) override;
    // Stops the music and forgets the tune.
    void StopMidi();
    void StopBgm();

    // --- the national map (gfx/NationalMap) -----------------------------------------------
    void ColourKuniMap(int house, int mode) override;
    void ColourKuni(int province, int state) override;
    void RedrawNationalMap();
    void FillMapBackground();
    void DrawPlayerFrame();
    void ShowSelectableKuni();

    // --- the province map (gfx/SenPalette) ------------------------------------------------
    // Redraws the province map window when it is open, else opens it ("国内地図", click mode 0).
    void OpenKuniMap();

    // --- the status palettes (gfx/StatusPalettes) -----------------------------------------
    void OpenDaimPalette(const char* caption);
    void OpenKuniPalette(const char* caption);
    void OpenMsgPalette(const char* caption);
    void SetMsgPaletteClosable(bool closable);

    // Tiles the wallpaper from the client's top-left corner: columns 0 to W / w and rows 0 to
    // H / h inclusive, each the whole picture unscaled.
    static void TileWallpaper(DibDevice& device, const TDib& picture, TSize client);

    // Members, in this order.
    std::unique_ptr<Music> music;
    std::unique_ptr<Sound> sound;
    TR5Window* mapWindow = nullptr;
    std::unique_ptr<EventAccess> events;
    // The palettes and lists are owned by the window tree; these point to them while they
    // are open (each clears its pointer and its open flag when destroyed).
    TWindow* daimPalette = nullptr;
    TWindow* kuniPalette = nullptr;
    TWindow* msgPalette = nullptr;
    TWindow* cmdPalette = nullptr;
    TWindow* senPalette = nullptr;
    TWindow* listPalette = nullptr;
    TWindow* savedListPalette = nullptr;
    TWindow* daimListPalette = nullptr;
    MainCommand mainCommand;
    std::unique_ptr<TDib> wallpaperDib;
    // The colouring of the national map and the driving of the status palettes.
    std::unique_ptr<NationalMap> nationalMap;
    std::unique_ptr<StatusPalettes> statusPalettes;

private:
    friend class MainEndHost;  // the game-end checks leave the game as the menu does

    PortGuard port_{*this};  // the rules' port opens onto this client while it lives

    void CmSaveScenario();
    void CmLeaveScenario();
    void CmToggleSound();
    void ChooseWallpaper(int choice);
    void ToggleStatusPalette(TWindow* palette, uint8_t open, void (TR5MDIClient::*openIt)(const char*),
                             const char* caption);
    void ShowCommandPalette(bool show);
    void DeleteCommandPalette();
    void CloseStatusPalettes();
    void StepFailed();

    std::unique_ptr<TFont> largeFont_;
    std::unique_ptr<TFont> smallFont_;
    std::unique_ptr<TPalette> palette_;
    int startAnswer_ = 0;  // the start dialog's answer, for the scenario choice
};

// The client window of the application's main window, or null when it is not a TR5MDIClient.
TR5MDIClient* MainClient();
