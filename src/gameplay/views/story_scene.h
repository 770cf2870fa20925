#pragma once
// A story scene as the chapter's view holds it. The story layer's scripted stories derive from
// it, since the view sits below them and cannot name their class.
#include "engine/scene/component.h"
#include "engine/scene/type.h"

namespace gameplay {

class StoryScene : public eng::Component {
public:
    static void Describe(eng::Type<StoryScene>&) {}
};

}  // namespace gameplay
