/*
 * Works out a cleared level's bonus balls and points, and when to ask for a rating.
 */
#include "LevelSession.h"

void LevelSession::grantBonusBalls(int count) {
    m_ballsLeft = count;
    // Stays as granted while m_ballsLeft counts down.
    m_bonusBalls = count;
    m_score += kPointsPerBonusBall * count;
}

bool LevelSession::asksForRating(int level, bool rated) const {
    return !rated && level % kRatingEvery == 0 && m_bonusBalls >= 1;
}
