#pragma once

#include <functional>
#include <string>

#include "engine/core/node.h"

namespace engine {
class Label;
}

namespace desktop {

// A flat button with a text: the editor is a tool, it needs no pictures of its own.
class EditorButton : public engine::Node {
public:
    static constexpr float kWidth = 150;
    static constexpr float kHeight = 52;

    static EditorButton* create(const std::string& title, std::function<void()> onClick);
    bool init(const std::string& title, std::function<void()> onClick);
    const char* typeName() const override { return "EditorButton"; }

private:
    template <class T, class... Args>
    friend T* engine::makeObject(Args&&... args);
    EditorButton() = default;

    bool shown() const;
    bool hit(engine::Vec2 world) const;

    std::function<void()> onClick_;
};

}  // namespace desktop
