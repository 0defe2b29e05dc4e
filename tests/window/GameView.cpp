/*
 * Fits the game's picture into a screen: the constructor settles scale and rectangle once, and the
 * queries only read them.
 */
#include "tests/window/GameView.h"

#include <cmath>

GameView::GameView(int screenWidth, int screenHeight) : screenW(screenWidth), screenH(screenHeight) {
    // The side that fits sets the scale; the other side's leftover is split between two bars.
    const float wide = static_cast<float>(screenW) / gameWidth;
    const float tall = static_cast<float>(screenH) / gameHeight;
    scale = wide < tall ? wide : tall;
    // On 1280x1024, wide is 1.25 and tall 1.33: width stays 1280, height becomes 960 and top 32.
    width = wide < tall ? screenW : static_cast<int>(std::floor(gameWidth * scale));
    height = wide < tall ? static_cast<int>(std::floor(gameHeight * scale)) : screenH;
    left = (screenW - width) / 2;
    top = (screenH - height) / 2;
}

bool GameView::showsPicture(int screenX, int screenY) const {
    return screenX >= left && screenX < left + width && screenY >= top && screenY < top + height;
}

// Scales the pixel's centre, not its corner: at 1.25, x = 3 gives 4, not 3.
std::pair<int, int> GameView::toScreen(int x, int y) const {
    return {left + static_cast<int>(std::floor((x + 0.5f) * scale)),
            top + static_cast<int>(std::floor((y + 0.5f) * scale))};
}
