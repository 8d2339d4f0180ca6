#include "CanPoints.h"

#include <algorithm>

#include "BoardEffects.h"
#include "FunnyNumber.h"

void CanPoints::landed(engine::Node* frame, int can, int points, float x) {
    Shown& shown = m_cans[std::clamp(can, 1, kCans) - 1];
    FunnyNumber* old = shown.number.get();
    if (old && old->parent()) {
        // The sum rises afresh from where the first landing's number rose.
        shown.sum += points;
        old->removeFromParent();
    } else {
        shown.sum = points;
        shown.x = x;
    }
    shown.number = engine::WeakRef<FunnyNumber>(BoardEffects::landedPoints(frame, shown.sum, shown.x));
}
