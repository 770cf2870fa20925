#include "minigames/chapter1/make_magic_cure_popup.h"

#include "minigames/chapter1/chapter1.h"

namespace minigames {

namespace {
constexpr const char* kWand = "Sounds/lv1/magic_wand";
}

void MakeMagicCurePopup::Describe(eng::Type<MakeMagicCurePopup>& type) {
    type.Base<MakePopup>()
        .Field("bottom", &MakeMagicCurePopup::bottom)
        .Field("animHead", &MakeMagicCurePopup::animHead)
        .Field("dirtyPlace", &MakeMagicCurePopup::dirtyPlace)
        .Handler("OnStartBall", &MakeMagicCurePopup::OnStartBall)
        .Handler("OnEndBall", &MakeMagicCurePopup::OnEndBall)
        .Handler("OnToolMagicBallHover", &MakeMagicCurePopup::OnToolMagicBallHover);
}

// Step 1: the ball comes in; its voice half a second after it arrives.
Routine MakeMagicCurePopup::FirstStep() {
    co_await BringIn(Need(bottom.get(), "MagicBallTool"));
    Say("Vo/15", 0.5f);
}

void MakeMagicCurePopup::OnStartBall() { StartLoop(kWand); }
void MakeMagicCurePopup::OnEndBall() { StopLoop(kWand); }

// Step 2, each hover report while the ball moves over a spot: the spot fades at 0.6 a second.
void MakeMagicCurePopup::OnToolMagicBallHover(CollisionTriggerTool* tool) {
    if (!tool || !tool->currentCollider()) return;
    Node* spot = tool->currentCollider()->node();
    auto* slot = spot->FindAbove<eng::RigSlot>();
    if (!slot) return;
    eng::Color c = slot->color();
    c.a -= 0.6f * world().time().frameStep();
    slot->SetColor(c);
    if (c.a > 0.1f) return;

    slot->SetColor({1, 1, 1, 0});
    eng::Particles* burst = Par(0);
    if (burst) burst->node()->SetPosition(spot->position());
    slot->SetDisplayIndex(-1);
    PlayMagicLoop();
    --dirtyPlace;
    tool->TempRemoveCurrentCollider();
    if (burst) burst->Play();
    if (dirtyPlace == 0) StartRoutine(Cure(tool));
}

// Step 3, after the fifth spot: the ball goes, and her face is well again.
Routine MakeMagicCurePopup::Cure(Ref<CollisionTriggerTool> ball) {
    ball->SetDragEnable(false);
    OnEndBall();
    co_await tween::Scale(ball->node(), 0, 0.3f);
    if (animHead) {
        if (eng::RigSlot* head = animHead->Slot("head1")) head->SetDisplayIndex(0);
        if (eng::RigSlot* star = animHead->Slot("star")) star->SetDisplayIndex(-1);
    }
    PlayMagicLoop();
    Finish(1.0f, [] {
        if (auto* chapter = Chapter1()) chapter->EndOfTool4();
    });
}

// Closed before the end: the chapter's tapping hand goes back to the magic tool.
void MakeMagicCurePopup::OnClose() {
    if (isFinish) return;
    auto* chapter = Chapter1();
    auto& page = story::Level1::LevelPageManager::Instance;
    if (!chapter || !page || !page->uiController || chapter->tools.size() < 4 || !chapter->tools[3]) return;
    page->uiController->ShowHandClickTip(chapter->tools[3]->node()->position());
}

}  // namespace minigames
