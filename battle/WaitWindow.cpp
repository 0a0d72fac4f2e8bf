/*
 * Builds an Inform with empty text and clears WS_VISIBLE, so creation leaves it hidden.
 */
#include "battle/WaitWindow.h"

WaitWindow::WaitWindow(TWindow* owner) : Inform(owner, "", RGB(255, 255, 255), RGB(0, 0, 128)) {
    Attr.Style &= ~WS_VISIBLE;
}
