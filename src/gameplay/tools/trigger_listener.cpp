/*
 * The three overlap handlers all end in Report, which compares the touched object with each
 * target's object and raises the events of that phase. It works on m_targetListenColliders, a copy
 * of the scene's list made on the first frame; addCollider and removeListenCollider change that
 * copy and leave the scene's list alone. triggerStatus remembers which targets have entered and is
 * consulted while triggerOnce is set.
 */
#include "gameplay/tools/trigger_listener.h"

#include <algorithm>

#include "engine/base/log.h"

namespace gameplay {

void TriggerListener::TriggerListenerCallBack::Describe(eng::Struct<TriggerListenerCallBack>& s) {
    s.Field("onTriggerEnter2D", &TriggerListenerCallBack::onTriggerEnter2D)
        .Field("onTriggerStay2D", &TriggerListenerCallBack::onTriggerStay2D)
        .Field("onTriggerExit2D", &TriggerListenerCallBack::onTriggerExit2D);
}

void TriggerListener::TriggerListenerCallBackO2::Describe(eng::Struct<TriggerListenerCallBackO2>& s) {
    s.Field("onTriggerEnter2D", &TriggerListenerCallBackO2::onTriggerEnter2D)
        .Field("onTriggerStay2D", &TriggerListenerCallBackO2::onTriggerStay2D)
        .Field("onTriggerExit2D", &TriggerListenerCallBackO2::onTriggerExit2D);
}

void TriggerListener::Describe(eng::Type<TriggerListener>& type) {
    type.Field("targetListenColliders", &TriggerListener::targetListenColliders)
        .Field("callBack2O", &TriggerListener::callBack2O)
        .Field("callBack", &TriggerListener::callBack)
        .Field("triggerOnce", &TriggerListener::triggerOnce)
        .Handler("OnOverlapBegin", &TriggerListener::OnTriggerEnter2D)
        .Handler("OnOverlapStay", &TriggerListener::OnTriggerStay2D)
        .Handler("OnOverlapEnd", &TriggerListener::OnTriggerExit2D)
        .Handler("addCollider", &TriggerListener::addCollider)
        .Handler("removeListenCollider", &TriggerListener::removeListenCollider);
}

void TriggerListener::OnFirstFrame() {
    // Replaces the whole working list, so colliders have to be added after the first frame to stay
    // in it.
    m_targetListenColliders = targetListenColliders;
    if (triggerOnce)
        for (auto& target : m_targetListenColliders) EnteredMark(target.get());
}

// A target may be listed twice. Listed as A, A it is reported twice for each stay; with
// triggerOnce its enter is still reported once, because both listings share one mark.
void TriggerListener::addCollider(eng::Collider* col) {
    m_targetListenColliders.emplace_back(col);
    if (triggerOnce) EnteredMark(col);
}

void TriggerListener::removeListenCollider(eng::Collider* collider) {
    auto it =
        std::find(m_targetListenColliders.begin(), m_targetListenColliders.end(), eng::Ref<eng::Collider>(collider));
    if (it != m_targetListenColliders.end()) m_targetListenColliders.erase(it);
}

// The reference points into triggerStatus and holds until the next entry is added, so use it at
// once and do not keep it across a call that may add a target.
bool& TriggerListener::EnteredMark(eng::Collider* target) {
    for (auto& [col, entered] : triggerStatus)
        if (col.get() == target) return entered;
    triggerStatus.emplace_back(target, false);
    return triggerStatus.back().second;
}

void TriggerListener::OnTriggerEnter2D(eng::Collider* other) {
    eng::LogInfo("{} touches {}", name(), other->node()->name());
    Report(other, Phase::Enter);
}

void TriggerListener::OnTriggerStay2D(eng::Collider* other) { Report(other, Phase::Stay); }
void TriggerListener::OnTriggerExit2D(eng::Collider* other) { Report(other, Phase::Exit); }

void TriggerListener::Report(eng::Collider* other, Phase phase) {
    eng::Ref<eng::Node> otherNode(other->node());
    eng::Ref<eng::Node> own(node());
    // A listener may change the list: go through the targets of the moment.
    auto targets = m_targetListenColliders;
    for (auto& target : targets) {
        // A listener of an earlier target may have destroyed the other object, so it is checked
        // again on each round.
        if (!target || !otherNode || target->node() != otherNode.get()) continue;
        eng::LogInfo("{} hears {}", name(), otherNode->name());
        // Stay and exit are not limited by triggerOnce and go on being reported.
        if (phase == Phase::Enter && triggerOnce) {
            bool& entered = EnteredMark(target.get());
            if (entered) continue;
            // Set before the events go out: a listener that calls addCollider could move the
            // entries and leave this reference dangling.
            entered = true;
        }
        switch (phase) {
            case Phase::Enter:
                callBack.onTriggerEnter2D.Invoke();
                callBack2O.onTriggerEnter2D.Invoke(otherNode.get(), own.get());
                break;
            case Phase::Stay:
                callBack.onTriggerStay2D.Invoke();
                callBack2O.onTriggerStay2D.Invoke(otherNode.get(), own.get());
                break;
            case Phase::Exit:
                callBack.onTriggerExit2D.Invoke();
                callBack2O.onTriggerExit2D.Invoke(otherNode.get(), own.get());
                break;
        }
        // The listeners may have destroyed this object; the next round would use its name and
        // marks.
        if (!own) return;
    }
}

}  // namespace gameplay
