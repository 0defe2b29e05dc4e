// Wolves coming in from the edges.
#include "game/Application.h"

void Application::spawnWolf() {
    // stub
}
