#pragma once
// Chapter 4's maze of rock pools. The child drags Tessa (TessaMove) to the way out while crab
// guards (PoliceAI) walk their beats; a guard that touches her sends her back to the start
// behind a replay button; the way out (a trigger tagged "Wall") shows the success panel, gives
// the chapter's first bar back and puts the maze away. The walls hold her back by push-out
// alone: the figure carries a body that pushes out of them, and the code moves it by direct
// steps of `speed` a second towards the finger on each axis. MoveLight keeps grid settings and
// does nothing with them.
#include <functional>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "engine/scene/type.h"

namespace story {

class TessaMove final : public eng::Component {
public:
    static void Describe(eng::Type<TessaMove>& type);

    bool isMoved = false;  // the finger holds the figure
    float speed = 2;       // world units a second on each axis
    eng::vec3 startPos{0};
    bool end = false;              // the way out was reached: nothing moves or counts any more
    eng::Ref<eng::Node> MiGong;    // the whole maze
    eng::Ref<eng::Node> Replay;    // shown when a guard caught the figure
    eng::Ref<eng::Node> vicPanel;  // the success panel, a rig below it

    void BtnReplay();
    eng::Routine DelayCallBack(float seconds, std::function<void()> callBack);

    void OnFirstFrame() override;
    void OnPhysicsStep() override;
    void OnContactBegin(eng::Collider* other);
    void OnOverlapBegin(eng::Collider* other);

private:
    eng::Routine Win();
};

class PoliceAI final : public eng::Component {
public:
    static void Describe(eng::Type<PoliceAI>& type);

    std::vector<eng::Ref<eng::Node>> aimPos;  // the waypoints, in walking order, beside the guard
    int cur = 0;
    float speed = 0.02f;  // world units a physics step

    void MoveToNextPos();
    void OnFirstFrame() override;
    void OnPhysicsStep() override { MoveToNextPos(); }
};

class MoveLight final : public eng::Component {
public:
    static void Describe(eng::Type<MoveLight>& type);

    eng::vec2 startPos{0}, currPos{0};
    float unitDistance = 0.5f;
    std::vector<eng::vec2> obstacle;
    eng::vec2 finishPoint{0};
    bool end = false, isMoved = false;

    void OnFirstFrame() override { currPos = startPos; }
};

}  // namespace story
