#include "framework/popups/popup_util.h"

#include "engine/app/runtime.h"
#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "framework/audio/audio_manager.h"

namespace framework {

eng::Node* OpenTemplate(const std::string& templateName, eng::Node* parent) {
    if (!parent) {
        // Made as a root, design pixels would be world units: a hundred times too large.
        eng::LogError("no canvas to open '{}' on", templateName);
        return nullptr;
    }
    eng::Node* copy = eng::MakeFromTemplate(templateName, parent);
    if (!copy) return nullptr;
    copy->SetLocalScale({1, 1, 1});
    copy->SetLocalPosition({0, 0, 0});
    eng::Trace("popup", templateName);
    return copy;
}

void PlayUiSound(const std::string& path, float delay) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundEffect(path, 1, delay);
}

}  // namespace framework
