// The roster cards of the battle's choice windows, drawn on a device context from the battle
// state: a side's twelve unit cards under its title, one unit's card, and the larger card of
// a general. Texts in the 12-pixel font selected by the caller, on a transparent background.
#pragma once

class BattleEngine;
class TDC;
struct KassenUnit;

// The card sizes in pixels.
constexpr int kRosterCardWidth = 136, kRosterCardHeight = 44;
constexpr int kBusyoCardWidth = 136, kBusyoCardHeight = 72;

// The two-byte mark after a unit's name: 壱 弐 参 四 伍 (front), 別 (detachment), 予
// (reserve), 負 (wounded), 死 (fallen), 敗 (routed); its index 0..9.
int UnitMark(const KassenUnit& u);
const char* UnitMarkWord(int mark);

// "%8s 武将一覧" at cell (x + 1, y + 2), then unit 4i + j's card at cell (x + 17j + 1,
// y + 11i + 7). With `acted` a unit's text is red once it has acted, else white; without,
// white for the reserve and red for every other mark.
void DrawSideRoster(TDC& dc, const BattleEngine& engine, int cellX, int cellY, int side, bool acted);
void DrawRosterGrid(TDC& dc, const BattleEngine& engine, int cellX, int cellY, int side, int unit, bool acted);
// The card of a unit's general: name, standing, abilities and spirit, soldiers and guns.
void DrawBusyoCard(TDC& dc, const BattleEngine& engine, int side, int unit, int cellX, int cellY);
// The card index (4 × row + column) under a point of a roster drawn at cell (x, y), -1 none.
int RosterCardAt(int cellX, int cellY, int px, int py);
