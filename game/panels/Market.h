// The panel at the right edge from which the player takes the cleaver and the shears, each
// with a charge gauge that must be full before the tool can be used.
#pragma once

#include "engine/Menu.h"

class Engine;
class Sample;
class Sprite;
class Thermometer;

class Market : public Menu {
public:
    Market(const char* name, Engine* engine, const char* background, const char* selectedBackground,
           Sample* clickSound, bool horizontal);
    // Releases and deletes both gauges and the x2 marks; runs only while the Engine drops its hotspots.
    ~Market() override;

    void setChanceMeat(double chance);
    void setChanceWool(double chance);
    void setMeatPumpRate(int rate);
    void setWoolPumpRate(int rate);
    int getMeatMultiplier();
    int getWoolMultiplier();
    // Both gauges full and both tools ready at once, a double sale still waiting kept.
    void chargeAll();
    // The market as a new game finds it: both gauges full, both tools ready, no double sale.
    void startAfresh();
    // A press on the tool options.
    bool click(int x, int y, bool* activated, int onlyIndex);
    // A press on either pump button; true when one was hit.
    bool clickPumps(int x, int y, bool* activated);
    void releasePumps();
    void show();
    void hide();
    // One charge pass over both gauges; true when a gauge filled in it.
    bool chargeTick(bool onlyPumped);
    // One step of the ready tools' blinking.
    void flash();
    // A sale with the tool: its gauge empties and its double sale, if any, is over. The button
    // is let go with the tool, which the sale puts away.
    void onCleaverUsed();
    void onShearsUsed();
    bool isWoolGaugeFull();

    // Options of the panel.
    static constexpr int cleaverOption = 0;
    static constexpr int shearsOption = 1;
    // The odds that a freshly charged tool pays double on its next sale.
    static constexpr double doubleSaleChance = 0.1;

    // Inspection of the gauges and marks.
    Thermometer* getMeatGauge() { return meatGauge; }
    Thermometer* getWoolGauge() { return woolGauge; }
    Sprite* getMeatX2() { return meatX2; }
    Sprite* getWoolX2() { return woolX2; }

private:
    // One tool's side of the panel: its option, images and the fields that follow it.
    struct Tool {
        int option;
        const char* normalFile;
        const char* flashFile;
        bool& ready;
        int& multiplier;
        int& flashes;
        bool& flashOn;
        Sprite* x2;
    };
    Tool cleaver();
    Tool shears();
    // The charge passes of one gauge; true when one of them filled it.
    bool chargeGauge(Thermometer* gauge, int rate, bool onlyPumped, const Tool& tool);
    void flashTool(const Tool& tool);
    // Each tool's option enabled exactly while the tool is ready.
    void enableReadyTools();
    // Both multipliers 1 and both x2 marks hidden.
    void clearDoubleSales();
    void setOptionImage(int option, const char* file);

    bool cleaverReady;
    bool shearsReady;
    int meatMultiplier;
    int woolMultiplier;
    double chanceMeat;
    double chanceWool;
    Sprite* meatX2;
    Sprite* woolX2;
    int cleaverFlashes;
    int shearsFlashes;
    bool cleaverFlashOn;
    bool shearsFlashOn;
    Sample* alert;
    Thermometer* meatGauge;
    Thermometer* woolGauge;
    int meatPumpRate;
    int woolPumpRate;
    // Where the x2 marks go back to when the panel goes.
    Engine* engine;
};
