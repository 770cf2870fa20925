/*
 * Drives the pointing hand on one node, either as a repeating drag built from tweens or as a still
 * hand at a point. The caller keeps the sequence that LoopHand returns, because StopHand needs it
 * to end the loop before it hides the node.
 */
#include "framework/effects/hand_hint.h"

#include "engine/rig/armature.h"
#include "engine/scene/component.h"
#include "engine/tween/node_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/tweens.h"

namespace framework {

namespace tween = eng::tween;

// The hand must not be null here, unlike in the two functions below. One pass lasts `during` plus
// 0.6 s, so 1.0 gives 1.6 s.
tween::Sequence LoopHand(eng::Node* hand, eng::vec3 start, eng::vec3 end, float during) {
    tween::StopAll(hand);
    hand->Activate(true);
    auto* look = hand->Get<eng::ui::UiGroup>();
    if (!look) {
        look = hand->Add<eng::ui::UiGroup>();
        // Set only on a group added here; one already on the node keeps its own setting.
        look->blocksTouches = false;
    }
    look->alpha = 1;
    if (auto* picture = hand->child(0) ? hand->child(0)->Get<eng::ui::Graphic>() : nullptr)
        picture->color = eng::Color::White();
    if (auto* rig = hand->FindBelow<eng::Armature>()) rig->Play("hold");
    hand->SetPosition(start);
    hand->SetAsLastSibling();
    auto loop = tween::Sequence::Make(hand);
    loop.Add(tween::Fade(look, 1, 0.2f))
        .Add(tween::Move(hand, end, during).Eased(tween::Ease::OutSine))
        .Add(tween::Fade(look, 0, 0.2f))
        .AddWait(0.2f)
        .Repeat(-1, tween::RepeatMode::FromStart);
    return loop;
}

void StopHand(tween::Sequence& loop, eng::Node* hand) {
    loop.Stop();
    if (!hand) return;
    tween::StopAll(hand);
    hand->Activate(false);
}

void ShowTapHand(eng::Node* hand, eng::vec3 position) {
    if (!hand) return;
    hand->SetAsLastSibling();
    hand->SetPosition(position);
    hand->Activate(true);
}

}  // namespace framework
