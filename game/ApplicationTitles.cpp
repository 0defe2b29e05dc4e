// Title pictures, the splash screen, the dimming overlay and the level music.
#include "game/Application.h"

void Application::showTitle(int type) {
    // stub
}

void Application::pause() {
    // stub
}

void Application::resume() {
    // stub
}

void Application::showSplash() {
    // stub
}

void Application::releaseSplash() {
    // stub
}

void Application::showOverlay() {
    // stub
}

void Application::hideOverlay() {
    // stub
}

void Application::playLevelMusic() {
    // stub
}
