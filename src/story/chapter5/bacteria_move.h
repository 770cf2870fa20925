#pragma once
// A little creature that scurries along a path of waypoints: the children of `Pos`, in order,
// a fixed step a frame, and then on to one of the end points of the path's last group (child
// `num` of it). A big one walks four waypoints before its end, a small one two. It never stops
// of itself; ShowTip points the chapter's tapping hand at the first of `btn`.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/type.h"
#include "gameplay/input/sprite_touch.h"

namespace story {

class BacteriaMove final : public eng::Component {
public:
    static void Describe(eng::Type<BacteriaMove>& type);

    eng::Ref<eng::Node> Pos;  // the waypoints; the child after them holds the end points
    bool isBig = false;
    int curPos = 0;
    float speed = 0.2f;  // world units a frame
    bool isFinish = false;
    int num = 0;  // which end point
    std::vector<eng::Ref<gameplay::SpriteTouch>> btn;

    void ShowTip();
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void StepTowards(const eng::Node* point);
};

}  // namespace story
