#pragma once
// The scene view of a chapter, on the object "GameView": its opening and finish stories, the
// registry of the bar's drag tools (filled by the UI layer's wiring), the completion checks of
// the bar tools in bar order, and SetToolDone, which every chapter calls when one bar tool's
// step is finished: the reward plays, the tool is marked done, and at five finished tools the
// chapter's finish begins, once.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/rig/armature.h"
#include "engine/tween/ease.h"
#include "framework/views/base_view.h"
#include "gameplay/drag/ui_drag.h"
#include "gameplay/tools/tool_complete_check.h"
#include "gameplay/views/story_scene.h"

namespace gameplay {

class BaseGameViewController : public framework::BaseView {
public:
    using Done = std::function<void()>;

    static void Describe(eng::Type<BaseGameViewController>& type);

    eng::Ref<StoryScene> startStory;
    eng::Ref<StoryScene> finishStory;
    eng::Ref<eng::Node> gameUIControllerObject;
    bool useToolInOrder = false;
    eng::Ref<eng::Node> container;  // the play area
    eng::Ref<eng::Node> bg;
    std::vector<eng::Ref<UIToolCompleteCheck>> checkTools;  // in bar order
    std::map<std::string, eng::Ref<KGUIDrag>> allToolsDic;  // every drag tool of the UI layer by name
    std::vector<eng::Ref<eng::Collider>> allColliderTargets;
    eng::Ref<eng::Armature> mainArmature;

    // Marks one bar tool finished; chapters pass its drag.
    virtual void SetToolDone(eng::Component* tool);
    // Five tools are complete; chapters start their finish here.
    virtual void OnAllToolsDone() {}
    virtual eng::Routine StartFinishStory() = 0;
    // Asks the page to end the chapter.
    virtual void OnGameDone();

    void SetupCollisionTriggerToolTarget(const std::vector<std::string>& toolNames,
                                         const std::vector<std::string>& targetKeys);
    void SetupCollisionTriggerToolTarget(const std::string& toolName, const std::string& targetKey);
    // Slides a scene object to a place behind a blocker; the callback runs when it is there.
    void ShowTransform(eng::Node* target, eng::vec3 position, Done callBack, float duration, bool localMove,
                       eng::tween::Easing ease);
    // The same, and the object is put away at the end; nothing when it is already away.
    void HideTransform(eng::Node* target, eng::vec3 position, Done callBack, float duration, bool localMove,
                       eng::tween::Easing ease);

    void OnWake() override;
    void OnFirstFrame() override;

private:
    void StarFlight(eng::Ref<eng::Node> tool);
    void CompleteTool(eng::Ref<eng::Node> tool, eng::Ref<eng::ui::Graphic> image);
    void Slide(eng::Node* target, eng::vec3 position, Done callBack, float duration, bool localMove,
               eng::tween::Easing ease, bool putAway);

    bool finishing_ = false;  // OnAllToolsDone has run
};

}  // namespace gameplay
