#pragma once
// Two components of the bridge's layer that the game keeps but does not use. ModuleManager is a
// kept service whose one operation does nothing. MoreGameButton, a more-games button, removes
// its own object on its first frame: there is no more-games module, so the device's callbacks
// meant for it find no one.
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"
#include "engine/scene/type.h"

namespace platform::native {

class ModuleManager final : public eng::Component {
public:
    static void Describe(eng::Type<ModuleManager>& type) { type.Handler("EnterModule", &ModuleManager::EnterModule); }

    // The live one, made on an object "[ModuleManager]" when there is none.
    static ModuleManager* Instance();
    void EnterModule(std::string, bool) {}
    void OnWake() override;

private:
    static inline eng::Ref<ModuleManager> m_instance;
};

// The device's more-games callbacks, which this game never receives.
class IMoreGameInterface {
public:
    virtual ~IMoreGameInterface() = default;
    virtual void OnMoreGameDownloadImagesFinished(std::string) = 0;
    virtual void OnMoreGameDidAppear(std::string) = 0;
    virtual void OnMoreGameDidDisappear(std::string) = 0;
};

class MoreGameButton final : public eng::Component, public IMoreGameInterface {
public:
    static void Describe(eng::Type<MoreGameButton>& type);

    void OnMoreGameDownloadImagesFinished(std::string) override {}
    void OnMoreGameDidAppear(std::string) override {}
    void OnMoreGameDidDisappear(std::string) override {}
    void OnFirstFrame() override { StartRoutine(RemoveItself()); }

private:
    eng::Routine RemoveItself();
};

}  // namespace platform::native
