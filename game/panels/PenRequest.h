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

    void show();
    void hide();
    // Chooses a new wanted animal of either kind.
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
};
