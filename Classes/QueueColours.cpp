/*
 * Draws the cannon's colours from a snapshot of the board taken at construction, redrawing until a
 * present one comes up.
 */
#include "QueueColours.h"

#include "rules/bubble_codes.h"
#include "utils/Random.h"

namespace {

constexpr int kColours = rules::kColorCount;

}  // namespace

QueueColours::QueueColours(const OnBoard& onBoard) {
    for (int colour = 1; colour <= kColours; ++colour) {
        m_present[colour] = onBoard(colour);
        m_any = m_any || m_present[colour];
    }
}

int QueueColours::choose() const {
    // With no colour present, m_any stops the redraw from looping forever.
    int colour = randomInt() % kColours + 1;
    while (m_any && !m_present[colour]) colour = randomInt() % kColours + 1;
    return colour;
}
