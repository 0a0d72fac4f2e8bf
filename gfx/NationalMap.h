// NationalMap: the colouring operations of the national map, owned by the main client. Each
// does nothing while the map child is closed (`mapOpen` 0): then neither the canvas nor any
// province's `mapState` changes.
#pragma once

class MainDib;
class TR5Window;

// The colour state of a province in colouring mode 0-5 for `house` (see ColourKuniMap); -1
// for another mode.
int KuniMapState(int province, int house, int mode);

class NationalMap {
public:
    // `view` is the client's pointer to the map's view, set once the map child exists.
    explicit NationalMap(TR5Window* const& view) : view_(view) {}

    // The canvas while the map is open, else null.
    MainDib* Canvas() const;

    // Colours one province in a colour state (2, 3, 4 or 6) without writing its mapState.
    void ColourKuni(int province, int state);
    // Sets every province's mapState by the mode and draws it:
    //   0  marked where a castle of the house holds a corps in its first garrison slot
    //   1  the house's control: full from 80 %, partial from 1 %
    //   2  the same over the player's allies, the strongest ally deciding
    //   3  plain
    //   4  marked where the house has any control
    //   5  as 2 over the player's subordinates
    void ColourKuniMap(int house, int mode);
    // Unless `mapHold` is set: the base map at (8, 8), then every province plain (mapState
    // untouched).
    void RedrawNationalMap();
    // The whole canvas in the background pattern `playerFrameColour`.
    void FillMapBackground();
    // Stores the player's rank as `playerFrameColour` and draws the 8-pixel border in its pattern.
    void DrawPlayerFrame();
    // Every province plain, except those with a castle that has an owner: drawn partial and
    // recorded full (the house choice accepts the provinces recorded full).
    void ShowSelectableKuni();

private:
    void InvalidateView();

    TR5Window* const& view_;
};
