/*
 * Draws a button from up to three pictures and a title, all children of one inner face node. init
 * builds the face and the pictures and takes the button's size from the normal picture. After
 * that, changes of the enabled or pressed state go through refreshLook, which picks the visible
 * picture and the face's scale from the current state.
 */
#include "engine/ui/button.h"

#include "engine/core/scene_dump.h"
#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "engine/ui/ui_font.h"

namespace engine {

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    return makeObject<Button>(normal, pressed, disabled);
}

bool Button::init(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    if (!Widget::init()) return false;
    setCascadeOpacity(true);
    setTouchEnabled(true);
    // The face must exist before the pictures, as addPicture adds to it. Its centred anchor makes
    // it grow evenly to all sides.
    face_ = Node::create();
    face_->setCascadeOpacity(true);
    face_->setAnchorPoint({0.5f, 0.5f});
    addChild(face_);
    normal_ = addPicture(normal);
    pressed_ = addPicture(pressed);
    disabled_ = addPicture(disabled);
    Size size = normal_ ? normal_->contentSize() : Size{};
    setContentSize(size);
    face_->setContentSize(size);
    face_->setPosition(size.width / 2, size.height / 2);
    refreshLook();
    return true;
}

// Null for an empty name or a picture that cannot be made, so users of the three pointers test
// them first.
Sprite* Button::addPicture(const std::string& name) {
    if (name.empty()) return nullptr;
    Sprite* sprite = Sprite::createWithPicture(name);
    if (!sprite) return nullptr;
    sprite->setAnchorPoint({0, 0});
    face_->addChild(sprite);
    return sprite;
}

std::string Button::resourceName() const { return normal_ ? normal_->resourceName() : std::string(); }

void Button::dumpFields(DumpWriter& out) const {
    Widget::dumpFields(out);
    out.add("enabled", enabled_);
    out.add("title", titleText());
}

void Button::setEnabled(bool on) {
    enabled_ = on;
    refreshLook();
}

void Button::setTitle(const std::string& text, float fontSize, Color3 color) {
    // The title is replaced, not edited; if the new label cannot be made, the button is left
    // without one.
    if (title_) title_->removeFromParent();
    title_ = Label::createTtf(text, kUiFont, fontSize);
    if (!title_) return;
    title_->setTextColor(color);
    title_->setPosition(contentSize().width / 2, contentSize().height / 2);
    face_->addChild(title_, 1);
}

std::string Button::titleText() const { return title_ ? title_->text() : std::string(); }

void Button::pressedChanged() { refreshLook(); }

void Button::refreshLook() {
    // The picture for the state when there is one, else the normal picture.
    Sprite* shown = !enabled_ && disabled_ ? disabled_ : isPressed() && pressed_ ? pressed_ : normal_;
    for (Sprite* picture : {normal_, pressed_, disabled_}) {
        if (picture) picture->setVisible(picture == shown);
    }
    // Only the face is scaled, so a scale set on the button itself is kept.
    face_->setScale(isPressed() && !pressed_ ? kPressedZoom : 1);
}

}  // namespace engine
