/*
 * Builds a framed question with a row of answer buttons and reports the chosen answer through a
 * callback. The buttons come from one table, so title, node name and answer stay together. The
 * prompt does not hide itself or act on the answer; that is left to the callback, which must hold
 * a function, since calling an empty one throws.
 */
#include "platform/desktop/editor/close_prompt.h"

#include "engine/core/director.h"
#include "engine/render/color_layer.h"
#include "engine/render/label.h"
#include "engine/ui/ui_font.h"
#include "platform/desktop/editor/editor_button.h"

namespace desktop {
namespace {

using Answer = EditorSession::CloseAnswer;

struct Choice {
    const char* title;
    const char* name;  // apart from the editor's own Save, for the driver's touch
    Answer answer;
};
constexpr Choice kChoices[] = {{"Save", "prompt save", Answer::Save},
                               {"Discard", "prompt discard", Answer::Discard},
                               {"Cancel", "prompt cancel", Answer::Cancel}};

}  // namespace

ClosePrompt* ClosePrompt::create(std::function<void(EditorSession::CloseAnswer)> answered) {
    return engine::makeObject<ClosePrompt>(std::move(answered));
}

bool ClosePrompt::init(std::function<void(EditorSession::CloseAnswer)> answered) {
    answered_ = std::move(answered);
    setName("ClosePrompt");
    setContentSize({kWidth, kHeight});
    addChild(engine::ColorLayer::create({250, 210, 80, 255}, kWidth, kHeight));
    // 8 smaller than the yellow layer and moved in by 4, so a border of 4 shows all round.
    auto* inside = engine::ColorLayer::create({30, 38, 56, 255}, kWidth - 8, kHeight - 8);
    inside->setPosition(4, 4);
    addChild(inside);
    auto* question = engine::Label::createTtf("The level file has unsaved changes.", engine::kUiFont, 30);
    question->setAnchorPoint({0.5f, 0.5f});
    question->setPosition(kWidth / 2, kHeight - 60);
    addChild(question);
    // Three buttons leave four equal gaps. Were a button 160 wide, the gap would be (640 - 480) /
    // 4 = 40 and the buttons would start at 40, 240 and 440.
    const float gap = (kWidth - 3 * EditorButton::kWidth) / 4;
    for (int i = 0; i < 3; ++i) {
        const Choice& choice = kChoices[i];
        // The answer is copied into the lambda, so it does not depend on the loop variable.
        auto* button =
            EditorButton::create(choice.title, [this, answer = choice.answer] { answered_(answer); });
        button->setName(choice.name);
        button->setPosition(gap + static_cast<float>(i) * (EditorButton::kWidth + gap), 40);
        addChild(button);
    }
    // Whatever is under the prompt waits for the answer.
    auto* listener = engine::TouchListener::create();
    listener->swallow = true;
    // Claims touches while the prompt is visible; once hidden it lets them through, though the
    // listener stays registered.
    listener->onBegan = [this](const engine::Touch&) { return visible(); };
    engine::Director::instance().events().addTouchListener(listener, this);
    return true;
}

}  // namespace desktop
