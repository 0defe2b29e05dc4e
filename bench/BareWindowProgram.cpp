// The yardstick of the program's benchmark: a bare program that opens the game's full-screen
// window with the game's renderer, uploads one 1024x768 picture and presents it. What it takes to
// start and the memory it holds are what the display and its graphics driver cost any program;
// the game is judged by what it needs beyond them. After its frame it says "presented" on its
// standard output and waits to be ended, so that its memory can be read.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/bare/barewindow.h"

int main() {
    if (!platform::bare::showOnePicture())
        return EXIT_FAILURE;
    std::printf("presented\n");
    std::fflush(stdout);
    for (;;)
        pause();
}
