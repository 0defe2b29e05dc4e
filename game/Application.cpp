// The application object: construction, destruction, the window and the pointer.
#include "game/Application.h"

Application::Application(HINSTANCE instance) {
    // stub
}

Application::~Application() {
    // stub
}

HWND Application::getWindow() {
    // stub
    return {};
}

void Application::destroyWindow() {
    // stub
}

void Application::onMouseMove(int x, int y) {
    // stub
}

void Application::removeAnimal(Animal* animal) {
    // stub
}
