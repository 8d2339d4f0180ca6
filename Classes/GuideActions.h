#pragma once

// What a tutorial step does to the level it teaches, besides turning the cannon and firing.
class GuideActions {
public:
    virtual void gameStart() = 0;
    // Play waits for the step: no shots, the board stands still.
    virtual void stopPlay() = 0;
    virtual void chargeSkillTo(float charge) = 0;
    virtual void useDragonSkill() = 0;
    virtual void useColorBall() = 0;
    // The bonus item is spent: its picture slides off towards the cannon.
    virtual void takeAwayBonusItem() = 0;

protected:
    ~GuideActions() = default;
};
