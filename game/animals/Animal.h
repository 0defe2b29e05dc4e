// A farm animal on the pasture: its sprite, name, centre, heading and the random walk that
// pigs, sheep and wolves share.
#pragma once

#include <list>
#include <string>

#include "game/animals/Distance.h"

class Engine;
class Fence;
class Sample;
class Sprite;

class Animal {
public:
    // Animals walk above the fences and below the halos and tool cursors.
    static constexpr int animalLayer = 10;
    // Headings, clockwise from up-left.
    static constexpr int upLeft = 0;
    static constexpr int up = 1;
    static constexpr int upRight = 2;
    static constexpr int right = 3;
    static constexpr int downRight = 4;
    static constexpr int down = 5;
    static constexpr int downLeft = 6;
    static constexpr int left = 7;

    // The pasture that ordinary animals keep to, bounds inclusive.
    static constexpr float pastureLeft = 98.0f;
    static constexpr float pastureRight = 910.0f;
    static constexpr float pastureTop = 140.0f;
    static constexpr float pastureBottom = 660.0f;
    // The whole screen, for animals that may leave the pasture.
    static constexpr float screenWidth = 1024.0f;
    static constexpr float screenHeight = 768.0f;
    // Animals kept out of the pasture stay above this y or at the pasture's bottom and below.
    static constexpr float outerStripTop = 75.0f;
    // Steps walked straight after a turn before another turn may come.
    static constexpr int straightSteps = 6;
    static constexpr double turnChance = 0.1;
    // How far to either side a point still counts as straight above or below.
    static constexpr float faceAwayDeadZone = 35.0f;

    // soundFile may be null for a silent animal.
    Animal(Engine* engine, const char* leftImage, const char* rightImage, const char* soundFile, bool wholeScreen);
    virtual ~Animal();

    Animal(const Animal&) = delete;
    Animal& operator=(const Animal&) = delete;

    // The appearance stage that picks the animation pair.
    virtual int getStage();
    // Shows the image or animation for the current facing and stage.
    virtual void updateImage();

    // Moves the centre and puts the sprite around it.
    void setPosition(float x, float y);
    float getX();
    float getY();
    int getValue();
    Sprite* getSprite();
    std::u16string& getName();
    void setDirection(int direction);
    void setImages(const char* left, const char* right);
    // Turns the heading away from the point; facing and image are left alone.
    void faceAwayFrom(float px, float py);
    // The animal's call, panned by where it stands.
    void playSound();
    // One random-walk step; true when this step made a random turn.
    bool wander(std::list<Fence*>& fences, bool breaksFences, bool keepOutOfPasture);
    // Takes a random line of the names file as the animal's name.
    void pickRandomName(const char* path);

protected:
    // Headings 2 to 4 face right, 0, 6 and 7 left; straight up and down keep the facing.
    void faceHeading();
    // Sets the heading from a step just made, with a counter that holds back changes between
    // diagonal and straight headings: a diagonal is taken once the counter is below 0, a
    // straight heading once it is above 0. No movement changes nothing.
    static void applyHeadingRule(int& counter, int& heading, bool movesRight, bool movesLeft, bool movesDown,
                                 bool movesUp);

    Sprite* sprite;
    std::u16string name;
    float x;
    float y;
    int direction;
    int value;
    Engine* engine;
    const char* leftImage;
    const char* rightImage;
    bool facingRight;
    float speed;
    Sample* sound;
    bool wholeScreen;
    int steps;

    // The animal tests look at and set up the state behind the behaviour.
    friend struct AnimalTestAccess;
};
