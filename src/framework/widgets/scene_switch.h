#pragma once
// Two small parts that scenes wire by their bindings alone, where a chapter's flow goes from one
// activity to the next without code of its own: ScenePart shows, hides or pops its node when an
// event names it; LoopingSound plays a sound over and over while its node is active (a phone
// that rings until it is answered).
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/type.h"

namespace framework {

class ScenePart : public eng::Component {
public:
    static void Describe(eng::Type<ScenePart>& type);

    float popSeconds = 0.3f;  // how long PopIn and PopOut take

    void Show();
    void Hide();
    // From scale 0 to its rest scale, with a little overshoot; and back down to 0.
    void PopIn();
    void PopOut();

    void OnWake() override;

private:
    eng::vec3 rest_{1};  // the scale the scene gave it
};

class LoopingSound : public eng::Component {
public:
    static void Describe(eng::Type<LoopingSound>& type);

    std::string path;
    float volume = 1;

    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    void Stop();
    bool playing_ = false;
};

}  // namespace framework
