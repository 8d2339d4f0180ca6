#pragma once

#include <functional>

#include "engine/core/node.h"
#include "platform/desktop/editor/editor_session.h"

namespace desktop {

// Asked when the editor is closed with unsaved changes: save, discard or
// cancel. While shown it takes every touch.
class ClosePrompt : public engine::Node {
public:
    static constexpr float kWidth = 640;
    static constexpr float kHeight = 220;

    static ClosePrompt* create(std::function<void(EditorSession::CloseAnswer)> answered);
    bool init(std::function<void(EditorSession::CloseAnswer)> answered);
    const char* typeName() const override { return "ClosePrompt"; }

private:
    template <class T, class... Args>
    friend T* engine::makeObject(Args&&... args);
    ClosePrompt() = default;

    std::function<void(EditorSession::CloseAnswer)> answered_;
};

}  // namespace desktop
