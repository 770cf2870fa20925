// Tool 3: the paint board. Miss Finch sets the board up, the child taps it, draws its lines with
// the line pen and colours it with the colour pen; the picture goes up on the classroom wall.
#include "engine/render/sprite_renderer.h"
#include "engine/rig/skeleton.h"
#include "engine/tween/node_tweens.h"
#include "framework/audio/audio_manager.h"
#include "story/chapter3/level3_view.h"

namespace story::Level3 {

using eng::Node;
using eng::vec3;
using gameplay::CollisionTriggerTool;
using gameplay::ScribbleTool;
namespace tween = eng::tween;

namespace {

eng::Skeleton* SkeletonOf(Node* node) { return node ? node->FindBelow<eng::Skeleton>() : nullptr; }

Node* Pen(const eng::Ref<Node>& tools, const char* name) { return tools ? tools->Find(name) : nullptr; }

}  // namespace

void GameViewController::OnToolPaintClick(gameplay::UIToolCompleteCheck* tool) { StartRoutine(PaintStep(tool)); }

eng::Routine GameViewController::PaintStep(eng::Ref<gameplay::UIToolCompleteCheck> tool) {
    Node* seats = Stage("bg3");
    Node* board = Stage("bg4");
    if (!seats || !board) co_return;
    PlayEffect("Vo/74");
    if (tool) tool->SetTouchEnable(false);
    if (auto* ui = UI()) ui->HideFirstBar();
    co_await tween::Scale(seats, 2.5f, 0.4f);
    seats->Activate(false);
    board->Activate(true);
    co_await tween::Scale(board, 0.8f, 0.4f).From().Eased(tween::Ease::Linear);
    if (eng::Skeleton* finch = SkeletonOf(board)) finch->PlayOnTrack(0, "2work", false);
    co_await eng::Wait(1.5f);
    PlayEffect("Vo/75");
    Node* button = Pen(sceneTools, "PaintBoardBtn");
    if (!button) co_return;
    if (auto* press = button->Get<eng::ui::Button>()) press->SetInteractable(true);
    button->SetLocalScale(vec3(1));
    if (auto* ui = UI()) ui->ShowHandClickTip(button->position());
}

void GameViewController::OnClickPaintBoard(eng::ui::Button* btn) {
    if (btn) StartRoutine(SetUpBoard(btn));
}

// The board comes to the middle, and the line pen to the child.
eng::Routine GameViewController::SetUpBoard(eng::Ref<eng::ui::Button> btn) {
    if (auto* ui = UI()) ui->HideHandClickTip();
    btn->SetInteractable(false);
    btn->node()->Activate(false);
    PlayEffect("Sounds/lv1/map");
    Node* board = Stage("bg4");
    eng::Ref<eng::Skeleton> finch(SkeletonOf(board));
    if (finch) {
        finch->PlayOnTrack(0, "3work", false);
        const eng::AnimationData* work = finch->data().Animation("3work");
        co_await eng::Wait(work ? work->duration : 0);
        if (finch) finch->PlayOnTrack(0, "4standby", false);
    }
    if (Node* paper = board ? board->Find("paintBG") : nullptr) co_await tween::LocalMoveX(paper, 0.1f, 0.5f);
    Node* pen = Pen(sceneTools, "PenPlace/PenLineTool");
    if (!pen) co_return;
    co_await tween::LocalMoveX(pen, 0, 0.5f);
    if (auto* drag = pen->Get<gameplay::KGUIDrag>()) drag->SetEnabled(true);
    PlayEffect("Vo/75-1");
}

// One drawing sound at a time, however many hover reports come while it plays.
void GameViewController::OnToolPenHover(CollisionTriggerTool*) {
    if (!canPlay) return;
    canPlay = false;
    eng::Ref<GameViewController> self(this);
    framework::AudioManager::Instance()->PlaySoundEffectWithCallBack("Sounds/LV3/draw", 1, 0, [self] {
        if (self) self->canPlay = true;
    });
}

void GameViewController::OnToolPenLineHover(CollisionTriggerTool* pen) { OnToolPenHover(pen); }
void GameViewController::OnToolPenColorHover(CollisionTriggerTool* pen) { OnToolPenHover(pen); }

void GameViewController::OnStartPen(CollisionTriggerTool* pen) {
    if (!pen) return;
    if (auto* sparkle = pen->node()->FindBelow<eng::Particles>()) sparkle->Play();
    if (auto* rig = pen->node()->FindBelow<eng::Armature>()) rig->Play(1);
}

void GameViewController::OnEndPen(CollisionTriggerTool* pen) {
    if (!pen) return;
    if (auto* sparkle = pen->node()->FindBelow<eng::Particles>()) sparkle->Stop();
    if (auto* rig = pen->node()->FindBelow<eng::Armature>()) rig->Play(0);
}

// A pen is used once: it stops drawing and its drawing goes.
void GameViewController::OnComplatePaint(ScribbleTool* pen) {
    if (!pen) return;
    auto* trigger = pen->node()->Get<CollisionTriggerTool>();
    OnEndPen(trigger);
    pen->SetDragEnable(false);
    // Let go where it is, it leaves the board; it does not come back to its place.
    if (auto* drag = pen->node()->Get<gameplay::KGUIDrag>()) drag->releaseAutoBack = false;
    if (trigger && !trigger->colliders.empty() && trigger->colliders[0]) trigger->colliders[0]->node()->Activate(false);
}

void GameViewController::OnPenLineComplete(ScribbleTool* pen) {
    if (!pen) return;
    OnComplatePaint(pen);
    if (eng::Particles* sparkle = Par(4)) sparkle->Play();
    PlayMagicLoop();
    if (Node* line = Stage("bg4/line")) line->Activate(true);
    StartRoutine(NextPen(pen));
}

// The line pen leaves and the colour pen comes.
eng::Routine GameViewController::NextPen(eng::Ref<ScribbleTool> pen) {
    co_await tween::MoveX(pen->node(), -7, 0.5f);
    Node* next = Pen(sceneTools, "PenPlace/PenColorTool");
    if (!next) co_return;
    co_await tween::LocalMoveX(next, 0, 0.5f);
    if (auto* drag = next->Get<gameplay::KGUIDrag>()) drag->SetEnabled(true);
    PlayEffect("Vo/75-2");
}

void GameViewController::OnPenColorComplete(ScribbleTool* pen) {
    if (!pen) return;
    OnComplatePaint(pen);
    if (Node* colour = Stage("bg4/color")) colour->Activate(true);
    if (Node* line = Stage("bg4/line")) line->Activate(false);
    PlayEffect("Vo/75-3");
    tween::MoveX(pen->node(), -7, 0.5f);
    if (eng::Particles* sparkle = Par(4)) sparkle->Play();
    PlayMagicLoop();
    StartRoutine(PaintingToTheWall(pen));
}

// The coloured picture flies to its place on the wall, the paper leaves, and the tool is done.
eng::Routine GameViewController::PaintingToTheWall(eng::Ref<ScribbleTool>) {
    co_await eng::Wait(1);
    Node* colour = Stage("bg4/color");
    Node* paper = Stage("bg4/paintBG");
    eng::Skeleton* wall = gaming ? gaming->FindBelow<eng::Skeleton>() : nullptr;
    Node* place = wall ? wall->node()->Find("painting") : nullptr;
    if (colour && place) {
        tween::Move(colour, place->position(), 0.5f);
        tween::Scale(colour, 1, 0.5f);
    }
    for (Node* part : {colour, paper})
        if (part)
            for (auto* look : part->FindAllBelow<eng::SpriteView>(true)) look->drawLayer = "Default";
    if (paper) co_await tween::MoveX(paper, -7, 0.5f);
    SetToolDone(Tool(3));
    if (auto* ui = UI()) ui->ShowFirstBar();
}

}  // namespace story::Level3
