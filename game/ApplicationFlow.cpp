// The title and pause menus, the difficulty menu and the flow of a game.
#include "game/Application.h"

void Application::showMainMenu(int yOffset, int type) {
    // stub
}

void Application::onMainMenuOption(int index) {
    // stub
}

void Application::play() {
    // stub
}

void Application::onInstructions() {
    // stub
}

void Application::showDifficultyMenu() {
    // stub
}

void Application::onDifficultyChosen(int index) {
    // stub
}

void Application::newGame(bool forceTutorial) {
    // stub
}

void Application::togglePause() {
    // stub
}

void Application::returnToTitle() {
    // stub
}

void Application::endRound() {
    // stub
}

void Application::completeLevel() {
    // stub
}
