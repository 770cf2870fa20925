// The last part of the tool wiring: a drawing or foam tool below the layer tells the chapter's view when
// it is complete, as "On" + base + "Complete" with the completing component. The group foam tools
// are left to the scenes, which bind their events themselves.
#include "engine/base/log.h"
#include "gameplay/paint/foam_tools.h"
#include "gameplay/paint/scribble_tools.h"
#include "gameplay/views/game_ui.h"
#include "gameplay/views/game_view.h"

namespace gameplay {

void BaseGameUIController::WireCompletions(KGUIDrag* tool, const std::string& base) {
    eng::Node* n = tool->node();
    // Each event keeps its own component, so a tool with two of them reports each completion.
    auto wire = [this, message = "On" + base + "Complete"](eng::Event<>& event, eng::Component* component) {
        eng::Ref<eng::Component> completed(component);
        event.Add(this, [completed, message] {
            BaseGameViewController* view = View();
            if (!view) {
                eng::LogError("no game view for {}", message);
                return;
            }
            view->node()->Message(message, completed.get(), eng::Receiver::Required);
        });
    };
    auto* foam = n->Get<FoamTool>();
    if (foam && !dynamic_cast<FoamGroupTool*>(foam)) wire(foam->onAddComplete, foam);
    auto* rinse = n->Get<FoamCleanTool>();
    if (rinse && !dynamic_cast<FoamCleanGroupTool*>(rinse)) wire(rinse->onCleanComplete, rinse);
    if (auto* scribble = n->Get<ScribbleTool>()) wire(scribble->OnCheckComplete, scribble);
    if (auto* clean = n->Get<ScribbleCleanTool>()) wire(clean->OnCheckComplete, clean);
}

}  // namespace gameplay
