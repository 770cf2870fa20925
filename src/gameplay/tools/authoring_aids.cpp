/*
 * Helpers for whoever builds a scene, working on the live scene while it runs. The first three
 * watch bool fields each frame; a field set to true starts a job once and is cleared by it. They
 * swap an object while keeping its colliders, give all tools one pick-up sound, or connect tools
 * with targets by name, and leave their findings in fields or the log. Gathering and applying are
 * separate steps for sounds and targets, so the lists can be edited in between. TestTool reacts to
 * keys instead.
 */
#include "gameplay/tools/authoring_aids.h"

#include <set>

#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/scene/world.h"
#include "gameplay/views/game_ui.h"
#include "gameplay/views/game_view.h"

namespace gameplay {

namespace {

// Every component of that kind in the scene and the kept objects, in hierarchy order.
template <class T>
std::vector<T*> AllInScene(eng::World& world) {
    // Holds raw pointers for immediate use; callers that keep the results wrap them in Ref.
    std::vector<T*> out;
    world.ForEachRoot([&](eng::Node* root) {
        auto found = root->FindAllBelow<T>(false);
        out.insert(out.end(), found.begin(), found.end());
    });
    return out;
}

}  // namespace

// TargetColliderTransfer ---------------------------------------------------------------------

void TargetColliderTransfer::Describe(eng::Type<TargetColliderTransfer>& type) {
    type.Field("source", &TargetColliderTransfer::source)
        .Field("target", &TargetColliderTransfer::target)
        .Field("start", &TargetColliderTransfer::start);
}

void TargetColliderTransfer::OnFirstFrame() { node()->SetName("[TargetColliderTransfer]"); }

void TargetColliderTransfer::OnFrame() {
    if (start) StartCheck();
}

std::string TargetColliderTransfer::GetRelativeParentPath(const eng::Node* node, const eng::Node* root) {
    std::string path;
    int depth = 0;
    // Walks upwards and puts each name in front, leaving out the node itself and root. For
    // root/Body/Arm/Hand, Hand gives "Body/Arm" and Body gives an empty path. At most the five
    // nearest parents are taken, so a deeper node gets a path that does not begin at root.
    for (const eng::Node* n = node->parent(); n && n != root && depth < 5; n = n->parent(), ++depth)
        path = n->name() + "/" + path;
    // Drops the slash left at the end, "Body/Arm/" to "Body/Arm".
    if (!path.empty()) path.pop_back();
    return path;
}

void TargetColliderTransfer::StartCheck() {
    // Cleared before the checks, or a missing source or target would start the job again every
    // frame.
    start = false;
    if (!source || !target) return;
    // The parent has to come first: local scale and angles mean the same for both objects only
    // under the same parent.
    target->SetParent(source->parent());
    target->SetPosition(source->position());
    target->SetLocalScale(source->localScale());
    target->SetLocalAngles(source->localAngles());
    // The old object stays in the scene under a new name, "Cup" becoming "Cup_old", with whatever
    // could not be moved.
    source->SetName(source->name() + "_old");
    // The list is complete before the first move, so changing parents in the loop does not disturb
    // the search.
    for (auto* collider : source->FindAllBelow<eng::Collider>(true)) {
        eng::Node* moved = collider->node();
        // A collider on the old object itself has nowhere to go without it.
        if (moved == source.get()) continue;
        std::string path = GetRelativeParentPath(moved, source.get());
        eng::LogInfo("{}", path);
        // An empty path means a direct child of source, which goes directly below target.
        // Otherwise target needs nodes with the same names along the path.
        eng::Node* place = path.empty() ? target.get() : target->Find(path);
        // Without a matching place the collider stays under the old object, and the log names the
        // path.
        if (!place) {
            eng::LogInfo("未找到: {}", path);
            continue;
        }
        // Moves the whole node with its children, not just the collider component.
        moved->SetParent(place);
        eng::LogInfo("修改成功：{}", moved->name());
    }
}

// ToolSoundChecker ---------------------------------------------------------------------------

void ToolSoundChecker::Describe(eng::Type<ToolSoundChecker>& type) {
    type.Field("startCheck", &ToolSoundChecker::startCheck)
        .Field("applyData", &ToolSoundChecker::applyData)
        .Field("toolPickSound", &ToolSoundChecker::toolPickSound)
        .Field("tools", &ToolSoundChecker::tools);
}

void ToolSoundChecker::OnFirstFrame() { node()->SetName("[ToolSoundChecker]"); }

void ToolSoundChecker::OnFrame() {
    // Checking comes first, so with both switches on, one frame gathers the tools and changes
    // them.
    if (startCheck) {
        startCheck = false;
        StartCheck();
    }
    if (applyData) {
        applyData = false;
        ApplyData();
    }
}

void ToolSoundChecker::StartCheck() {
    tools.clear();
    eng::LogInfo("有以下工具：");
    for (auto* tool : AllInScene<CollisionTriggerTool>(world())) {
        eng::LogInfo("tool name: {}", tool->name());
        // The list is a described field, so entries can be taken out before ApplyData to spare a
        // tool.
        tools.emplace_back(tool);
    }
}

void ToolSoundChecker::ApplyData() {
    if (tools.empty()) {
        eng::LogInfo("没有工具可以修改的");
        return;
    }
    for (auto& tool : tools) {
        // A tool may have been destroyed since the list was made.
        if (!tool) continue;
        // Each listed tool loses its dragging sound and its voice and gets the common pick-up
        // sound, even if that is empty.
        tool->dragingToolSoundPath.clear();
        tool->startDragSoundPath = toolPickSound;
        tool->startDragVoice = nullptr;
    }
    // Another run needs a new check first; until then ApplyData only logs that there is nothing to
    // change.
    tools.clear();
    eng::LogInfo("修改完成");
}

// ToolTargetSetting --------------------------------------------------------------------------

void ToolTargetSetting::Describe(eng::Type<ToolTargetSetting>& type) {
    type.Field("startCheck", &ToolTargetSetting::startCheck)
        .Field("targets", &ToolTargetSetting::targets)
        .Field("tools", &ToolTargetSetting::tools)
        .Field("toolTargetNames", &ToolTargetSetting::toolTargetNames)
        .Field("checkedToolTargetNames", &ToolTargetSetting::checkedToolTargetNames)
        .Field("startSetupToolsTarget", &ToolTargetSetting::startSetupToolsTarget);
}

void ToolTargetSetting::OnFirstFrame() { node()->SetName("[ToolTargetSetting]"); }

void ToolTargetSetting::OnFrame() {
    if (startCheck) StartCheck();
    if (startSetupToolsTarget) StartSetupToolTarget();
}

void ToolTargetSetting::StartCheck() {
    startCheck = false;
    StartCheckTools();
    StartCheckTargets();
}

void ToolTargetSetting::StartCheckTools() {
    tools.clear();
    for (auto* drag : AllInScene<KGUIDrag>(world())) tools.emplace_back(drag->node());
    // One name per tool, matched by index and filled in by hand. It is made only when empty, so a
    // new check keeps names already entered; if the tools have changed since, the pairs have to be
    // checked again.
    if (toolTargetNames.empty()) toolTargetNames.assign(tools.size(), "");
}

void ToolTargetSetting::StartCheckTargets() {
    targets.clear();
    toolTarget.clear();
    checkedToolTargetNames.clear();
    for (auto* collider : AllInScene<eng::Collider>(world())) {
        eng::Node* n = collider->node();
        targets.emplace_back(n);
        // Counts repeats after the first: three nodes called "Cup" give one entry in
        // checkedToolTargetNames and a count of 2, while targets holds all three.
        auto [it, first] = toolTarget.emplace(n->name(), 0);
        if (first)
            checkedToolTargetNames.push_back(n->name());
        else
            ++it->second;
    }
}

void ToolTargetSetting::StartSetupToolTarget() {
    startSetupToolsTarget = false;
    // Stops at the shorter list, since the names can be edited to any length.
    for (size_t i = 0; i < tools.size() && i < toolTargetNames.size(); ++i) {
        const std::string& wanted = toolTargetNames[i];
        auto* tool = tools[i] ? tools[i]->Get<CollisionTriggerTool>() : nullptr;
        // A blank name leaves the tool's present targets alone, as does a drag without a
        // CollisionTriggerTool.
        if (!tool || wanted.empty()) continue;
        std::vector<eng::Ref<eng::Collider>> colliders;
        std::vector<eng::Ref<eng::Node>> arrows;
        for (auto& target : targets) {
            // Matches any part of the name, case included: "Cup" takes "Cup_2" and "BigCup" but
            // not "cup".
            if (!target || target->name().find(wanted) == std::string::npos) continue;
            if (auto* collider = target->Get<eng::Collider>()) colliders.emplace_back(collider);
            if (eng::Node* arrow = target->Find("Arrow")) arrows.emplace_back(arrow);
        }
        // Replaces the lists instead of adding to them, so a name that matches nothing leaves the
        // tool with none.
        tool->colliders = colliders;
        tool->draggingTips = arrows;
    }
    eng::LogInfo("Target设置完成!");
}

// TestTool -----------------------------------------------------------------------------------

void TestTool::Describe(eng::Type<TestTool>& type) {
    type.Field("btnAllDone", &TestTool::btnAllDone)
        .Field("startTime", &TestTool::startTime)
        .Field("endTime", &TestTool::endTime)
        .Field("isOpenRay", &TestTool::isOpenRay);
}

void TestTool::OnFirstFrame() {
    // If either node is missing, the button set in the scene is kept.
    if (eng::Node* canvas = world().Find("Canvas"))
        if (eng::Node* all = canvas->Find("ButtonAll")) btnAllDone = all->Get<eng::ui::Button>();
}

void TestTool::OnFrame() {
    using eng::Key;
    const eng::Input& input = eng::Input::Of(world());
    // Looked up on this same node; without it the digits 1 to 5 enable nothing and Space skips
    // nothing.
    auto* view = Get<BaseGameViewController>();
    if (input.KeyPressed(Key::T))
        for (const char* line : {"1,2,3,4,5 is enable Tool", "6 is show button of All Done", "H is Hide tips",
                                 "R is ray test", "S is start time", "E is the time of S->E"})
            eng::LogInfo("{}", line);
    if (input.KeyPressed(Key::Space) && view && view->startStory)
        view->startStory->node()->Message("Skip", {}, eng::Receiver::Optional);
    const Key digits[] = {Key::Digit1, Key::Digit2, Key::Digit3, Key::Digit4, Key::Digit5};
    for (int i = 0; i < 5; ++i) {
        if (!input.KeyPressed(digits[i])) continue;
        // Key 1 stands for checkTools[0]; a view may list fewer than five tools or have empty
        // places.
        if (view && i < static_cast<int>(view->checkTools.size()) && view->checkTools[i])
            view->checkTools[i]->touchEnable = true;
        eng::LogInfo("Tool {} is enable!", i + 1);
    }
    if (input.KeyPressed(Key::Digit6) && btnAllDone) btnAllDone->node()->Activate(!btnAllDone->node()->activeItself());
    if (input.KeyPressed(Key::H))
        if (eng::Node* canvas = world().Find("Canvas"))
            if (auto* ui = canvas->Get<BaseGameUIController>()) {
                ui->HideHandClickTip();
                ui->HideHandTip();
            }
    // World time in seconds: S at 12.5 and E at 20 log 7.5.
    const float now = static_cast<float>(world().time().time);
    if (input.KeyPressed(Key::S)) startTime = now;
    if (input.KeyPressed(Key::E)) {
        endTime = now;
        eng::LogInfo("Time : {}", endTime - startTime);
    }
    if (input.KeyPressed(Key::R)) isOpenRay = !isOpenRay;
    if (isOpenRay && input.PointerPressed()) {
        // The ray starts at the pointer and has no direction, so it asks what lies at that point.
        // R switches this on and off.
        auto hit = eng::Physics::FirstAlongRay(input.pointerWorldPosition(), {0, 0}, 2);
        if (hit && hit->collider) eng::LogInfo("{}", hit->collider->node()->name());
    }
}

}  // namespace gameplay
