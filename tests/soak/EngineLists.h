// How many drawables and sounds the engine holds, and its menus, read from its private lists for
// the soak's bookkeeping. The engine offers no count of its own; an explicit instantiation may
// name private members, so a small template hands out pointers to the lists without touching
// the engine.
#pragma once

#include <cstddef>
#include <list>

#include "engine/Engine.h"

class BitmapFont;
class HotSpot;
class Sample;
class Sprite;
class Stream;
class TextSprite;

namespace soak {

template <typename Tag, typename Tag::type member>
struct PrivateList {
    friend typename Tag::type listOf(Tag) { return member; }
};

#define PIGS_SOAK_ENGINE_LIST(TagName, Element, field)                \
    struct TagName {                                                  \
        using type = std::list<Element*> Engine::*;                   \
        friend type listOf(TagName);                                  \
    };                                                                \
    template struct PrivateList<TagName, &Engine::field>;

PIGS_SOAK_ENGINE_LIST(HotSpots, HotSpot, hotSpots)
PIGS_SOAK_ENGINE_LIST(Sprites, Sprite, sprites)
PIGS_SOAK_ENGINE_LIST(Cursors, Sprite, cursors)
PIGS_SOAK_ENGINE_LIST(Samples, Sample, samples)
PIGS_SOAK_ENGINE_LIST(Streams, Stream, streams)
PIGS_SOAK_ENGINE_LIST(TextSprites, TextSprite, textSprites)
PIGS_SOAK_ENGINE_LIST(Fonts, BitmapFont, fonts)

#undef PIGS_SOAK_ENGINE_LIST

inline const std::list<HotSpot*>& hotSpots(Engine& engine) { return engine.*listOf(HotSpots{}); }

// The size of every list of the engine at one moment.
struct EngineCounts {
    std::size_t hotSpots = 0;
    std::size_t sprites = 0;
    std::size_t cursors = 0;
    std::size_t samples = 0;
    std::size_t streams = 0;
    std::size_t textSprites = 0;
    std::size_t fonts = 0;
};

inline EngineCounts countEngineLists(Engine& engine) {
    return {(engine.*listOf(HotSpots{})).size(), (engine.*listOf(Sprites{})).size(),
            (engine.*listOf(Cursors{})).size(),  (engine.*listOf(Samples{})).size(),
            (engine.*listOf(Streams{})).size(),  (engine.*listOf(TextSprites{})).size(),
            (engine.*listOf(Fonts{})).size()};
}

}  // namespace soak
