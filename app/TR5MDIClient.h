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
    // A new game: the house the player picks by clicking its province on the national map
    // and confirms; the house chosen among the first three that hold castles in a province
    // (-1 cancelled); the difficulty 0..2.
    int PickPlayerDaimyo();
    int ChooseDaimyoInKuni(int province);
    int ChooseLevel();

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

    // --- the information commands (rules/InfoClient.cpp, ui/TR5MDIClientInfo.cpp) ----------
    // 8: the grid of houses, run modally; a house looked at (0) after its price was paid, and
    // its information window run modally over the grid.
    void Com08Start();
    uint16_t Com08Execute(int house);
    void Com08ShowInfo(int house);
    // 9: provinces picked on the national map until a right click; the province information
    // window run modally.
    void Com09Start();
    void Com09Execute(int x, int y);
    void Com09End();
    void Com09ShowInfo();
    // 10: the corps list, run modally; its eight rows from `listTop`.
    void Com10Start();
    void Com10FillRows();
    void Com10ScrollRows();
    void Com10FormatRow(int row, int colourCode);
    // 11: the generals list, run modally; its fifteen rows from `listTop` among `count`.
    void Com11Start();
    void Com11FormatRows(int count, bool reversed);
    // 56-59: the map views, until a right click on the national map.
    void Com56Start();
    void Com56End();
    void Com57Start();
    void Com57End();
    void Com58Start();
    void Com58End();
    void Com59Start();
    void Com59End();
    // Every province coloured by the share of its castles of relation mark `mode`.
    void ColorKuniByShare(int mode);
    // Makes a province current (the national map, the province palette and map follow).
    void SelectKuni(int province);
    // The cells of the information grid in colouring mode 0 or 1 for rank `rank` - 1.
    void FillDaimList(int mode, int rank);
    // The corps organisation window on `castle`, run modally with the sequencer suspended.
    void RunGundanOrganisation(int castle) override;

    // --- the policy commands (rules/PolicyClient.cpp) --------------------------------------
    // Start from the panel; Select, Unselect, TargetSelect and TargetUnselect of a list entry,
    // Targets and Execute from their lists (0 accepted or carried out).
    void Com28Start();
    uint16_t Com28Select(int entry);
    uint16_t Com28Unselect(int entry);
    uint16_t Com28Execute();
    void Com29Start();
    uint16_t Com29Select(int entry);
    uint16_t Com29Unselect(int entry);
    uint16_t Com29Execute();
    void Com30Start();
    uint16_t Com30Select(int entry);
    uint16_t Com30Unselect(int entry);
    uint16_t Com30Execute();
    void Com32Start();
    uint16_t Com32Select(int entry);
    uint16_t Com32Unselect(int entry);
    // 1000 when the castle lies in another province, whose map is now shown.
    uint16_t Com32Execute(int castle);
    // A click on the national map in left-click mode 32, in picture coordinates.
    void Com32PickKuni(int x, int y);
    void Com32BackToStartKuni();
    void Com32Reset();
    void Com32Close();
    void Com40Start();
    uint16_t Com40Select(int entry);
    uint16_t Com40Unselect(int entry);
    uint16_t Com40Targets();
    uint16_t Com40TargetSelect(int entry);
    uint16_t Com40TargetUnselect(int entry);
    uint16_t Com40Execute();
    void Com41Start();
    uint16_t Com41Select(int entry);
    uint16_t Com41Unselect(int entry);
    uint16_t Com41Targets();
    uint16_t Com41TargetSelect(int entry);
    uint16_t Com41TargetUnselect(int entry);
    uint16_t Com41Execute();
    void Com42Start();
    uint16_t Com42Select(int entry);
    uint16_t Com42Unselect(int entry);
    uint16_t Com42Execute();

    // --- the diplomatic commands (rules/DiplomacyClient.cpp) -------------------------------
    // Targets runs the command's grid of houses modally and answers its selection cell.
    void Com33Start();
    uint16_t Com33Select(int entry);
    uint16_t Com33Unselect(int entry);
    uint16_t Com33Targets();
    uint16_t Com33Execute();
    void Com36Start();
    uint16_t Com36Select(int entry);
    uint16_t Com36Unselect(int entry);
    uint16_t Com36Targets();
    uint16_t Com36Execute();
    void Com37Start();
    uint16_t Com37Select(int entry);
    uint16_t Com37Unselect(int entry);
    uint16_t Com37Targets();
    uint16_t Com37Execute();
    void Com38Start();
    uint16_t Com38Select(int entry);
    uint16_t Com38Unselect(int entry);
    uint16_t Com38Targets();
    uint16_t Com38Execute();
    void Com39Start();
    uint16_t Com39Select(int entry);
    uint16_t Com39Unselect(int entry);
    uint16_t Com39Targets();
    uint16_t Com39Execute();

    // --- the operations commands (rules/OperationClient.cpp) -------------------------------
    void Com44Start();
    uint16_t Com44Select(int entry);
    uint16_t Com44Unselect(int entry);
    uint16_t Com44Targets();
    uint16_t Com44Execute(int castle);
    void Com48Start();
    void Com52Start();
    uint16_t Com52Select(int entry);
    uint16_t Com52Unselect(int entry);
    uint16_t Com52Targets();
    uint16_t Com52TargetSelect(int entry);
    uint16_t Com52TargetUnselect(int entry);
    uint16_t Com52Execute();
    void Com53Start();
    uint16_t Com53Select(int entry);
    uint16_t Com53Unselect(int entry);
    uint16_t Com53Targets();
    uint16_t Com53TargetSelect(int entry);
    uint16_t Com53TargetUnselect(int entry);
    uint16_t Com53Execute();
    void Com54Start();
    uint16_t Com54Select(int entry);
    uint16_t Com54Unselect(int entry);
    uint16_t Com54Targets();
    uint16_t Com54TargetSelect(int entry);
    uint16_t Com54TargetUnselect(int entry);
    uint16_t Com54Execute();

    // --- the windows of the policy and operations commands (rules/CommandWindows.cpp) ------
    void BuildOwnList() override;
    void HideCommandList() override;
    void HideDaimyoGrid() override;
    void RunEnvoyResultGrid() override;
    void SetKuniClickMode(int mode) override;
    void LoadKuniRecord(int province) override;
    void RedrawProvinceMap() override;
    void RedrawProvinceIcons() override;
    void SetListMapHighlight(bool on) override;

    // --- the command lists (ui/TR5MDIClientLists.cpp) --------------------------------------
    // The target list of `command` built when none is open (ui/OpenCommandList.cpp); then the
    // open list's kind set, its rows filled and drawn.
    void OpenCommandList() override;
    // The current list: the row showing entry `entry`, the footers, all of it; filled again.
    void DrawListRow(int entry) override;
    void DrawListFooter() override;
    void DrawList() override;
    void RebuildList(bool keepTop) override;
    // The fills of the list buffer for `command`, the count handed to the current list, and
    // the drawing of its header, rows and footers in the column set `listPage`.
    void MakeBusyoList();
    void DrawBusyoList();
    void DrawBusyoRows();
    void DrawBusyoRow(int row);
    void DrawBusyoFooter();
    void MakeSiroList();
    void MakeTargetSiroList(int castle);
    void DrawSiroList();
    void DrawSiroRows();
    void DrawSiroRow(int row);
    void DrawSiroFooter();
    void MakeGundanList();
    void DrawGundanList();
    void DrawGundanRows();
    void DrawGundanRow(int row);
    void DrawGundanFooter();
    void MakeKuniList();
    void DrawKuniList();
    void DrawKuniRows();
    void DrawKuniRow(int row);
    void DrawKuniFooter();
    // The houses of the command grids and the 61 cells of the current daimyo grid.
    void MakeDaimyoList();
    void DrawDaimyoList();
    // 0 when house `house` of the grid may be chosen (and marks it chosen); else tells the
    // player why and answers 1.
    uint16_t CheckDaimyoChoice(int house);

    // --- the computer houses' policy and operations (rules/ComputerClient.cpp) -------------
    void ComputerPolicy();     // the turn of the computer house `currentDaimyo`
    void ComputerOperation();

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
    // The wait popup over the main window: `ticks` timer ticks or a click, with the game loop
    // stopped meanwhile.
    void ShowWaitWindow(int ticks) override;
    // The event picture (gfx/EvPalette), below or above the message palette.
    void OpenEventPicture(int picture) override;
    void CloseEventPicture() override;

    // --- the player's turn (app/PlayerTurn.cpp) --------------------------------------------
    bool HasPlayer() const override { return true; }
    // The command palette opens and map clicks select the current province.
    void BeginPlayerInput() override;
    // Holds the sequencer while the command palette is open; ticks a target list's repeat.
    void WaitPlayerInput() override;
    void EndPlayerInput() override;
    // Opens the command palette with the tabs of the phase, or refreshes and shows it.
    void OpenCommandPalette();
    // The common end of every command: the prefix and the line cleared, the palette ready.
    void EndCommand() override;
    int HasNoCorpsIn(int house, int province);
    // --- commands (app/CommandDispatch.cpp) --------------------------------------------------
    // Runs the start method of a command from the palette; a number without one ends the
    // command at once.
    void DispatchCommand(int command);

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
// The application's main window (the frame), or null.
TWindow* MainFrame();
