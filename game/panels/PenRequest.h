// The corral's request for one named pig or sheep: the pen picture of its kind and a speech
// bubble saying which animal to bring.
#pragma once

#include <list>
#include <string>

class Callout;
class Engine;
class Pig;
class Sheep;
class Sprite;

class PenRequest {
public:
    PenRequest(Engine* engine, const char* pigPenImage, const char* sheepPenImage, int x, int y,
               std::list<Sheep*>* sheep, std::list<Pig*>* pigs);
    // Gives the bubble back to the Engine and deletes it; the pens stay with the Engine.
    ~PenRequest();

    PenRequest(const PenRequest&) = delete;
    PenRequest& operator=(const PenRequest&) = delete;

    // The request goes up, or down; a request that is down shows nothing until it goes up again.
    void show();
    void hide();
    // Chooses a new wanted animal of either kind; it shows only while the request is up.
    void pick();
    // Keeps the request while the wanted animal is still there, else picks again.
    void refresh();
    const char16_t* getWantedName();
    Sprite* getShownPen();
    bool isPenVisible();

private:
    // Which of the two lists the wanted animal comes from; none before the first pick.
    enum class ChosenList { none, pigs, sheep };

    // Whether the chosen list holds an animal of the wanted name.
    bool chosenListHoldsWanted() const;
    // The pen of the chosen kind and the bubble on the screen.
    void showPen();
    void hidePen();

    // The tests look at what the panel shows.
    friend struct PanelProbe;

    Engine* engine;
    Sprite* pigPen;
    Sprite* sheepPen;
    Callout* callout;
    std::u16string wantedName;
    std::u16string text;
    std::list<Sheep*>* sheepList;
    std::list<Pig*>* pigList;
    ChosenList chosenList;
    // The request is up: the corral that owns it is open and on the screen.
    bool up = false;
};
