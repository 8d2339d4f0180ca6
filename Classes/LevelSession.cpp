#include "LevelSession.h"

void LevelSession::grantBonusBalls(int count) {
    m_ballsLeft = count;
    m_bonusBalls = count;
    m_score += kPointsPerBonusBall * count;
}
