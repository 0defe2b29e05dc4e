// Preloaded into the real program (LD_PRELOAD) to stand for a player's key on a display that has
// no keyboard (SDL's dummy video): once the file named by PIGS_TYPED_KEY_FILE exists, the
// program's next look at its events finds a Space typed, once. The program itself is not
// changed; this library sees its event polls first and passes them on to the real one.
#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>

extern "C" int SDL_PollEvent(SDL_Event* event) {
    static const auto real = reinterpret_cast<decltype(&SDL_PollEvent)>(dlsym(RTLD_NEXT, "SDL_PollEvent"));
    static const char* const file = std::getenv("PIGS_TYPED_KEY_FILE");
    static bool typed = false;
    if (event && !typed && file && access(file, F_OK) == 0) {
        typed = true;
        *event = SDL_Event{};
        event->type = SDL_TEXTINPUT;
        // No window named: the program gives the text to its newest window, the game's.
        event->text.text[0] = ' ';
        return 1;
    }
    return real(event);
}
