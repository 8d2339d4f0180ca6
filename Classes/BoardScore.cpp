#include "BoardScore.h"

#include "BoardEvents.h"
#include "FunnyNumber.h"

namespace {

constexpr int kCountFrames = 60;

}  // namespace

// From the number's target, so that counts started close together all arrive.
void BoardScore::countUp(FunnyNumber* number, int points) {
    if (number) number->setNumberDuration(number->getNumber() + points, kCountFrames);
}

void BoardScore::add(int points) {
    addToScore(points);
    countUp(m_number, points);
}

void BoardScore::addToScore(int points) {
    if (m_events) m_events->addScore(points);
}
