#include "AppDelegate.h"

#include "LoadingScene.h"
#include "engine/anim/armature.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/fx/particle_system.h"
#include "engine/ui/layout_loader.h"

namespace {

// Layouts may hold skeletal animations and particle effects.
void registerLayoutNodeTypes() {
    engine::LayoutLoader::registerNodeType("Armature", engine::Armature::createFromLayout);
    engine::LayoutLoader::registerNodeType("Particle", engine::ParticleSystem::createFromLayout);
}

}  // namespace

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director& director = engine::Director::instance();
    director.setDesignResolution({800, 1280});
    director.setAnimationInterval(1.0 / 60.0);
    registerLayoutNodeTypes();
    director.runWithScene(LoadingScene::createScene());
    return true;
}

// Only the loop stops and starts; audio is left as it is.
void AppDelegate::applicationDidEnterBackground() { engine::Director::instance().stopAnimation(); }

void AppDelegate::applicationWillEnterForeground() { engine::Director::instance().startAnimation(); }
