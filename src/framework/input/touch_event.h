#pragma once
// One touch on world objects, from the press to the release, as the gameplay layer's layer
// input reports it with "OnDown", "OnMove", "OnUp", "OnClick" and "OnClickNone". It lives down
// here so that the framework's pages (the map) can read the touches sent to them.
#include "engine/base/math.h"
#include "engine/scene/node.h"
#include "engine/scene/object.h"
#include "engine/scene/ref.h"

namespace framework {

// Handlers take it as `TouchEvent*` (or keep it as a Ref, which empties after the release).
class TouchEvent final : public eng::Object {
public:
    eng::vec3 pressPosition{0};  // world point of the press
    eng::vec3 position{0};       // current world point
    eng::vec3 detal{0};          // the last move, world units
    eng::Ref<eng::Node> pressObject;
    eng::Ref<eng::Node> pointerOnObject;
};

}  // namespace framework
