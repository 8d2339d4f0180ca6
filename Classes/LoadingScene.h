#pragma once

#include "engine/core/node.h"

namespace engine {
class Scene;
class Texture;
}  // namespace engine

// The first screen: preloads every atlas, background, skeletal animation and
// music track in a fixed chain, seeds a new installation, then moves on.
class LoadingScene : public engine::Node {
public:
    static engine::Scene* createScene();
    static LoadingScene* create();
    bool init();

    int pictureStep() const { return m_pictureStep; }
    int animationStep() const { return m_animationStep; }

private:
    template <class T, class... Args>
    friend T* engine::makeObject(Args&&... args);
    LoadingScene() = default;

    void showLayout();
    void loadPictureStep();
    void pictureLoaded(engine::Texture* texture);
    void dataInitialize();
    void loadArmatureAni();
    void finishLoading();

    int m_pictureStep = 0;
    int m_animationStep = 0;
};
