#pragma once
// A game-wide service: one component on a kept object named "[Class]". Instance() makes it
// when there is none; a second one, placed in a scene or made later, destroys its own object
// when it wakes, so the first stays the one every part of the game talks to.
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/scene/ref.h"
#include "engine/scene/world.h"

namespace framework {

template <class T>
class Service : public eng::Component {
public:
    // The live instance, made on an object of its own when there is none (and a world runs).
    static T* Instance() {
        if (!m_instance && eng::World::HasCurrent()) eng::Node::Create("")->Add<T>();
        return m_instance.get();
    }
    // Whether one lives, without making one.
    static bool IsInited() { return static_cast<bool>(m_instance); }

protected:
    // Call first thing in OnWake: false for a second instance, whose object is then on its way.
    bool WakeAsService(const std::string& objectName) {
        if (m_instance && m_instance.get() != this) {
            eng::Destroy(node());
            return false;
        }
        m_instance = static_cast<T*>(this);
        node()->SetName(objectName);
        world().KeepAcrossLoads(node());
        return true;
    }

    static inline eng::Ref<T> m_instance;
};

}  // namespace framework
