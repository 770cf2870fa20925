/*
 * Looks up the running page's game view afresh on each call, checking every link on the way, and
 * sends it the message; a missing link ends in a warning.
 */
#include "minigames/kit/game_view_report.h"

#include "engine/base/log.h"
#include "engine/scene/component.h"
#include "framework/pages/game_page_manager.h"

namespace minigames {

void ReportToGameView(const std::string& message, eng::Object* popup) {
    auto* page = framework::GamePageManager::gamePageInstance.get();
    eng::Node* view = page && page->baseGameViewController ? page->baseGameViewController->node() : nullptr;
    if (!view) {
        eng::LogWarning("no game view hears '{}'", message);
        return;
    }
    view->Message(message, popup);
}

}  // namespace minigames
