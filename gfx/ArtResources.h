// The program's pictures that the maps and palettes draw with: the pattern brush of the panels
// (bitmap resource 1) and the castle icon sheet (bitmap resource 6). Until a resource is
// registered, a plain stand-in of the same size and layout is used.
#pragma once

class TBrush;
class TDib;

constexpr int kPanelBrushId = 1;
constexpr int kIconSheetId = 6;

// The icon sheet: 97 x 313, four groups of 72 rows (own, other, ally, master or subordinate),
// each three bands of 24 rows (level 15 and more, 10 to 14, below 10), columns of 24 for 0 to
// 3 garrison corps; the attack badge at rows 288-311, columns 0-23.
constexpr int kIconSheetWidth = 97;
constexpr int kIconSheetHeight = 313;
constexpr int kIconSize = 24;
constexpr int kIconGroupRows = 72;
constexpr int kBadgeRow = 288;

const TDib& IconSheet();
// The brush that fills the status palettes and the info strip of the province map.
TBrush PanelBrush();
