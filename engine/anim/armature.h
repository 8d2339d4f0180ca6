#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/armature_data.h"
#include "engine/anim/armature_player.h"
#include "engine/core/node.h"

namespace engine {

class Sprite;

// A skeletal animation on stage: one child sprite per bone, in the bones' z
// order, posed by its player on the armature's own per-frame update.
class Armature : public Node {
public:
    // An unknown name logs and gives an armature with no bones.
    static Armature* create(const std::string& name);
    // For layout files: a node object with "animation" (a loaded name) and
    // "play" (an animation number, -1 none). Null when the text is not an object.
    static Node* createFromLayout(const std::string& nodeJson);
    ~Armature() override;
    bool init(const std::string& name);

    const char* typeName() const override { return "Armature"; }
    std::string resourceName() const override { return name_; }
    void dumpFields(DumpWriter& out) const override;

    ArmaturePlayer& animation() { return player_; }
    const ArmaturePlayer& animation() const { return player_; }
    // Null for an unknown name.
    const ArmatureData* data() const { return data_.get(); }

    void update(float dt) override;

protected:
    Armature();
    template <class T, class... Args>
    friend T* makeObject(Args&&... args);

private:
    friend class ArmaturePlayer;
    void addBones();
    void showPose();
    void showBone(int index, const ArmatureData::Pose& pose);

    std::string name_;
    std::shared_ptr<const ArmatureData> data_;
    std::vector<RefPtr<Sprite>> bones_;
    std::vector<std::string_view> shownImages_;
    ArmaturePlayer player_;
};

}  // namespace engine
