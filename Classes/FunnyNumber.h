#pragma once

#include <string>
#include <vector>

#include "engine/render/sprite.h"

enum NumberType {
    NumberWhite,
    NumberYellow,
};

// A non-negative integer drawn from digit pictures, one sprite per digit,
// that can count from the value it shows to a new one over some frames. A
// sprite without a picture of its own; its content size is the digits' size.
class FunnyNumber : public engine::Sprite {
public:
    static FunnyNumber* create();
    // Once, after create().
    bool initFunnyNumber(NumberType style, bool separators);

    // fromCount is the widget's own count; callers pass false.
    void setNumber(int value, bool fromCount);
    // The last value asked for, even while a count is still on its way there.
    int getNumber() const { return m_targetValue; }
    // What the digits show now; -1 before the first value.
    int shownNumber() const { return m_shownValue; }
    // Counts from the shown value to value; the digits change from the next frame.
    void setNumberDuration(int value, int frames);
    void clearAll();

    void update(float dt) override;
    const char* typeName() const override { return "FunnyNumber"; }
    void dumpFields(engine::DumpWriter& out) const override;

protected:
    FunnyNumber() = default;
    template <class T, class... Args>
    friend T* engine::makeObject(Args&&... args);

private:
    void rebuild(int value);
    // Appends a sprite of that frame and answers it.
    engine::Sprite* addPiece(const std::string& frameName);
    void layOutFromRight();

    NumberType m_style = NumberWhite;
    std::vector<engine::RefPtr<engine::Sprite>> m_digits;  // least significant first, dots included
    float m_width = 0;
    float m_height = 0;
    float m_runningValue = 0;
    float m_step = 0;
    std::string m_prefix;
    bool m_separators = false;
    int m_shownValue = -1;
    int m_targetValue = 0;
    int m_framesLeft = 0;
    int m_delta = 0;
};
