/*
 * Checks how the farm is written out as a layout: the order and form of the elements, the way back
 * in through the level loader, and what stays on disk when writing fails. Each test starts from an
 * emptied pasture, puts objects down, has the game write dumpedLevelData.xml and compares the
 * text. The tests reach that file both through the scratch directory and by a bare relative path,
 * so the scratch directory must be the working directory.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "game/animals/Dog.h"
#include "game/animals/HorizontalFence.h"
#include "game/animals/Pig.h"
#include "game/animals/Sheep.h"
#include "game/animals/VerticalFence.h"
#include "game/panels/Hud.h"
#include "tests/levels/LevelsFixture.h"

namespace {

class DumpTest : public LevelsTest {
protected:
    // The game has to exist before startPlaying can clear the level's own animals, fences and mud,
    // which would otherwise turn up in the dumps.
    void SetUp() override {
        LevelsTest::SetUp();
        startPlaying();
    }

    std::string dump() {
        EXPECT_TRUE(app().dumpLevel());
        return scratch.read("dumpedLevelData.xml");
    }
};

// Objects are put down in mixed order because the dump groups them by kind: dog, pigs, sheep,
// fences, mud. Within a kind the order of placing is kept.
TEST_F(DumpTest, TheFarmAsALayout) {
    placeSheep(310, 320);
    // Fractions are dropped, not rounded: 200.9 and 210.6 are written as 200 and 210.
    placePig(200, 210)->setPosition(200.9f, 210.6f);
    placeMud(600, 500, "images\\mud_big.png");
    placeDog(500, 400);
    placePig(220, 230);
    app().fences.push_back(new HorizontalFence(&engine(), 100, 120, true));
    app().fences.push_back(new VerticalFence(&engine(), 130, 140, false));
    placeMud(650, 510);
    // A longer file already lies there, so the exact comparison also proves that none of its old
    // text is left behind the new dump.
    scratch.write("dumpedLevelData.xml", std::string(5000, 'x'));

    EXPECT_EQ(dump(),
              "<level>\n"
              "    <dog x=\"500\" y=\"400\" />\n"
              "    <pig x=\"200\" y=\"210\" />\n"
              "    <pig x=\"220\" y=\"230\" />\n"
              "    <sheep x=\"310\" y=\"320\" />\n"
              "    <fence x=\"100\" y=\"120\" type=\"metal\" orientation=\"horizontal\" />\n"
              "    <fence x=\"130\" y=\"140\" type=\"wood\" orientation=\"vertical\" />\n"
              "    <mud x=\"600\" y=\"500\" />\n"
              "    <mud x=\"650\" y=\"510\" />\n"
              "</level>\n");
}

TEST_F(DumpTest, WhatComesFirstWithoutADog) {
    placeSheep(310, 320);
    placePig(200, 210);
    EXPECT_EQ(dump().substr(0, 24), "<level>\n    <pig x=\"200\"");

    // Without clearing, the pig would still be written ahead of the sheep.
    app().clearLevel();
    placeSheep(310, 320);
    EXPECT_EQ(dump().substr(0, 26), "<level>\n    <sheep x=\"310\"");

    app().clearLevel();
    EXPECT_EQ(dump(), "<level />\n");
}

TEST_F(DumpTest, ADumpLoadsAsALevel) {
    placeDog(500, 400);
    placePig(200, 210);
    app().fences.push_back(new HorizontalFence(&engine(), 100, 120, true));
    placeMud(600, 500, "images\\mud_big.png");
    std::string layout = dump();
    // The dump's element goes in as an advanced layout with its level's settings.
    layout.replace(0, 6, R"(<level time="100" chanceMeat="1" chanceWool="1" chanceWolfSpawn="1")");
    // Only the six characters "<level" were replaced, so the dump's own ">" closes the new start
    // tag. The group holds this one layout, so whichever number is drawn, it is the one loaded.
    scratch.write("data/levels.xml", "<AdvancedLevels>" + layout + "</AdvancedLevels>");
    // Two steps up from the reset level give index 2, which loads from the advanced group.
    app().hud->resetLevel();
    app().hud->nextLevel();
    app().hud->nextLevel();
    app().loadLevel();

    ASSERT_NE(app().dog, nullptr);
    EXPECT_EQ(app().dog->getX(), 500.0f);
    ASSERT_EQ(app().pigs.size(), 1u);
    EXPECT_EQ(app().pigs.front()->getY(), 210.0f);
    ASSERT_EQ(app().fences.size(), 1u);
    EXPECT_TRUE(app().fences.front()->isMetal());
    ASSERT_EQ(app().mudPuddles.size(), 1u);
    // A big puddle comes back as a small one.
    std::string image;
    for (const TextureEntry* entry : textureCache)
        if (entry->texture == app().mudPuddles.front()->getTexture())
            image = entry->name;
    EXPECT_NE(image, "images\\mud_big.png");
    EXPECT_EQ(image.substr(0, 11), "images\\mud_");
}

TEST_F(DumpTest, ADumpThatCannotBeWrittenSaysSo) {
    placePig(200, 210);
    // A directory under the dump's name makes the write fail.
    std::filesystem::create_directory("dumpedLevelData.xml");
    EXPECT_FALSE(app().dumpLevel());
    EXPECT_TRUE(std::filesystem::is_directory("dumpedLevelData.xml"));
    EXPECT_FALSE(std::filesystem::exists("dumpedLevelData.xml.new"));

    // An earlier dump the developer marked read-only to keep it.
    std::filesystem::remove("dumpedLevelData.xml");
    // The directory had to go first, as a file cannot be written under the same name.
    scratch.write("dumpedLevelData.xml", "<kept />");
    std::filesystem::permissions("dumpedLevelData.xml", std::filesystem::perms(0444));
    EXPECT_FALSE(app().dumpLevel());
    EXPECT_EQ(scratch.read("dumpedLevelData.xml"), "<kept />");
    EXPECT_EQ(std::filesystem::status("dumpedLevelData.xml").permissions(), std::filesystem::perms(0444));
    EXPECT_FALSE(std::filesystem::exists("dumpedLevelData.xml.new"));
}

}  // namespace
