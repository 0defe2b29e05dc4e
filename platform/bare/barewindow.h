// The benchmarks' bare program: the game's full-screen window and renderer with nothing of the
// game in it. Built into its own program with SDL alone, never into the platform library.
#pragma once

namespace platform::bare {

// Opens the full-screen window as the game does (hidden, then shown; the desktop's mode), makes
// the renderer with the game's settings (accelerated where the display has it, SDL's software
// renderer otherwise; batched; no depth buffer; a 1024x768 picture scaled to the screen), uploads
// one 1024x768 picture and presents it once. False, with the reason on stderr, when it cannot.
bool showOnePicture();

}  // namespace platform::bare
