// Where the game's 1024x768 picture lies on a screen of any size: scaled to fit, its shape kept,
// centred between black bars, as the game shows it full-screen.
#pragma once

#include <utility>

class GameView {
public:
    static constexpr int gameWidth = 1024;
    static constexpr int gameHeight = 768;

    // The screen the game covers, in pixels.
    GameView(int screenWidth = gameWidth, int screenHeight = gameHeight);

    int screenWidth() const { return screenW; }
    int screenHeight() const { return screenH; }
    // Whether the picture is drawn at another size than the game's.
    bool scaled() const { return width != gameWidth || height != gameHeight; }
    // Whether the picture is drawn smaller than the game's: each screen pixel then blends the
    // game's pixels it covers.
    bool shrunk() const { return scale < 1.0f; }
    // The scale of the picture on the screen, and its rectangle there.
    float pictureScale() const { return scale; }
    int pictureLeft() const { return left; }
    int pictureTop() const { return top; }
    int pictureWidth() const { return width; }
    int pictureHeight() const { return height; }
    // Whether a screen pixel shows the picture (not a bar).
    bool showsPicture(int screenX, int screenY) const;
    // The screen pixel where the centre of the game's pixel (x, y) is drawn.
    std::pair<int, int> toScreen(int x, int y) const;

private:
    int screenW;
    int screenH;
    float scale;
    // The picture's rectangle on the screen.
    int left;
    int top;
    int width;
    int height;
};
