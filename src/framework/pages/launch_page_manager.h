#pragma once
// The start-up scene's one piece of game code. On its first frame it asks for 60 frames a second
// and one finger, reads the chapter last chosen, applies the saved sound setting and the music
// volume, and hands over to the scene-change overlay, which shows the studio animation and goes
// on to the home page.
#include "engine/scene/component.h"
#include "engine/scene/type.h"

namespace framework {

class LaunchPageManager final : public eng::Component {
public:
    static void Describe(eng::Type<LaunchPageManager>& type);

    float bgVolume = 1;  // the background music's volume on every page

    void OnFirstFrame() override;

private:
    eng::Routine Launch();
};

}  // namespace framework
