/*
 * Drives a progress bar that either jumps to a percentage or glides there by one equal step per
 * update. The shown value is what the base bar draws, while the target is what getPercentage
 * reports, so the two differ during a glide. A step of 0 means no glide.
 */
#include "SkillProgress.h"

#include <algorithm>

#include "engine/core/scene_dump.h"

SkillProgress* SkillProgress::create(engine::Sprite* sprite) {
    return engine::makeObject<SkillProgress>(sprite);
}

bool SkillProgress::init(engine::Sprite* sprite) {
    if (!ProgressBar::init(sprite)) return false;
    scheduleUpdate();
    m_shownPercentage = 0;
    m_targetPercentage = 0;
    m_step = 0;
    return true;
}

void SkillProgress::setPercentage(float p) {
    show(p);
    m_targetPercentage = p;
    m_step = 0;
}

void SkillProgress::setPercentageDuration(float p, int frames) {
    // A call with no frames leaves a running glide untouched, and the division below never sees 0.
    if (frames < 1) return;
    p = std::clamp(p, 0.0f, 100.0f);
    m_targetPercentage = p;
    // From 20 to 80 in 30 frames the step is 2; downwards it is negative, which update relies on
    // to know the direction.
    m_step = (p - m_shownPercentage) / static_cast<float>(frames);
    // Works back to the starting value, 80 - 2 * 30 = 20, so the bar does not jump when the glide
    // begins.
    show(p - m_step * static_cast<float>(frames));
}

void SkillProgress::update(float) {
    // Not clamped back: the glide may end one step past the target.
    const bool heading = (m_step < 0 && m_shownPercentage > m_targetPercentage) ||
                         (m_step > 0 && m_shownPercentage < m_targetPercentage);
    if (heading) show(m_shownPercentage + m_step);
}

void SkillProgress::show(float p) {
    m_shownPercentage = p;
    ProgressBar::setPercentage(p);
}

void SkillProgress::dumpFields(engine::DumpWriter& out) const {
    ProgressBar::dumpFields(out);
    out.add("shown", static_cast<double>(m_shownPercentage));
    out.add("target", static_cast<double>(m_targetPercentage));
    out.add("step", static_cast<double>(m_step));
}
