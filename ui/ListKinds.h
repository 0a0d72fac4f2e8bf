// What a list window shows and what a castle click on the province map does for it.
#pragma once

// The rows of a list, by the list contents that fill and draw them.
enum class ListRows { Busyo, Siro, TargetSiro, Gundan, Kuni };

// Map kinds of a list: what a castle click on the province map does while the list is open.
enum MapKind {
    kMapBusyo = 0,   // scrolls to the first general whose corps stands there
    kMapSiro = 1,    // scrolls to the castle
    kMapGundan = 2,  // scrolls to the first corps standing there
    kMapPick = 3,    // hands the castle to the list's castle pick
    kMapOther = 4,   // ignored
};

// The province map's click mode of a map kind.
int MapClickMode(int kind);
// The map kind of a list of `rows`.
int MapKindOf(ListRows rows);
