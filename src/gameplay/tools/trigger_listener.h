#pragma once
// Turns the trigger contacts of its object into events bound in the scene, filtered to a list
// of target colliders (any collider on a target's object counts as that target), optionally
// reporting each target's enter only once: a thing dropped into a bowl, a spoon at a mouth.
// Each contact raises an event without arguments and one with (other object, own object).
#include <utility>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/type.h"
#include "gameplay/drag/sprite_drag_tools.h"

namespace gameplay {

class TriggerListener : public eng::Component {
public:
    struct TriggerListenerCallBack {
        eng::Event<> onTriggerEnter2D, onTriggerStay2D, onTriggerExit2D;
        static void Describe(eng::Struct<TriggerListenerCallBack>& s);
    };
    struct TriggerListenerCallBackO2 {
        KivraEventExt2 onTriggerEnter2D, onTriggerStay2D, onTriggerExit2D;
        static void Describe(eng::Struct<TriggerListenerCallBackO2>& s);
    };

    static void Describe(eng::Type<TriggerListener>& type);

    std::vector<eng::Ref<eng::Collider>> targetListenColliders;
    TriggerListenerCallBackO2 callBack2O;
    TriggerListenerCallBack callBack;
    bool triggerOnce = false;
    std::vector<eng::Ref<eng::Collider>> m_targetListenColliders;
    // With triggerOnce: whether a target has entered; one entry a target, however often it is
    // listed or added.
    std::vector<std::pair<eng::Ref<eng::Collider>, bool>> triggerStatus;
    // The entered mark of a target, made (not entered) when it has none yet.
    bool& EnteredMark(eng::Collider* target);

    void addCollider(eng::Collider* col);
    // Takes the first listing of the target out; its entered mark stays.
    void removeListenCollider(eng::Collider* collider);

    void OnFirstFrame() override;
    void OnTriggerEnter2D(eng::Collider* other);
    void OnTriggerStay2D(eng::Collider* other);
    void OnTriggerExit2D(eng::Collider* other);

private:
    enum class Phase { Enter, Stay, Exit };
    void Report(eng::Collider* other, Phase phase);
};

}  // namespace gameplay
