/*
 * Turns burst and drop counts into points and passes points on to the score and its counting
 * number.
 */
#include "BoardScore.h"

#include <algorithm>

#include "FunnyNumber.h"

namespace {

constexpr int kCountFrames = 60;
constexpr int kMostDropPoints = 500;

}  // namespace

// Integer division throughout: n = 10 gives (14 / 3 + 10 / 10) * 10 = 50.
int BoardScore::burstPoints(int n) { return ((n + 4) / 3 + n / 10) * 10; }

int BoardScore::dropPoints(int n) { return std::min((n / 5 + 1) * 100, kMostDropPoints); }

// From the number's target, so that counts started close together all arrive.
void BoardScore::countUp(FunnyNumber* number, int points) {
    if (number) number->setNumberDuration(number->getNumber() + points, kCountFrames);
}

void BoardScore::add(int points) {
    addToScore(points);
    countUp(m_number, points);
}

void BoardScore::addToScore(int points) {
    if (m_score) *m_score += points;
}
