/*
 * Keeps a single ModuleManager across scene loads and lets a MoreGameButton destroy its own
 * object.
 */
#include "platform/native/modules.h"

#include "engine/scene/node.h"
#include "engine/scene/world.h"

namespace platform::native {

ModuleManager* ModuleManager::Instance() {
    // OnWake is what fills m_instance, so the result depends on it having run for the new
    // component; without a current world nothing is made.
    if (!m_instance && eng::World::HasCurrent()) eng::Node::Create("[ModuleManager]")->Add<ModuleManager>();
    return m_instance.get();
}

void ModuleManager::OnWake() {
    // A second copy destroys its own object and leaves m_instance to the first.
    if (m_instance && m_instance.get() != this) {
        eng::Destroy(node());
        return;
    }
    // Kept, under whatever name its object has.
    m_instance = this;
    world().KeepAcrossLoads(node());
}

void MoreGameButton::Describe(eng::Type<MoreGameButton>& type) {
    type.Handler("OnMoreGameDownloadImagesFinished", &MoreGameButton::OnMoreGameDownloadImagesFinished)
        .Handler("OnMoreGameDidAppear", &MoreGameButton::OnMoreGameDidAppear)
        .Handler("OnMoreGameDidDisappear", &MoreGameButton::OnMoreGameDidDisappear);
}

eng::Routine MoreGameButton::RemoveItself() {
    eng::Destroy(node());
    co_await eng::NextFrame();
}

}  // namespace platform::native
