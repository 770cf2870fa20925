#pragma once
// What the armature and the skeleton share: the rig asset, the nodes built from it, the
// keyframe core that poses them, and the drawing of the slots in their draw order.
//
// Building makes a node per bone (in the bones' hierarchy, under the rig's node), a node per
// slot under its bone and a node per display under its slot. Nodes that already stand there
// with those names (written in a template, say, to hang a collider under a slot) are taken
// over instead of doubled.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/draw.h"
#include "engine/rig/rig_core.h"
#include "engine/rig/rig_data.h"
#include "engine/rig/rig_slot.h"

namespace eng {

// An animation name as a template writes it; a name the rig lacks is an error with the line.
struct AnimationName {
    std::string value;
    AnimationName() = default;
    AnimationName(std::string v) : value(std::move(v)) {}
    AnimationName(const char* v) : value(v) {}
    bool empty() const { return value.empty(); }
    friend bool operator==(const AnimationName&, const AnimationName&) = default;
};

template <>
struct FieldCodec<AnimationName> {
    static void Load(AnimationName& f, const YAML::Node& y, LoadContext& c);
};

class RigBody : public Renderable {
public:
    static void Describe(Type<RigBody>& type);

    std::shared_ptr<RigData> rig;
    float pace = 1;

    // Replaces the rig and builds it again.
    void SetRig(std::shared_ptr<RigData> data);
    const RigData* rigData() const { return rig.get(); }

    RigSlot* FindSlot(std::string_view name);
    Node* FindBone(std::string_view name);

    // Shows that skin's displays ("default" or "" for the slots' own); false when unknown.
    bool SetSkin(const std::string& name);
    const std::string& skinName() const { return skin_; }

    void Emit(DrawList& list) override;
    void OnWake() override;

    // Called once a frame in the animation phase, with scaled time.
    void Step(float dt) { Advance(dt * pace); }

protected:
    virtual void Advance(float dt) = 0;
    // After a (re)build; the faces reset their play state here.
    virtual void OnBuilt() {}
    // Builds on first use, so an armature under an inactive node can still be played.
    void EnsureBuilt();

    RigCore core_;
    std::string skin_ = "default";

private:
    void Build();
    void ApplyDisplays(int slot, const std::vector<DisplayData>& displays);
    vec2 DrawnPlace(int slotIndex, const Sprite& sprite) const;

    bool built_ = false;
    bool tracked_ = false;
    std::vector<Ref<Node>> bones_;
    std::vector<Ref<RigSlot>> slots_;
};

}  // namespace eng
