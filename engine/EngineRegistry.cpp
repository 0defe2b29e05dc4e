// Adding and deleting what the engine draws and plays; each change is logged.
#include <cstring>
#include <string>

#include "engine/BitmapFont.h"
#include "engine/Engine.h"
#include "engine/HotSpot.h"
#include "engine/Logger.h"
#include "engine/Menu.h"
#include "engine/Sample.h"
#include "engine/Sprite.h"
#include "engine/Stream.h"
#include "engine/TextSprite.h"

namespace {

// Deletes the first entry of a list holding this pointer; an unlisted object is left alone.
template <class T>
void deleteListed(std::list<T*>& list, T* object) {
    // Erasing invalidates the iterator, so the loop returns at once instead of stepping on. An
    // object must therefore be listed only once: a second entry would be left pointing at freed
    // memory.
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (*it == object) {
            delete object;
            list.erase(it);
            return;
        }
    }
}

// The first listed sound of this name, by whole-text comparison.
template <class T>
T* findByName(const std::list<T*>& list, const char* name) {
    for (T* entry : list)
        if (std::strcmp(entry->getName(), name) == 0)
            return entry;
    return nullptr;
}

}  // namespace

// The place in the list settles ties only, because render sorts stably by layer and top edge. Of
// two sprites that compare equal, the one pushed to the front is drawn first and lies underneath.
Sprite* Engine::addSprite(const char* name, const char* textureFile, bool toFront, bool animated) {
    logger.log(std::string("Adding Sprite ") + name);
    Sprite* sprite = new Sprite(name, &graphics, textureFile, animated);
    if (toFront)
        sprites.push_front(sprite);
    else
        sprites.push_back(sprite);
    return sprite;
}

// The list takes the sprite over: deleteSprite later calls delete on it, so it must come from new
// and must not be listed already.
Sprite* Engine::addCreatedSprite(Sprite* sprite) {
    logger.log("Adding an already created sprite.");
    sprites.push_back(sprite);
    return sprite;
}

Sprite* Engine::addCursor(const char* name, const char* textureFile) {
    logger.log("Adding cursor textureName");
    Sprite* cursor = new Sprite(name, &graphics, textureFile, false);
    // The layer orders cursors among themselves only. They lie above everything else because
    // render draws their list last.
    cursor->setLayer(100);
    cursors.push_back(cursor);
    return cursor;
}

Sample* Engine::addSample(const char* file, const char* name, bool loop) {
    logger.log("Adding sample filename");
    // A name already listed returns the loaded sample, and the file and loop arguments are then
    // ignored. Callers that use the same name share one object.
    if (Sample* loaded = findByName(samples, name))
        return loaded;
    Sample* sample = new Sample(file, name, loop);
    samples.push_back(sample);
    return sample;
}

Stream* Engine::addStream(const char* file, const char* name, bool loop) {
    logger.log("Adding stream filename");
    // Names are matched among streams only, so a sample and a stream may carry the same name.
    if (Stream* loaded = findByName(streams, name))
        return loaded;
    Stream* stream = new Stream(file, name, loop);
    streams.push_back(stream);
    return stream;
}

// The font must be one that addFont returned: render finds texts by walking its own font list, so
// a text with an unlisted font is not drawn.
TextSprite* Engine::addTextSprite(std::u16string* text, BitmapFont* font, int x, int y, DWORD colour, int wrapWidth) {
    logger.log("Adding text sprite: ");
    TextSprite* textSprite = new TextSprite(text, font, x, y, colour, wrapWidth);
    textSprites.push_back(textSprite);
    return textSprite;
}

void Engine::addHotSpot(HotSpot* hotSpot) {
    logger.log("Adding HotSpot.");
    hotSpots.push_front(hotSpot);
}

// The font is built on the current device, so the graphics must be started first. It joins the
// list only once its sheet and widths have loaded; otherwise it is deleted here and the caller
// gets null, with the reason in the error text.
BitmapFont* Engine::addFont(const char* pngFile, const char* datFile, const char* idxFile) {
    logger.log(std::string("Adding Font:") + pngFile);
    auto* font = new BitmapFont(graphics.getDirect3D(), graphics.getDevice());
    if (font->load(BitmapFont::glyphSheet, pngFile) == 0) {
        errorText = std::string("Unable to load font ") + pngFile;
        delete font;
        return nullptr;
    }
    bool widthsRead = font->load(BitmapFont::glyphWidthTable, datFile) != 0;
    font->load(BitmapFont::characterIndexFile, idxFile);
    if (!widthsRead) {
        errorText = std::string("Unable to load character size data for font ") + datFile;
        delete font;
        return nullptr;
    }
    fonts.push_back(font);
    return font;
}

Menu* Engine::addMenu(const char* name, const char* backgroundFile, const char* selectedBackgroundFile,
                      Sample* clickSound) {
    logger.log("Adding Menu name");
    Menu* menu = new Menu(name, &graphics, backgroundFile, selectedBackgroundFile, false, clickSound);
    // A menu is kept as a hot spot, at the front of the list, so render asks the newest one first
    // for its images and texts.
    addHotSpot(menu);
    return menu;
}

void Engine::deleteSprite(Sprite* sprite) {
    // The name is read before the list is searched, so the pointer must be to a living sprite,
    // even one that is not listed.
    logger.log(std::string("Deleting Sprite ") + sprite->getName());
    deleteListed(sprites, sprite);
}

void Engine::deleteCursor(Sprite* cursor) {
    logger.log(std::string("Deleting Cursor ") + cursor->getName());
    deleteListed(cursors, cursor);
}

void Engine::deleteHotSpot(HotSpot* hotSpot) {
    logger.log(std::string("Deleting HotSpot ") + hotSpot->getName());
    deleteListed(hotSpots, hotSpot);
}

// The search covers all hot spots, not just menus, from the newest to the oldest, and removes the
// first whose name matches. An unknown name changes nothing.
void Engine::deleteMenu(const char* name) {
    logger.log(std::string("Deleting menu: ") + name);
    for (auto it = hotSpots.begin(); it != hotSpots.end(); ++it) {
        if (std::strcmp((*it)->getName(), name) == 0) {
            delete *it;
            hotSpots.erase(it);
            return;
        }
    }
}

void Engine::deleteTextSprite(TextSprite* textSprite) {
    logger.log("Deleting TextSprite ");
    deleteListed(textSprites, textSprite);
}

// Nothing is read through the pointer before the search, so null simply finds no entry. Since
// addSample hands out one object per name, the deletion affects all who hold it.
void Engine::deleteSample(Sample* sample) { deleteListed(samples, sample); }
