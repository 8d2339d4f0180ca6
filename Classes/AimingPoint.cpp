/*
 * Builds aiming dots from a picture file, a frame name or a frame. The name version looks the
 * frame up in the shared cache and hands it to the frame version; both log and return null when
 * there is none.
 */
#include "AimingPoint.h"

#include "engine/core/scene_dump.h"
#include "engine/platform/log.h"
#include "engine/render/sprite_frame_cache.h"

AimingPoint* AimingPoint::create() { return engine::makeObject<AimingPoint>(); }

AimingPoint* AimingPoint::create(const std::string& file) {
    AimingPoint* point = create();
    return point->setFile(file) ? point : nullptr;
}

AimingPoint* AimingPoint::createWithSpriteFrameName(const std::string& name) {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::instance().frame(name);
    if (!frame) {
        // Logged here because the name is no longer known in createWithSpriteFrame.
        engine::log("Invalid spriteFrameName: %s", name.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(frame);
}

AimingPoint* AimingPoint::createWithSpriteFrame(engine::SpriteFrame* frame) {
    if (!frame) {
        engine::log("AimingPoint: no sprite frame to show");
        return nullptr;
    }
    AimingPoint* point = create();
    point->setFrame(frame);
    return point;
}

void AimingPoint::dumpFields(engine::DumpWriter& out) const {
    out.add("distance", static_cast<double>(distance));
}
