// Saved progress and the tutorial flag.
#include "game/Application.h"

std::string Application::getSaveFolder() {
    // stub
    return {};
}

std::string Application::getLevelSavePath() {
    // stub
    return {};
}

std::string Application::getMoneySavePath() {
    // stub
    return {};
}

std::string Application::getDifficultySavePath() {
    // stub
    return {};
}

bool Application::hasSavedGame() {
    // stub
    return false;
}

void Application::saveGame() {
    // stub
}

void Application::loadGame() {
    // stub
}

void Application::deleteSaveFiles() {
    // stub
}

bool Application::hasPlayedTutorial() {
    // stub
    return false;
}
