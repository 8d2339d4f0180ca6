#pragma once

#include "GuideLayer.h"
#include "engine/core/geometry.h"
#include "engine/core/object.h"

class CannonQueue;
class FrameSound;
class GuideActions;
class LevelSession;
namespace engine {
class Node;
class TimedAction;
}  // namespace engine

// The tutorial of the first levels: each step stops play, points a hand at a
// spot and waits for a tap in the box around it; the tap runs the next step.
class TutorialGuide {
public:
    // What it works on, all the frame's. The hand and the guide layers go on the frame,
    // and a step tapped after the frame has gone is dropped.
    struct Parts {
        engine::Node& frame;
        CannonQueue& cannon;
        GuideActions& actions;
        const LevelSession& session;
        const FrameSound& sound;
        int level;
    };

    explicit TutorialGuide(const Parts& parts) : m(parts) {}

    // The steps; each runs on a tap in its guide box.
    void initGuide();
    void onGuide();
    void onGuide1();
    void onGuide2_1();
    void onGuide2_2();
    void onGuide3();
    void onGuide4();
    // The guide layer of the step waiting for its tap, or null.
    const GuideLayer* guideLayer() const { return m_guideLayer.get(); }

private:
    using Step = void (TutorialGuide::*)();

    void stopPlayForGuide();
    void aimForGuide(engine::Vec2 target);
    engine::TimedAction* playThenStop(float seconds);
    void addGuideStep(engine::Vec2 target, engine::Vec2 handOffset, engine::TimedAction* beforeHand,
                      const char* caption, Step next);
    void guidedShot();

    Parts m;
    engine::WeakRef<GuideLayer> m_guideLayer;
};
