/*
 * Changes a node over time or at one instant, alone or in combinations. TimedAction::step() adds
 * up elapsed time and passes it to seek(), which turns it into a fraction for update(); Sequence,
 * Spawn and Repeat replace seek() to share that time among their parts, while RepeatForever steps
 * its inner action directly. Starting an action resets its progress, so one object can be
 * replayed. Stopping clears the target, and since a callback can do that in the middle of a frame,
 * the container loops test the target again after running a part.
 */
#include "engine/core/actions.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/platform/log.h"

namespace engine {
namespace {

Vec2 bezierAt(const BezierPath& p, float t) {
    // Relative to the start (the start itself is the origin).
    float u = 1 - t;
    // The start point's own weight is left out because it would multiply zero. At t = 0.5 the
    // weights are 0.375, 0.375 and 0.125.
    float b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
    return p.control1 * b1 + p.control2 * b2 + p.end * b3;
}

// Keeps the order of the remaining actions; `who` only labels the log line.
std::vector<TimedAction*> withoutNulls(const std::vector<TimedAction*>& actions, const char* who) {
    std::vector<TimedAction*> out;
    for (TimedAction* a : actions) {
        if (a) {
            out.push_back(a);
        } else {
            log("%s: null action skipped", who);
        }
    }
    return out;
}

}  // namespace

// --- TimedAction ---

bool TimedAction::initTimed(float duration) {
    // Rejects NaN and infinity, which would break the time comparisons; a negative duration
    // becomes 0 and finishes on the first step.
    if (!std::isfinite(duration)) return false;
    duration_ = std::max(0.0f, duration);
    return true;
}

void TimedAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    done_ = false;
}

// Returns the time left over after the end. With a duration of 0.5 and 0.48 elapsed, a step of
// 0.05 finishes the action and gives back 0.03. Without a target it finishes at once and gives
// back all of dt.
float TimedAction::step(float dt) {
    if (done_) return dt;
    if (!target_) {
        done_ = true;
        return dt;
    }
    elapsed_ += std::max(0.0f, dt);
    if (elapsed_ + kTimeEpsilon >= duration_) {
        done_ = true;
        seek(duration_);
        return static_cast<float>(std::max(0.0, elapsed_ - duration_));
    }
    seek(elapsed_);
    return 0;
}

// Takes time since the start, not a delta. At the end, or for a zero duration, t is exactly 1, so
// the last update lands on the final value and nothing is divided by zero.
void TimedAction::seek(double time) {
    if (!target_) return;
    float t = 1;
    if (duration_ > 0 && time + kTimeEpsilon < duration_) {
        t = static_cast<float>(std::clamp(time / duration_, 0.0, 1.0));
    }
    update(t);
}

// --- InstantAction ---

void InstantAction::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    acted_ = false;
}

// Acts once per start, whatever t is. The flag is set before act() so that a callback leading back
// here cannot fire it twice. act() runs only with a target, so its bodies use target_ unchecked.
void InstantAction::update(float t) {
    if (acted_ || !target_) return;
    acted_ = true;
    act();
}

// --- Bezier ---

BezierBy* BezierBy::create(float duration, const BezierPath& path) {
    return makeObject<BezierBy>(duration, path);
}

bool BezierBy::init(float duration, const BezierPath& path) {
    path_ = path;
    return initTimed(duration);
}

void BezierBy::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    start_ = previous_ = target->position();
}

void BezierBy::update(float t) {
    if (!target_) return;
    Vec2 now = target_->position();
    // Whatever moved the node since the last update also shifts the curve's origin, so other
    // movement adds up with this one. If the curve left the node at x = 10 and it is now at 13,
    // the origin moves by 3.
    start_ += now - previous_;
    Vec2 p = start_ + bezierAt(path_, t);
    target_->setPosition(p);
    previous_ = p;
}

BezierTo* BezierTo::create(float duration, const BezierPath& path) {
    return makeObject<BezierTo>(duration, path);
}

bool BezierTo::init(float duration, const BezierPath& path) {
    absolute_ = path;
    return BezierBy::init(duration, path);
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    Vec2 s = target->position();
    // Worked out from absolute_ at every start, because a repeat may begin somewhere else. From
    // (100, 50), an end of (300, 50) becomes the offset (200, 0).
    path_ = {absolute_.control1 - s, absolute_.control2 - s, absolute_.end - s};
}

// --- Fade / Blink ---

FadeIn* FadeIn::create(float duration) { return makeObject<FadeIn>(duration, tween::Opacity(255)); }

FadeOut* FadeOut::create(float duration) { return makeObject<FadeOut>(duration, tween::Opacity(0)); }

Blink* Blink::create(float duration, int times) { return makeObject<Blink>(duration, times); }

bool Blink::init(float duration, int times) {
    // update() divides by times_, so zero must not get through.
    if (times < 1) return false;
    times_ = times;
    return initTimed(duration);
}

void Blink::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    // Remembered so that both the end and an early stop() can put it back.
    wasVisible_ = target->visible();
}

void Blink::update(float t) {
    if (!target_) return;
    // Handled apart because the remainder at t = 1 could be 0, which would leave the node in its
    // flipped state.
    if (t >= 1) {
        target_->setVisible(wasVisible_);
        return;
    }
    float slice = 1.0f / static_cast<float>(times_);
    float m = std::fmod(t, slice);
    // Each slice starts flipped and ends in the original state. With two blinks a slice is 0.5, so
    // the node is flipped up to t = 0.25, then original up to 0.5. A node that began hidden
    // flashes visible instead.
    target_->setVisible(m > slice / 2 ? wasVisible_ : !wasVisible_);
}

void Blink::stop() {
    if (target_) target_->setVisible(wasVisible_);
    TimedAction::stop();
}

// --- Delay ---

Delay* Delay::create(float duration) { return makeObject<Delay>(duration); }

// --- Instant ---

Callback* Callback::create(std::function<void()> fn) { return makeObject<Callback>(std::move(fn)); }

bool Callback::init(std::function<void()> fn) {
    fn_ = std::move(fn);
    return initInstant();
}

void Callback::act() {
    // An empty function is allowed and does nothing.
    if (fn_) fn_();
}

NodeCallback* NodeCallback::create(std::function<void(Node*)> fn) {
    return makeObject<NodeCallback>(std::move(fn));
}

bool NodeCallback::init(std::function<void(Node*)> fn) {
    fn_ = std::move(fn);
    return initInstant();
}

void NodeCallback::act() {
    if (fn_) fn_(target_);
}

RemoveSelf* RemoveSelf::create() { return makeObject<RemoveSelf>(); }

void RemoveSelf::act() { target_->removeFromParent(true); }

Show* Show::create() { return makeObject<Show>(); }

void Show::act() { target_->setVisible(true); }

Hide* Hide::create() { return makeObject<Hide>(); }

void Hide::act() { target_->setVisible(false); }

Place* Place::create(Vec2 position) { return makeObject<Place>(position); }

bool Place::init(Vec2 position) {
    position_ = position;
    return initInstant();
}

void Place::act() { target_->setPosition(position_); }

// --- Sequence ---

Sequence* Sequence::create(std::initializer_list<TimedAction*> actions) {
    return create(std::vector<TimedAction*>(actions));
}

Sequence* Sequence::create(const std::vector<TimedAction*>& actions) { return makeObject<Sequence>(actions); }

// Records where each part begins on the sequence's own clock: durations 1, 0.5 and 2 give starts
// of 0, 1 and 1.5 and a total of 3.5. An empty list gives a sequence of zero length.
bool Sequence::init(const std::vector<TimedAction*>& actions) {
    total_ = 0;
    for (TimedAction* a : withoutNulls(actions, "Sequence")) {
        starts_.push_back(total_);
        total_ += a->duration();
        actions_.emplace_back(a);
    }
    return initTimed(static_cast<float>(total_));
}

// The parts are not started here. seek() starts each one when it is reached, so it reads the node
// as the part before left it.
void Sequence::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    current_ = 0;
    entered_ = false;
}

void Sequence::seek(double time) {
    // Reaching the end finishes every part, whatever rounding says.
    bool finishing = time + kTimeEpsilon >= duration_;
    while (target_ && current_ < actions_.size()) {
        TimedAction* a = actions_[current_].get();
        if (!entered_) {
            entered_ = true;
            a->startWithTarget(target_);
        }
        double d = a->duration();
        double local = time - starts_[current_];
        if (finishing || local + kTimeEpsilon >= d) {
            a->seek(d);
            // A part may have stopped the whole action (a callback that
            // stops the node's actions, or removes the node).
            if (!target_) return;
            ++current_;
            entered_ = false;
            continue;
        }
        // The tolerance can end the previous part slightly early, which would make this time just
        // below zero.
        a->seek(std::max(0.0, local));
        return;
    }
}

void Sequence::stop() {
    // Only the part under way is stopped: earlier ones have finished and later ones have not
    // started.
    if (current_ < actions_.size() && entered_) actions_[current_]->stop();
    TimedAction::stop();
}

Sequence* Sequence::clone() const {
    std::vector<TimedAction*> copies;
    // Parts are cloned too, since each holds its own progress and target.
    for (const RefPtr<TimedAction>& a : actions_) copies.push_back(a->clone());
    return create(copies);
}

// --- Spawn ---

Spawn* Spawn::create(std::initializer_list<TimedAction*> actions) {
    return create(std::vector<TimedAction*>(actions));
}

Spawn* Spawn::create(const std::vector<TimedAction*>& actions) { return makeObject<Spawn>(actions); }

// Lasts as long as its longest part: parts of 1 and 3 seconds give 3.
bool Spawn::init(const std::vector<TimedAction*>& actions) {
    float longest = 0;
    for (TimedAction* a : withoutNulls(actions, "Spawn")) {
        longest = std::max(longest, a->duration());
        actions_.emplace_back(a);
    }
    return initTimed(longest);
}

void Spawn::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (const RefPtr<TimedAction>& a : actions_) a->startWithTarget(target);
}

void Spawn::seek(double time) {
    bool finishing = time + kTimeEpsilon >= duration_;
    for (std::size_t i = 0; i < actions_.size() && target_; ++i) {
        if (finished_[i]) continue;
        double d = actions_[i]->duration();
        if (finishing || time + kTimeEpsilon >= d) {
            // Marked before the final seek, so the part is not run again, and a callback that
            // stops the whole spawn does not stop this part as well.
            finished_[i] = true;
            actions_[i]->seek(d);
        } else {
            actions_[i]->seek(std::max(0.0, time));
        }
    }
}

void Spawn::stop() {
    // finished_ is empty until the first start, when there is nothing to stop.
    for (std::size_t i = 0; i < actions_.size(); ++i)
        if (!finished_.empty() && !finished_[i]) actions_[i]->stop();
    TimedAction::stop();
}

Spawn* Spawn::clone() const {
    std::vector<TimedAction*> copies;
    for (const RefPtr<TimedAction>& a : actions_) copies.push_back(a->clone());
    return create(copies);
}

// --- Repeat ---

Repeat* Repeat::create(TimedAction* action, int times) { return makeObject<Repeat>(action, times); }

bool Repeat::init(TimedAction* action, int times) {
    if (!action) {
        log("Repeat: null action");
        return false;
    }
    inner_ = action;
    times_ = std::max(0, times);
    // The same inner action is replayed for each pass, so 0.5 seconds four times lasts 2. A
    // negative count is treated as 0.
    return initTimed(action->duration() * static_cast<float>(times_));
}

void Repeat::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    completed_ = 0;
    if (times_ > 0) inner_->startWithTarget(target);
}

// Finishes every pass that `time` has gone beyond, then positions the current one. With an inner
// length of 0.5, seek(1.2) completes two passes and puts the third at 0.2. An inner action of no
// length runs all its passes in one call.
void Repeat::seek(double time) {
    bool finishing = time + kTimeEpsilon >= duration_;
    double d = inner_->duration();
    while (target_ && completed_ < times_) {
        double local = time - d * completed_;
        if (finishing || d <= 0 || local + kTimeEpsilon >= d) {
            inner_->seek(d);
            if (!target_) return;
            ++completed_;
            if (completed_ < times_) inner_->startWithTarget(target_);
            continue;
        }
        inner_->seek(std::max(0.0, local));
        return;
    }
}

void Repeat::stop() {
    // After the last pass the inner action has already finished and is left alone.
    if (completed_ < times_) inner_->stop();
    TimedAction::stop();
}

Repeat* Repeat::clone() const { return create(inner_->clone(), times_); }

// --- RepeatForever ---

RepeatForever* RepeatForever::create(TimedAction* action) { return makeObject<RepeatForever>(action); }

bool RepeatForever::init(TimedAction* action) {
    if (!action) {
        log("RepeatForever: null action");
        return false;
    }
    inner_ = action;
    return true;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

float RepeatForever::step(float dt) {
    if (!target_) return 0;
    // Time left from one pass goes into the next, so the loop does not drift. If the inner action
    // ends 0.03 into the frame's surplus, it restarts and is stepped by 0.03.
    float left = inner_->step(dt);
    // Start over as often as the frame allows; an action of no length runs
    // once a frame. The cap only guards against absurdly short actions.
    for (int i = 0; i < 10000 && target_ && inner_->isDone(); ++i) {
        inner_->startWithTarget(target_);
        // It is already restarted here, so its next run comes with the next frame's step.
        if (inner_->duration() <= kTimeEpsilon) break;
        left = inner_->step(left);
    }
    return 0;
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

RepeatForever* RepeatForever::clone() const { return create(inner_->clone()); }

// --- Ease ---

float ease(EaseCurve curve, float t) {
    // Written as a negation so that NaN also returns 0.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    constexpr float kBack = 1.70158f;
    // 2^-10: the exponential curves are rescaled to meet 0 and 1 exactly.
    constexpr float kExpoFloor = 0.0009765625f;
    auto expoIn = [&](float x) {
        return x <= 0 ? 0.0f : (std::exp2(10 * (x - 1)) - kExpoFloor) / (1 - kExpoFloor);
    };
    auto expoOut = [&](float x) { return x >= 1 ? 1.0f : (1 - std::exp2(-10 * x)) / (1 - kExpoFloor); };
    float u = 1 - t;
    switch (curve) {
        case EaseCurve::Linear:
            return t;
        case EaseCurve::QuadIn:
            return t * t;
        case EaseCurve::QuadOut:
            return 1 - u * u;
        case EaseCurve::QuadInOut:
            // Each half covers half the range and they meet at 0.5: t = 0.25 gives 0.125 and t =
            // 0.75 gives 0.875. The cubic and quartic versions follow the same pattern.
            return t < 0.5f ? 2 * t * t : 1 - 2 * u * u;
        case EaseCurve::CubicIn:
            return t * t * t;
        case EaseCurve::CubicOut:
            return 1 - u * u * u;
        case EaseCurve::CubicInOut:
            return t < 0.5f ? 4 * t * t * t : 1 - 4 * u * u * u;
        case EaseCurve::QuartIn:
            return t * t * t * t;
        case EaseCurve::QuartOut:
            return 1 - u * u * u * u;
        case EaseCurve::QuartInOut:
            return t < 0.5f ? 8 * t * t * t * t : 1 - 8 * u * u * u * u;
        case EaseCurve::ExpoIn:
            return expoIn(t);
        case EaseCurve::ExpoOut:
            return expoOut(t);
        case EaseCurve::ExpoInOut:
            // Each half is a full curve squeezed to half size: t = 0.25 gives about 0.015 and t =
            // 0.75 about 0.985.
            return t < 0.5f ? expoIn(2 * t) / 2 : 0.5f + expoOut(2 * t - 1) / 2;
        case EaseCurve::SineIn:
            return t >= 1 ? 1.0f : 1 - std::cos(t * kPi / 2);
        case EaseCurve::SineOut:
            return t >= 1 ? 1.0f : std::sin(t * kPi / 2);
        case EaseCurve::SineInOut:
            return t >= 1 ? 1.0f : (1 - std::cos(kPi * t)) / 2;
        case EaseCurve::BackIn:
            // Dips below 0 before rising: t = 0.5 gives about -0.088. BackOut mirrors it with
            // about 1.088, so users of the result must accept values outside 0 to 1.
            return t * t * ((kBack + 1) * t - kBack);
        case EaseCurve::BackOut: {
            float v = t - 1;
            return v * v * ((kBack + 1) * v + kBack) + 1;
        }
        case EaseCurve::BackInOut: {
            constexpr float s = kBack * 1.525f;
            float v = t * 2;
            if (v < 1) return 0.5f * (v * v * ((s + 1) * v - s));
            // Shifts the second half to run from -1 to 0, mirroring the first.
            v -= 2;
            return 0.5f * (v * v * ((s + 1) * v + s) + 2);
        }
    }
    // Reached only for a value that is none of the listed curves, which then behaves as linear.
    return t;
}

Ease* Ease::create(TimedAction* action, EaseCurve curve) { return makeObject<Ease>(action, curve); }

bool Ease::init(TimedAction* action, EaseCurve curve) {
    if (!action) {
        log("Ease: null action");
        return false;
    }
    inner_ = action;
    curve_ = curve;
    return initTimed(action->duration());
}

void Ease::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    inner_->startWithTarget(target);
}

void Ease::update(float t) {
    // Only the ease keeps time; the inner action just receives the bent fraction. ease() returns
    // exactly 1 at the end, so the final value is the same as without easing.
    if (target_) inner_->update(ease(curve_, t));
}

void Ease::stop() {
    inner_->stop();
    TimedAction::stop();
}

Ease* Ease::clone() const { return create(inner_->clone(), curve_); }

}  // namespace engine
