// The UI layer's set-up: every drag tool below it wired to the chapter's view by method name,
// and the option bars the page asks for, built once the page's pictures are in.
#include "engine/base/log.h"
#include "engine/scene/world.h"
#include "framework/widgets/scroll_parts.h"
#include "gameplay/tools/collision_trigger_tool.h"
#include "gameplay/tools/option_icons.h"
#include "gameplay/tools/tool_complete_check.h"
#include "gameplay/views/game_ui.h"
#include "gameplay/views/game_view.h"

namespace gameplay {

using eng::Node;
using framework::GamePageManager;

namespace {

// A message to the view's object, looked up when it is sent.
void SendToView(const std::string& message, const eng::Value& arg, eng::Receiver receiver) {
    // With Required a missing view is logged as an error; with Optional the message is dropped
    // silently.
    GamePageManager* page = GamePageManager::gamePageInstance.get();
    if (!page || !page->baseGameViewController) {
        if (receiver == eng::Receiver::Required) eng::LogError("no game view for {}", message);
        return;
    }
    page->baseGameViewController->node()->Message(message, arg, receiver);
}

// Names lose a fixed ending: "MedicineTool" is the tool "Medicine", "DoorIcons" the bar "Door".
std::string WithoutLast(const std::string& name, size_t n) {
    // The ending is cut by length and not compared. A name no longer than n gives an empty base,
    // so a tool named just "Tool" would send "OnToolStart".
    return name.size() > n ? name.substr(0, name.size() - n) : "";
}

}  // namespace

// Null while there is no page, when the page has no view, or when its view is not of this class,
// so callers must test it.
BaseGameViewController* BaseGameUIController::View() {
    GamePageManager* page = GamePageManager::gamePageInstance.get();
    return page ? dynamic_cast<BaseGameViewController*>(page->baseGameViewController.get()) : nullptr;
}

// Runs across several frames. The tools are wired as soon as the page exists, while the option
// bars wait for preLoaded(), because they are built from the cached pictures.
eng::Routine BaseGameUIController::SetupToolsAndSecondIcons() {
    while (!GamePageManager::gamePageInstance) co_await eng::NextFrame();
    SetUpAllDragTools();
    eng::Ref<GamePageManager> page = GamePageManager::gamePageInstance;
    while (!page->preLoaded()) co_await eng::NextFrame();
    // config is a copy, so setting cachedSprites on it leaves the page's own list as it was.
    for (auto config : page->dyCreateSecondIconConfig) {
        if (config.iconListName.empty()) continue;
        config.cachedSprites = &framework::BasePageManager::cachedSprite;
        DyIcons* bar = DyIcons::CreateIcons(config, secondIconParent.get());
        if (!bar) continue;
        // SetupSecondIcons works from SecondIcons alone, so a bar needs a layout group to get its
        // clicks wired there.
        if (auto* group = bar->Get<eng::ui::HorizontalOrVerticalLayoutGroup>()) SecondIcons.emplace_back(group);
    }
    co_await eng::EndOfFrame();
    SetupSecondIcons();
}

void BaseGameUIController::SetUpAllDragTools() {
    BaseGameViewController* view = View();
    if (!view) return;
    GamePageManager* page = GamePageManager::gamePageInstance.get();
    auto* pageUi = dynamic_cast<BaseGameUIController*>(page->baseGameUIController.get());
    // The page's UI layer may be another object than this one. Its hand is preferred, and this
    // layer's own serves when the page has no layer of this class.
    eng::Ref<Node> hand = pageUi ? pageUi->handTip : handTip;
    for (auto& tool : tools) {
        if (!tool) continue;
        const std::string& name = tool->name();
        // A name already registered ends the whole pass, and the tools after it are not reached.
        // Running the wiring again over the same tools therefore stops here at the first one, and
        // no listener is added twice.
        if (view->allToolsDic.count(name)) {
            eng::LogError("already contains key: {}", name);
            return;
        }
        view->allToolsDic[name] = tool;
        // The last four letters go: "MedicineTool" gives "Medicine", and from it
        // "OnToolMedicineStart", "OnToolMedicineEnd" and so on. Renaming a tool changes the
        // messages the view has to handle.
        std::string base = WithoutLast(name, 4);
        Node* n = tool->node();
        auto* collision = n->Get<CollisionTriggerTool>();
        eng::Ref<CollisionTriggerTool> collisionRef(collision);

        if (auto* check = n->Get<UIToolCompleteCheck>()) {
            // Added in the order of tools, which is thus the order in which useToolInOrder opens
            // them.
            view->checkTools.emplace_back(check);
            // Wired whatever it is now: a chapter may make a tool a tap tool later, and the
            // check raises its tap only while it is one.
            eng::Ref<UIToolCompleteCheck> checkRef(check);
            check->OnClickToolClick.Add(this, [checkRef, message = "OnTool" + base + "Click"] {
                SendToView(message, checkRef.get(), eng::Receiver::Required);
            });
        }
        if (auto* baseTool = n->Get<BaseTool>()) {
            // A start sends two messages, first the tool's own and then the common "OnToolsStart".
            // The argument is null for a tool without a CollisionTriggerTool, so a handler must
            // test it.
            baseTool->onToolStart().Add(this, [collisionRef, message = "OnTool" + base + "Start"] {
                eng::Value arg(collisionRef.get());
                SendToView(message, arg, eng::Receiver::Optional);
                SendToView("OnToolsStart", arg, eng::Receiver::Optional);
            });
            baseTool->onToolEnd().Add(this, [collisionRef, message = "OnTool" + base + "End"] {
                eng::Value arg(collisionRef.get());
                SendToView(message, arg, eng::Receiver::Optional);
                SendToView("OnToolsEnd", arg, eng::Receiver::Optional);
            });
            baseTool->dragHideTip = hand;
        }
        if (collision) {
            collision->startDragSoundPath = "UI/tools_picked";
            collision->onHoverCollisionsEvt().Add(this, [collisionRef, message = "OnTool" + base + "Hover"] {
                SendToView(message, collisionRef.get(), eng::Receiver::Required);
            });
            collision->onHoverOutCollisionsEvt().Add(this, [collisionRef, message = "OnTool" + base + "HoverOut"] {
                SendToView(message, collisionRef.get(), eng::Receiver::Optional);
            });
        }
        WireCompletions(tool.get(), base);
    }
}

void BaseGameUIController::SetupSecondIcons() {
    if (SecondIcons.empty()) return;
    eng::Ref<framework::SecondScrollView> frame(secondBar ? secondBar->Get<framework::SecondScrollView>() : nullptr);
    for (auto& group : SecondIcons) {
        if (!group) continue;
        Node* bar = group->node();
        bar->Activate(false);
        std::string message = "OnChange" + WithoutLast(bar->name(), 5);
        for (auto& child : bar->children()) {
            auto* icon = child->Get<ToolIconButton>();
            if (!icon) continue;
            eng::Ref<Node> iconNode(child.get());
            // Clearing first lets this method run again without an icon sending its message twice;
            // listeners added elsewhere before go too. An icon on the bar "DoorIcons" sends
            // "OnChangeDoor" with its own node.
            icon->onClickEvent().RemoveAllListeners();
            icon->onClickEvent().Add(
                this, [iconNode, message] { SendToView(message, iconNode.get(), eng::Receiver::Required); });
            icon->onClickEvent().Add(this, [frame] {
                if (frame) frame->CloseBtnAnimation();
            });
        }
    }
}

}  // namespace gameplay
