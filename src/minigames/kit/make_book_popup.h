#pragma once
// A component the game carries for a story-book popup that was never made: it has no fields and
// does nothing, and no code opens or uses it. It stays registered so that a template naming it
// still loads.
#include "engine/scene/component.h"
#include "engine/scene/type.h"

namespace minigames {

class MakeBookPopup final : public eng::Component {
public:
    static void Describe(eng::Type<MakeBookPopup>&) {}
};

}  // namespace minigames
