// The busy frame the benchmarks draw: 500 sprites over 20 images (five of them animation
// strips), 300 characters of text in two bitmap fonts and a menu of four options. The same
// scene is built in the engine and as a plain SDL frame, quad for quad.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/benchmarking.h"

class Engine;
class Sprite;

namespace bench {

constexpr int spriteCount = 500;
constexpr int imageCount = 20;
constexpr int stripCount = 5;  // the last five images are strips of four frames
constexpr int textCount = 10;  // five texts per font
constexpr int textLength = 30;
constexpr int menuOptions = 4;

// Writes the images, definitions and font files under the working directory; throws on failure.
void writeSceneFiles();

// The engine's side: adds the scene to a started engine. The texts live here, since text
// sprites show their owner's strings.
class EngineScene {
public:
    explicit EngineScene(Engine& engine);
    // `count` more sprites like the scene's, with names long enough that building one of them
    // as a log line would need memory; returned so that they can be deleted again.
    std::vector<Sprite*> addSprites(int count, int firstNumber);

private:
    Engine& engine;
    std::vector<std::unique_ptr<std::u16string>> texts;
};

// The plain side: the same images and glyph quads, in the order the engine's frame draws them.
void buildPlainScene(platform::benchmarking::PlainFrame& frame);

}  // namespace bench
