// The tool cursors that follow the pointer, and where things may be placed.
#include "game/Application.h"

void Application::updateCursor() {
    // stub
}

bool Application::isPlaceable(Sprite* s, bool mark) {
    // stub
    return false;
}

bool Application::isClearOfAnimals(Sprite* s, bool mark) {
    // stub
    return false;
}

bool Application::overlapsFence(Sprite* s, bool mark) {
    // stub
    return false;
}

Animal* Application::findAnimalUnderCursor() {
    // stub
    return nullptr;
}

void Application::hideCursors() {
    // stub
}

void Application::markCursorInvalid(Sprite* s) {
    // stub
}

void Application::showNoCursor(int x, int y) {
    // stub
}

void Application::cancelTool() {
    // stub
}

void Application::toggleFenceOrientation() {
    // stub
}
