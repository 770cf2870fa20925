/*
 * Drives the chapter's play from the opening story through the five tools to the finish story. A
 * tool's click handler plays a voice line and opens a popup or the skirt bar; the matching EndOf
 * method later starts a routine that locks the tool, animates Ondine and marks the tool done. The
 * first tool takes a longer way: its routine brings in a wand and a bubble, whose hover handlers
 * start the next two routines in turn, each guarded by a flag. Once all tools are done,
 * StartFinishStory hides the play area, and the end of that story ends the game.
 */
#include "story/chapter4/level4_view.h"

#include "engine/base/log.h"
#include "engine/rig/rig_slot.h"
#include "engine/rig/skeleton.h"
#include "engine/tween/node_tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "framework/audio/audio_manager.h"
#include "framework/platform/platform_calls.h"
#include "framework/popups/base_popup.h"
#include "gameplay/tools/option_icons.h"
#include "story/chapter4/level4_stories.h"

namespace story::Level4 {

using eng::Node;
using eng::vec3;
using framework::AudioManager;
using gameplay::CollisionTriggerTool;
using gameplay::KGUIDrag;
using gameplay::UIToolCompleteCheck;
namespace tween = eng::tween;

void CopyLooks(eng::Armature* from, eng::Armature* to) {
    // Copying an armature onto itself would change nothing, so that case leaves early together
    // with the null ones.
    if (!from || !to || from == to) return;
    for (const char* name : kLooks) {
        const eng::RigSlot* mine = from->Slot(name);
        eng::RigSlot* theirs = to->Slot(name);
        if (mine && theirs) theirs->SetDisplayIndex(mine->displayIndex());
    }
}

void GameViewController::Describe(eng::Type<GameViewController>& type) {
    type.Base<ChapterGameView>()
        .Field("gaming", &GameViewController::gaming)
        .Field("pars", &GameViewController::pars)
        .Field("bgMusic_Tool", &GameViewController::bgMusic_Tool)
        .Field("bgMusic_FinishStory", &GameViewController::bgMusic_FinishStory)
        .Field("sceneTools", &GameViewController::sceneTools)
        .Field("animOndine", &GameViewController::animOndine)
        .Field("tip", &GameViewController::tip)
        .Handler("OnToolChangeClick", &GameViewController::OnToolChangeClick)
        .Handler("OnToolMaskClick", &GameViewController::OnToolMaskClick)
        .Handler("OnToolMakeupClick", &GameViewController::OnToolMakeupClick)
        .Handler("OnToolClothesClick", &GameViewController::OnToolClothesClick)
        .Handler("OnToolNecklaceClick", &GameViewController::OnToolNecklaceClick)
        .Handler("OnChangeDress", &GameViewController::OnChangeDress)
        .Handler("OnClickFinish", &GameViewController::OnClickFinish)
        .Handler("OnToolWandHover", &GameViewController::OnToolWandHover)
        .Handler("OnToolPaopaoHover", &GameViewController::OnToolPaopaoHover)
        .Handler("ShowFirstBar", &GameViewController::ShowFirstBar)
        .Handler("ShowYoyoTip", &GameViewController::ShowYoyoTip)
        .Handler("HideYoyo", &GameViewController::HideYoyo);
}

// ---- helpers

GameUIController* GameViewController::UI() const {
    // Null while no page manager exists, which is why the callers test the result before they use
    // it.
    return LevelPageManager::Instance ? LevelPageManager::Instance->uiController.get() : nullptr;
}

Node* GameViewController::SceneTool(const std::string& name) const {
    Node* found = sceneTools ? sceneTools->Find(name) : nullptr;
    if (!found) eng::LogError("{}: the scene has no '{}' among its scene tools", node()->Path(), name);
    return found;
}

eng::Particles* GameViewController::Par(int index) const {
    // A negative index, one past the end and an empty entry all give null, so PlayParticle stays
    // silent when the scene sets fewer effects.
    return index >= 0 && index < static_cast<int>(pars.size()) ? pars[index].get() : nullptr;
}

void GameViewController::PlayParticle(int index) {
    if (eng::Particles* particles = Par(index)) particles->Play();
}

void GameViewController::OpenPopup(const std::string& name, UIToolCompleteCheck* check) {
    // The popup gets the tool's node, or null when the click came without a check.
    framework::BasePopUp::Show<framework::BasePopUp>(name, check ? check->node() : nullptr);
}

void GameViewController::SetSlot(const char* slot, int display) {
    eng::RigSlot* found = animOndine ? animOndine->Slot(slot) : nullptr;
    if (found) found->SetDisplayIndex(display);
}

void GameViewController::ApplyLook(const char* slot, int display) {
    SetSlot(slot, display);
    PlayMagicLoop();
    PlayParticle(3);
}

void GameViewController::PlayOndine(const std::string& animation) {
    if (animOndine) animOndine->Play(animation);
}

namespace {

// The armature at or below a node, or none.
eng::Armature* RigOf(Node* node) { return node ? node->FindBelow<eng::Armature>() : nullptr; }

// Awaitable: done when the armature's animation has ended (at once without an armature).
eng::CompletionPtr PlayToEnd(eng::Armature* rig, const std::string& name) {
    // Shared between the caller, who awaits it, and the animation's callback, so it lives until
    // both have let go of it.
    auto ended = std::make_shared<eng::Completion>();
    if (!rig) {
        ended->Complete();
        return ended;
    }
    rig->Play(name, [ended] { ended->Complete(); });
    return ended;
}

}  // namespace

void GameViewController::HintDrag(Node* tool) {
    auto* trigger = tool ? tool->Get<CollisionTriggerTool>() : nullptr;
    auto* ui = UI();
    // The hint runs from the tool to its first collider, so a tool with no target shows no hand.
    if (!trigger || !ui || trigger->colliders.empty() || !trigger->colliders[0]) return;
    ui->ShowHandTip(tool->position(), trigger->colliders[0]->node()->position(), 0.5f);
}

// ---- the opening

void GameViewController::ShowStory(Done callBack) {
    PlayEffect("UI/RopeSwing");
    auto* opening = dynamic_cast<LevelStartStory*>(startStory.get());
    if (!opening) {
        // Without an opening the page still gets its callback, but the music, the scales and the
        // hints below are left alone.
        if (callBack) callBack();
        return;
    }
    // Subscribed before StartStory, so the end is heard however soon it comes.
    opening->OnStoryEnd.Add(this, [this, callBack] {
        DelayCall(1, [] { framework::PlatformCalls::ShowInterstitialWithLoading(); });
        if (!bgMusic_Tool.empty()) AudioManager::Instance()->PlayBgMusic(bgMusic_Tool, true);
        if (gaming) gaming->SetLocalScale(vec3(1));
        if (bg) bg->SetLocalScale(vec3(1));
        if (callBack) callBack();
        // The hand points at the first tool a second after the play area has been scaled up; UI
        // and tool are looked up only then, as either may be gone.
        DelayCall(1, [this] {
            if (auto* ui = UI(); ui && Tool(0)) ui->ShowHandClickTip(Tool(0)->node()->position());
        });
    });
    opening->StartStory();
    // A Ref rather than the raw pointer, because the opening destroys its node when it finishes
    // and that may happen before the delay is over.
    eng::Ref<LevelStartStory> story(opening);
    DelayCall(0.2f, [story] {
        if (story && story->mainSkAnimation) story->mainSkAnimation->pace = 1;
    });
    PlayEffect("Sounds/lv4/swim");
    PlayEffect("Sounds/lv4/swim", 2);
    PlayEffect("Sounds/lv3/wand3", 8.6f);
}

// ---- the icon table

void GameViewController::PreLoadComplete() {
    // The icons are in place before the base completes the preload, since the opening follows from
    // that.
    SecondBarIconsLoad();
    IconOfTool4();
    ChapterGameView::PreLoadComplete();
}

// The skirts on the chapter's option bar: the first fifteen pictures of the table.
void GameViewController::IconOfTool4() {
    auto* ui = UI();
    if (!ui || ui->SecondIcons.empty() || !ui->SecondIcons[0]) {
        eng::LogError("{}: the scene has no option bar for the skirts", node()->Path());
        return;
    }
    Node* bar = ui->SecondIcons[0]->node();
    // Too few icons are only logged; the bar keeps those it has and play goes on.
    if (sprites.ShowOn(bar, kSkirts) < 15) eng::LogError("{}: the skirt bar lacks icons of its fifteen", bar->Path());
}

// ---- the first bar's tools

void GameViewController::OnToolChangeClick(UIToolCompleteCheck* check) {
    PlayEffect("Vo/93");
    OpenPopup("MakeChangePopup", check);
}

void GameViewController::OnToolMaskClick(UIToolCompleteCheck* check) {
    PlayEffect("Vo/86");
    OpenPopup("MakeMaskPopup", check);
}

void GameViewController::OnToolMakeupClick(UIToolCompleteCheck* check) {
    PlayEffect("Vo/88");
    OpenPopup("MakeMakeupPopup", check);
}

// The skirts are chosen on the chapter's own bar; the voice says so.
void GameViewController::OnToolClothesClick(UIToolCompleteCheck*) {
    PlayEffect("Vo/90");
    // This tool has no popup to hand back: the bar's finish button ends it through OnClickFinish
    // and EndOfTool4.
    if (auto* ui = UI()) ui->ShowSecondBar(0);
}

void GameViewController::OnToolNecklaceClick(UIToolCompleteCheck* check) {
    PlayEffect("Vo/91");
    OpenPopup("MakeNecklacePopup", check);
}

void GameViewController::OnChangeDress(Node* icon) {
    OnGoodffMusic();
    PlayMagicLoop();
    PlayParticle(2);
    // Choices count from 1 and displays from 0, so choice 4 shows display 3. A choice of 0 or less
    // leaves the skirt as it is, though the chime and sparkle have already played.
    const int n = gameplay::IconChoice(icon);
    if (n > 0) SetSlot("skirt1", n - 1);
}

void GameViewController::OnClickFinish() {
    if (auto* ui = UI()) ui->HideSecondBar(true);
    EndOfTool4();
}

// ---- tool 0: the necklace game, then the wand and the bubble

void GameViewController::EndOfTools1() { StartRoutine(BringBubbleAndWand()); }

eng::Routine GameViewController::BringBubbleAndWand() {
    // Locked first, so the tool can't be started again while the wand and bubble are in play.
    SetTouchable(Tool(0), false);
    // Held as Refs because the routine is suspended by the tweens below, and a raw pointer could
    // outlive its node meanwhile.
    eng::Ref<Node> bubble = SceneTool("PaopaoTool");
    eng::Ref<Node> wand = SceneTool("WandTool");
    if (auto* ui = UI()) ui->HideFirstBar();
    if (!bubble || !wand) co_return;
    co_await tween::LocalMoveY(bubble.get(), 0, 0.5f);
    co_await tween::LocalMoveX(wand.get(), 0, 0.5f);
    PlayEffect("Vo/94");
    // The wand can be dragged only once it has slid in; before that the finger and the tween would
    // both be moving it.
    if (auto* drag = wand->Get<KGUIDrag>()) drag->SetEnabled(true);
    HintDrag(wand.get());
}

// Each hover over its target charges it a little; the charge is the target's local z.
void GameViewController::OnToolWandHover(CollisionTriggerTool* wand) {
    if (charged_ || !wand || !wand->currentCollider()) return;
    Node* target = wand->currentCollider()->node();
    vec3 at = target->localPosition();
    // Charge grows with time and not with the number of calls: from z 0, at 0.5 for each second of
    // hovering, the limit of 0.95 is reached after 1.9 seconds.
    at.z += 0.5f * world().time().frameStep();
    target->SetLocalPosition(at);
    if (canPlay) {
        // Closed until the sound's callback opens it again; otherwise the sound would start anew
        // on each hover call.
        canPlay = false;
        eng::Ref<GameViewController> self(this);
        AudioManager::Instance()->PlaySoundEffectWithCallBack("Sounds/Lv3/wand5", 1, 0, [self] {
            if (self) self->canPlay = true;
        });
    }
    if (at.z < 0.95f) return;
    // Set before the routine starts, so the next hover call returns at the top and can't start a
    // second one.
    charged_ = true;
    StartRoutine(ChargeBubble(wand));
}

eng::Routine GameViewController::ChargeBubble(eng::Ref<CollisionTriggerTool> wand) {
    HideYoyo();
    // Dragging goes off before the tween, which would otherwise pull against the finger.
    wand->SetDragEnable(false);
    if (auto* dragTool = wand->node()->Get<gameplay::KGUIDragTool>()) dragTool->SetEnabled(false);
    wand->RemoveCurrentCollider(nullptr, true);
    co_await tween::LocalMove(wand->node(), {200, -160, 0}, 0.3f);
    eng::Ref<Node> bubble = SceneTool("PaopaoTool");
    eng::Ref<eng::Particles> magic = Par(1);
    // The magic flies over while the wand still swirls.
    DelayCall(2.5f, [bubble, magic] {
        // Both Refs are tested again here, 2.5 seconds after they were taken.
        if (!bubble || !magic) return;
        magic->node()->SetParent(bubble.get(), true);
        PlayEffect("Sounds/lv1/get");
        PlayEffect("Sounds/Lv1/magic4");
        magic->Play();
        tween::Move(magic->node(), bubble->position(), 1.5f);
    });
    // The routine waits for the swirl to end, while the delayed call above runs on its own clock.
    co_await PlayToEnd(RigOf(wand->node()), "2work");
    // Not awaited: the wand leaves while the bubble already starts its own animation.
    tween::MoveX(wand->node(), 7, 0.5f);
    PlayEffect("Sounds/lv1/turn");
    if (!bubble) co_return;
    if (eng::Armature* rig = RigOf(bubble.get())) {
        eng::Ref<eng::Armature> ref(rig);
        // The callback holds a Ref, so an armature destroyed during the animation is not touched.
        rig->Play("4work", [ref] {
            if (ref) ref->Play("5standby");
        });
    }
    if (animOndine && animOndine->node()->parent()) co_await tween::LocalMoveX(animOndine->node()->parent(), 0, 0.5f);
    // The bubble becomes draggable last, after Ondine's parent has slid into place.
    if (auto* drag = bubble->Get<KGUIDrag>()) drag->SetEnabled(true);
    HintDrag(bubble.get());
}

void GameViewController::OnToolPaopaoHover(CollisionTriggerTool* bubble) {
    if (bubbled_ || !bubble || !bubble->currentCollider()) return;
    // Like charged_ for the wand: set at the first hover, so the transformation is started once.
    bubbled_ = true;
    StartRoutine(Transform(bubble));
}

eng::Routine GameViewController::Transform(eng::Ref<CollisionTriggerTool> bubble) {
    bubble->SetDragEnable(false);
    if (auto* ui = UI()) ui->HideHandTip();
    Node* node = bubble->node();
    // The move and the scaling run together for the same half second, so awaiting the second
    // covers both.
    tween::Move(node, bubble->currentCollider()->node()->position(), 0.5f);
    co_await tween::Scale(node, 1.5f, 0.5f);
    PlayEffect("Sounds/lv1/bubble");
    PlayEffect("Sounds/lv1/magic_bubble", 1.6f);
    co_await PlayToEnd(RigOf(node), "6work");
    PlayParticle(0);
    // The bubble goes once its last animation has ended, just as the effect that covers the change
    // starts.
    node->Activate(false);
    PlayEffect("Sounds/Lv3/wand7");
    PlayEffect("Sounds/Lv3/wand5", 2);
    PlayEffect("Sounds/Lv3/wand", 4);
    // Without an armature this completes at once, so the tool is still marked done and the bar
    // comes back.
    co_await PlayToEnd(animOndine.get(), "2transformation");
    PlayOndine("3standby");
    PlayEffect("Vo/94-1");
    SetToolDone(Tool(0));
    ShowFirstBar();
}

void GameViewController::ShowFirstBar() {
    if (auto* ui = UI()) ui->ShowFirstBar();
}

// ---- the other tools' results on Ondine

void GameViewController::EndOfTool2() { StartRoutine(ShowMask()); }

eng::Routine GameViewController::ShowMask() {
    SetTouchable(Tool(1), false);
    PlayEffect("Vo/87-1");
    PlayOndine("4mask");
    // A fixed time and not the animation's end, so a change in the length of the mask animation
    // calls for a new number here.
    co_await eng::Wait(2);
    SetToolDone(Tool(1));
    PlayOndine("3standby");
}

void GameViewController::EndOfTool3() { StartRoutine(ShowMakeup()); }

// The three looks go on one after another, each with its own move, a chime and a sparkle.
eng::Routine GameViewController::ShowMakeup() {
    SetTouchable(Tool(2), false);
    PlayOndine("5eyebrows");
    co_await eng::Wait(1.5f);
    // The looks go on at 1.5, 5.2 and 7.4 seconds and the routine ends at 9.0. Each wait is fitted
    // to the animation started before it, so the look changes in the middle of the move.
    ApplyLook("eyebrows1", makeupIndex[0]);
    co_await eng::Wait(1.5f);
    PlayOndine("6eye_shadow");
    co_await eng::Wait(2.2f);
    ApplyLook("shadow1", makeupIndex[1]);
    co_await eng::Wait(0.8f);
    PlayOndine("7lipstick");
    co_await eng::Wait(1.4f);
    ApplyLook("ONmouse", makeupIndex[2]);
    PlayEffect("Vo/89-2");
    co_await eng::Wait(1.6f);
    PlayOndine("3standby");
    SetToolDone(Tool(2));
}

void GameViewController::EndOfTool4() { StartRoutine(ShowSkirt()); }

eng::Routine GameViewController::ShowSkirt() {
    // The skirt itself is already on, set by OnChangeDress at each choice; this routine only shows
    // it off.
    SetTouchable(Tool(3), false);
    PlayOndine("8skirt");
    co_await eng::Wait(2.5f);
    PlayOndine("3standby");
    SetToolDone(Tool(3));
}

void GameViewController::EndOfTool5() { StartRoutine(ShowJewellery()); }

eng::Routine GameViewController::ShowJewellery() {
    SetTouchable(Tool(4), false);
    PlayEffect("Vo/94-2");
    PlayOndine("9earrings");
    co_await eng::Wait(2.2f);
    // The tool counts as done only after the wait, so the earrings animation has had 2.2 seconds
    // before the finish can begin.
    SetToolDone(Tool(4));
}

// ---- hints

void GameViewController::ShowYoyoTip() {
    if (!tip) return;
    Node* hand = tip.get();
    if (!hand->activeItself()) hand->Activate(true);
    if (auto* image = hand->Get<eng::ui::Graphic>()) image->color = eng::Color::White();
    tween::StopAll(hand, true);
    // The start point is set after the old tweens are stopped, so calling this again doesn't leave
    // two of them moving the hand. Mirror then turns it back at each end: it swings between x -1
    // and 1, half a second each way.
    hand->SetPosition({-1, 0, 0});
    eng::Ref<GameViewController> self(this);
    tween::Move(hand, {1, 0, 0}, 0.5f).Repeat(-1, tween::RepeatMode::Mirror).Done([self] {
        if (self) self->HideYoyo();
    });
}

void GameViewController::HideYoyo() {
    if (!tip) return;
    tween::StopAll(tip.get());
    tip->Activate(false);
}

// ---- praise

void GameViewController::OnGoodfMusic() {
    // The counter is shared with OnGoodffMusic and goes up on every call, so praise is spoken at
    // every second call of the two taken together.
    if (goodMusicIndex++ % 2 != 0) return;
    PlayEffect(goodfMusic[world().decorationRandom().Range(0, 3)]);
}

void GameViewController::OnGoodffMusic() {
    if (goodMusicIndex++ % 2 != 0) return;
    PlayEffect(goodfMusic[(goodMusicIndex / 2) % 4]);
}

// ---- the finish

void GameViewController::OnAllToolsDone() {
    ChapterGameView::OnAllToolsDone();
    StartRoutine(StartFinishStory());
}

eng::Routine GameViewController::StartFinishStory() {
    co_await eng::Wait(1.5f);
    if (auto* ui = UI()) ui->HideFirstBar();
    co_await eng::Wait(0.5f);
    if (!bgMusic_FinishStory.empty()) AudioManager::Instance()->PlayBgMusic(bgMusic_FinishStory, true);
    // The background and Ondine's parent are hidden by a zero scale and stay active, while the
    // play area is switched off.
    if (bg) bg->SetLocalScale(vec3(0));
    if (gaming) gaming->Activate(false);
    if (animOndine && animOndine->node()->parent()) animOndine->node()->parent()->SetLocalScale(vec3(0));
    auto* finish = dynamic_cast<LevelFinishStory*>(finishStory.get());
    if (finish) {
        finish->node()->Activate(true);
        finish->node()->SetLocalScale(vec3(1));
    }
    co_await eng::Wait(0.8f);
    // A missing or empty finish story still ends the game, so the chapter can't hang here.
    if (!finish || finish->node()->childCount() == 0) {
        OnGameDone();
        co_return;
    }
    finish->SetEnabled(true);
    // The end is subscribed to before the start, as with the opening, so it can't be missed.
    finish->OnStoryEnd.Add(this, [this] { OnGameDone(); });
    finish->StartStory();
}

}  // namespace story::Level4
