/*
 * Each frame OnFrame picks a target from curPos and StepTowards walks the node to it; curPos only
 * climbs here, so the route is run once, and isFinish or a missing target leaves the creature
 * where it stands.
 */
#include "story/chapter5/bacteria_move.h"

#include <glm/geometric.hpp>

#include "framework/pages/game_page_manager.h"
#include "gameplay/views/game_ui.h"

namespace story {

void BacteriaMove::Describe(eng::Type<BacteriaMove>& type) {
    type.Field("Pos", &BacteriaMove::Pos)
        .Field("isBig", &BacteriaMove::isBig)
        .Field("curPos", &BacteriaMove::curPos)
        .Field("speed", &BacteriaMove::speed)
        .Field("num", &BacteriaMove::num)
        .Field("btn", &BacteriaMove::btn)
        .Handler("ShowTip", &BacteriaMove::ShowTip);
}

void BacteriaMove::OnFirstFrame() { node()->SetLocalScale(eng::vec3(1)); }

void BacteriaMove::StepTowards(const eng::Node* point) {
    eng::vec3 at = node()->position();
    eng::vec2 to(point->position());
    eng::vec2 gap = to - eng::vec2(at);
    float length = glm::length(gap);
    // A gap no longer than one step lands on the target itself, which prevents overshoot and, with
    // speed at 0 or more, a division by zero length.
    eng::vec2 next = length <= speed ? to : eng::vec2(at) + gap / length * speed;
    node()->SetPosition({next, at.z});
}

void BacteriaMove::OnFrame() {
    if (isFinish || !Pos) return;
    const int last = isBig ? 4 : 2;
    if (curPos < last) {
        if (curPos >= Pos->childCount()) return;
        const eng::Node* point = Pos->child(curPos);
        StepTowards(point);
        // Arrival is measured on local positions, z included, while the steps use world x and y:
        // creature and waypoints need matching local frames and depths.
        if (glm::length(node()->localPosition() - point->localPosition()) < 0.02f) ++curPos;
        return;
    }
    if (last >= Pos->childCount()) return;
    const eng::Node* ends = Pos->child(last);
    if (num >= 0 && num < ends->childCount()) StepTowards(ends->child(num));
}

void BacteriaMove::ShowTip() {
    auto* page = framework::GamePageManager::gamePageInstance.get();
    auto* ui = page ? dynamic_cast<gameplay::BaseGameUIController*>(page->baseGameUIController.get()) : nullptr;
    if (ui && !btn.empty() && btn[0]) ui->ShowHandClickTip(btn[0]->node()->position());
}

}  // namespace story
