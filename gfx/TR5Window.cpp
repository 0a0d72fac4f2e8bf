#include "gfx/TR5Window.h"

TR5Window::TR5Window(TWindow* parent) : TWindow(parent) {
    Attr.W = kPictureWidth;
    Attr.H = kPictureHeight;
}
