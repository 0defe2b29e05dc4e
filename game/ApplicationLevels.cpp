// Levels from the level file, goals, clearing the farm and the level dump.

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <tinyxml2.h>

#include "engine/Engine.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/XmlFile.h"
#include "game/Application.h"
#include "game/animals/Dog.h"
#include "game/animals/Fence.h"
#include "game/animals/HorizontalFence.h"
#include "game/animals/Pig.h"
#include "game/animals/Sheep.h"
#include "game/animals/VerticalFence.h"
#include "game/animals/Wolf.h"
#include "game/panels/Corral.h"
#include "game/panels/Hud.h"
#include "game/panels/Market.h"
#include "platform/files.h"
#include "platform/random.h"
#include "platform/replacefile.h"

namespace {

const char* const levelsPath = "data\\levels.xml";
const char* const goalsPath = "data\\goals.txt";
const char* const dumpPath = "dumpedLevelData.xml";

const char* const levelDataError = "Unable to load level data.";
const char* const goalsOpenError = "Could not open goals file";
const char* const goalReadError = "Unable to load goal from goal file.";

// The groups of layouts by stage: the first level of a game, the second, and every later one.
const char* const firstLevelGroup = "SheepOnlyIntroLevels";
// The index from the HUD starts at 0, so this group serves index 1 alone; loadLevel uses the third
// for index 2 and up.
const char* const secondLevelGroup = "SheepAndPigIntroLevels";
const char* const laterLevelGroup = "AdvancedLevels";

// The corral opens this many seconds before the end: later in the two introductory levels.
constexpr int introCorralThreshold = 30;
constexpr int corralThreshold = 20;

// The G key in ApplicationKeyboard.cpp places its bone with the same offset and layer as plain
// numbers (dog at 500, bone at 560, layer 20), so a change here needs one there too.
constexpr int boneOffsetX = 60;
constexpr int boneLayer = 20;
constexpr int mudLayer = 1;

// Spelled out rather than left to std::isspace, which depends on the locale and is undefined for
// negative char values.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The start of a number in decimal text: blanks skipped, and a plus sign, which from_chars refuses.
const char* numberStart(const char* text, const char* end) {
    while (text < end && isBlank(*text))
        ++text;
    // The plus is dropped only when no second sign follows: "+5" is read as 5, while "+-5" keeps
    // its plus, so that from_chars refuses it instead of reading -5. A lone "+" is refused too.
    if (text + 1 < end && *text == '+' && *(text + 1) != '-' && *(text + 1) != '+')
        ++text;
    return text;
}

// The whole number at the start of the text; whatever follows it is ignored. None when the
// text does not start with one, or it does not fit an int.
std::optional<int> leadingInteger(const char* text) {
    if (!text)
        return std::nullopt;
    const char* end = text + std::strlen(text);
    const char* start = numberStart(text, end);
    int value = 0;
    // from_chars stops at the first character that does not fit, so "12.7" gives 12. A number too
    // large for an int comes back as an error, not as a wrapped value.
    auto [stop, error] = std::from_chars(start, end, value);
    if (error != std::errc() || stop == start)
        return std::nullopt;
    return value;
}

// The decimal number at the start of the text, as for leadingInteger; only finite numbers.
std::optional<double> leadingNumber(const char* text) {
    if (!text)
        return std::nullopt;
    const char* end = text + std::strlen(text);
    const char* start = numberStart(text, end);
    double value = 0.0;
    auto [stop, error] = std::from_chars(start, end, value, std::chars_format::general);
    // from_chars accepts "inf" and "nan" as numbers, hence the extra test for a finite value.
    if (error != std::errc() || stop == start || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// A missing attribute and one that is not a number end the same way: the exception leaves through
// loadLevel, which puts its own text in front.
int requiredInteger(const tinyxml2::XMLElement* element, const char* name) {
    std::optional<int> value = leadingInteger(element->Attribute(name));
    if (!value)
        throw std::runtime_error(levelDataError);
    return *value;
}

double requiredNumber(const tinyxml2::XMLElement* element, const char* name) {
    std::optional<double> value = leadingNumber(element->Attribute(name));
    if (!value)
        throw std::runtime_error(levelDataError);
    return *value;
}

// The text belongs to the XML document and is valid only as long as the document and the attribute
// are.
const char* requiredText(const tinyxml2::XMLElement* element, const char* name) {
    const char* value = element->Attribute(name);
    if (!value)
        throw std::runtime_error(levelDataError);
    return value;
}

}  // namespace

// Counts direct children of every kind, comments and text included, unlike pickLevelNode, which
// takes elements only. A null node has none.
int childCount(const tinyxml2::XMLNode* node) {
    int count = 0;
    if (node)
        for (const tinyxml2::XMLNode* child = node->FirstChild(); child; child = child->NextSibling())
            ++count;
    return count;
}

// With a difficulty of 1.5 a goal of 5 becomes 7.5 and is cut to 7.
int Application::scaleGoal(int goal) {
    // Cut toward zero and kept within an int: a huge goal on a hard level stays huge.
    const double scaled = std::trunc(static_cast<double>(goal) * difficulty);
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(scaled))
        return 0;
    if (scaled >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (scaled <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(scaled);
}

// Empties the farm, picks a layout for the HUD's level, sets goal, time and chances, then creates
// the entities in file order. The old level is gone before the file is opened, so a failure leaves
// no level to return to; entities made before a bad one stay in the lists until the next
// clearLevel.
void Application::loadLevel() {
    try {
        clearLevel();

        cancelTool();
        slopLeft = 0;

        const int index = hud->getLevel();
        const char* groupName = index == 0 ? firstLevelGroup : index == 1 ? secondLevelGroup : laterLevelGroup;
        // Only layouts of the later group are marked as played; the two introductory groups read
        // the flags but never set them.
        const bool mark = index >= 2;

        tinyxml2::XMLDocument document;
        if (!loadXmlFile(document, levelsPath))
            throw std::runtime_error(levelDataError);
        tinyxml2::XMLElement* level = pickLevelNode(document.FirstChildElement(groupName), mark);

        // All four attributes are read before the HUD, corral or market is touched, so a bad one
        // cannot leave the settings half changed.
        const int timeLimit = requiredInteger(level, "time");
        const double chanceMeat = requiredNumber(level, "chanceMeat");
        const double chanceWool = requiredNumber(level, "chanceWool");
        const double chanceWolfSpawn = requiredNumber(level, "chanceWolfSpawn");

        hud->setGoal(scaleGoal(readGoal(index)));
        hud->setTimeLimit(timeLimit);
        if (corral)
            corral->setThreshold(index <= 1 ? introCorralThreshold : corralThreshold);
        if (market) {
            market->setChanceMeat(chanceMeat * 0.01);
            market->setChanceWool(chanceWool * 0.01);
        }
        // The file holds percentages: 2 at a difficulty of 1.5 becomes 0.03. The meat and wool
        // chances are not scaled by difficulty.
        wolfChance = chanceWolfSpawn * difficulty * 0.01;

        for (tinyxml2::XMLElement* entity = level->FirstChildElement(); entity;
             entity = entity->NextSiblingElement()) {
            const char* kind = entity->Name();
            // Unknown elements are skipped before their coordinates are asked for, so one without
            // x or y does not fail the level.
            bool known = std::strcmp(kind, "dog") == 0 || std::strcmp(kind, "pig") == 0 ||
                         std::strcmp(kind, "sheep") == 0 || std::strcmp(kind, "mud") == 0 ||
                         std::strcmp(kind, "mud_big") == 0 || std::strcmp(kind, "fence") == 0;
            // There is only ever one dog and one bone: a second dog in a layout is left out.
            if (!known || (std::strcmp(kind, "dog") == 0 && dog))
                continue;
            const int x = requiredInteger(entity, "x");
            const int y = requiredInteger(entity, "y");

            if (std::strcmp(kind, "dog") == 0) {
                // The dog is deleted by this class, but the bone is a cursor of the engine and
                // goes back through deleteCursor; clearLevel drops both together.
                dog = new Dog(engine);
                dog->setPosition(static_cast<float>(x), static_cast<float>(y));
                bone = engine->addCursor("Bone", "images\\dog\\bone.png");
                bone->setPosition(x + boneOffsetX, y);
                bone->setLayer(boneLayer);
            } else if (std::strcmp(kind, "pig") == 0) {
                Pig* pig = new Pig(engine);
                pig->setPosition(static_cast<float>(x), static_cast<float>(y));
                pigs.push_back(pig);
            } else if (std::strcmp(kind, "sheep") == 0) {
                Sheep* one = new Sheep(engine);
                one->setPosition(static_cast<float>(x), static_cast<float>(y));
                sheep.push_back(one);
            } else if (std::strcmp(kind, "fence") == 0) {
                // The type may be missing and then means wood. The orientation must be there, and
                // any value but "horizontal" gives a vertical fence.
                const char* type = entity->Attribute("type");
                bool metal = type && std::strcmp(type, "metal") == 0;
                bool horizontal = std::strcmp(requiredText(entity, "orientation"), "horizontal") == 0;
                if (horizontal)
                    fences.push_back(new HorizontalFence(engine, x, y, metal));
                else
                    fences.push_back(new VerticalFence(engine, x, y, metal));
            } else {
                const char* image = "images\\mud_big.png";
                if (std::strcmp(kind, "mud") == 0) {
                    // Scales the draw by 32768: 10000 gives about 0.31 and the first image, 20000
                    // about 0.61 and the second, 30000 about 0.92 and the third. A "mud_big" keeps
                    // its one image and draws no number.
                    double p = platform::rand() / 32768.0;
                    image = p < 0.33 ? "images\\mud_1.png" : p < 0.66 ? "images\\mud_2.png" : "images\\mud_3.png";
                }
                Sprite* mud = engine->addSprite("mud", image, true, false);
                mud->setPosition(x, y);
                mud->setLayer(mudLayer);
                mudPuddles.push_back(mud);
            }
        }
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(std::string("Unable to load data for level! ") + error.what());
    }
}

// Picks a random layout not yet played. The result points into the caller's document, which must
// outlive its use. A missing group and one without elements both throw.
tinyxml2::XMLElement* Application::pickLevelNode(tinyxml2::XMLElement* group, bool mark) {
    // Only elements are levels: comments and text between them are not.
    std::vector<tinyxml2::XMLElement*> levels;
    if (group)
        for (tinyxml2::XMLElement* level = group->FirstChildElement(); level; level = level->NextSiblingElement())
            levels.push_back(level);
    if (levels.empty())
        throw std::runtime_error(levelDataError);

    // Layouts past the played flags are never marked as played.
    const int count = static_cast<int>(levels.size());
    // The bound is tested first, so a long group never reads past the flags.
    auto played = [this](int k) { return k < advancedLevelCount && playedLevels[k]; };

    // A new round of layouts starts when all were played, and also when every layout of this
    // group is marked (an introductory group behind the advanced flags, or a short group).
    bool allPlayed = true;
    for (bool flag : playedLevels)
        allPlayed = allPlayed && flag;
    bool anyLeft = false;
    for (int k = 0; k < count && !anyLeft; ++k)
        anyLeft = !played(k);
    // Without this reset the loop below could never end. The flags are shared by all groups, so a
    // short group that runs out restarts the round for the others as well.
    if (allPlayed || !anyLeft)
        playedLevels.fill(false);

    int k = 0;
    do {
        // This draw is thrown away: each try advances the generator by two numbers and uses the
        // second.
        platform::rand();
        int r = platform::rand();
        // Maps the draw onto the layouts: 20000 with 7 layouts is 140000 / 32768, cut to 4. The
        // product is taken in long long so that it cannot overflow an int.
        k = static_cast<int>(static_cast<long long>(r) * count / 32768);
    } while (played(k));

    if (mark && k < advancedLevelCount)
        playedLevels[k] = true;
    return levels[k];
}

int Application::readGoal(int n) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(resolvePath(goalsPath).c_str(), "rb"),
                                                         std::fclose);
    if (!file)
        throw std::runtime_error(goalsOpenError);

    // Lines end in LF, with or without a CR before it; the first empty line ends the goals, and
    // every later level keeps the last goal read.
    std::string taken;
    for (int i = 0; i <= n; ++i) {
        std::string line;
        // An int, not a char, so that EOF stays distinct from every byte value.
        int c;
        while ((c = std::getc(file.get())) != EOF && c != '\n')
            line += static_cast<char>(c);
        // getc returns EOF for a read error as well as for the end; only the end may count as the
        // end of the goals.
        if (std::ferror(file.get()))
            throw std::runtime_error(goalReadError);
        // The CR goes before the test for an empty line, otherwise a blank CR LF line would be
        // taken as a goal.
        if (!line.empty() && line.back() == '\r')
            line.resize(line.size() - 1);
        // At the end of the file the line is empty too, so a large n stops here.
        if (line.empty())
            break;
        taken = std::move(line);
    }

    const char* end = taken.data() + taken.size();
    const char* start = numberStart(taken.data(), end);
    int goal = 0;
    auto [stop, error] = std::from_chars(start, end, goal);
    // A goal too large for an int is an error, but text that is no number, or a file without
    // goals, gives 0.
    if (error == std::errc::result_out_of_range)
        throw std::runtime_error(goalReadError);
    return stop == start ? 0 : goal;
}

// Leaves every list empty and every pointer to an animal null, so it can run on a farm that is
// already empty. Animals and fences are deleted here; the bone and the mud are returned to the
// engine, which made them.
void Application::clearLevel() {
    slopLeft = 0;
    if (trough)
        trough->hide();

    // Every animal goes: nothing may still point at one.
    hoveredAnimal = nullptr;
    carriedAnimal = nullptr;

    if (bone)
        engine->deleteCursor(bone);
    bone = nullptr;
    delete dog;
    dog = nullptr;

    for (Sheep* one : sheep)
        delete one;
    sheep.clear();

    for (Pig* pig : pigs)
        delete pig;
    pigs.clear();

    for (Fence* fence : fences) {
        // Each fence is removed before it is deleted, in the same order as in removeOldestFence.
        fence->remove();
        delete fence;
    }
    fences.clear();

    for (Wolf* wolf : wolves)
        delete wolf;
    wolves.clear();

    for (Sprite* mud : mudPuddles)
        engine->deleteSprite(mud);
    mudPuddles.clear();
}

// Writes the farm as one level element with the names and attributes loadLevel reads. The time and
// the three chances are not included, so they must be added before the element can serve as a
// layout. The result tells the D key whether to show its message.
bool Application::dumpLevel() {
    tinyxml2::XMLDocument document;
    tinyxml2::XMLElement* level = document.NewElement("level");
    document.InsertEndChild(level);
    // The document owns the new element; it is returned so that a fence can add its further
    // attributes.
    auto add = [&](const char* kind, int x, int y) {
        tinyxml2::XMLElement* element = document.NewElement(kind);
        element->SetAttribute("x", x);
        element->SetAttribute("y", y);
        level->InsertEndChild(element);
        return element;
    };

    // Positions are cut to whole numbers, since loadLevel reads integers: 500.7 is written as 500.
    if (dog)
        add("dog", static_cast<int>(dog->getX()), static_cast<int>(dog->getY()));
    for (Pig* pig : pigs)
        add("pig", static_cast<int>(pig->getX()), static_cast<int>(pig->getY()));
    for (Sheep* one : sheep)
        add("sheep", static_cast<int>(one->getX()), static_cast<int>(one->getY()));
    for (Fence* fence : fences) {
        // The orientation is told from the sprite's image: either of the two horizontal images
        // means horizontal, and anything else is written as vertical.
        const char* image = fence->sprite ? fence->sprite->getName() : "";
        bool horizontal = std::strcmp(image, HorizontalFence::woodImage) == 0 ||
                          std::strcmp(image, HorizontalFence::metalImage) == 0;
        tinyxml2::XMLElement* element = add("fence", fence->getX(), fence->getY());
        element->SetAttribute("type", fence->isMetal() ? "metal" : "wood");
        element->SetAttribute("orientation", horizontal ? "horizontal" : "vertical");
    }
    for (Sprite* mud : mudPuddles)
        add("mud", mud->getX(), mud->getY());

    return replaceFile(dumpPath, xmlText(document));
}
