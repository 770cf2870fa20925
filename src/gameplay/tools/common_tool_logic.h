#pragma once
// Ready-made reactions for dragged tools. A tool's hover handler hands the tool, a done callback
// and a step to one of the operations, which then shakes, fades, reveals or replaces the target
// under the tool, reports progress to the keyed progress bar over the bus, and when the target
// is finished takes it out of the tool's targets, sends the tool back and calls back. Other
// operations move a tool onto its target: straight, jumping, with an animation, or pouring.
// HandleTarget keeps the progress of a tool or a target between calls.
//
// The target is the tool's current collider's object unless one is passed; its slot is the
// armature slot on the target's parent (for the hook and the shovel: on the target or its
// nearest ancestor). To send a tool back is to start its drag's return and, when that ends, to
// stop its drag sound and call the done callback (at every later return too: a hook's callback
// is heard whenever the tool comes home).
#include <functional>
#include <map>
#include <string>

#include "engine/physics/collider.h"
#include "engine/rig/rig_slot.h"
#include "engine/scene/component.h"
#include "engine/scene/type.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "framework/services/service.h"
#include "gameplay/tools/collision_trigger_tool.h"

namespace gameplay {

class HandleTarget : public eng::Component {
public:
    static void Describe(eng::Type<HandleTarget>& type);

    eng::Ref<eng::Node> arrow;  // the child "Arrow", when there is one
    eng::Ref<eng::Collider> col;
    std::string userData;
    int userInteger = 0;
    float userFloat = 0;
    bool userBool = false;
    std::map<std::string, float> floatDic;
    std::map<std::string, std::string> stringDic;

    void ResetData();
    float FloatData(const std::string& key) const;
    std::string StringData(const std::string& key) const;

    void OnFirstFrame() override;
};

class CommonToolLogicManager : public framework::Service<CommonToolLogicManager> {
public:
    using Done = std::function<void()>;
    using ColorGet = std::function<eng::Color()>;
    using ColorSet = std::function<void(eng::Color)>;

    struct PourHandleConfig {
        Done pourStartCallBack, pourDoneCallBack;
        eng::vec3 handleMoveOffset{0};
        float handleMoveTime = 0.5f;
        eng::vec2 startOffset{0};
        float startMoveTime = 0.5f;  // not read
        eng::vec2 endOffset{0};
        float pourRotation = 0;
        float pourAnimTime = 3;
        float pourEndDelayTime = 0.5f;
        float rotationTime = 1;
        bool enableHorizontalMove = true;
        int horizontalMoveLoopCount = 3;
        std::string pourSoundName, pourLoopSoundName;
        eng::Ref<eng::RigSlot> fadeSlot;
        bool enableScaleSlot = false;
        eng::vec2 slotStartPosition{0}, slotStartScale{0};
    };

    static void Describe(eng::Type<CommonToolLogicManager>&) {}

    void HandleHookTool(CollisionTriggerTool* tool, Done doneCallback, float delta);
    void HandleShovelTool(CollisionTriggerTool* tool, Done doneCallback, float delta);
    void HandleCombHair(CollisionTriggerTool* tool, Done doneCallback);
    void HandleEraseSlot(CollisionTriggerTool* tool, Done doneCallback, float delta, bool destoryCollider,
                         bool showProgress);
    void HandleEraseSlot(eng::Node* tool, eng::Node* target, Done doneCallback, float delta, bool destoryCollider,
                         bool showProgress);
    void HandleDisplaySlot(CollisionTriggerTool* tool, Done doneCallback, float delta, bool destoryCollider,
                           bool showProgress);
    void HandleDisplaySlot(eng::Node* tool, eng::Node* target, Done doneCallback, float delta, bool destoryCollider,
                           bool showProgress);
    void HandleEraseColor(ColorGet get, ColorSet set, Done doneCallback, float delta);
    void HandleDisplayColor(ColorGet get, ColorSet set, Done doneCallback, float delta);
    void HandleEraseSlot(eng::RigSlot* slot, Done doneCallback, float delta);
    void HandleDisplaySlot(eng::RigSlot* slot, Done doneCallback, float delta);
    void HandleJumpToTarget(CollisionTriggerTool* tool, Done arrivedCallback, float power, float duration,
                            eng::vec3 offset);
    void HandleMoveToTarget(CollisionTriggerTool* tool, Done arrivedCallback, float duration, eng::vec3 offset);
    void HandleMoveToTargetAndPlayAnimation(CollisionTriggerTool* tool, Done doneCallback, const std::string& playAnim,
                                            const std::string& standbyAnim, float duration, eng::vec3 offset);
    void HandleMoveToTargetAndPour(CollisionTriggerTool* tool, PourHandleConfig config);
    static eng::tween::Tween DOFadeSlot(eng::RigSlot* slot, eng::Color colour, float duration, eng::tween::Easing curve,
                                        Done callback);

    void OnWake() override { WakeAsService("[CommonToolLogicManager]"); }

private:
    enum class Family { Hook, Shovel };
    void HookFamily(CollisionTriggerTool* tool, Done doneCallback, float delta, Family family);
    // The fade of the erase and display forms.
    void SlotFade(eng::Node* tool, eng::Node* target, Done doneCallback, float delta, bool destoryCollider,
                  bool showProgress, bool reveal);
};

}  // namespace gameplay
