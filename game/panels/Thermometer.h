// One tool's charge gauge on the market panel: a frame, a coloured bar that rises as the tool
// charges, and a pump button that charges it faster.
#pragma once

#include <memory>
#include <string>

#include "engine/MenuCallback.h"

class Engine;
class Market;
class Menu;
class Sample;
class Sprite;

class Thermometer {
public:
    Thermometer(Engine* engine, int x, int y, Market* owner);
    // The sprites, sound and pump button stay with the Engine (see release).
    ~Thermometer();

    Thermometer(const Thermometer&) = delete;
    Thermometer& operator=(const Thermometer&) = delete;

    // Gives the frame, the bar and the click sound back to the Engine as it shuts down.
    void release();
    // Bar height and colour from the charge.
    void updateFill();
    void fill();
    void drain();
    // One unit of charge; true when this unit filled the gauge.
    bool charge();
    bool isFull();
    // The pump button's callback.
    void onPump(int option);
    bool clickPump(int x, int y, bool* activated);
    void releasePump();
    void show();
    void hide();
    bool isPumped();
    void clearPumped();

    // Inspection.
    int getCount() const { return count; }
    Sprite* getBar() const { return bar; }
    Menu* getPump() const { return pump; }

    // A full gauge.
    static constexpr int fullCount = 74;

private:
    // Name of the pump button's menu.
    std::string name;
    Engine* engine;
    Sprite* gauge;
    Sprite* bar;
    Sprite* fillBackground;
    Menu* pump;
    int count;
    int x;
    int y;
    Sample* clickSound;
    Market* owner;
    bool pumped;
    // The pump button's binding; the button only calls it.
    std::unique_ptr<MenuCallback> pumpCallback;
};
