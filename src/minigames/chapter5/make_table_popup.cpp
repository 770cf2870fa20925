#include "minigames/chapter5/make_table_popup.h"

#include "minigames/chapter5/chapter5.h"

namespace minigames {

void MakeTablePopup::Describe(eng::Type<MakeTablePopup>& type) {
    type.Base<MakePopup>()
        .Field("bottom", &MakeTablePopup::bottom)
        .Field("tablewareCount", &MakeTablePopup::tablewareCount)
        .Field("playSounds", &MakeTablePopup::playSounds)
        .Handler("OnStartTool", &MakeTablePopup::OnStartTool)
        .Handler("OnEndTool", &MakeTablePopup::OnEndTool)
        .Handler("OnToolTableware", &MakeTablePopup::OnToolTableware);
}

Routine MakeTablePopup::FirstStep() {
    bottom->SetLocalScale(vec3(1));
    Say("Vo/111");
    co_return;
}

void MakeTablePopup::OnStartTool() { isWrong = true; }

void MakeTablePopup::OnEndTool() {
    if (isWrong) Say("Vo/111-2");
}

void MakeTablePopup::OnToolTableware(CollisionTriggerTool* tool) {
    if (tool && tool->currentCollider()) StartRoutine(Settle(tool));
}

// A piece on its place: it glides, swells back to its size and turns as it should lie, then
// shows laid on the table.
Routine MakeTablePopup::Settle(Ref<CollisionTriggerTool> piece) {
    piece->SetDragEnable(false);
    // Its marker goes as it arrives, not when the drag that brought it ends.
    HideArrow(piece.get());
    const int before = tablewareCount;
    isWrong = false;
    tablewareCount = before - 1;
    if (before == 5 || before == 1)
        Say(playSounds.at(0));
    else if (before == 3)
        Say(playSounds.at(1));
    Ref<Node> place = piece->currentCollider()->node();
    Ref<Node> rest = place->childCount() > 0 ? place->child(0) : place.get();
    eng::Particles* sparkle = Par(1);
    if (sparkle) sparkle->node()->SetAngles(piece->node()->angles());
    tween::Move(piece->node(), rest->position(), 0.5f);
    tween::Scale(piece->node(), 1, 0.5f);
    co_await tween::Rotate(piece->node(), rest->angles(), 0.5f);

    Chapter5Chime();
    if (sparkle) {
        sparkle->node()->SetPosition(rest->position());
        sparkle->Play();
    }
    if (auto* slot = place->Get<eng::RigSlot>()) slot->SetDisplayIndex(0);
    piece->node()->Activate(false);
    if (tablewareCount != 0) {
        Say("Sounds/Lv1/knife" + std::to_string(tablewareCount));
        co_return;
    }
    // The last two pieces settling together both find none left: the table is laid once.
    if (laid_) co_return;
    laid_ = true;
    if (eng::Particles* confetti = Par(0)) confetti->Play();
    Finish(1.2f, [] {
        if (auto* chapter = Chapter5()) chapter->EndOfTools5();
    });
}

}  // namespace minigames
