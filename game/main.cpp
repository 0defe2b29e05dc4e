// The program: runs the game in the working directory, which must be the asset tree.
#include <cstdlib>
#include <exception>

#include "game/EntryPoint.h"

int main() {
    try {
        return WinMain(GetModuleHandleA(nullptr), nullptr, nullptr, SW_SHOW);
    } catch (const std::exception&) {
        // Already logged, reported and shown by the entry point.
        return EXIT_FAILURE;
    }
}
