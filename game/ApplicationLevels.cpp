// Levels from the level file, goals, clearing the farm and the level dump.
#include "game/Application.h"

int childCount(const tinyxml2::XMLNode* node) {
    // stub
    return 0;
}

void Application::loadLevel() {
    // stub
}

tinyxml2::XMLElement* Application::pickLevelNode(tinyxml2::XMLElement* group, bool mark) {
    // stub
    return nullptr;
}

int Application::readGoal(int n) {
    // stub
    return 0;
}

void Application::clearLevel() {
    // stub
}

void Application::dumpLevel() {
    // stub
}
