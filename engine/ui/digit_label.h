/*
 * Declares a text widget that leaves the drawing to an inner GlyphLabel and keeps only the
 * picture's name itself.
 */
#pragma once

#include <string>

#include "engine/ui/widget.h"

namespace engine {

class GlyphLabel;

// Text drawn from fixed-size cells of one picture; its size follows the text.
class DigitLabel : public Widget {
public:
    static DigitLabel* create(const std::string& text, const std::string& picture, int cellWidth,
                              int cellHeight, char firstChar);
    bool init(const std::string& text, const std::string& picture, int cellWidth, int cellHeight,
              char firstChar);
    const char* typeName() const override { return "DigitLabel"; }
    std::string resourceName() const override { return picture_; }
    void dumpFields(DumpWriter& out) const override;

    void setText(const std::string& text);
    std::string text() const;

protected:
    DigitLabel() = default;
    template <class T, class... Args>
    friend T* makeObject(Args&&... args);

private:
    // Set once by init and added as a child; null until then.
    GlyphLabel* glyphs_ = nullptr;
    // Kept only so that resourceName can report which picture the cells came from.
    std::string picture_;
};

}  // namespace engine
