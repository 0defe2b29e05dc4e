// The corral panel at the right edge that opens near the end of a level: the rope tool, the
// pictures around it and the request for the next named animal to deliver.
#pragma once

#include <list>

#include "engine/Menu.h"

class Animal;
class Engine;
class Graphics;
class PenRequest;
class Pig;
class Sample;
class Sheep;
class Sprite;

class Corral : public Menu {
public:
    Corral(const char* name, Graphics* graphics, const char* backgroundFile, const char* selectedBackgroundFile,
           Sample* clickSound, bool horizontal, Engine* engine, std::list<Pig*>* pigs, std::list<Sheep*>* sheep);
    // Deletes the request and the top and arrow pictures; the Engine deletes the Corral itself.
    ~Corral() override;

    void setThreshold(int seconds);
    // Opens the corral once the level clock reaches the threshold; true when it opened now.
    bool openIfDue(int secondsLeft);
    void open();
    void close();
    // Hides the panel and the request without closing the corral.
    void hide();
    void pickWanted();
    // Asks for another animal when the wanted one is gone.
    void repickWanted();
    bool isRequestDone();
    // The wanted animal standing on the requested pen.
    bool isWanted(Animal* animal);
    // The reward for the next delivery: 25 more than the last within one opening.
    int nextReward();
    void showArrow();
    void hideArrow();
    // One step of the rope option's blinking.
    void flashRope();

    static constexpr int ropeOption = 0;
    static constexpr int rewardStep = 25;
    static constexpr int ropeFlashes = 3;

private:
    // Shows the file as the rope option's normal image.
    void setRopeImage(const char* file);

    // The tests look at what the panel shows.
    friend struct PanelProbe;

    Engine* engine;
    PenRequest* penRequest;
    // Seconds left on the level clock at which the corral opens; 0 until a level sets it.
    int threshold;
    bool isOpen;
    int deliveries;
    Sprite* menuTop;
    Sprite* redArrow;
    Sprite* corralImage;
    bool ropeFlashOn;
    int ropeFlashCount;
};
