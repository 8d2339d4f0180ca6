#pragma once

#include "ResultLayer.h"

// The lose screen over the game: retry the level (back to the map, which opens
// its popup) or back to the map, with a rain cloud over the panel.
class LoseLayer : public ResultLayer {
public:
    static LoseLayer* create(int level);
    bool init(int level);
    const char* typeName() const override { return "LoseLayer"; }

    // The words fit how close the player came: none, some, or half or more of the dragons freed.
    void showHowClose(int freed, int total);
    void reTry();
    void backMenu();

private:
    template <class T, class... Args>
    friend T* engine::makeObject(Args&&... args);
    LoseLayer() = default;

    bool initUi();
    void initYudi();
    // The other interstitial of a loss, on an odd count, as the player leaves.
    static void leaveInterstitial();
    void goOn() override { reTry(); }
    void backToMenu() override { backMenu(); }
    bool soundOn() const override;
};
