// Chapter 2's last three tools, at and in Ondine's cave: the wall of stones, the promise and the
// potion, and the release of the seal with the wand and the runes.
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

// ---- tool 2: the wall

void GameViewController::OnToolWallClick(UIToolCompleteCheck* tool) {
    // The tool's touch goes off at the first tap, so WallComes is not started a second time while
    // the backgrounds are still being swapped.
    PlayEffect("Vo/35");
    if (tool) tool->SetTouchEnable(false);
    HideFirstBar();
    StartRoutine(WallComes());
}

eng::Routine GameViewController::WallComes() {
    co_await SwapBackground("road", "wall");
    Node* stones = Background("stone");
    stones->Activate(true);
    // The pulse repeats without end, so something has to stop it: OnToolStoneHover does this for
    // each stone as it reaches its gap.
    for (auto* stone : stones->FindAllBelow<gameplay::SpriteDrag>())
        tween::Scale(stone->node(), 1.1f, 0.3f).Repeat(-1, tween::RepeatMode::Mirror);
}

namespace {

// The gap a stone belongs to is the first of its specified targets. Gives null for no stone, an
// empty target list or an empty first entry, so callers need only test the result.
Node* StonePlace(gameplay::SpriteDragHoverListener* stone) {
    return stone && !stone->specifiedTargets.empty() && stone->specifiedTargets[0] ? stone->specifiedTargets[0]->node()
                                                                                   : nullptr;
}

// The arrow is shown and hidden by its scale, 1 or 0, and its node stays active throughout. A
// stone without a place, or a place without an "Arrow" child, is passed over.
void MarkStonePlace(gameplay::SpriteDragHoverListener* stone, bool shown) {
    if (Node* place = StonePlace(stone))
        if (Node* arrow = place->Find("Arrow")) arrow->SetLocalScale(vec3(shown ? 1.0f : 0.0f));
}

// The number after a stone's first five letters: "stone6" is 6.
int StoneNumber(const Node* stone) {
    const std::string& name = stone->name();
    // A name of five letters or fewer gives 0, and so does one whose sixth character does not
    // begin a number, because atoi returns 0 for it.
    return name.size() > 5 ? std::atoi(name.c_str() + 5) : 0;
}

}  // namespace

void GameViewController::OnStoneStart(gameplay::SpriteDragHoverListener* stone) {
    MarkStonePlace(stone, true);
    if (stone) PlayParticles(stone->node());
}

void GameViewController::OnStoneEnd(gameplay::SpriteDragHoverListener* stone) {
    MarkStonePlace(stone, false);
    if (stone) StopParticles(stone->node());
}

// Takes the stone out of play before the slide starts: the pulse stops, the arrow and particles go
// through OnStoneEnd, and dragging ends, so the child cannot pull the stone away while StonePlaced
// moves it.
void GameViewController::OnToolStoneHover(gameplay::SpriteDragHoverListener* stone) {
    if (!stone) return;
    tween::StopAll(stone->node());
    OnStoneEnd(stone);
    if (auto* drag = stone->node()->Get<gameplay::SpriteDrag>()) drag->SetCanDrag(false);
    PlayEffect("Sounds/Lv2/puzzle");
    // Counted here and not after the slide, so the test in StonePlaced already includes stones
    // that are still on their way.
    --stoneNum;
    StartRoutine(StonePlaced(stone));
}

// The stone slides into its gap and becomes part of the wall; its rune lights. With the last,
// the stones may be tapped.
eng::Routine GameViewController::StonePlaced(eng::Ref<gameplay::SpriteDragHoverListener> stone) {
    // The stone's node name is also the name of its slot in the wall's rig, and that slot's first
    // child marks where the stone must end up. Renaming either side alone leads to the exception
    // below.
    Node* node = stone->node();
    const std::string name = node->name();
    eng::RigSlot* slot = animWall ? animWall->Slot(name) : nullptr;
    Node* place = slot && slot->node()->childCount() > 0 ? slot->node()->child(0) : nullptr;
    if (!place) throw std::runtime_error("the wall has no slot '" + name + "' with a stone");
    // Only the turn is awaited. The move has the same 0.3 s and runs beside it, so both are over
    // when the routine goes on.
    tween::Move(node, place->position(), 0.3f);
    co_await tween::Rotate(node, place->angles(), 0.3f);
    if (auto* sparkle = Par(7)) {
        sparkle->node()->SetPosition(node->position());
        sparkle->Play();
    }
    PlayMagicLoop();
    // The wall's own slot takes over the picture, which is why the dragged node can be switched
    // off a few lines below without leaving a hole.
    slot->SetDisplayIndex(0);
    // Stone numbers run three ahead of rune numbers: "stone6" gives 6 - 3 and lights "rune3". A
    // rune slot that is not found is skipped.
    if (eng::RigSlot* rune = animWall->Slot("rune" + std::to_string(StoneNumber(node) - 3))) rune->SetDisplayIndex(0);
    node->Activate(false);
    if (stoneNum != 0) co_return;
    EnableStoneClick();
    ShowClickTipStone();
    // From here the same counter counts taps instead of placements, and OnClickStone takes it from
    // 4 down to 0. The new value also makes another stone that finishes its slide just afterwards
    // return at the test above.
    stoneNum = 4;
}

void GameViewController::EnableStoneClick() {
    if (!animWall) return;
    for (auto* spot : animWall->node()->FindAllBelow<gameplay::SpriteTouch>(true)) spot->SetEnabled(true);
}

// Points at the first spot that is still enabled. OnClickStone disables a spot before calling
// this, so the hand moves on to one not yet tapped.
void GameViewController::ShowClickTipStone() {
    if (!animWall) return;
    for (auto* spot : animWall->node()->FindAllBelow<gameplay::SpriteTouch>(true))
        if (spot->enabled()) {
            ShowHandClickTip(spot->node());
            return;
        }
}

void GameViewController::OnClickStone(gameplay::SpriteTouch* touch) {
    HideHandClickTip();
    if (!touch) return;
    touch->SetEnabled(false);
    --stoneNum;
    // The counter has already gone down, so the first tap leaves 3 and plays "stone1", and the
    // fourth leaves 0 and plays "stone4".
    PlayEffect("Sounds/Lv2/stone" + std::to_string(4 - stoneNum));
    PlayParticles(touch->node());
    if (stoneNum > 0) {
        ShowClickTipStone();
        return;
    }
    PlayEffect("Vo/35-1");
    PlayEffect("Sounds/Lv1/collapse", 0.7f);
    StartRoutine(WallFalls());
}

// The wall tumbles down; the bar shows the wall done, goes, and the middle story begins.
eng::Routine GameViewController::WallFalls() {
    co_await PlayToEnd(animWall.get(), "1work");
    animWall->Play("2standby");
    SetToolDone(Tool(2));
    // The story starts from the callback, after the bar's turn, and midStory is tested there
    // because it may have gone by that time.
    StartRoutine(BarBetweenSteps([this] {
        if (!midStory) return;
        midStory->node()->Activate(true);
        midStory->SetEnabled(true);
        midStory->StartStory();
        AudioManager::Instance()->PlayBgMusic("BGM/36_bgm", true);
        midStory->OnStoryEnd.Add(this, [this] { OnTessaStoryEnd(); });
    }));
}

// Unlike OnTessaStoryEnd, which only brings the bar back, this also changes the background music.
void GameViewController::EndOfTalks() {
    ShowFirstBar();
    AudioManager::Instance()->PlayBgMusic("BGM/lv2_2_bgm", true);
}

void GameViewController::OnTessaStoryEnd() { ShowFirstBar(); }

// ---- tool 3: the promise and the potion

void GameViewController::OnToolPosionClick(UIToolCompleteCheck* tool) {
    if (tool) tool->SetTouchEnable(false);
    HideFirstBar();
    StartRoutine(PotionComes());
}

eng::Routine GameViewController::PotionComes() {
    co_await SwapBackground("wall", "bg2");
    // The paper's slide is not awaited. It takes the same 0.5 s as the quill's, so both are in
    // place before the quill can be dragged.
    tween::LocalMoveX(Background("agreement"), 0, 0.5f);
    Node* quill = SceneTool("PenTool");
    co_await tween::LocalMoveX(quill, 0, 0.5f);
    PlayEffect("Vo/45");
    EnableDrag(quill, true);
    HintDrag(quill);
}

// Starts the particles and plays the pen rig's animation 1. OnEndPen is the counterpart, stopping
// the particles and returning to animation 0.
void GameViewController::OnStartPen() {
    if (!pen) return;
    PlayParticles(pen->node());
    if (auto* rig = pen->node()->FindBelow<eng::Armature>()) rig->Play(1);
}

void GameViewController::OnEndPen() {
    if (!pen) return;
    StopParticles(pen->node());
    if (auto* rig = pen->node()->FindBelow<eng::Armature>()) rig->Play(0);
}

void GameViewController::OnToolPenHover(CollisionTriggerTool*) { PlayWhileFree("Sounds/LV3/draw"); }

void GameViewController::OnCompleteSign(Node* t) {
    if (!t) return;
    StartRoutine(Signed(t));
}

// The promise is signed: the pen and the paper go, and the pot comes.
eng::Routine GameViewController::Signed(eng::Ref<Node> quill) {
    // Called directly so that the pen's particles and animation stop at the signature, without
    // waiting for the child to let go.
    OnEndPen();
    CollisionTriggerTool* trigger = TriggerOf(quill.get());
    Node* paper = FirstTarget(trigger);
    // The paper is the quill's first target, and its first child stays hidden until this moment,
    // when the signing is complete.
    if (paper && paper->childCount() > 0) paper->child(0)->Activate(true);
    PlayMagicLoop();
    if (trigger) trigger->SetDragEnable(false);
    if (pen) pen->SetDragEnable(false);
    co_await tween::MoveX(quill.get(), -7, 0.5f);
    quill->SetLocalScale(vec3(0));
    if (paper) co_await tween::MoveX(paper, -7, 0.5f);
    Node* pot = SceneTool("PotTool");
    co_await tween::MoveX(pot, 0, 0.5f);
    PlayEffect("Vo/46");
    EnableDrag(pot, true);
    HintDrag(pot);
}

void GameViewController::OnToolPotHover(CollisionTriggerTool* tool) {
    if (!tool || !tool->currentCollider()) return;
    StartRoutine(PotPlaced(tool));
}

// The pot on its stand; the shelves come with three bottles, the fourth waits.
eng::Routine GameViewController::PotPlaced(eng::Ref<CollisionTriggerTool> pot) {
    HideArrow(pot.get());
    pot->SetDragEnable(false);
    // The collider is read when the move starts, so the pot goes to the place it was over when the
    // hover was reported.
    co_await tween::Move(pot->node(), pot->currentCollider()->node()->position(), 0.3f);

    auto* shelves = Background("bg2")->FindBelow<eng::Armature>();
    Node* bottles = SceneTool("Bottle");
    bottles->SetLocalScale(vec3(1));
    // Gathered while all the bottles are still under "Bottle". Index 3, the fourth, is left out
    // and stays where it is until PourBottle brings it in.
    std::vector<Node*> coming{bottles->child(0), bottles->child(1), bottles->child(2)};
    for (const char* name : {"shelf1", "shelf2", "shelf3"}) {
        eng::RigSlot* slot = shelves ? shelves->Slot(name) : nullptr;
        if (!slot) continue;
        slot->SetDisplayIndex(0);
        if (slot->node()->childCount() > 0) coming.push_back(slot->node()->child(0));
    }
    tween::Tween last;
    // With From() the parts start at x = -6 and travel to where they already stand, so their
    // places in the scene are their final ones. All take 0.5 s, so awaiting the last one covers
    // the rest.
    for (Node* part : coming) last = tween::MoveX(part, -6, 0.5f).From().Eased(tween::Ease::Linear);
    co_await last;

    for (int i = 0; i < 3; ++i) EnableDrag(bottles->child(i), true);
    // Index 0 three times is intended: each move to bottleP shifts the remaining children down, so
    // the next bottle becomes child 0. Using i here would skip bottles. Afterwards the fourth
    // bottle is child 0 of "Bottle", which PourBottle relies on.
    for (int i = 0; i < 3; ++i) bottles->child(0)->SetParent(bottleP.get());
    for (int i = 0; i < 3; ++i)
        if (auto* drag = bottleP->child(i)->Get<KGUIDrag>()) drag->dragingParentNode = bottles;
    HintDrag(bottleP->child(0));
}

void GameViewController::OnToolBottleHover(CollisionTriggerTool* tool) {
    if (!tool || !tool->currentCollider()) return;
    StartRoutine(PourBottle(tool));
}

eng::Routine GameViewController::PourBottle(eng::Ref<CollisionTriggerTool> bottle) {
    HideArrow(bottle.get());
    bottle->SetDragEnable(false);
    // Leaving bottleP makes its child 0 a bottle that has not been poured yet, and the hint at the
    // end of this routine points there.
    bottle->node()->SetParent(SceneTool("temp"));
    // Held from the slide to the end of the pour, and released before the next bottle is hinted.
    auto blocked = BlockLayer::Hold("BlockLayer2");
    co_await tween::Move(bottle->node(), bottle->currentCollider()->node()->position(), 0.3f);

    eng::Ref<eng::Armature> rig(bottle->node()->FindBelow<eng::Armature>());
    PlayEffect("Sounds/Lv4/open");
    co_await PlayToEnd(rig.get(), "2work");
    eng::Ref<Node> node(bottle->node());
    // This call and the next are timed to fall inside the "3work" animation and are not awaited.
    // The node is held by a Ref and tested, since it may be gone when the delay ends.
    DelayCall(0.7f, [node] {
        if (!node) return;
        PlayParticles(node.get());
        PlayEffect("Sounds/Lv1/add_water");
    });
    // Worked out before bottleNum goes down and captured by value, so the delayed call keeps this
    // bottle's number. With 3 bottles left it is 1, then 2, then 3, used as the index of the pot's
    // animation.
    const int colour = 4 - bottleNum;
    DelayCall(1.2f, [this, colour] {
        if (animPot) animPot->Play(colour);
    });
    co_await PlayToEnd(rig.get(), "3work");

    StopParticles(node.get(), true);
    rig->Play("4standby");
    tween::MoveX(node.get(), -7, 0.5f);
    blocked.Release();
    if (--bottleNum > 0) {
        HintDrag(bottleP->child(0));
        co_return;
    }
    co_await PlayToEnd(animPot.get(), "5work");
    animPot->Play("6standby");
    // The other three were moved out of "Bottle" in PotPlaced, so child 0 is now the fourth
    // bottle.
    Node* last = SceneTool("Bottle")->child(0);
    co_await tween::MoveX(last, 0, 0.5f);
    EnableDrag(last, true);
    HintDrag(last);
}

void GameViewController::OnToolBottle3Hover(CollisionTriggerTool* tool) {
    if (!tool || !tool->currentCollider()) return;
    StartRoutine(FillLastBottle(tool));
}

// The last bottle dips into the pot and comes back full of the potion.
eng::Routine GameViewController::FillLastBottle(eng::Ref<CollisionTriggerTool> bottle) {
    HideArrow(bottle.get());
    bottle->SetDragEnable(false);
    // Kept apart from the trigger because it is needed again after several waits, when the pot's
    // target slides away, and by then the bottle has been sent back.
    eng::Ref<Node> target(bottle->currentCollider()->node());
    co_await tween::Move(bottle->node(), target->position(), 0.6f);

    eng::Ref<eng::Armature> rig(bottle->node()->FindBelow<eng::Armature>());
    PlayEffect("Sounds/Lv4/open");
    co_await PlayToEnd(rig.get(), "2work");
    if (auto* pour = Par(3)) pour->Play();
    PlayEffect("Sounds/Lv1/potion_bottle");
    co_await eng::Wait(1.4f);
    co_await PlayToEnd(rig.get(), "6work");
    rig->Play("7standby");
    if (auto* drag = bottle->node()->Get<KGUIDrag>()) drag->BackPosition();
    tween::MoveX(SceneTool("PotTool"), -7, 0.5f);
    if (target) co_await tween::MoveX(target.get(), -7, 0.5f);

    PlayEffect("Vo/46-1");
    ShowHandClickTip(bottle->node());
    // From now on the bottle answers taps, handled by OnToolBottle3Click, as long as this view is
    // enabled. ShakeBottle turns this off again after the last shake.
    if (auto* check = bottle->node()->Get<UIToolCompleteCheck>()) check->clickTool = enabled();
    bottle->SetDragEnable(true);
}

void GameViewController::OnToolBottle3Click(UIToolCompleteCheck* tool) {
    if (!tool) return;
    StartRoutine(ShakeBottle(tool));
}

eng::Routine GameViewController::ShakeBottle(eng::Ref<UIToolCompleteCheck> bottle) {
    HideHandClickTip();
    Node* node = bottle->node();
    EnableDrag(node, false);
    // Each tap keeps its own count across the animation. With clickTimes at 3, the taps get 2, 1
    // and 0, and the one that gets 0 goes on to finish the tool.
    const int left = --clickTimes;
    PlayEffect("Sounds/Lv1/shake");
    eng::Ref<eng::Armature> rig(node->FindBelow<eng::Armature>());
    co_await PlayToEnd(rig.get(), "4work");
    rig->Play("7standby");
    EnableDrag(node, true);
    if (left > 0) {
        ShowHandClickTip(node);
        co_return;
    }
    bottle->clickTool = false;
    // The bottle's parent slides away, taking along whatever else hangs under it.
    eng::Ref<Node> bottles(node->parent());
    co_await tween::MoveX(bottles.get(), -7, 0.5f);
    StartRoutine(PotionDone(bottles));
}

// The potion is ready: the tool is done, and the middle story tells its last line. A middle
// story the child skipped has gone: the bar stays for the last tool.
eng::Routine GameViewController::PotionDone(eng::Ref<Node>) {
    SetToolDone(Tool(3));
    StartRoutine(BarBetweenSteps([this] {
        if (midStory)
            midStory->StartText();
        else
            ShowFirstBar();
    }));
    // Nothing is awaited in this routine, so this statement is what makes it a coroutine. Without
    // it the function would have to return an eng::Routine itself.
    co_return;
}

// ---- tool 4: the release

void GameViewController::OnToolReleaseClick(UIToolCompleteCheck* tool) {
    PlayEffect("Vo/49");
    if (tool) tool->SetTouchEnable(false);
    HideFirstBar();
    StartRoutine(HoleComes());
}

eng::Routine GameViewController::HoleComes() {
    co_await SwapBackground("bg2", "hole");
    Node* wand = SceneTool("wandTool");
    co_await tween::MoveX(wand, 0, 0.5f);
    EnableDrag(wand, true);
    // Read after the slide has ended, so the hand swings one unit to either side of the wand's
    // resting place. It repeats until OnToolwandHover hides it.
    const vec3 at = wand->position();
    ShowYoyoHandTip(at - vec3(1, 0, 0), at + vec3(1, 0, 0), 0.5f, -1);
}

void GameViewController::OnStartWand(Node* tf) { PlayParticles(tf); }
void GameViewController::OnEndWand(Node* tf) { StopParticles(tf); }

// Each report while the wand moves over the seal: the hidden measure (the seal's z scale)
// grows at 0.4 a second and never falls back.
void GameViewController::OnToolwandHover(CollisionTriggerTool* tool) {
    if (!tool || !tool->currentCollider()) return;
    PlayWhileFree("Sounds/Lv3/wand5");
    Node* seal = tool->currentCollider()->node();
    vec3 measure = seal->localScale();
    // Scaled by the frame time, so the pace does not depend on the frame rate. From a z of 0, the
    // 0.9 tested below takes 2.25 s of rubbing, and pauses cost nothing.
    measure.z += 0.4f * world().time().frameStep();
    seal->SetLocalScale(measure);
    if (measure.z < 0.9f) return;

    if (auto* ui = UI()) ui->HideHandTip();
    // Dragging and the wand's zone both go off before the routine starts. A further report would
    // find the measure still above 0.9 and start SealBreaks again.
    tool->SetDragEnable(false);
    EnableZone(tool->node(), false);
    StartRoutine(SealBreaks(tool));
}

eng::Routine GameViewController::SealBreaks(eng::Ref<CollisionTriggerTool> wand) {
    Node* seal = wand->currentCollider() ? wand->currentCollider()->node() : nullptr;
    // The wand stops 1.5 units to the right of the seal. If it no longer has a collider, its own
    // position serves as the starting point.
    co_await tween::Move(wand->node(), (seal ? seal->position() : wand->node()->position()) + vec3(1.5f, 0, 0), 0.3f);
    PlayEffect("Sounds/Lv3/wand7");
    PlayEffect("Sounds/Lv3/wand3", 1.7f);
    co_await PlayToEnd(wand->node()->FindBelow<eng::Armature>(), "2work");
    if (animHole) {
        // The callback runs later, when the hole may be gone, so it holds a Ref of its own and
        // tests it instead of reaching through this view.
        eng::Ref<eng::Armature> hole = animHole;
        animHole->Play("2work", [hole] {
            if (hole) hole->Play("4standby2");
        });
    }
    tween::MoveX(wand->node(), -7, 0.5f);
    // The hole's animation is not awaited. This fixed wait gives it time before the runes appear.
    co_await eng::Wait(1.5f);
    Node* runes = SceneTool("rune");
    runes->SetLocalScale(vec3(1));
    PlayEffect("Vo/50");
    HintDrag(runes->child(0));
}

namespace {

// The outline is the rig slot on the rune's first target. Null if there is no target or the target
// has no slot, and callers then change nothing.
eng::RigSlot* OutlineOf(CollisionTriggerTool* rune) {
    Node* target = FirstTarget(rune);
    return target ? target->Get<eng::RigSlot>() : nullptr;
}

}  // namespace

void GameViewController::OnRuneStart(CollisionTriggerTool* tool) {
    if (eng::RigSlot* outline = OutlineOf(tool)) outline->SetColor({0.55f, 0.55f, 0.55f, 0.85f});
}

void GameViewController::OnRuneEnd(CollisionTriggerTool* tool) {
    eng::RigSlot* outline = OutlineOf(tool);
    // Full alpha marks an outline that RunePlaced has already filled in, and that one must stay.
    // The grey of OnRuneStart has alpha 0.85, so a rune let go elsewhere has its outline cleared.
    if (outline && outline->color().a != 1) outline->SetColor({0, 0, 0, 0});
}

void GameViewController::OnToolRuneHover(CollisionTriggerTool* tool) {
    if (!tool || !tool->currentCollider()) return;
    tool->SetDragEnable(false);
    // Lowered before the routine starts, so the last rune's drop is counted at once and not 0.3 s
    // later.
    --rune;
    StartRoutine(RunePlaced(tool));
}

eng::Routine GameViewController::RunePlaced(eng::Ref<CollisionTriggerTool> piece) {
    eng::Ref<Node> target(piece->currentCollider()->node());
    tween::Move(piece->node(), target->position(), 0.3f);
    co_await tween::Scale(piece->node(), 1, 0.3f);
    // The target is tested again because it may have gone during the wait. White shows the outline
    // in its full colours, and it then stands in for the dragged piece, which is switched off
    // below.
    if (eng::RigSlot* outline = target ? target->Get<eng::RigSlot>() : nullptr) outline->SetColor(eng::Color::White());
    if (auto* sparkle = Par(7); sparkle && target) {
        sparkle->node()->SetPosition(target->position());
        sparkle->Play();
    }
    PlayEffect("Sounds/lv1/magic_bone1");
    piece->node()->Activate(false);
    // Two runes placed within the same 0.3 s both see none left: the door opens once.
    if (rune != 0 || releasing_) co_return;
    // Set before the first wait of the ending, so another rune's routine that resumes during the
    // door's animation returns at the test above.
    releasing_ = true;
    PlayEffect("Sounds/lv1/open_door");
    PlayEffect("Vo/50-1");
    eng::Armature* door = Background("hole")->FindBelow<eng::Armature>();
    co_await PlayToEnd(door, "5work");
    door->Play("6standby");
    ShowFirstBar();
    SetToolDone(Tool(4));
}

}  // namespace story::Level2
