#pragma once

#include "FinishedLevel.h"
#include "ResultLayer.h"

class FunnyNumber;

// The win screen over the game: the level, the stars and the coins of the
// win, which it records with the next level's unlock; the next level or back
// to the map, where the coins fly in. The first wins of levels 5 and 10 make
// the new dragon the companion.
class SuccessLayer : public ResultLayer {
public:
    static SuccessLayer* create(int level);
    bool init(int level);
    const char* typeName() const override { return "SuccessLayer"; }

    // Records the win: only the stars (1 to 3) count, they give the coins of the win.
    void showResult(FinishedLevel result);
    // Leaves for the map with the next level and the coins of the win.
    void play(bool next);

    int coins() const { return m_coins; }
    FunnyNumber* coinCounter() const { return m_coinCounter; }

private:
    template <class T, class... Args>
    friend T* engine::makeObject(Args&&... args);
    SuccessLayer() = default;

    bool initUi();
    void showScore(int score);
    void initStar(int stars);
    void goOn() override { play(true); }
    void backToMenu() override { play(false); }
    bool soundOn() const override { return m_soundOn; }
    void addVideoCoins(int coins) override;

    bool m_soundOn = false;
    int m_coins = 0;
    bool m_nextNewlyOpened = false;
    FunnyNumber* m_coinCounter = nullptr;
};
