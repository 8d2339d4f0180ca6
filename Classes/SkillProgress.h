#pragma once

#include "engine/fx/progress_bar.h"

// The charge bar of the dragon's skill: a progress display over a picture
// whose percentage can glide to a new value over some frames.
class SkillProgress : public engine::ProgressBar {
public:
    // Null when the display cannot be made over that sprite.
    static SkillProgress* create(engine::Sprite* sprite);
    bool init(engine::Sprite* sprite);

    // Shows p at once and stops any glide.
    void setPercentage(float p);
    // Glides from what the bar shows to p, clamped to 0..100; frames < 1 is ignored.
    void setPercentageDuration(float p, int frames);
    // Where the bar is heading, not what it shows yet.
    float getPercentage() const { return m_targetPercentage; }

    void update(float dt) override;
    const char* typeName() const override { return "SkillProgress"; }
    void dumpFields(engine::DumpWriter& out) const override;

protected:
    SkillProgress() = default;
    template <class T, class... Args>
    friend T* engine::makeObject(Args&&... args);

private:
    void show(float p);

    float m_shownPercentage = 0;
    float m_targetPercentage = 0;
    float m_step = 0;
};
