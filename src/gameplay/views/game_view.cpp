/*
 * Runs the reward when a tool is finished and joins the chapter's tools to the colliders they act
 * on. SetToolDone starts two delayed steps, the star and then the marking in CompleteTool, which
 * counts the finished checks and either starts the chapter's finish or opens the next tool.
 * OnFirstFrame gathers the colliders and the UI layer's wiring fills allToolsDic and checkTools;
 * both must be done before SetupCollisionTriggerToolTarget can match a tool with its targets.
 * ShowTransform and HideTransform share Slide, which holds a blocker for as long as the object
 * moves.
 */
#include "gameplay/views/game_view.h"

#include "engine/app/runtime.h"
#include "engine/tween/node_tweens.h"
#include "framework/audio/audio_manager.h"
#include "framework/pages/game_page_manager.h"
#include "framework/views/block_layer.h"
#include "gameplay/tools/collision_trigger_tool.h"

namespace gameplay {

using eng::Node;
using eng::vec3;
using framework::AudioManager;
using framework::GamePageManager;

// The handler's string is the name a message must carry to reach OnGameDone, so the two change
// together. checkTools, allToolsDic and allColliderTargets are not listed here; they are filled
// while the scene runs.
void BaseGameViewController::Describe(eng::Type<BaseGameViewController>& type) {
    type.Base<framework::BaseView>()
        .Field("startStory", &BaseGameViewController::startStory)
        .Field("finishStory", &BaseGameViewController::finishStory)
        .Field("gameUIControllerObject", &BaseGameViewController::gameUIControllerObject)
        .Field("useToolInOrder", &BaseGameViewController::useToolInOrder)
        .Field("container", &BaseGameViewController::container)
        .Field("bg", &BaseGameViewController::bg)
        .Field("mainArmature", &BaseGameViewController::mainArmature)
        .Handler("OnGameDone", &BaseGameViewController::OnGameDone);
}

void BaseGameViewController::OnWake() {
    if (startStory) startStory->node()->Activate(true);
}

// The list is taken once, so a collider made later is not a target. Those of the UI layer are
// added only when the page already has that layer at this moment.
void BaseGameViewController::OnFirstFrame() {
    for (auto* c : node()->FindAllBelow<eng::Collider>(true)) allColliderTargets.emplace_back(c);
    GamePageManager* page = GamePageManager::gamePageInstance.get();
    if (page && page->baseGameUIController)
        for (auto* c : page->baseGameUIController->node()->FindAllBelow<eng::Collider>(true))
            allColliderTargets.emplace_back(c);
}

void BaseGameViewController::SetToolDone(eng::Component* tool) {
    if (!tool) return;
    AudioManager::Instance()->PlaySoundEffect("UI/shiny", 1, 0);
    Node* toolNode = tool->node();
    // The tool is out of use during the reward: its drag is stopped here, and its image takes no
    // touches until CompleteTool gives them back 1.8 s later.
    if (auto* collision = toolNode->Get<CollisionTriggerTool>()) collision->SetDragEnable(false);
    eng::Ref<eng::ui::Graphic> image(toolNode->Get<eng::ui::Image>());
    if (image) image->takesTouches = false;
    eng::Ref<Node> toolRef(toolNode);
    StartRoutine(DelayCallBack(1.5f, [this, toolRef] { StarFlight(toolRef); }));
    if (GamePageManager* page = GamePageManager::gamePageInstance.get(); page && page->quanpingParticle)
        page->quanpingParticle->Play();
    // The mark falls 0.3 s after the star step begins (1.8 against 1.5). Refs are passed and
    // tested again there, because the tool may be gone by then.
    StartRoutine(DelayCallBack(1.8f, [this, toolRef, image] { CompleteTool(toolRef, image); }));
}

// A star flies from where its template stands to the tool.
void BaseGameViewController::StarFlight(eng::Ref<Node> tool) {
    AudioManager::Instance()->PlaySoundEffect("UI/tool_done", 1, 0);
    Node* star = eng::MakeFromTemplate("StarAnimImage");
    if (!star || !tool) return;
    eng::Ref<Node> starRef(star);
    eng::tween::Move(star, tool->position() + vec3(0.2f, 0, 0), 0.5f).After(0.5f).Done([starRef] {
        if (starRef) eng::Destroy(starRef.get());
    });
}

void BaseGameViewController::CompleteTool(eng::Ref<Node> tool, eng::Ref<eng::ui::Graphic> image) {
    // A message reaches no object that is put away: a tool whose bar was hidden meanwhile still
    // has its check marked, or the chapter could never count to five.
    if (tool && tool->activeInTree())
        tool->Message("OnComplete");
    else if (tool)
        for (auto* check : tool->GetAll<UIToolCompleteCheck>()) check->OnComplete();
    if (image) image->takesTouches = true;
    int complete = 0;
    for (auto& check : checkTools)
        if (check && check->Complete()) ++complete;
    // Exactly five, as the chapters are built; a tool finished again at five starts nothing new.
    if (complete == 5) {
        if (finishing_) return;
        finishing_ = true;
        OnAllToolsDone();
    } else if (useToolInOrder && complete < static_cast<int>(checkTools.size()) && checkTools[complete]) {
        // The count of finished tools is the index of the next one: with two complete,
        // checkTools[2], the third, is opened. This holds only while the tools are finished in bar
        // order.
        checkTools[complete]->SetTouchEnable(true);
    }
}

void BaseGameViewController::OnGameDone() {
    if (GamePageManager* page = GamePageManager::gamePageInstance.get()) page->SetLevelComplete();
}

void BaseGameViewController::SetupCollisionTriggerToolTarget(const std::vector<std::string>& toolNames,
                                                             const std::vector<std::string>& targetKeys) {
    // Names and keys pair up by index. Lists of different lengths wire nothing at all, not even
    // the pairs that exist.
    if (toolNames.empty() || toolNames.size() != targetKeys.size()) return;
    for (size_t i = 0; i < toolNames.size(); ++i) SetupCollisionTriggerToolTarget(toolNames[i], targetKeys[i]);
}

void BaseGameViewController::SetupCollisionTriggerToolTarget(const std::string& toolName,
                                                             const std::string& targetKey) {
    auto it = allToolsDic.find(toolName);
    if (it == allToolsDic.end() || !it->second) return;
    auto* collision = it->second->Get<CollisionTriggerTool>();
    if (!collision) return;
    for (auto& target : allColliderTargets) {
        // The key may stand anywhere in the collider's name: "Tooth" takes both "Tooth1" and
        // "LeftTooth". An empty key would match every name.
        if (!target || target->name().find(targetKey) == std::string::npos) continue;
        collision->AddCollider(target.get(), target->node()->Find("Arrow"));
    }
}

void BaseGameViewController::ShowTransform(Node* target, vec3 position, Done callBack, float duration, bool localMove,
                                           eng::tween::Easing ease) {
    if (!target) return;
    if (!target->activeItself()) target->Activate(true);
    Slide(target, position, std::move(callBack), duration, localMove, std::move(ease), false);
}

void BaseGameViewController::HideTransform(Node* target, vec3 position, Done callBack, float duration, bool localMove,
                                           eng::tween::Easing ease) {
    // For an object already away the callback does not run either, so a caller must not wait on it
    // to go on.
    if (!target || !target->activeItself()) return;
    Slide(target, position, std::move(callBack), duration, localMove, std::move(ease), true);
}

// The blocker goes however the slide ends, so a slide killed on the way never leaves the
// screen locked; the callback runs only when the object has arrived.
void BaseGameViewController::Slide(Node* target, vec3 position, Done callBack, float duration, bool localMove,
                                   eng::tween::Easing ease, bool putAway) {
    framework::BlockLayer::Show("BlockLayer2");
    AudioManager::Instance()->PlaySoundEffect("UI/RopeSwing", 1, 0.2f);
    eng::Ref<Node> targetRef(target);
    auto move =
        localMove ? eng::tween::LocalMove(target, position, duration) : eng::tween::Move(target, position, duration);
    move.Eased(std::move(ease))
        .Done([targetRef, callBack, putAway] {
            // The callback runs first and so still finds the object active. The Ref is tested
            // after it, since the callback may have destroyed the object.
            if (callBack) callBack();
            if (putAway && targetRef) targetRef->Activate(false);
        })
        .Ended([] { framework::BlockLayer::Remove(0); });
}

}  // namespace gameplay
