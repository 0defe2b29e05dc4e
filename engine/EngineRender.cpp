// The frame: draw order, drawing the lists, and waiting out a lost device.
#include <cstdio>
#include <string>

#include "engine/BitmapFont.h"
#include "engine/Engine.h"
#include "engine/HotSpot.h"
#include "engine/Logger.h"
#include "engine/Sample.h"
#include "engine/Sprite.h"
#include "engine/TextSprite.h"
#include "platform/bass.h"
#include "platform/clock.h"
#include "platform/d3dx8.h"

namespace {

// A float as the log writes it: at most six significant digits, no trailing zeros.
std::string general(float value) {
    // 32 characters are ample, as the longest results look like -1.17549e-38. For example, 640 is
    // written as 640, 0.5 as 0.5 and 1234567 as 1.23457e+06.
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// Releases the frame's sprite object on every way out of the frame.
struct SpriteObject {
    // Null until D3DXCreateSprite fills it, and null again once render has released it by hand, so
    // the destructor acts only on the early returns.
    ID3DXSprite* sprite = nullptr;
    ~SpriteObject() {
        if (sprite)
            sprite->Release();
    }
};

}  // namespace

HRESULT Engine::render(int) {
    logger.log("Beginning rendering.");
    // Keeps the music's buffers filled; the game calls nothing else often enough.
    BASS_Update();
    IDirect3DDevice8* device = graphics.getDevice();
    if (!device) {
        // The display was given back after a failed frame: nothing can be drawn any more.
        errorText = "Error rendering: no graphics device";
        return E_FAIL;
    }
    // Lost means that the device cannot be reset yet, and not reset means that it now can. Both
    // cases leave the frame before anything is drawn.
    HRESULT state = device->TestCooperativeLevel();
    if (state == D3DERR_DEVICELOST) {
        logger.log("Device is lost and cannot be reset yet");
        // The pause keeps the caller's frame loop from spinning while the device is away: it asks
        // about twice a second at most.
        Sleep(500);
        pauseAllSamples();
        if (BASS_SetDevice(1))
            BASS_Pause();
        // This runs again in each frame while the device stays lost. The buffers' release
        // functions skip what is already null, so repeating them does no harm.
        freeVolatileResources();
        return S_OK;
    }
    if (state == D3DERR_DEVICENOTRESET) {
        logger.log("Device was lost, but we can reset it now");
        // Direct3D refuses a reset while the back buffer or another default-pool resource is still
        // held, so the release has to come before graphics.reset().
        freeVolatileResources();
        resumeAllSamples();
        if (BASS_SetDevice(1))
            BASS_Start();
        HRESULT reset = graphics.reset();
        if (SUCCEEDED(reset)) {
            initVolatileResources();
            // The value is 1000, which SUCCEEDED() also accepts, so the caller has to compare with
            // the constant to notice the reset.
            return renderDeviceReset;
        }
        // The device was lost again in between. The next frame takes the lost branch above, which
        // pauses the sounds just resumed.
        if (reset == D3DERR_DEVICELOST)
            return S_OK;
        // Lost again is worth waiting for; any other refusal will not mend itself.
        errorText = "Error rendering: unable to reset the device. Error code: " + std::to_string(reset) + " (" +
                    DXGetErrorString8A(reset) + " )";
        logger.log("ERROR: " + errorText);
        return E_FAIL;
    }

    logger.log("Sorting sprites");
    // Sorting in each frame follows sprites that have moved or changed layer. The list sort is
    // stable, so sprites that compare equal keep their order from frame to frame and do not
    // flicker over one another.
    sprites.sort(spriteDrawOrderLess);
    cursors.sort(spriteDrawOrderLess);
    graphics.beginScene();

    logger.log("Creating DX Sprite Object");
    SpriteObject spriteObject;
    if (FAILED(D3DXCreateSprite(device, &spriteObject.sprite)) || !spriteObject.sprite) {
        errorText = "Error rendering: unable to create the sprite renderer";
        return E_FAIL;
    }
    if (FAILED(renderSpriteList(sprites, spriteObject.sprite)))
        return E_FAIL;

    logger.log("Rendering all menus");
    // These lists only borrow their pointers: when they go out of scope at the end of the frame,
    // none of the objects is deleted.
    std::list<Sprite*> menuImages;
    std::list<TextSprite*> menuTexts;
    for (HotSpot* hotSpot : hotSpots)
        hotSpot->collectForRender(mouseX, mouseY, menuImages, menuTexts);
    logger.log("Rendering menu sprites");
    // Menu images are drawn in the order in which they were collected, without sorting. Unlike
    // with sprites and cursors, a failure here does not end the frame.
    renderSpriteList(menuImages, spriteObject.sprite);

    logger.log("Rending all fonts");
    // Texts are grouped by font so that end() runs once per font, after all its texts. Where texts
    // overlap, the font added later therefore wins, and within one font the free texts lie over
    // the menu texts.
    for (BitmapFont* font : fonts) {
        for (TextSprite* text : menuTexts)
            if (text->usesFont(font))
                text->draw();
        for (TextSprite* text : textSprites)
            if (text->usesFont(font))
                text->draw();
        font->end();
    }

    logger.log("Rendering all cursors");
    // Cursors come after the sprites, menus and texts, so that the pointer stays on top.
    if (FAILED(renderSpriteList(cursors, spriteObject.sprite)))
        return E_FAIL;

    logger.log("Ending scene.");
    graphics.endScene();
    logger.log("Presenting scene.");
    graphics.present();
    logger.log("Releasing Sprite object.");
    spriteObject.sprite->Release();
    // Without this the guard's destructor would release the object a second time.
    spriteObject.sprite = nullptr;
    logger.log("Returning S_OK.");
    return S_OK;
}

HRESULT Engine::renderSpriteList(std::list<Sprite*>& list, ID3DXSprite* spriteObject) {
    logger.log("Rendering sprite list.");
    if (FAILED(spriteObject->Begin())) {
        errorText = "Error rendering: unable to begin sprite renderer ";
        return E_FAIL;
    }
    // What lies under a picture hiding the whole screen is neither drawn nor made ready to draw;
    // its properties are logged all the same.
    Sprite* cover = screenCover(list, spriteObject);
    // Drawing is held back until the loop reaches the cover. In a list A, B, C with B as the
    // cover, A is only logged while B and C are drawn. Without a cover nothing is held back.
    bool hidden = cover != nullptr;
    for (Sprite* sprite : list) {
        if (sprite == cover)
            hidden = false;
        if (!sprite->isVisible())
            continue;
        D3DXVECTOR2 translation{static_cast<float>(sprite->getX()), static_cast<float>(sprite->getY())};
        D3DXVECTOR2 scaling{sprite->getScaleX(), sprite->getScaleY()};
        int frame = sprite->getCurrentFrame();
        int frameWidth = sprite->getWidth();
        RECT source;
        // Animation frames lie side by side in one row of the texture. Frame 3 of a sprite 64 wide
        // takes the columns from 192 up to 256, and a negative product starts at 0.
        source.left = frameWidth * frame < 0 ? 0 : frameWidth * frame;
        source.top = 0;
        source.right = source.left + frameWidth;
        source.bottom = sprite->getHeight();
        // The check comes first because building these strings for each visible sprite in each
        // frame costs time even if nothing is written.
        if (logger.isEnabled())
            logSpriteProperties(sprite, translation, scaling, frame, frameWidth, source);
        if (hidden)
            continue;
        HRESULT result = spriteObject->Draw(sprite->getTexture(), &source, &scaling, nullptr, sprite->getRotation(),
                                            &translation, sprite->getColor());
        if (FAILED(result)) {
            // Whatever failed, the batch is ended so the device is left in a usable state.
            spriteObject->End();
            errorText = std::string("Error rendering: unable to blit sprite named ") + sprite->getName() +
                        ". Error code: " + std::to_string(result) + " (" + DXGetErrorString8A(result) + " )";
            logger.log("ERROR: " + errorText);
            return E_FAIL;
        }
    }
    logger.log("Ending sprite rendering.");
    spriteObject->End();
    return S_OK;
}

Sprite* Engine::screenCover(const std::list<Sprite*>& list, ID3DXSprite* spriteObject) const {
    // The search runs from the end of the list, since the last cover drawn hides the most.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        Sprite* sprite = *it;
        // The exact comparisons err on the side of drawing: a scale of 0.999 merely means that the
        // sprites underneath are drawn too. Only the colour's top byte, its alpha, matters:
        // 0x80FFFFFF gives 0x80 and fails, while a tint with alpha 0xFF still lets nothing
        // through.
        const bool coversTheScreen = sprite->isVisible() && sprite->getX() == 0 && sprite->getY() == 0 &&
                                     sprite->getCurrentFrame() == 0 && sprite->getWidth() >= width &&
                                     sprite->getHeight() >= height && sprite->getScaleX() == 1.0f &&
                                     sprite->getScaleY() == 1.0f && sprite->getRotation() == 0.0f &&
                                     (sprite->getColor() >> 24) == 0xFF;
        // The picture itself is asked about last, and only for a sprite that has passed all the
        // placement tests.
        if (coversTheScreen && spriteObject->isOpaque(sprite->getTexture()))
            return sprite;
    }
    return nullptr;
}

void Engine::logSpriteProperties(Sprite* sprite, const D3DXVECTOR2& translation, const D3DXVECTOR2& scaling, int frame,
                                 int frameWidth, const RECT& source) {
    logger.log("Sprite Properties:");
    logger.log(std::string("Name:") + sprite->getName());
    logger.log("vector.x:" + general(translation.x));
    logger.log("vector.y:" + general(translation.y));
    logger.log("vectorScale.x:" + general(scaling.x));
    logger.log("vectorScale.y:" + general(scaling.y));
    logger.log("currentFrame:" + std::to_string(frame));
    logger.log("width:" + std::to_string(frameWidth));
    logger.log("srcRect:" + std::to_string(source.left) + "," + std::to_string(source.top) + "," +
               std::to_string(source.right) + "," + std::to_string(source.bottom));
    // The colour is written as an unsigned decimal number, so opaque white, 0xFFFFFFFF, appears as
    // 4294967295.
    logger.log("color:" + std::to_string(static_cast<DWORD>(sprite->getColor())));
    logger.log("rotate:" + general(sprite->getRotation()));
}

// A hidden sprite is not stepped, so it carries on from the same frame when it is shown again.
void Engine::incrementAnimations() {
    logger.log("Incrementing animations.");
    for (Sprite* sprite : sprites)
        if (sprite->isVisible())
            sprite->animate();
    for (Sprite* cursor : cursors)
        if (cursor->isVisible())
            cursor->animate();
}

void Engine::freeVolatileResources() {
    logger.log("Freeing volatile resources.");
    logger.log("Releasing back buffer.");
    graphics.releaseBackBuffer();
    logger.log("Releasing vertex buffer.");
    graphics.releaseVertexBuffer();
    logger.log("Destroying bitmap fonts.");
    // The fonts stay listed and give up only their device objects, which initVolatileResources
    // restores. Sprites need no such step, because loadTexture puts textures in the managed pool,
    // which survives a reset.
    for (BitmapFont* font : fonts) {
        try {
            font->releaseDeviceObjects();
        } catch (...) {
            // A font that cannot let go of its device objects must not keep the others.
        }
    }
    logger.log("Finished freeing volatile resources.");
}

// Call this only after a successful reset: the back buffer, the vertex buffer and the fonts all
// need a working device.
void Engine::initVolatileResources() {
    logger.log("Initializing volatile resources.");
    graphics.getBackBuffer();
    graphics.createVertexBuffer();
    for (BitmapFont* font : fonts)
        font->restore(graphics.getDevice());
}

// Streams are kept in another list and are not touched here; render silences them by pausing the
// whole BASS output.
void Engine::pauseAllSamples() {
    logger.log("Pausing all samples.");
    for (Sample* sample : samples)
        sample->pause();
}

void Engine::resumeAllSamples() {
    logger.log("Resuming all samples.");
    for (Sample* sample : samples)
        sample->resume();
}
