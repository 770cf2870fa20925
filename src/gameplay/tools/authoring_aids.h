#pragma once
// Aids an author places in a scene while building it; the game never calls them. Three act on
// switches in their settings, which they clear when they act, and report in the log:
// - TargetColliderTransfer puts a new version of an object in the old one's place and moves the
//   old one's colliders into the matching places of the new one;
// - ToolSoundChecker gives every collision tool of the scene the same pick-up sound;
// - ToolTargetSetting gives collision tools their targets and arrows by name.
// TestTool answers keys of a desktop keyboard while a chapter is tried out.
#include <map>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/type.h"
#include "engine/ui/selectable.h"
#include "gameplay/tools/collision_trigger_tool.h"

namespace gameplay {

class TargetColliderTransfer : public eng::Component {
public:
    static void Describe(eng::Type<TargetColliderTransfer>& type);

    eng::Ref<eng::Node> source, target;
    bool start = false;

    // The names of the ancestors of `node` below `root`, outermost first, joined by "/" (at
    // most five); "" for a node directly under root.
    static std::string GetRelativeParentPath(const eng::Node* node, const eng::Node* root);
    void StartCheck();

    void OnFirstFrame() override;
    void OnFrame() override;
};

class ToolSoundChecker : public eng::Component {
public:
    static void Describe(eng::Type<ToolSoundChecker>& type);

    bool startCheck = false, applyData = false;
    std::string toolPickSound = "UI/tools_picked";
    std::vector<eng::Ref<CollisionTriggerTool>> tools;

    void StartCheck();
    void ApplyData();

    void OnFirstFrame() override;
    void OnFrame() override;
};

class ToolTargetSetting : public eng::Component {
public:
    static void Describe(eng::Type<ToolTargetSetting>& type);

    bool startCheck = false;
    std::vector<eng::Ref<eng::Node>> targets, tools;
    std::map<std::string, int> toolTarget;     // a collider's name to how many more share it
    std::vector<std::string> toolTargetNames;  // one a tool, written by the author
    std::vector<std::string> checkedToolTargetNames;
    bool startSetupToolsTarget = false;

    void StartCheck();
    void StartCheckTools();
    void StartCheckTargets();
    void StartSetupToolTarget();

    void OnFirstFrame() override;
    void OnFrame() override;
};

class TestTool : public eng::Component {
public:
    static void Describe(eng::Type<TestTool>& type);

    eng::Ref<eng::ui::Button> btnAllDone;
    float startTime = 0, endTime = 0;
    bool isOpenRay = false;

    void OnFirstFrame() override;
    void OnFrame() override;
};

}  // namespace gameplay
