#pragma once

#include <concepts>
#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/core/action.h"
#include "engine/core/geometry.h"
#include "engine/core/tween_properties.h"

namespace engine {

// The actions the game builds its timed behaviour from. Every create()
// returns an object owned by the release pool (null when the arguments make
// no sense); Node::runAction, or a composite action, keeps it.
//
// Timing: a finite action of duration d started in one frame reaches its end
// after d seconds of frames (compared with kTimeEpsilon), and hands the rest
// of that frame on to whatever follows it in a sequence or repeat.

// An action of known length. Subclasses implement update(t) for the progress
// t (0 at the start, 1 at the end; an ease may pass values outside 0..1).
class TimedAction : public Action {
public:
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    bool isDone() const override { return done_; }
    float duration() const override { return duration_; }
    TimedAction* clone() const override = 0;

    virtual void update(float t) = 0;
    // Brings the action to `time` seconds after its start. By default
    // update(time / duration); composites override it to keep precision.
    virtual void seek(double time);
    // Seconds since the start.
    double elapsed() const { return elapsed_; }

protected:
    bool initTimed(float duration);
    float duration_ = 0;
    double elapsed_ = 0;
    bool done_ = false;
};

// An action that happens at once (duration 0): act() runs once per start.
class InstantAction : public TimedAction {
public:
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    virtual void act() = 0;
    bool initInstant() { return initTimed(0); }

private:
    bool acted_ = false;
};

// --- moving, scaling, turning, fading ---

// A tween of one node property (engine/core/tween_properties.h) from its value
// at the start; every start begins again from the tween as it was made.
template <class Property>
class PropertyTween : public TimedAction {
public:
    static PropertyTween* create(float duration, typename Property::Value value) {
        return makeObject<PropertyTween>(duration, Property(value));
    }
    // One value for each axis.
    static PropertyTween* create(float duration, float x,
                                 float y) requires std::constructible_from<Property, float, float> {
        return makeObject<PropertyTween>(duration, Property(x, y));
    }
    bool init(float duration, const Property& property) {
        made_ = running_ = property;
        return initTimed(duration);
    }
    void startWithTarget(Node* target) override {
        TimedAction::startWithTarget(target);
        running_ = made_;
        running_.begin(*target);
    }
    void update(float t) override {
        if (target_) running_.apply(*target_, t);
    }
    PropertyTween* clone() const override { return makeObject<PropertyTween>(duration_, made_); }

private:
    Property made_;
    Property running_;
};

// Moves by an offset; several moves running on one node add up.
using MoveBy = PropertyTween<tween::Offset>;
// Moves to a point (the offset is fixed when the action starts).
using MoveTo = PropertyTween<tween::Point>;
// To a scale, one for both axes or one each.
using ScaleTo = PropertyTween<tween::Scale>;
// Multiplies the scale at the start by the factors.
using ScaleBy = PropertyTween<tween::ScaleFactor>;
// Turns to an angle (degrees, clockwise) the short way round.
using RotateTo = PropertyTween<tween::Angle>;
using RotateBy = PropertyTween<tween::Turn>;
// Opacity from its value at the start to the given one.
using FadeTo = PropertyTween<tween::Opacity>;
// Colour from its value at the start to the given one.
using TintTo = PropertyTween<tween::Tint>;

// FadeTo 255 and FadeTo 0.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override { return create(duration_); }
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override { return create(duration_); }
};

// A cubic Bezier path: control points and end relative to the start (By) or
// in the parent's space (To).
struct BezierPath {
    Vec2 control1;
    Vec2 control2;
    Vec2 end;
};

class BezierBy : public TimedAction {
public:
    static BezierBy* create(float duration, const BezierPath& path);
    bool init(float duration, const BezierPath& path);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    BezierBy* clone() const override { return create(duration_, path_); }

protected:
    BezierPath path_;
    Vec2 start_;
    Vec2 previous_;
};

class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierPath& path);
    bool init(float duration, const BezierPath& path);
    void startWithTarget(Node* target) override;
    BezierTo* clone() const override { return create(duration_, absolute_); }

private:
    BezierPath absolute_;
};

// Toggles visibility `times` times over the duration, restoring it at the end.
class Blink : public TimedAction {
public:
    static Blink* create(float duration, int times);
    bool init(float duration, int times);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Blink* clone() const override { return create(duration_, times_); }

private:
    int times_ = 1;
    bool wasVisible_ = true;
};

// Waits.
class Delay : public TimedAction {
public:
    static Delay* create(float duration);
    bool init(float duration) { return initTimed(duration); }
    void update(float t) override {}
    Delay* clone() const override { return create(duration_); }
};

// --- instant actions ---

class Callback : public InstantAction {
public:
    static Callback* create(std::function<void()> fn);
    bool init(std::function<void()> fn);
    Callback* clone() const override { return create(fn_); }

protected:
    void act() override;

private:
    std::function<void()> fn_;
};

// A callback handed the node the action runs on.
class NodeCallback : public InstantAction {
public:
    static NodeCallback* create(std::function<void(Node*)> fn);
    bool init(std::function<void(Node*)> fn);
    NodeCallback* clone() const override { return create(fn_); }

protected:
    void act() override;

private:
    std::function<void(Node*)> fn_;
};

// Removes the node from its parent (with cleanup).
class RemoveSelf : public InstantAction {
public:
    static RemoveSelf* create();
    bool init() { return initInstant(); }
    RemoveSelf* clone() const override { return create(); }

protected:
    void act() override;
};

class Show : public InstantAction {
public:
    static Show* create();
    bool init() { return initInstant(); }
    Show* clone() const override { return create(); }

protected:
    void act() override;
};

class Hide : public InstantAction {
public:
    static Hide* create();
    bool init() { return initInstant(); }
    Hide* clone() const override { return create(); }

protected:
    void act() override;
};

// Sets the position.
class Place : public InstantAction {
public:
    static Place* create(Vec2 position);
    bool init(Vec2 position);
    Place* clone() const override { return create(position_); }

protected:
    void act() override;

private:
    Vec2 position_;
};

// --- composites ---

// One after another; each starts when the one before ends, in the same frame
// with what is left of it. Null entries are skipped.
class Sequence : public TimedAction {
public:
    static Sequence* create(std::initializer_list<TimedAction*> actions);
    static Sequence* create(const std::vector<TimedAction*>& actions);
    bool init(const std::vector<TimedAction*>& actions);
    void startWithTarget(Node* target) override;
    void update(float t) override { seek(static_cast<double>(t) * duration_); }
    void seek(double time) override;
    void stop() override;
    Sequence* clone() const override;

private:
    std::vector<RefPtr<TimedAction>> actions_;
    std::vector<double> starts_;
    double total_ = 0;
    std::size_t current_ = 0;
    bool entered_ = false;
};

// All at once; lasts as long as the longest. Null entries are skipped.
class Spawn : public TimedAction {
public:
    static Spawn* create(std::initializer_list<TimedAction*> actions);
    static Spawn* create(const std::vector<TimedAction*>& actions);
    bool init(const std::vector<TimedAction*>& actions);
    void startWithTarget(Node* target) override;
    void update(float t) override { seek(static_cast<double>(t) * duration_); }
    void seek(double time) override;
    void stop() override;
    Spawn* clone() const override;

private:
    std::vector<RefPtr<TimedAction>> actions_;
    std::vector<bool> finished_;
};

// The action `times` times over (restarted each time, so a MoveBy goes on
// from where it ended).
class Repeat : public TimedAction {
public:
    static Repeat* create(TimedAction* action, int times);
    bool init(TimedAction* action, int times);
    void startWithTarget(Node* target) override;
    void update(float t) override { seek(static_cast<double>(t) * duration_); }
    void seek(double time) override;
    void stop() override;
    Repeat* clone() const override;

private:
    RefPtr<TimedAction> inner_;
    int times_ = 1;
    int completed_ = 0;
};

// The action again and again, never done.
class RepeatForever : public Action {
public:
    static RepeatForever* create(TimedAction* action);
    bool init(TimedAction* action);
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    bool isDone() const override { return false; }
    float duration() const override { return -1; }
    void stop() override;
    RepeatForever* clone() const override;
    TimedAction* inner() const { return inner_.get(); }

private:
    RefPtr<TimedAction> inner_;
};

// --- easing ---

enum class EaseCurve {
    Linear,
    QuadIn,
    QuadOut,
    QuadInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
    QuartIn,
    QuartOut,
    QuartInOut,
    ExpoIn,
    ExpoOut,
    ExpoInOut,
    SineIn,
    SineOut,
    SineInOut,
    BackIn,
    BackOut,
    BackInOut,
};

// The curve at t in 0..1; every curve maps 0 to 0 and 1 to 1.
float ease(EaseCurve curve, float t);

// Runs an action with its progress reshaped by a curve.
class Ease : public TimedAction {
public:
    static Ease* create(TimedAction* action, EaseCurve curve);
    bool init(TimedAction* action, EaseCurve curve);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Ease* clone() const override;
    EaseCurve curve() const { return curve_; }

private:
    RefPtr<TimedAction> inner_;
    EaseCurve curve_ = EaseCurve::Linear;
};

}  // namespace engine
