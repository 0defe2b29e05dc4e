/*
 * Checks that loading a level turns the XML layout and its settings into animals, fences, mud,
 * goal, time and wolf chance, and that clearing takes it all down again. Tests write
 * data/levels.xml and data/goals.txt in the scratch copy, set the HUD to a level index and call
 * loadLevel, which picks the group by that index. The same index also selects the line of the
 * goals file. Results are read from the Application's lists, from the texture cache and from the
 * log.
 */
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include "engine/Engine.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "game/animals/Dog.h"
#include "game/animals/Fence.h"
#include "game/animals/Pig.h"
#include "game/animals/Sheep.h"
#include "game/animals/Wolf.h"
#include "game/panels/Corral.h"
#include "game/panels/Hud.h"
#include "tests/levels/LevelsFixture.h"

namespace {

namespace testing_ = platform::testing;

// Valid settings shared by all generated levels, so that a failure comes from what a test put in,
// not from here.
const char* const levelAttributes = R"(time="150" chanceMeat="30" chanceWool="70" chanceWolfSpawn="2.5")";

// A level file whose three groups hold one level each; the advanced one holds `advanced`.
std::string levelFile(const std::string& advanced) {
    // The animal differs by group, a sheep at (111, 222) or a pig at (333, 444), so its position
    // tells which group was loaded. The groups stand side by side without a common root element,
    // which tinyxml2 accepts.
    return std::string("<SheepOnlyIntroLevels><level ") + levelAttributes +
           R"(><sheep x="111" y="222"/></level></SheepOnlyIntroLevels>)" + "\n<SheepAndPigIntroLevels><level " +
           levelAttributes + R"(><pig x="333" y="444"/></level></SheepAndPigIntroLevels>)" +
           "\n<AdvancedLevels><level " + levelAttributes + ">" + advanced + "</level></AdvancedLevels>\n";
}

class LoadLevelTest : public LevelsTest {
protected:
    void writeLevels(const std::string& xml) { scratch.write("data/levels.xml", xml); }
    void writeGoals(const std::string& text) { scratch.write("data/goals.txt", text); }

    // Loads the level of that index, as the game does with the HUD's level number.
    void loadIndex(int index) {
        // The HUD only steps upwards, so each load counts from the reset level: index 2 takes two
        // steps.
        app().hud->resetLevel();
        for (int i = 0; i < index; ++i)
            app().hud->nextLevel();
        app().loadLevel();
    }

    // Gives the text of the error that stopped the load, or "" when the level loaded.
    std::string loadError(int index) {
        try {
            loadIndex(index);
        } catch (const std::runtime_error& error) {
            return error.what();
        }
        return "";
    }

    // The image file a sprite shows.
    static std::string imageOf(const Sprite* sprite) {
        // The sprite is matched to a cache entry by its texture pointer, and the entry holds the
        // image name in lower case with backslashes.
        for (const TextureEntry* entry : textureCache)
            if (entry->texture == sprite->getTexture())
                return entry->name;
        return "";
    }

    struct Point {
        int x, y;
        bool operator==(const Point&) const = default;
    };
    // Works on any list of pointers to objects with getX and getY, and keeps the list's order.
    // Fractions are dropped.
    template <typename List>
    static std::vector<Point> centres(const List& animals) {
        std::vector<Point> points;
        for (auto* animal : animals)
            points.push_back({static_cast<int>(animal->getX()), static_cast<int>(animal->getY())});
        return points;
    }

    // How often the engine logged this line since the log was switched on.
    int logged(const std::string& line) {
        std::vector<std::string> lines = logLines();
        // Counts whole lines that match exactly, so a longer line that merely contains the text
        // does not count.
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
};

TEST_F(LoadLevelTest, ALayoutIsBuiltInDocumentOrder) {
    // Mixes valid elements with ones the loader must pass over: names are case-sensitive, so "Pig"
    // creates nothing, nor do "cow" and the comment. The second dog is ignored too.
    writeLevels(levelFile(R"(
        <pig x="200" y="210"/><dog x="500" y="400"/><sheep x="310" y="320"/>
        <fence x="100" y="120" type="metal" orientation="horizontal"/>
        <fence x="130" y="140" orientation="vertical"/>
        <fence x="150" y="160" type="Metal" orientation="horizontal"/>
        <fence x="170" y="180" type="wood" orientation="Horizontal"/>
        <mud x="600" y="500"/><mud_big x="700" y="520"/>
        <Pig x="1" y="1"/><cow x="2" y="2"/><!-- a note -->
        <pig x="220" y="230"/><dog x="10" y="10"/><sheep x="330" y="340"/>)"));
    writeGoals("100\r\n200\r\n800\r\n");
    // The difficulty scales the goal and the wolf chance checked below; mode and slop are set to
    // values that loading has to reset.
    app().difficulty = 1.25f;
    app().mode = modeCleaver;
    app().slopLeft = 40;
    enableLog();
    // Index 2 is the first one served by the advanced group, and it reads the third goal, 800.
    loadIndex(2);

    EXPECT_EQ(centres(app().pigs), (std::vector<Point>{{200, 210}, {220, 230}}));
    EXPECT_EQ(centres(app().sheep), (std::vector<Point>{{310, 320}, {330, 340}}));

    // The first dog only, with its bone beside it.
    ASSERT_NE(app().dog, nullptr);
    EXPECT_EQ(app().dog->getX(), 500.0f);
    EXPECT_EQ(app().dog->getY(), 400.0f);
    ASSERT_NE(app().bone, nullptr);
    EXPECT_STREQ(app().bone->getName(), "Bone");
    EXPECT_EQ(imageOf(app().bone), "images\\dog\\bone.png");
    // The bone lies 60 to the right of the dog: 500 + 60.
    EXPECT_EQ(app().bone->getX(), 560);
    EXPECT_EQ(app().bone->getY(), 400);
    EXPECT_EQ(app().bone->getLayer(), 20);
    EXPECT_EQ(logged("Adding cursor textureName"), 1);

    struct FenceSeen {
        int x, y;
        std::string image;
        bool metal;
        bool operator==(const FenceSeen&) const = default;
    };
    std::vector<FenceSeen> fences;
    for (Fence* fence : app().fences)
        fences.push_back({fence->getX(), fence->getY(), imageOf(fence->sprite), fence->isMetal()});
    // Only the exact words count. A missing type or "Metal" gives a wooden fence, and any
    // orientation other than "horizontal", even "Horizontal", gives a vertical one.
    EXPECT_EQ(fences, (std::vector<FenceSeen>{{100, 120, "images\\fencehorizontal_metal.png", true},
                                              {130, 140, "images\\fencevertical.png", false},
                                              {150, 160, "images\\fencehorizontal.png", false},
                                              {170, 180, "images\\fencevertical.png", false}}));

    ASSERT_EQ(app().mudPuddles.size(), 2u);
    Sprite* small = app().mudPuddles.front();
    Sprite* big = app().mudPuddles.back();
    // A plain puddle gets one of three images by chance, so any of them is accepted here.
    EXPECT_TRUE(std::regex_match(imageOf(small), std::regex(R"(images\\mud_[123]\.png)"))) << imageOf(small);
    EXPECT_EQ(imageOf(big), "images\\mud_big.png");
    for (Sprite* mud : app().mudPuddles) {
        EXPECT_STREQ(mud->getName(), "mud");
        EXPECT_EQ(mud->getLayer(), 1);
    }
    EXPECT_EQ(small->getX(), 600);
    EXPECT_EQ(small->getY(), 500);
    EXPECT_EQ(big->getX(), 700);
    EXPECT_EQ(big->getY(), 520);

    // 800 * 1.25.
    EXPECT_EQ(app().hud->getGoal(), 1000);
    // One second more than the level's time of 150.
    EXPECT_EQ(app().hud->getSecondsLeft(), 151);
    EXPECT_DOUBLE_EQ(app().wolfChance, 2.5 * 1.25 * 0.01);
    EXPECT_EQ(app().mode, modePointer);
    EXPECT_EQ(app().slopLeft, 0);
    // An advanced level is marked as played when it is loaded.
    EXPECT_EQ(std::count(app().playedLevels.begin(), app().playedLevels.end(), true), 1);
}

TEST_F(LoadLevelTest, PuddleImagesByDraw) {
    writeLevels(levelFile(R"(<mud x="1" y="1"/><mud x="2" y="2"/><mud x="3" y="3"/><mud x="4" y="4"/>)"));
    // Two draws pick the layout, then one per puddle: below 0.33, below 0.66, else.
    testing_::scriptRandom({0, 0, 10813, 10814, 21626, 21627});
    loadIndex(2);
    EXPECT_EQ(testing_::scriptedRandomLeft(), 0u);
    std::vector<std::string> images;
    for (Sprite* mud : app().mudPuddles)
        images.push_back(imageOf(mud));
    EXPECT_EQ(images, (std::vector<std::string>{"images\\mud_1.png", "images\\mud_2.png", "images\\mud_2.png",
                                                "images\\mud_3.png"}));
}

TEST_F(LoadLevelTest, GroupsAndSettingsByLevelIndex) {
    writeLevels(levelFile(R"(<sheep x="555" y="555"/>)"));
    writeGoals("500\r\n450\r\n700\r\n");
    struct Case {
        int index;
        float difficulty;
        Point animal;
        int goal;
        int corralThreshold;
        int flags;
    };
    // Goals are multiplied by the difficulty and lose their fraction: 450 * 1.25 = 562.5 becomes
    // 562. Index 7 lies past the three goals, so the last one counts: 700 * 0.75 = 525. The
    // introductory levels set no played flag, the advanced ones set one.
    for (const Case& c : {Case{0, 0.75f, {111, 222}, 375, 30, 0}, Case{1, 1.25f, {333, 444}, 562, 30, 0},
                          Case{2, 1.25f, {555, 555}, 875, 20, 1}, Case{7, 0.75f, {555, 555}, 525, 20, 1}}) {
        SCOPED_TRACE(c.index);
        // Flags from the case before would spoil the count below.
        app().playedLevels.fill(false);
        app().difficulty = c.difficulty;
        loadIndex(c.index);
        std::vector<Point> animals = centres(app().sheep);
        for (Point pig : centres(app().pigs))
            animals.push_back(pig);
        EXPECT_EQ(animals, std::vector<Point>{c.animal});
        EXPECT_EQ(app().hud->getGoal(), c.goal);
        EXPECT_EQ(std::count(app().playedLevels.begin(), app().playedLevels.end(), true), c.flags);
        // The corral opens at the threshold and below it, not one above: 30 for the two
        // introductory stages, 20 for the advanced one.
        EXPECT_FALSE(app().corral->openIfDue(c.corralThreshold + 1));
        EXPECT_TRUE(app().corral->openIfDue(c.corralThreshold));
        // Closed again so that the next case also starts with a closed corral.
        app().corral->close();
    }
}

// Loads every layout of the shipped level file and compares the number of objects made with the
// number of elements in the XML, so an element the loader does not know shows up as a difference.
TEST_F(LoadLevelTest, EveryCommittedLevelLoads) {
    struct Group {
        int index;
        const char* name;
    };
    tinyxml2::XMLDocument document;
    ASSERT_EQ(document.LoadFile("data/levels.xml"), tinyxml2::XML_SUCCESS);
    for (const Group& group : {Group{0, "SheepOnlyIntroLevels"}, Group{1, "SheepAndPigIntroLevels"},
                               Group{2, "AdvancedLevels"}}) {
        std::vector<tinyxml2::XMLElement*> levels;
        for (auto* level = document.FirstChildElement(group.name)->FirstChildElement(); level;
             level = level->NextSiblingElement())
            levels.push_back(level);
        ASSERT_EQ(levels.size(), 27u) << group.name;
        app().playedLevels.fill(false);
        for (int i = 0; i < 27; ++i) {
            // The introductory groups are steered to each layout in turn by the played flags;
            // the advanced group goes through all of them once on its own.
            if (group.index < 2)
                for (int k = 0; k < 27; ++k)
                    app().playedLevels[k] = k != i;
            // Taken after the steering and before the load, so that a flag newly set tells which
            // advanced layout was chosen.
            auto before = app().playedLevels;
            loadIndex(group.index);
            int loaded = i;
            // The introductory groups need no search: only index i was left free, so it must be
            // the one loaded.
            for (int k = 0; k < 27 && group.index == 2; ++k)
                if (app().playedLevels[k] && !before[k])
                    loaded = k;
            SCOPED_TRACE(std::string(group.name) + " " + std::to_string(loaded));
            int entities = 0;
            for (auto* entity = levels[loaded]->FirstChildElement(); entity; entity = entity->NextSiblingElement())
                ++entities;
            // Every element makes one object. The dog counts as one, and its bone is left out
            // because it has no element of its own.
            EXPECT_EQ(static_cast<int>(app().sheep.size() + app().pigs.size() + app().fences.size() +
                                       app().mudPuddles.size() + (app().dog ? 1 : 0)),
                      entities);
        }
        // 27 loads that set 27 flags mean that none of the layouts was repeated.
        if (group.index == 2) {
            EXPECT_EQ(std::count(app().playedLevels.begin(), app().playedLevels.end(), true), 27);
        }
    }
}

// Each failure surfaces as one error: the common prefix, then the text of the cause. Both
// introductory and advanced indexes are used, so that the broken part lies in the group being
// loaded.
TEST_F(LoadLevelTest, LevelsThatCannotBeLoaded) {
    const std::string prefix = "Unable to load data for level! ";
    const std::string levelData = prefix + "Unable to load level data.";
    const std::string good = levelFile(R"(<sheep x="1" y="2"/>)");
    struct Case {
        const char* name;
        std::string levels;
        int index;
        std::string error;
    };
    for (const Case& c : std::vector<Case>{
             {"no level file", "", 0, levelData},
             {"broken XML", "<SheepOnlyIntroLevels><level", 0, levelData},
             {"no group of that stage", R"(<AdvancedLevels><level time="1" chanceMeat="1" chanceWool="1" chanceWolfSpawn="1"/></AdvancedLevels>)", 0, levelData},
             {"a group without levels", "<SheepOnlyIntroLevels><!-- soon --></SheepOnlyIntroLevels>", 0, levelData},
             {"no time", R"(<SheepOnlyIntroLevels><level chanceMeat="1" chanceWool="1" chanceWolfSpawn="1"/></SheepOnlyIntroLevels>)", 0, levelData},
             {"a time that is no number", R"(<SheepOnlyIntroLevels><level time="long" chanceMeat="1" chanceWool="1" chanceWolfSpawn="1"/></SheepOnlyIntroLevels>)", 0, levelData},
             {"no wool chance", R"(<SheepOnlyIntroLevels><level time="1" chanceMeat="1" chanceWolfSpawn="1"/></SheepOnlyIntroLevels>)", 0, levelData},
             {"a wolf chance that is no number", R"(<SheepOnlyIntroLevels><level time="1" chanceMeat="1" chanceWool="1" chanceWolfSpawn="nan"/></SheepOnlyIntroLevels>)", 0, levelData},
             {"a sheep without y", levelFile(R"(<sheep x="1"/>)"), 2, levelData},
             {"a puddle at x abc", levelFile(R"(<mud x="abc" y="1"/>)"), 2, levelData},
             {"a fence without orientation", levelFile(R"(<fence x="1" y="1" type="wood"/>)"), 2, levelData},
             {"a dog beyond every screen", levelFile(R"(<dog x="99999999999" y="1"/>)"), 2, levelData},
         }) {
        SCOPED_TRACE(c.name);
        // The file of the case before must not survive, since the case with no text stands for a
        // file that does not exist.
        std::filesystem::remove("data/levels.xml");
        if (!c.levels.empty())
            writeLevels(c.levels);
        EXPECT_EQ(loadError(c.index), c.error);
    }

    // The levels are valid again, so only the goals can make the next two loads fail.
    writeLevels(good);
    std::filesystem::remove("data/goals.txt");
    EXPECT_EQ(loadError(0), prefix + "Could not open goals file");
    writeGoals("77777777777\r\n");
    EXPECT_EQ(loadError(0), prefix + "Unable to load goal from goal file.");

    // The goal is readable again, which leaves the image as the only cause.
    writeGoals("100\r\n");
    // An image that nothing has shown yet.
    writeLevels(levelFile(R"(<fence x="1" y="1" type="metal" orientation="vertical"/>)"));
    // The file on disk has a capital V, while the error gives the lower-case name under which
    // images are looked up.
    std::filesystem::remove("images/fenceVertical_metal.png");
    EXPECT_EQ(loadError(2), prefix + "Cannot create texture: images\\fencevertical_metal.png");
}

// Puts down one of each kind of object and checks that clearing empties the lists, resets the
// single pointers and deletes the sprites.
TEST_F(LoadLevelTest, ClearingTakesEverythingOff) {
    startPlaying();
    placePig(200, 200);
    Sheep* carried = placeSheep(300, 300);
    placeWolf(400, 100);
    placeDog(500, 400);
    placeFence(600, 300);
    placeMud(100, 500);
    fillTrough(700, 400, 80);
    // Both pointers refer to a sheep that the sheep list also holds. Once clearing deletes it,
    // they have to be null, or the next tick would use a dead object.
    app().carriedAnimal = carried;
    app().hoveredAnimal = carried;

    // Switched on only now, so that the counts below cover the clearing and not the setting up.
    enableLog();
    app().clearLevel();

    EXPECT_TRUE(app().pigs.empty());
    EXPECT_TRUE(app().sheep.empty());
    EXPECT_TRUE(app().wolves.empty());
    EXPECT_TRUE(app().fences.empty());
    EXPECT_TRUE(app().mudPuddles.empty());
    EXPECT_EQ(app().dog, nullptr);
    EXPECT_EQ(app().bone, nullptr);
    EXPECT_EQ(app().carriedAnimal, nullptr);
    EXPECT_EQ(app().hoveredAnimal, nullptr);
    EXPECT_EQ(app().slopLeft, 0);
    // The trough itself outlives the level; it is emptied and hidden, not deleted.
    EXPECT_FALSE(app().trough->isVisible());
    // Exactly one line each: none would mean a sprite left behind, two a second deletion.
    EXPECT_EQ(logged("Deleting Cursor Bone"), 1);
    EXPECT_EQ(logged("Deleting Sprite mud"), 1);
    EXPECT_EQ(logged("Deleting Sprite images\\fenceHorizontal.png"), 1);
    // Nothing the tick touches is left dangling.
    pass(3);
}

}  // namespace
