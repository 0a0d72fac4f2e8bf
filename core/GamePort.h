// The door from the game's rules to the screen and the player. Rules never draw and never
// open a window: they queue display steps, write the message line, play sounds and ask the
// player yes/no questions through the port that is open. The main client opens the port onto
// its windows; a computer-only game (tests, soaks, benchmarks) opens one onto nothing, so
// computer turns, battles and whole seasons run headless at full speed.
//
// Add an operation here when a rule needs one; give it a default that does nothing, so that
// ports which do not show it need not change.
#pragma once

class Event;

class GamePort {
public:
    GamePort() = default;
    GamePort(const GamePort&) = delete;
    GamePort& operator=(const GamePort&) = delete;
    virtual ~GamePort() = default;

    // --- display steps ---------------------------------------------------------------------
    // Appends `step` to the display-step queue, which owns it from now on.
    virtual void AddEvent(Event* step) = 0;

    // --- the message line ------------------------------------------------------------------
    // The current prefix, then `text`; an empty text clears the line.
    virtual void ShowMessage(const char* text) {}
    virtual void ShowPrefixedMessage(const char* prefix, const char* text) {}
    // The error sound, then the text marked as an error.
    virtual void ShowError(const char* text) {}

    // --- music and effects -----------------------------------------------------------------
    virtual void PlayWave(int index) {}
    virtual void PlayMidi(int index) {}

    // --- the national map: nothing while it is closed ---------------------------------------
    // Colours one province in colour state `state` (2, 3, 4 or 6) without writing its mapState.
    virtual void ColourKuni(int province, int state) {}
    // Recolours the map for `house` in colouring mode `mode`.
    virtual void ColourKuniMap(int house, int mode) {}
    // Refills the map's background and draws every province in state 4.
    virtual void ResetNationalMap() {}

    // --- the province map ------------------------------------------------------------------
    // Opens (or refreshes) the province map of `currentKuni` from the record read last and
    // sets its click mode; closes it.
    virtual void OpenProvinceMap(int clickMode) {}
    virtual void CloseProvinceMap() {}

    // --- the status palettes and the event picture: nothing for a palette that is closed ---
    virtual void RefreshDaimPalette() {}
    virtual void RefreshKuniPalette() {}
    virtual void OpenEventPicture(int picture) {}
    virtual void CloseEventPicture() {}

    // --- the player ------------------------------------------------------------------------
    // A yes/no question: 0 when the first button was pressed, 1 otherwise.
    virtual int Confirm(const char* question, const char* button1, const char* button2) = 0;
    // The waiting pause of a command: `ticks` timer ticks or a click.
    virtual void ShowWaitWindow(int ticks) {}
    // The common end of a command: its title and the message line cleared, the panel ready.
    virtual void EndCommand() {}

    // --- the player's turn -----------------------------------------------------------------
    // Whether a player plays the player's house; without one the computer plays it.
    virtual bool HasPlayer() const { return false; }
    // The command palette opens with the phase's commands; map clicks select the province.
    virtual void BeginPlayerInput() {}
    // Called on every tick of the turn: holds the sequencer until the palette closes.
    virtual void WaitPlayerInput() {}
    virtual void EndPlayerInput() {}

    // --- the command's target list: nothing while no list is open ---------------------------
    // Opens the list of the current command with its rows.
    virtual void OpenCommandList() {}
    // Redraws the row showing list entry `entry`, the footers, or the whole list.
    virtual void DrawListRow(int entry) {}
    virtual void DrawListFooter() {}
    virtual void DrawList() {}
    // Fills the list of the current command again and redraws it; `keepTop` keeps the entry
    // shown first.
    virtual void RebuildList(bool keepTop) {}
    // The corps organisation window on `castle`, run modally.
    virtual void RunGundanOrganisation(int castle) {}

    // --- the windows of the policy and operations commands ------------------------------------
    // Builds and shows the first list of a command that builds its own (40, 41, 42, 52, 53,
    // 54) when no list is open; OpenCommandList then fills and draws it.
    virtual void BuildOwnList() {}
    // Hides the current list window, and the province map window when that list opened it.
    virtual void HideCommandList() {}
    // Moves the current grid of houses out of sight; it stays open.
    virtual void HideDaimyoGrid() {}
    // The grid of houses after an envoy, its cells filled afresh, run until the player closes it.
    virtual void RunEnvoyResultGrid() {}
    // The national map's left-click mode (-1 none, 5 the current province, 32 a move's province).
    virtual void SetKuniClickMode(int mode) {}
    // Reads the castle icons of `province` for the province map.
    virtual void LoadKuniRecord(int province) {}
    // The province map window, when open, shown again for the current province; its icons again.
    virtual void RedrawProvinceMap() {}
    virtual void RedrawProvinceIcons() {}
    // Whether the hovered row of the open list frames its castle on the province map.
    virtual void SetListMapHighlight(bool on) {}
};

// The port open now: the last one opened, or the null port, which deletes every step at
// once, shows nothing and answers every question with the second button.
GamePort& Port();

// Opens `port` until the guard goes, then the one open before.
class PortGuard {
public:
    explicit PortGuard(GamePort& port);
    ~PortGuard();
    PortGuard(const PortGuard&) = delete;
    PortGuard& operator=(const PortGuard&) = delete;

private:
    GamePort* previous_;
};
