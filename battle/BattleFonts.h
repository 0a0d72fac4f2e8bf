// The fonts of the battle windows: the main window's 16- and 12-pixel interface fonts, or
// fonts of the same face and size while there is no main window.
#pragma once

class TFont;

const TFont& LargeFont();
const TFont& SmallFont();
