#pragma once

#include <algorithm>

// What one played level has come to, apart from the nodes that show it: the
// score, the skill's charge, the bonus item, the shots, the dragons freed of
// those trapped and whether the level is over. The heads-up display shows it; the end of a level
// decides from it.
class LevelSession {
public:
    // The points of one bonus ball fired after a clear.
    static constexpr int kPointsPerBonusBall = 200;
    // What one charge from a burst adds to the skill, of 100.
    static constexpr float kSkillStep = 6;
    static constexpr float kFullCharge = 99.99f;
    static constexpr int kRatingEvery = 6;

    int score() const { return m_score; }
    void addPoints(int points) { m_score += points; }

    float skillCharge() const { return m_skillCharge; }
    // One charge from a burst; the charge stops at 100.
    void chargeSkill() { m_skillCharge = std::min(m_skillCharge + kSkillStep, 100.0f); }
    // The tutorial's head start.
    void setSkillCharge(float charge) { m_skillCharge = charge; }
    bool isSkillFull() const { return m_skillCharge >= kFullCharge; }
    void useSkill() { m_skillCharge = 0; }

    // 0 for none, else the item offered in the level.
    int bonusItem() const { return m_bonusItem; }
    void offerBonusItem(int item) { m_bonusItem = item; }
    void spendBonusItem() { m_bonusItem = 0; }

    // The level's shots, then after a clear the bonus balls still to fire.
    int ballsLeft() const { return m_ballsLeft; }
    void setShots(int shots) { m_ballsLeft = shots; }
    // Granted when the level is cleared; they pay their points at once.
    int bonusBalls() const { return m_bonusBalls; }
    void grantBonusBalls(int count);
    // One bonus ball leaves the cannon; answers how many are left.
    int fireBonusBall() { return --m_ballsLeft; }
    // A clear with room left for a bonus ball earns three stars, any other one.
    int stars() const { return m_bonusBalls >= 1 ? 3 : 1; }
    // After a three-star clear of every sixth level, until the player has rated the game.
    bool asksForRating(int level, bool rated) const;

    // The trapped dragons are counted once the level is in play.
    void countTrappedDragons(int trapped) { m_trapped = trapped; }
    int trappedDragons() const { return m_trapped; }
    void freeDragon() { ++m_freed; }
    int freedDragons() const { return m_freed; }

    // Set when the last trapped dragon is freed.
    bool isLevelOver() const { return m_levelOver; }
    void endLevel() { m_levelOver = true; }

    // Running out of room offers a play-on only while the level is not won and
    // some dragon is still trapped.
    bool offersPlayOn() const { return !m_levelOver && m_freed < m_trapped; }

private:
    int m_score = 0;
    float m_skillCharge = 0;
    int m_bonusItem = 0;
    int m_ballsLeft = 0;
    int m_bonusBalls = 0;
    int m_trapped = 0;
    int m_freed = 0;
    bool m_levelOver = false;
};
