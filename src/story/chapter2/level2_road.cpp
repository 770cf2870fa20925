// Chapter 2's first two tools: the scroll (its game, the fog it breathes, the map it opens
// into) and the road (three leaves, the map, the fork).
#include "engine/rig/rig_slot.h"
#include "engine/tween/node_tweens.h"
#include "engine/ui/selectable.h"
#include "engine/ui/tweens.h"
#include "framework/audio/audio_manager.h"
#include "framework/popups/base_popup.h"
#include "framework/views/block_layer.h"
#include "story/chapter2/level2_tool_parts.h"
#include "story/chapter2/level2_view.h"
#include "story/chapters/chapter_parts.h"

namespace story::Level2 {

namespace {

// Scales to `to` and back, each way over `seconds`.
tween::Tween Pulse(Node* node, float to, float seconds) {
    // The two mirrored runs are one leg out and one leg back, so the whole pulse lasts twice
    // `seconds`: 0.6 s for the 0.3 s that the road steps pass.
    return tween::Scale(node, to, seconds).Repeat(2, tween::RepeatMode::Mirror);
}

}  // namespace

// ---- tool 0: the scroll, the fog

void GameViewController::OnToolScrollClick(UIToolCompleteCheck* tool) {
    HideHandClickTip();
    // The flag is set once the scroll has slid in, so the first click plays the slide and later
    // ones open the popup at once. EndOfFirst clears it again.
    if (bSecMenu) {
        OpenScroll(tool);
        return;
    }
    StartRoutine(ScrollSlidesIn(tool));
}

void GameViewController::OpenScroll(UIToolCompleteCheck* tool) {
    framework::BasePopUp::Show<framework::BasePopUp>("MakeScrollPopup", tool ? tool->node() : nullptr);
}

// Takes a Ref because the tool is used again after the slide, when it may be gone. Touch is off
// meanwhile, so another click on the tool cannot start a second slide.
eng::Routine GameViewController::ScrollSlidesIn(eng::Ref<UIToolCompleteCheck> tool) {
    if (tool) tool->SetTouchEnable(false);
    if (scrollbtn) co_await tween::LocalMoveX(scrollbtn.get(), 0, 0.5f);
    PlayEffect("Vo/31");
    bSecMenu = true;
    OpenScroll(tool.get());
    if (tool) tool->SetTouchEnable(true);
}

// Ends the scroll's game. Touch goes off on tool 0 so that a click on it does not reopen the popup
// while the fog step runs.
void GameViewController::EndOfFirst() {
    HideFirstBar();
    bSecMenu = false;
    SetTouchable(Tool(0), false);
    StartRoutine(FogComes());
}

// The traced scroll breathes out a fog; the fan comes to clear it.
eng::Routine GameViewController::FogComes() {
    co_await PlayToEnd(scrollbtn ? scrollbtn->FindBelow<eng::Armature>() : nullptr, "2work");
    if (auto* mist = Par(0)) mist->Play();
    PlayEffect("Sounds/Lv1/cough");
    if (fogImg) {
        fogImg->node()->SetLocalScale(vec3(1));
        // The fog ends at full alpha, the level OnToolClearFogHover counts down from. The fan
        // comes only after these two seconds.
        co_await tween::Colour(fogImg.get(), eng::Color::White(), 2);
    }
    Node* fan = SceneTool("ClearFogTool");
    fan->SetLocalScale(vec3(1));
    if (auto* mist = Par(0)) mist->Stop();
    co_await tween::LocalMoveX(fan, 0, 0.5f);
    // Dragging is switched on once the fan has come to rest, so the slide and a finger do not both
    // move it.
    EnableDrag(fan, true);
    // The hand swings from 1.5 below the fog's position to 1.5 above it. With -1 it has no end of
    // its own; the first hover report hides it.
    const vec3 fog = fogImg ? fogImg->node()->position() : vec3(0);
    ShowYoyoHandTip(fog - vec3(0, 1.5f, 0), fog + vec3(0, 1.5f, 0), 0.5f, -1);
}

// The swing repeats without end, so OnEndCleanFogTool has to stop it.
void GameViewController::OnStartCleanFogTool(Node* tf) {
    if (tf) tween::LocalRotate(tf, vec3(50, 0, 0), 0.5f).Repeat(-1, tween::RepeatMode::Mirror);
}

void GameViewController::OnEndCleanFogTool(Node* tf) {
    if (!tf) return;
    // Stopping leaves the fan at whatever angle the swing had reached, hence the reset that
    // follows.
    tween::StopAll(tf);
    tf->SetLocalAngles(vec3(0));
}

// Each report while the fan moves over the fog: the fog thins at 0.3 a second.
void GameViewController::OnToolClearFogHover(CollisionTriggerTool* tool) {
    if (auto* ui = UI()) ui->HideHandTip();
    if (!tool || !tool->currentCollider()) return;
    // Opens the bar on the first report. Later reports find the background active and leave the
    // fill alone instead of setting it back to 0.
    if (progress && progress->background && !progress->background->node()->activeItself()) {
        progress->background->node()->Activate(true);
        progress->background->node()->SetLocalScale(vec3(1));
        if (progress->mark) progress->mark->Activate(true);
        if (progress->progress) progress->progress->fillPart = 0;
    }
    PlayWhileFree("Sounds/LV3/line");
    auto* fog = tool->currentCollider()->node()->Get<eng::ui::Image>();
    if (!fog) return;
    // Scaled by the frame's time, so the speed does not depend on the frame rate: from alpha 1
    // down to 0.1 takes about 3 seconds of hovering.
    fog->color.a -= 0.3f * world().time().frameStep();
    if (progress && progress->progress) {
        // At alpha 0.4 the fill is 0.6, and the marker stands 0.6 of barWidth to the right of its
        // start.
        progress->progress->fillPart = 1 - fog->color.a;
        // The marker rides along the fill's end, as the bar's own steps would move it.
        if (progress->mark)
            progress->mark->SetAnchorOffset(progress->markStartPos +
                                            eng::vec2(progress->barWidth * progress->progress->fillPart, 0));
    }
    // What is left at 0.1 counts as cleared, so the bar goes away when it is about nine tenths
    // full.
    if (fog->color.a > 0.1f) return;

    if (progress && progress->background) progress->background->node()->Activate(false);
    if (progress && progress->mark) progress->mark->Activate(false);
    tool->RemoveCurrentCollider(nullptr, true);
    // Drag and zone both go off before FogCleared slides the fan out; a finger still on it, or the
    // zone that holds it, would work against that tween.
    tool->SetDragEnable(false);
    EnableZone(tool->node(), false);
    StartRoutine(FogCleared(tool));
}

eng::Routine GameViewController::FogCleared(eng::Ref<CollisionTriggerTool> fan) {
    co_await tween::MoveX(fan->node(), -7, 0.5f);
    fan->node()->Activate(false);
    PlayEffect("Vo/32");
    if (scrollbtn) ShowHandClickTip(scrollbtn->Find("Pos"));
    if (auto* button = scrollbtn ? scrollbtn->Get<eng::ui::Button>() : nullptr) button->SetInteractable(true);
}

void GameViewController::OnClickScroll(eng::ui::Button* btn) {
    HideHandClickTip();
    if (!btn) return;
    // Switched off before the routine starts, so a quick second click does not run ScrollOpens
    // twice.
    btn->SetInteractable(false);
    PlayEffect("Sounds/Lv1/map", 1);
    StartRoutine(ScrollOpens(btn));
}

// The scroll unrolls into the map of the way to Ondine's cave.
eng::Routine GameViewController::ScrollOpens(eng::Ref<eng::ui::Button> btn) {
    eng::Armature* rig = btn->node()->FindBelow<eng::Armature>();
    co_await PlayToEnd(rig, "3work");
    if (Node* star = btn->node()->Find("star")) star->Activate(true);
    PlayEffect("Vo/f_nice");
    co_await PlayToEnd(rig, "4standby");
    ShowFirstBar();
    SetToolDone(Tool(0));
    // Neither tween is awaited: the scroll changes size and slides out at the same time, after the
    // step has already been marked done.
    tween::Scale(btn->node(), 1, 0.5f);
    tween::MoveX(btn->node(), -7, 0.5f);
}

// ---- tool 1: the road

void GameViewController::OnToolRoadClick(UIToolCompleteCheck* tool) {
    if (tool) tool->SetTouchEnable(false);
    HideFirstBar();
    // The backgrounds change places by scale alone, 0 for hidden and 1 for shown; both nodes keep
    // their active state.
    Background("bg")->SetLocalScale(vec3(0));
    Background("road")->SetLocalScale(vec3(1));
    Node* leaf = SceneTool("roadBtn")->child(0);
    leaf->SetLocalScale(vec3(1));
    ShowHandClickTip(leaf);
    PlayEffect("Vo/33");
}

void GameViewController::OnClickLeaf(eng::ui::Button* btn) {
    HideHandClickTip();
    PlayEffect("Sounds/Lv1/vase");
    if (!btn) return;
    btn->SetInteractable(false);
    btn->node()->SetLocalScale(vec3(0));
    StartRoutine(LeafLifted(btn));
}

// Each leaf blows away (the road's animations 1, 3, 5) and uncovers its part of the road (2, 4,
// 6); after the third the map flies in and the two ways show.
eng::Routine GameViewController::LeafLifted(eng::Ref<eng::ui::Button>) {
    // curAnimIndex carries over from leaf to leaf and goes up twice for each one, so the leaves
    // must be lifted one after another. That is why the next leaf shows only at the end of this
    // routine.
    eng::Armature* road = Background("road")->FindBelow<eng::Armature>();
    if (road) road->Play(++curAnimIndex);
    co_await eng::Wait(1.3f);
    if (road) road->Play(++curAnimIndex);
    // After the first leaf the index is 2 and child 1 shows; after the second it is 4 and child 2
    // shows. After the third it is 6, and the code goes on to the map.
    if (curAnimIndex <= 4) {
        Node* next = SceneTool("roadBtn")->child(curAnimIndex / 2);
        next->SetLocalScale(vec3(1));
        ShowHandClickTip(next);
        co_return;
    }
    if (!map) co_return;
    map->SetLocalScale(vec3(3));
    // From() starts the map at x -5 and brings it to where it already stands.
    co_await tween::MoveX(map.get(), -5, 0.5f).From();
    PlayEffect("Vo/33-1");
    if (auto* hint = Par(1)) hint->Play();
    co_await eng::Wait(0.5f);
    SceneTool("dirctionBtn")->SetLocalScale(vec3(1));
}

void GameViewController::OnClicLeftRoad() {
    StopParticles(Par(1) ? Par(1)->node() : nullptr, true);
    PlayEffect("Sounds/Lv2/stick");
    Node* ways = SceneTool("dirctionBtn");
    // Children 0 and 1 are the two ways and child 2 is the way back. Both ways hide before the
    // walk, so no second choice can be made while the walker moves.
    ways->child(0)->SetLocalScale(vec3(0));
    ways->child(1)->SetLocalScale(vec3(0));
    StartRoutine(WalkWrongRoad());
}

// The walker takes the left way, the scene lurches, and a cross says it is wrong.
eng::Routine GameViewController::WalkWrongRoad() {
    Node* walker = map ? map->Find("Pos") : nullptr;
    if (!walker) co_return;
    // Not awaited, so the road swells and shrinks during the walk; its 0.6 s match the walk's two
    // legs of 0.3 s.
    Pulse(Background("road"), 1.5f, 0.3f);
    co_await tween::LocalMoveX(walker, -12, 0.3f);
    co_await tween::LocalMoveY(walker, 25, 0.3f);
    if (Node* wrong = map->Find("wrong")) {
        wrong->SetLocalScale(vec3(1));
        // The cross is set to its final size first, since From() runs from 2 back to the current
        // scale.
        tween::Scale(wrong, 2, 0.3f).From();
    }
    PlayEffect("Vo/34");
    SceneTool("dirctionBtn")->child(2)->SetLocalScale(vec3(1));
    if (auto* hint = Par(2)) hint->Play();
}

void GameViewController::OnClickBackRoad() {
    PlayEffect("Sounds/Lv2/stick");
    if (Node* wrong = map ? map->Find("wrong") : nullptr) wrong->SetLocalScale(vec3(0));
    SceneTool("dirctionBtn")->child(2)->SetLocalScale(vec3(0));
    StopParticles(Par(2) ? Par(2)->node() : nullptr, true);
    StartRoutine(WalkBack());
}

// Undoes the walk in reverse order, first down and then sideways, ending at x 0, y 10. Both ways
// then show again, so the wrong road can be taken and left any number of times.
eng::Routine GameViewController::WalkBack() {
    Node* walker = map ? map->Find("Pos") : nullptr;
    if (!walker) co_return;
    Pulse(Background("road"), 1.5f, 0.3f);
    co_await tween::LocalMoveY(walker, 10, 0.3f);
    co_await tween::LocalMoveX(walker, 0, 0.3f);
    Node* ways = SceneTool("dirctionBtn");
    ways->child(0)->SetLocalScale(vec3(1));
    ways->child(1)->SetLocalScale(vec3(1));
    if (auto* hint = Par(1)) hint->Play();
}

void GameViewController::OnClickRightRoad() {
    // The whole group goes, since there is no way back from the right road. WalkRightRoad still
    // reads its children's positions for the trail.
    SceneTool("dirctionBtn")->Activate(false);
    PlayMagicLoop();
    StopParticles(Par(1) ? Par(1)->node() : nullptr, true);
    StartRoutine(WalkRightRoad());
}

// The walker takes the right way and a star says so; a trail of magic runs up the road, which
// lights up.
eng::Routine GameViewController::WalkRightRoad() {
    Node* walker = map ? map->Find("Pos") : nullptr;
    if (!walker) co_return;
    co_await tween::LocalMoveX(walker, 12, 0.3f);
    co_await tween::LocalMoveY(walker, 25, 0.3f);
    PlayEffect("Vo/34-1");
    if (Node* right = map->Find("right")) {
        right->SetLocalScale(vec3(1));
        co_await tween::Scale(right, 2, 0.5f).From();
    }
    co_await tween::MoveX(map.get(), -7, 0.5f);

    PlayEffect("Magic/magic_light");
    Node* ways = SceneTool("dirctionBtn");
    if (auto* trail = Par(8)) {
        trail->node()->SetPosition(ways->child(2)->position());
        trail->Play();
        co_await tween::Move(trail->node(), ways->child(1)->position(), 1).Eased(tween::Ease::Linear);
        trail->Stop();
    }
    Node* road = Background("road");
    // The shift runs beside the two awaited scalings, 0.3 s each way, so the road zooms in and
    // returns as one movement. The rig changes to its lit animation at the peak.
    tween::LocalMove(road, vec3(-5, -9, 0), 0.3f).Eased(tween::Ease::Linear).Repeat(2, tween::RepeatMode::Mirror);
    co_await tween::Scale(road, 1.5f, 0.3f);
    if (auto* rig = road->FindBelow<eng::Armature>()) rig->Play("8standby");
    co_await tween::Scale(road, 1, 0.3f);
    SetToolDone(Tool(1));
    ShowFirstBar();
}

}  // namespace story::Level2
