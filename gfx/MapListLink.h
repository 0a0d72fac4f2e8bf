// What the province map asks of the open target list. The list windows implement it; while no
// list is open the map's list clicks do nothing.
#pragma once

class MapListLink {
public:
    virtual ~MapListLink() = default;
    // Click mode 1: the castle goes to the list's castle pick.
    virtual void PickCastle(int castle) = 0;
    // Click modes 2-4: the list shows `row` of the shared list buffer first, scrolled there,
    // its visible rows drawn again.
    virtual void ShowRow(int row) = 0;
};
