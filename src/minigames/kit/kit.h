#pragma once
// What a mini-game's files start from: the kit's base, the engine parts its steps touch (rigs and
// their slots, tweens, pictures, buttons, drags) and the few names they all use.
#include "engine/rig/armature.h"
#include "engine/rig/rig_slot.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"
#include "engine/tween/node_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/tweens.h"
#include "gameplay/drag/ui_drag.h"
#include "minigames/kit/make_popup.h"

namespace minigames {

using eng::Node;
using eng::Ref;
using eng::Routine;
using eng::vec3;
using gameplay::CollisionTriggerTool;
using gameplay::KGUIDrag;
namespace tween = eng::tween;

}  // namespace minigames
