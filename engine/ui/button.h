#pragma once

#include <string>

#include "engine/ui/widget.h"

namespace engine {

class Label;
class Sprite;

// A clickable picture with an optional title. Pressed, it shows its pressed
// picture, or grows to kPressedZoom when it has none; disabled, it shows its
// disabled picture (if any) and ignores touches.
class Button : public Widget {
public:
    // Empty names mean no such picture.
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "");
    bool init(const std::string& normal, const std::string& pressed, const std::string& disabled);
    const char* typeName() const override { return "Button"; }
    std::string resourceName() const override;
    void dumpFields(DumpWriter& out) const override;

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool on);
    void setTitle(const std::string& text, float fontSize = 24, Color3 color = {});
    std::string titleText() const;
    // Holds the pictures and the title; it is what grows when pressed.
    Node* face() const { return face_; }

    static constexpr float kPressedZoom = 1.1f;

protected:
    Button() = default;
    template <class T, class... Args>
    friend T* makeObject(Args&&... args);

    bool acceptsTouches() const override { return enabled_ && Widget::acceptsTouches(); }
    bool focusable() const override { return true; }
    void pressedChanged() override;

private:
    Sprite* addPicture(const std::string& name);
    void refreshLook();

    Node* face_ = nullptr;
    Sprite* normal_ = nullptr;
    Sprite* pressed_ = nullptr;
    Sprite* disabled_ = nullptr;
    Label* title_ = nullptr;
    bool enabled_ = true;
};

}  // namespace engine
