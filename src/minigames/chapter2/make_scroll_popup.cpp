#include "minigames/chapter2/make_scroll_popup.h"

#include "framework/audio/audio_manager.h"
#include "gameplay/paint/scribble_tools.h"
#include "minigames/chapter2/chapter2.h"

namespace minigames {

void MakeScrollPopup::Describe(eng::Type<MakeScrollPopup>& type) {
    type.Base<MakePopup>()
        .Field("bottom", &MakeScrollPopup::bottom)
        .Field("pen", &MakeScrollPopup::pen)
        .Field("bg", &MakeScrollPopup::bg)
        .Field("spriteHandTip", &MakeScrollPopup::spriteHandTip)
        .Handler("OnStartPen", &MakeScrollPopup::OnStartPen)
        .Handler("OnEndPen", &MakeScrollPopup::OnEndPen)
        .Handler("OnHoverPen", &MakeScrollPopup::OnHoverPen)
        .Handler("OnCompletePaint", &MakeScrollPopup::OnCompletePaint);
}

// Step 1: the panel slides in with the pen; then the pen may be dragged and the hand shows the
// way from it to the circle.
Routine MakeScrollPopup::FirstStep() {
    Node* panel = Need(bottom.get());
    Node* quill = Need(pen.get());
    auto* scribble = Need<gameplay::ScribbleTool>(quill);
    panel->SetLocalScale(vec3(0.8f));
    co_await tween::LocalMoveX(panel, -16, 0.5f);
    EnableDrag(quill);
    if (scribble->check) ShowSpriteHandTip(quill->position(), scribble->check->node()->position(), 0.5f);
}

// While it is held the pen sparkles and writes.
void MakeScrollPopup::OnStartPen() {
    if (!pen) return;
    if (auto* sparkles = pen->FindBelow<eng::Particles>()) sparkles->Play();
    if (auto* rig = RigOf(pen.get())) rig->Play(0);
}

void MakeScrollPopup::OnEndPen() {
    if (!pen) return;
    if (auto* sparkles = pen->FindBelow<eng::Particles>()) sparkles->Stop();
    if (auto* rig = RigOf(pen.get())) rig->Play(-1);
}

// Each stroke over the circle: the drawing sound, one at a time.
void MakeScrollPopup::OnHoverPen() {
    if (!canPlay) return;
    canPlay = false;
    Ref<MakeScrollPopup> self(this);
    framework::AudioManager::Instance()->PlaySoundEffectWithCallBack("Sounds/LV3/draw", 1, 0, [self] {
        if (self) self->canPlay = true;
    });
}

void MakeScrollPopup::OnCompletePaint(Node* t) {
    if (t) StartRoutine(Traced(t));
}

// Step 3: the circle shines, the pen flies off, and the popup finishes.
Routine MakeScrollPopup::Traced(Ref<Node> t) {
    OnEndPen();
    if (auto* burst = Par(0)) burst->Play();
    Chapter2Chime();
    Need(bg.get(), "circlePaint")->Activate(false);
    Need(bg.get(), "scroll/lightCircle")->Activate(true);
    if (auto* scribble = t->Get<gameplay::ScribbleTool>()) scribble->SetDragEnable(false);
    co_await tween::MoveX(t.get(), -7, 0.5f);
    t->SetLocalScale(vec3(0));
    Finish(1.2f, [] {
        if (auto* chapter = Chapter2()) chapter->EndOfFirst();
    });
}

// Closed before the circle was traced: the chapter's tapping hand goes back to the scroll tool.
void MakeScrollPopup::OnClose() {
    if (isFinish) return;
    auto* chapter = Chapter2();
    auto* ui = Chapter2UI();
    if (!chapter || !ui || chapter->tools.empty() || !chapter->tools[0]) return;
    ui->ShowHandClickTip(chapter->tools[0]->node()->position());
}

}  // namespace minigames
