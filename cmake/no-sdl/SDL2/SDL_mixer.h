// Only the SDL backend (platform/sdl/) sees SDL; the rest of the program uses the window layer.
#error "SDL is included outside platform/sdl/"
