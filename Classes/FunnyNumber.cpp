/*
 * Shows an integer as a row of digit sprites that is rebuilt whenever the shown value changes.
 * setNumber jumps to a value, while setNumberDuration only prepares a count that update then
 * advances frame by frame through setNumber. The target and the shown value are kept apart, and
 * they differ while a count runs.
 */
#include "FunnyNumber.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/scene_dump.h"

namespace {

constexpr const char* kSeparatorFrame = "whitedot.png";
constexpr int kGroupSize = 3;

std::string digitFrame(const std::string& prefix, int digit) {
    char name[32];
    std::snprintf(name, sizeof name, "%s%d.png", prefix.c_str(), digit);
    return name;
}

}  // namespace

FunnyNumber* FunnyNumber::create() { return engine::makeObject<FunnyNumber>(); }

bool FunnyNumber::initFunnyNumber(NumberType style, bool separators) {
    m_style = style;
    m_separators = separators;
    m_width = 0;
    m_height = 0;
    m_framesLeft = 0;
    m_delta = 0;
    m_targetValue = 0;
    // No accepted value is negative, so even a first setNumber(0) differs from this and builds its
    // digit.
    m_shownValue = -1;
    setCascadeOpacity(true);
    scheduleUpdate();
    m_prefix = style == NumberWhite ? "white" : "yellow";
    return true;
}

void FunnyNumber::setNumber(int value, bool fromCount) {
    if (!fromCount) {
        m_targetValue = value;
        // Otherwise a running count would carry on and end on its old target.
        m_framesLeft = 0;
    }
    if (value == m_shownValue) return;
    rebuild(value);
}

void FunnyNumber::setNumberDuration(int value, int frames) {
    if (value == m_shownValue || frames <= 0) return;
    m_targetValue = value;
    m_step = (static_cast<float>(value) - static_cast<float>(m_shownValue)) / static_cast<float>(frames);
    // Keeps the fraction that the shown integer drops. From 0 to 10 in 4 frames the step is 2.5,
    // and the digits show 2, 5, 10, 10.
    m_runningValue = static_cast<float>(m_shownValue);
    m_framesLeft = frames;
}

void FunnyNumber::update(float) {
    if (m_framesLeft < 1) return;
    --m_framesLeft;
    m_runningValue += m_step;
    m_delta = static_cast<int>(m_runningValue - static_cast<float>(m_shownValue));
    // The last two frames land on the target itself, so float drift on large
    // values cannot leave the digits off getNumber().
    if (m_framesLeft <= 1) m_delta = m_targetValue - m_shownValue;
    // Passing true leaves the target and the frames left untouched, so the count goes on.
    setNumber(m_shownValue + m_delta, true);
}

void FunnyNumber::clearAll() {
    m_digits.clear();
    removeAllChildren();
}

void FunnyNumber::rebuild(int value) {
    m_shownValue = value;
    for (const auto& piece : m_digits) piece->removeFromParent();
    m_digits.clear();
    m_width = 0;
    m_height = 0;
    const bool dotted = m_separators && m_style == NumberWhite;
    int i = 0;
    // Runs at least once, so 0 still gets a digit.
    do {
        const int digit = value % 10;
        value /= 10;
        // Digits come from the right, so 1234 is added as 4, 3, 2, dot, 1. The second test keeps a
        // dot from preceding the first digit.
        if (dotted && i % kGroupSize == 0 && i >= kGroupSize) addPiece(kSeparatorFrame);
        // Dots add to the width but not to the height.
        m_height = std::max(m_height, addPiece(digitFrame(m_prefix, digit))->contentSize().height);
        ++i;
    } while (value != 0);
    setContentSize({m_width, m_height});
    layOutFromRight();
}

engine::Sprite* FunnyNumber::addPiece(const std::string& frameName) {
    engine::Sprite* piece = engine::Sprite::createWithFrameName(frameName);
    addChild(piece);
    m_digits.emplace_back(piece);
    m_width += piece->contentSize().width;
    return piece;
}

void FunnyNumber::layOutFromRight() {
    // x is the right edge of the next piece. Two digits 20 wide start at 40 and get their x at 30
    // and 10.
    float x = m_width;
    for (const auto& piece : m_digits) {
        const engine::Size size = piece->contentSize();
        piece->setPosition(x - size.width / 2, size.height / 2);
        x -= size.width;
    }
}

void FunnyNumber::dumpFields(engine::DumpWriter& out) const {
    out.add("value", m_targetValue);
    out.add("shown", m_shownValue);
    out.add("framesLeft", m_framesLeft);
}
