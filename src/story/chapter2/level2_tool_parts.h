#pragma once
// What chapter 2's view and steps share: the names they use, and what they do with their tools
// (a tool's first target, its collision part, its drag switched on or off, which is its whole
// input, the zone that holds it while dragged).
#include "engine/tween/node_tweens.h"
#include "framework/audio/audio_manager.h"
#include "framework/views/block_layer.h"
#include "gameplay/drag/ui_drag.h"
#include "gameplay/tools/collision_trigger_tool.h"
#include "gameplay/tools/tool_complete_check.h"

namespace story::Level2 {

using eng::Node;
using eng::vec3;
using framework::AudioManager;
using framework::BlockLayer;
using gameplay::CollisionTriggerTool;
using gameplay::KGUIDrag;
using gameplay::UIToolCompleteCheck;
namespace tween = eng::tween;

inline eng::Node* FirstTarget(gameplay::CollisionTriggerTool* tool) {
    return tool && !tool->colliders.empty() && tool->colliders[0] ? tool->colliders[0]->node() : nullptr;
}

inline gameplay::CollisionTriggerTool* TriggerOf(eng::Node* tool) {
    return tool ? tool->Get<gameplay::CollisionTriggerTool>() : nullptr;
}

inline void EnableDrag(eng::Node* tool, bool on) {
    if (auto* drag = tool ? tool->Get<gameplay::KGUIDrag>() : nullptr) drag->SetEnabled(on);
}

inline void EnableZone(eng::Node* tool, bool on) {
    if (auto* zone = tool ? tool->Get<gameplay::KGUIDragTool>() : nullptr) zone->SetEnabled(on);
}

}  // namespace story::Level2
