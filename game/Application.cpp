// The application object: construction, destruction, the window and the pointer.
#include "game/Application.h"

#include <algorithm>
#include <ctime>
#include <stdexcept>
#include <string>

#include "engine/BitmapFont.h"
#include "engine/Engine.h"
#include "engine/Logger.h"
#include "engine/Menu.h"
#include "engine/MenuCallback.h"
#include "engine/Sample.h"
#include "engine/Sprite.h"
#include "engine/Stream.h"
#include "engine/TextSprite.h"
#include "game/Dollar.h"
#include "game/Settings.h"
#include "game/ToolTable.h"
#include "game/Version.h"
#include "game/animals/Dog.h"
#include "game/animals/Fence.h"
#include "game/animals/Pig.h"
#include "game/animals/Sheep.h"
#include "game/animals/Wolf.h"
#include "game/panels/Corral.h"
#include "game/panels/GeneralStore.h"
#include "game/panels/Hud.h"
#include "game/panels/Market.h"
#include "game/panels/ScoreCard.h"
#include "game/panels/TipsDialog.h"
#include "game/panels/Tutorial.h"
#include "platform/bass.h"
#include "platform/clock.h"
#include "platform/random.h"

namespace {

// The version label shows this text; a label only points at its text, so it lives as long as the game.
std::u16string versionLabelText = versionText;

constexpr DWORD white = 0xFFFFFFFF;
constexpr DWORD black = 0xFF000000;
// The wrap width of the labels meant to stay on one line; the tooltip is the one label made here
// with a narrower width, 282.
constexpr int wideLabel = 5000;

std::string localised(const char* path) { return Settings::instance().localisePath(path); }

// A font load that fails is fatal: without it the labels would have nothing to draw with.
BitmapFont* loadFont(Engine* engine, const char* name) {
    // "heading" becomes fonts\LANGUAGE\heading, from which the .png, .dat and .idx paths are made.
    // The temporary strings with the localised paths live until the addFont call has returned, so
    // their pointers are good for the call only.
    std::string base = std::string("fonts\\LANGUAGE\\") + name;
    BitmapFont* font = engine->addFont(localised((base + ".png").c_str()).c_str(),
                                       localised((base + ".dat").c_str()).c_str(),
                                       localised((base + ".idx").c_str()).c_str());
    if (!font)
        throw std::runtime_error(engine->getErrorText());
    return font;
}

// Made hidden, because a cursor is to appear only while its tool is in hand. The tools share layer
// 100 and the refusal mark is given 102, a layer of its own.
Sprite* addCursorAtLayer(Engine* engine, const char* name, const char* file, int layer) {
    Sprite* cursor = engine->addCursor(name, file);
    cursor->hide();
    cursor->setLayer(layer);
    return cursor;
}

Sprite* addOneShotAnimation(Engine* engine, const char* name, const char* image, const char* definition) {
    Sprite* animation = engine->addSprite(name, image, true, true);
    animation->setLayer(99);
    animation->hide();
    animation->loadSpriteFile(definition);
    animation->setHideWhenDone(true);
    return animation;
}

// The pictures of the buy bar's options; their captions are their prices.
struct ToolbarPictures {
    const char* normal;
    const char* hover;
    const char* selected;
    const char* disabled;
};

// The constructor indexes this table by option number, so the rows must stand in the order from
// optionMenu to optionDog, and a new option needs a row at its own place. The menu button has no
// pictures of its own for selected and disabled: it repeats the hover and the normal one.
const ToolbarPictures toolbarPictures[] = {
    {"images\\toolbar\\toolbarMenu.png", "images\\toolbar\\toolbarMenuHover.png",
     "images\\toolbar\\toolbarMenuHover.png", "images\\toolbar\\toolbarMenu.png"},
    {"images\\toolbar\\toolbarSheep.jpg", "images\\toolbar\\toolbarSheepHover.jpg",
     "images\\toolbar\\toolbarSheepDown.jpg", "images\\toolbar\\toolbarSheepDisabled.jpg"},
    {"images\\toolbar\\toolbarGrass.jpg", "images\\toolbar\\toolbarGrassHover.jpg",
     "images\\toolbar\\toolbarGrassDown.jpg", "images\\toolbar\\toolbarGrassDisabled.jpg"},
    {"images\\toolbar\\toolbarPig.jpg", "images\\toolbar\\toolbarPigHover.jpg",
     "images\\toolbar\\toolbarPigDown.jpg", "images\\toolbar\\toolbarPigDisabled.jpg"},
    {"images\\toolbar\\toolbarSlop.jpg", "images\\toolbar\\toolbarSlopHover.jpg",
     "images\\toolbar\\toolbarSlopDown.jpg", "images\\toolbar\\toolbarSlopDisabled.jpg"},
    {"images\\toolbar\\toolbarFence.jpg", "images\\toolbar\\toolbarFenceHover.jpg",
     "images\\toolbar\\toolbarFenceDown.jpg", "images\\toolbar\\toolbarFenceDisabled.jpg"},
    {"images\\toolbar\\toolbarDog.jpg", "images\\toolbar\\toolbarDogHover.jpg",
     "images\\toolbar\\toolbarDogDown.jpg", "images\\toolbar\\toolbarDogDisabled.jpg"},
};

const char* const panelBackground = "images\\toolbar\\toolbarPig.jpg";

}  // namespace

// Builds the game in order of need: settings and log, engine, fonts, splash, sounds, labels,
// menus, cursors, panels, and then the level, which comes after the HUD and the corral. Any
// exception after the engine exists leads to the clean-up at the end and is passed on to the
// caller.
Application::Application(HINSTANCE instance) {
    // The lists and fields start empty, null and false; these are the values that differ.
    cash = startingCash;
    // Holds only while loading; modeTitle replaces it once everything is built.
    mode = modePointer;
    slopCapacity = 150;
    difficulty = 1.0f;
    messageSeconds = 0;
    platform::srand(static_cast<unsigned int>(std::time(nullptr)));

    Tick now = GetTickCount();
    scoreCardTimer = pigTimer = sheepTimer = wolfTimer = dogTimer = now;
    marketTimer = dollarTimer = animationTimer = flashTimer = now;
    // GetTickCount counts milliseconds, so this is a moment four seconds ahead: with now at 10000
    // it is 14000. The other timers hold the present moment instead.
    splashTimer = now + 4000;

    Settings& settings = Settings::instance();
    if (settings.getLogging())
        logger.enable();
    logger.log("Constructing Application");
    // Done before the engine and the menus exist, so that no later step of the start-up meets a
    // half-finished save.
    finishInterruptedSave();

    try {
        // Stored in the member before init runs, so that the handler below can still delete the
        // engine when init fails.
        engine = new Engine();
        HRESULT started = engine->init(instance);
        if (FAILED(started))
            throw std::runtime_error(std::string("Cannot initialize engine: ") + engine->getErrorText());

        // The fonts come first: the version label that the splash shows is written in one.
        headingFont = loadFont(engine, "heading");
        BitmapFont* hudFont = loadFont(engine, "heading");
        bodyFont = loadFont(engine, "bodytext");
        altBodyFont = loadFont(engine, "bodytext");
        BitmapFont* captionFont = loadFont(engine, "heading");
        versionLabel = engine->addTextSprite(&versionLabelText, altBodyFont, 10, 0, black, wideLabel);

        showSplash();

        std::string loadingFile = localised("images\\LANGUAGE\\loading.png");
        Sprite* loading = engine->addSprite("loading", loadingFile.c_str(), false, false);
        // Centres the picture on x 512: one 300 wide is put at 362 and ends at 662. The width is
        // known only once the sprite has its image, so the position cannot be given earlier.
        loading->setPosition(512 - loading->getWidth() / 2, 512);
        loading->setLayer(1002);
        // No tick runs inside the constructor, so this one frame is drawn by hand to show the
        // loading picture during the slow steps that follow. The sprite can go right after it, as
        // it is needed for no other frame.
        engine->render(0);
        engine->deleteSprite(loading);

        titleMusic = engine->addStream("music\\tillowen.ogg", "music\\tillowen.ogg", true);
        titleMusic->play(true);

        blackground = engine->addSprite("blackground", "images\\blackground.png", false, false);
        blackground->setLayer(-2);
        backgroundTop = engine->addSprite("background", "images\\backgroundTop.png", false, false);
        backgroundTop->setPosition(0, 0);
        backgroundTop->setLayer(0);
        // The farm picture comes in two pieces, the lower one starting at y 102. Both sprites are
        // named "background", so the name cannot tell them apart; the two members do.
        backgroundBottom = engine->addSprite("background", "images\\backgroundBottom.jpg", false, false);
        backgroundBottom->setPosition(0, 102);
        backgroundBottom->setLayer(0);
        treetops = engine->addSprite("treetops", "images\\treetops.png", false, false);
        treetops->setLayer(50);

        roosterSound = engine->addSample("sounds\\rooster.wav", "sounds\\rooster.wav", false);
        roosterSound->setVolume(15);
        fenceSound = engine->addSample("sounds\\woodMutedMod.wav", "sounds\\woodMutedMod.wav", false);
        clickSound = engine->addSample("sounds\\smoothbutton.wav", "sounds\\smoothbutton.wav", false);
        moneySound = engine->addSample("sounds\\goodmorning.ogg", "sounds\\goodmorning.ogg", false);
        buzzSound = engine->addSample("sounds\\buzz.wav", "sounds\\buzz.wav", false);
        buzzSound->setVolume(10);

        barnyardBluesMusic = engine->addStream("music\\barnyard blues.ogg", "music\\barnyard blues.ogg", true);
        farmFreshMusic = engine->addStream("music\\farm fresh.ogg", "music\\farm fresh.ogg", true);
        levelMusic = barnyardBluesMusic;
        gameOverMusic = engine->addStream("music\\gameover.ogg", "music\\gameover.ogg", false);
        // The tune's own playback rate is kept so that it can be put back after the game has
        // changed it. When BASS cannot tell, as without a sound device, musicFrequency stays at
        // its initial 44100.
        DWORD frequency = 0;
        if (BASS_ChannelGetAttributes(levelMusic->getHandle(), &frequency, nullptr, nullptr))
            musicFrequency = frequency;
        titleMusic = engine->addStream("music\\tillowen.ogg", "music\\tillowen.ogg", true);
        farmfareMusic = engine->addStream("music\\farmfare.ogg", "music\\farmfare.ogg", false);

        showMainMenu(0, 0);

        // This label and those below keep the address of a string member, so writing to cashText
        // is enough to change what is shown. The addresses stay good because an Application cannot
        // be copied.
        cashLabel = engine->addTextSprite(&cashText, headingFont, 585, 705, white, wideLabel);
        cashLabel->hide();
        pricePopupLabel = engine->addTextSprite(&pricePopupText, headingFont, 40, 728, white, wideLabel);
        pricePopupLabel->alignCenter();
        pricePopupLabel->hide();
        BitmapFont* tooltipFont = settings.getLanguage() == "pl" ? altBodyFont : headingFont;
        tooltipLabel = engine->addTextSprite(&tooltipText, tooltipFont, 561, 735, white, 282);
        tooltipLabel->alignCenter();
        tooltipText.clear();
        updateTooltip(nullptr);
        messageLabel = engine->addTextSprite(&messageText, headingFont, 512, 200, white, wideLabel);
        messageLabel->alignCenter();
        messageLabel->hide();
        animalNameLabel = engine->addTextSprite(&animalNameText, bodyFont, 0, 0, white, wideLabel);
        animalNameLabel->alignCenter();
        animalNameLabel->hide();

        buyToolbar = engine->addMenu("toolbar", panelBackground, "images\\toolbar\\toolbarPigDown.jpg", clickSound);
        // The market is a class of its own and is made here, not by addMenu, so it has to be
        // registered with the engine in a separate step. The corral below is handled the same way.
        market = new Market("market", engine, panelBackground, panelBackground, clickSound, false);
        engine->addHotSpot(market);
        buyToolbar->hide();
        market->hide();
        // The vector owns the binding and the options get a bare pointer. Later additions may move
        // the unique_ptr inside the vector, but not the object it points to, so the pointer stays
        // good. One binding serves the whole bar; the option's index tells the handler which
        // button it was.
        MenuCallback* toolbarCallback =
            menuCallbacks.emplace_back(new BoundMenuCallback<Application>(this, &Application::onToolbarOption)).get();
        for (int option = optionMenu; option <= optionDog; ++option) {
            const ToolbarPictures& pictures = toolbarPictures[option];
            buyToolbar->addOption(toolbarCaption(option).c_str(), toolbarCallback, pictures.normal, pictures.hover,
                                  pictures.selected, pictures.disabled, captionFont, white);
        }
        menuBottom = engine->addSprite("images\\menuBottom.png", "images\\menuBottom.png", false, false);
        menuBottom->setLayer(50);
        MenuCallback* marketCallback =
            menuCallbacks.emplace_back(new BoundMenuCallback<Application>(this, &Application::onMarketOption)).get();
        // The order of these calls sets the indices: the axe is option 0 and the shears are option
        // 1. Both have an empty caption, hence the null font and the colour 0.
        market->addOption(u"", marketCallback, "images\\toolbar\\toolbarAxe.jpg", "images\\toolbar\\toolbarAxeHover.jpg",
                          "images\\toolbar\\toolbarAxeDown.jpg", "images\\toolbar\\toolbarAxeDisabled.jpg", nullptr, 0);
        market->addOption(u"", marketCallback, "images\\toolbar\\toolbarShears.jpg",
                          "images\\toolbar\\toolbarShearsHover.jpg", "images\\toolbar\\toolbarShearsDown.jpg",
                          "images\\toolbar\\toolbarShearsDisabled.jpg", nullptr, 0);
        // Both tools start out disabled, by the indices given above.
        market->disableOption(0);
        market->disableOption(1);
        buyToolbar->deselect();
        market->deselect();
        buyToolbar->setPosition(0, 193);
        market->setPosition(949, 500);

        pigCursor = addCursorAtLayer(engine, "pigCursor", "images\\pig\\pig_small_left.png", 100);
        sheepCursor = addCursorAtLayer(engine, "sheepCursor", "images\\sheep\\sheep_small_left.png", 100);
        fenceHorizontalCursor = addCursorAtLayer(engine, "fenceHorizontalCursor", "images\\fenceHorizontal.png", 100);
        fenceVerticalCursor = addCursorAtLayer(engine, "fenceVerticalCursor", "images\\fenceVertical.png", 100);
        slopCursor = addCursorAtLayer(engine, "slopCursor", "images\\slop.png", 100);
        grassCursor = addCursorAtLayer(engine, "grassCursor", "images\\grass.png", 100);
        shearsCursor = addCursorAtLayer(engine, "shearsCursor", "images\\shears.png", 100);
        axeCursor = addCursorAtLayer(engine, "axeCursor", "images\\cleaver.png", 100);
        dogCursor = addCursorAtLayer(engine, "dogCursor", "images\\dog\\dog.png", 100);
        ropeCursor = addCursorAtLayer(engine, "ropeCursor", "images\\rope.png", 100);
        noCursor = addCursorAtLayer(engine, "No", "images\\no.png", 102);

        // Shares its name and image with the slop cursor but is an ordinary sprite on the ground
        // layers. The texture cache gives both the same loaded image.
        trough = engine->addSprite("slopCursor", "images\\slop.png", false, false);
        trough->setLayer(2);
        trough->hide();

        // Pigs and sheep get separate sprites from the same image and definition, so that the two
        // animations can run at once in different places.
        sheepMeatAnimation = addOneShotAnimation(engine, "meat", "images\\meat_anim.png", "sprites\\meat.xml");
        pigMeatAnimation = addOneShotAnimation(engine, "meat", "images\\meat_anim.png", "sprites\\meat.xml");
        sweaterAnimation = addOneShotAnimation(engine, "sweater", "images\\sweater_anim.png", "sprites\\sweater.xml");

        hud = new Hud(engine, hudFont);
        hud->hide();

        // The two lists are passed by address, not copied, because animals keep joining and
        // leaving them after this.
        corral = new Corral("corral", engine->getGraphics(), panelBackground, panelBackground, clickSound, false, engine,
                            &pigs, &sheep);
        engine->addHotSpot(corral);
        MenuCallback* corralCallback =
            menuCallbacks.emplace_back(new BoundMenuCallback<Application>(this, &Application::onCorralOption)).get();
        corral->addOption(u"", corralCallback, "images\\toolbar\\toolbarRope.jpg", "images\\toolbar\\toolbarRopeHover.jpg",
                          "images\\toolbar\\toolbarRopeDown.jpg", "images\\toolbar\\toolbarRopeDisabled.jpg",
                          captionFont, white);
        corral->deselect();

        // A level is loaded although the title comes first; the game is then left paused in
        // modeTitle until the player starts.
        loadLevel();
        hud->nextLevel();

        // The store gets the address of cash, so it works on the same amount as the rest of the
        // game and not on a copy.
        generalStore = new GeneralStore(engine, clickSound, localised("fonts\\LANGUAGE\\store.png").c_str(),
                                        localised("fonts\\LANGUAGE\\store.dat").c_str(),
                                        localised("fonts\\LANGUAGE\\store.idx").c_str(), &cash);

        mode = modeTitle;
        highlight = engine->addSprite("HighLight", "images\\highlight.png", false, false);
        highlight->hide();
        highlight->setLayer(8);
        paused = true;
    } catch (...) {
        // Whatever failed, the display is given back before the error is shown.
        if (engine) {
            // C++ does not run the destructor of an object whose constructor threw, so the
            // clean-up has to happen here. The game objects go before the engine, which is needed
            // to delete the cursors. If creating the engine itself failed, the pointer is still
            // null and there is nothing to undo.
            releaseGameObjects();
            delete engine;
            engine = nullptr;
        }
        throw;
    }
}

// The body runs before the members are destroyed, so the strings that labels point at and the menu
// bindings still exist while the engine is deleted. Clearing the lists drops pointers and deletes
// no animal; releaseGameObjects does that, and it needs the engine alive.
Application::~Application() {
    if (engine) {
        delete engine;
        engine = nullptr;
    }
    // The animals' and fences' sprites went with the engine, and the process is about to end.
    pigs.clear();
    sheep.clear();
    wolves.clear();
    fences.clear();
    mudPuddles.clear();
    dollars.clear();
}

// Works on a half-built game too: deleting a null pointer does nothing, and members not yet
// reached are still null. Each pointer is set to null after its delete, so a second call does not
// free it again.
void Application::releaseGameObjects() {
    clearLevel();
    delete scoreCard;
    scoreCard = nullptr;
    delete tutorial;
    tutorial = nullptr;
    delete pendingTutorial;
    pendingTutorial = nullptr;
    delete tipsDialog;
    tipsDialog = nullptr;
    delete generalStore;
    generalStore = nullptr;
    delete hud;
    hud = nullptr;
    // The engine never frees its cursors.
    auto deleteCursor = [this](Sprite*& cursor) {
        // The pointer comes in by reference, so the member itself is set to null and not a copy. A
        // cursor that was never made is skipped.
        if (cursor) {
            engine->deleteCursor(cursor);
            cursor = nullptr;
        }
    };
    // The list holds pointers to members, not sprites: this->*cursor is the field of this object,
    // which the lambda can then clear.
    for (Sprite* Application::*cursor : toolCursors())
        deleteCursor(this->*cursor);
    deleteCursor(noCursor);
    deleteCursor(bone);
}

HWND Application::getWindow() { return engine->getWindowHandle(); }

void Application::destroyWindow() { engine->destroyWindow(); }

void Application::onMouseMove(int x, int y) {
    // updateCursor takes no coordinates, so the new position must be stored before it is called.
    engine->setMousePosition(x, y);
    updateCursor();
}

// Compares addresses and never reads the animal itself. A null animal is turned away first, since
// it would otherwise match an empty dog, hover or rope pointer.
void Application::forgetAnimal(const Animal* animal, bool repick) {
    if (!animal)
        return;
    bool pasture = false;
    // Generic because the lists hold different pointer types. It removes the first match and tells
    // whether there was one.
    auto dropFrom = [&](auto& list) {
        auto found = std::find(list.begin(), list.end(), animal);
        if (found == list.end())
            return false;
        list.erase(found);
        return true;
    };
    // The search stops at the first list that has the animal. For a wolf both pasture lists answer
    // false, the wolves' list is tried and pasture stays false, so the corral is not asked to pick
    // again. The dog is in none of the lists and is checked by itself below.
    if (dropFrom(pigs) || dropFrom(sheep))
        pasture = true;
    else
        dropFrom(wolves);
    if (dog == animal)
        dog = nullptr;
    if (hoveredAnimal == animal)
        hoveredAnimal = nullptr;
    if (carriedAnimal == animal)
        carriedAnimal = nullptr;
    // The corral asks for another animal when the wanted one is gone.
    if (repick && pasture && corral)
        corral->repickWanted();
}

void Application::removeAnimal(Animal* animal) {
    if (!animal)
        return;
    // Must come before the delete: the corral picks again when the animal is already out of its
    // list but its memory is still valid, and no list or reference is left pointing at a deleted
    // animal.
    forgetAnimal(animal, true);
    delete animal;
}

// Looks each address up in the lists without reading the object behind it, so it also works when
// the animal has already been deleted.
void Application::dropStaleAnimalReferences() {
    auto listed = [this](const Animal* animal) {
        // The dog counts as listed although no list holds it. Without a dog that pointer is null,
        // and the checks below pass in no null animal that could match it.
        return std::find(pigs.begin(), pigs.end(), animal) != pigs.end() ||
               std::find(sheep.begin(), sheep.end(), animal) != sheep.end() ||
               std::find(wolves.begin(), wolves.end(), animal) != wolves.end() || animal == dog;
    };
    if (hoveredAnimal && !listed(hoveredAnimal))
        hoveredAnimal = nullptr;
    if (carriedAnimal && !listed(carriedAnimal))
        carriedAnimal = nullptr;
}
