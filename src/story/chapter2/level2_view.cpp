#include "story/chapter2/level2_view.h"

#include "engine/physics/collider.h"
#include "engine/rig/rig_slot.h"
#include "engine/rig/skeleton.h"
#include "engine/tween/node_tweens.h"
#include "engine/ui/selectable.h"
#include "engine/ui/tweens.h"
#include "framework/audio/audio_manager.h"
#include "framework/popups/base_popup.h"
#include "framework/views/block_layer.h"
#include "story/chapters/chapter_parts.h"

namespace story::Level2 {

using eng::Node;
using eng::vec3;
using framework::AudioManager;
using framework::BlockLayer;
using gameplay::CollisionTriggerTool;
using gameplay::KGUIDrag;
using gameplay::UIToolCompleteCheck;
namespace tween = eng::tween;

void GameViewController::Describe(eng::Type<GameViewController>& type) {
    type.Base<ChapterGameView>()
        .Field("gaming", &GameViewController::gaming)
        .Field("progress", &GameViewController::progress)
        .Field("pars", &GameViewController::pars)
        .Field("bgMusic_Tool", &GameViewController::bgMusic_Tool)
        .Field("bgMusic_FinishStory", &GameViewController::bgMusic_FinishStory)
        .Field("midStory", &GameViewController::midStory)
        .Field("text", &GameViewController::text)
        .Field("sceneTools", &GameViewController::sceneTools)
        .Field("fogImg", &GameViewController::fogImg)
        .Field("scrollbtn", &GameViewController::scrollbtn)
        .Field("map", &GameViewController::map)
        .Field("animWall", &GameViewController::animWall)
        .Field("pen", &GameViewController::pen)
        .Field("animPot", &GameViewController::animPot)
        .Field("bottleP", &GameViewController::bottleP)
        .Field("animHole", &GameViewController::animHole)
        .Handler("EndOfFirst", &GameViewController::EndOfFirst)
        .Handler("PlayMagicLoop", &GameViewController::PlayMagicLoop)
        .Handler("OnGoodfMusic", &GameViewController::OnGoodfMusic)
        .Handler("OnGoodffMusic", &GameViewController::OnGoodffMusic)
        .Handler("HideTip", &GameViewController::HideTip)
        .Handler("ShowArrow", &GameViewController::ShowArrow)
        .Handler("HideArrow", &GameViewController::HideArrow)
        .Handler("OkAll", &GameViewController::OkAll)
        .Handler("OnToolScrollClick", &GameViewController::OnToolScrollClick)
        .Handler("OnStartCleanFogTool", &GameViewController::OnStartCleanFogTool)
        .Handler("OnEndCleanFogTool", &GameViewController::OnEndCleanFogTool)
        .Handler("OnToolClearFogHover", &GameViewController::OnToolClearFogHover)
        .Handler("OnClickScroll", &GameViewController::OnClickScroll)
        .Handler("OnToolRoadClick", &GameViewController::OnToolRoadClick)
        .Handler("OnClickLeaf", &GameViewController::OnClickLeaf)
        .Handler("OnClicLeftRoad", &GameViewController::OnClicLeftRoad)
        .Handler("OnClickRightRoad", &GameViewController::OnClickRightRoad)
        .Handler("OnClickBackRoad", &GameViewController::OnClickBackRoad)
        .Handler("OnToolWallClick", &GameViewController::OnToolWallClick)
        .Handler("OnStoneStart", &GameViewController::OnStoneStart)
        .Handler("OnStoneEnd", &GameViewController::OnStoneEnd)
        .Handler("OnToolStoneHover", &GameViewController::OnToolStoneHover)
        .Handler("OnClickStone", &GameViewController::OnClickStone)
        .Handler("OnToolPosionClick", &GameViewController::OnToolPosionClick)
        .Handler("OnStartPen", &GameViewController::OnStartPen)
        .Handler("OnEndPen", &GameViewController::OnEndPen)
        .Handler("OnToolPenHover", &GameViewController::OnToolPenHover)
        .Handler("OnPenComplete", &GameViewController::OnPenComplete)
        .Handler("OnCompleteSign", &GameViewController::OnCompleteSign)
        .Handler("OnToolPotHover", &GameViewController::OnToolPotHover)
        .Handler("OnToolBottle0Hover", &GameViewController::OnToolBottle0Hover)
        .Handler("OnToolBottle1Hover", &GameViewController::OnToolBottle1Hover)
        .Handler("OnToolBottle2Hover", &GameViewController::OnToolBottle2Hover)
        .Handler("OnToolBottle3Hover", &GameViewController::OnToolBottle3Hover)
        .Handler("OnToolBottle3Click", &GameViewController::OnToolBottle3Click)
        .Handler("OnToolReleaseClick", &GameViewController::OnToolReleaseClick)
        .Handler("OnStartWand", &GameViewController::OnStartWand)
        .Handler("OnEndWand", &GameViewController::OnEndWand)
        .Handler("OnToolwandHover", &GameViewController::OnToolwandHover)
        .Handler("OnRuneStart", &GameViewController::OnRuneStart)
        .Handler("OnRuneEnd", &GameViewController::OnRuneEnd)
        .Handler("OnToolrune6Hover", &GameViewController::OnToolrune6Hover)
        .Handler("OnToolrune7Hover", &GameViewController::OnToolrune7Hover)
        .Handler("OnToolrune8Hover", &GameViewController::OnToolrune8Hover)
        .Handler("OnToolrune9Hover", &GameViewController::OnToolrune9Hover)
        .Handler("OnToolrune10Hover", &GameViewController::OnToolrune10Hover);
}

// ---- helpers

eng::Particles* GameViewController::Par(int index) const {
    return index >= 0 && index < static_cast<int>(pars.size()) ? pars[index].get() : nullptr;
}

// A part of the scene the steps cannot do without; a missing one ends the step that asked.
Node* GameViewController::SceneTool(const std::string& name) const {
    Node* found = sceneTools ? sceneTools->Find(name) : nullptr;
    if (!found) throw std::runtime_error("the scene has no tool '" + name + "'");
    return found;
}

Node* GameViewController::Background(const std::string& name) const {
    Node* found = bg ? bg->Find(name) : nullptr;
    if (!found) throw std::runtime_error("the scene has no background '" + name + "'");
    return found;
}

// A sound that goes with an action that goes on: one at a time, the next once it has ended (a
// missing one never ends, and the action goes on silently).
void GameViewController::PlayWhileFree(const std::string& path) {
    if (!canPlay) return;
    canPlay = false;
    eng::Ref<GameViewController> self(this);
    AudioManager::Instance()->PlaySoundEffectWithCallBack(path, 1, 0, [self] {
        if (self) self->canPlay = true;
    });
}

void GameViewController::ShowFirstBar() {
    if (auto* ui = UI()) ui->ShowFirstBar();
}

void GameViewController::HideFirstBar() {
    if (auto* ui = UI()) ui->HideFirstBar();
}

void GameViewController::ShowHandClickTip(Node* at) {
    if (auto* ui = UI(); ui && at) ui->ShowHandClickTip(at->position());
}

void GameViewController::HideHandClickTip() {
    if (auto* ui = UI()) ui->HideHandClickTip();
}

namespace {

Node* FirstTarget(CollisionTriggerTool* tool) {
    return tool && !tool->colliders.empty() && tool->colliders[0] ? tool->colliders[0]->node() : nullptr;
}

CollisionTriggerTool* TriggerOf(Node* tool) { return tool ? tool->Get<CollisionTriggerTool>() : nullptr; }

void EnableDrag(Node* tool, bool on) {
    if (auto* drag = tool ? tool->Get<KGUIDrag>() : nullptr) drag->SetEnabled(on);
}

void EnableZone(Node* tool, bool on) {
    if (auto* zone = tool ? tool->Get<gameplay::KGUIDragTool>() : nullptr) zone->SetEnabled(on);
}

// "Arrow" of the tool's first target, shown or hidden.
void MarkFirstTarget(CollisionTriggerTool* tool, bool shown) {
    if (Node* target = FirstTarget(tool))
        if (Node* arrow = target->Find("Arrow")) arrow->SetLocalScale(vec3(shown ? 1.0f : 0.0f));
}

// Scales to `to` and back, each way over `seconds`.
tween::Tween Pulse(Node* node, float to, float seconds) {
    return tween::Scale(node, to, seconds).Repeat(2, tween::RepeatMode::Mirror);
}

}  // namespace

void GameViewController::HintDrag(Node* tool) {
    Node* target = FirstTarget(TriggerOf(tool));
    if (auto* ui = UI(); ui && target) ui->ShowHandTip(tool->position(), target->position(), 0.5f);
}

eng::Routine GameViewController::SwapBackground(std::string from, std::string to) {
    Node* old = Background(from);
    co_await tween::Scale(old, 1.3f, 0.3f);
    old->Activate(false);
    Node* next = Background(to);
    next->Activate(true);
    next->SetLocalScale(vec3(1));
    co_await tween::Scale(next, 1.3f, 0.3f).From();
}

// ---- the opening

void GameViewController::ShowStory(Done callBack) {
    PlayEffect("UI/RopeSwing");
    auto* opening = dynamic_cast<LevelStartStory*>(startStory.get());
    if (!opening) {
        if (callBack) callBack();
        return;
    }
    eng::Ref<LevelStartStory> story(opening);
    // Two lines without words go on by themselves: the trick once its storm has gathered, the
    // sealed cave once its chains have closed. Those timers are the view's and keep running when
    // the child moves on by hand.
    opening->OnPlayAnimationCallBack.Add(this, [this, story](Node*, const std::string& animation) {
        auto skip = [story] {
            if (story) story->Skip();
        };
        if (animation == "28-Min2") {
            DelayCall(8.667f, skip);
        } else if (animation == "new") {
            PlayEffect("Sounds/lv2/seal", 2);
            PlayEffect("Sounds/lv2/struggle1", 1.5f);
            PlayEffect("Sounds/lv2/struggle2", 4);
            PlayEffect("Sounds/lv2/chain", 4);
            DelayCall(6, skip);
        }
    });
    opening->OnStoryEnd.Add(this, [this, callBack] {
        if (text) {
            text->node()->Activate(false);
            eng::Destroy(text->node());
        }
        DelayCall(1, [this] { RequestInterstitial(world()); });
        if (!bgMusic_Tool.empty()) AudioManager::Instance()->PlayBgMusic(bgMusic_Tool, true);
        if (gaming) gaming->SetLocalScale(vec3(1));
        if (callBack) callBack();
        DelayCall(1.1f, [this] { ShowHandClickTip(Tool(0) ? Tool(0)->node() : nullptr); });
    });
    // Heard before it starts, so a story that ends at once is not missed.
    opening->StartStory();
    DelayCall(1, [story] {
        if (story && story->mainSkAnimation) story->mainSkAnimation->pace = 1;
    });
    if (!text) return;
    // The caption types itself, fades and goes.
    eng::Ref<eng::ui::Text> caption = text;
    caption->richText = true;
    PlayEffect("Sounds/lv2/Type");
    tween::Type(caption.get(), "20 years ago", 2.5f).Eased(tween::Ease::Linear).Done([caption] {
        if (!caption) return;
        tween::Colour(caption.get(), eng::Color{0, 0, 0, 0}, 0.5f).Done([caption] {
            if (caption) eng::Destroy(caption->node());
        });
    });
}

// ---- praise and chimes

void GameViewController::OnGoodfMusic() {
    if (goodMusicIndex++ % 2 == 0) PlayEffect(goodfMusic[world().decorationRandom().Range(0, 3)]);
}

void GameViewController::OnGoodffMusic() {
    if (++goodMusicIndex % 3 != 0) PlayEffect(goodffMusic[world().decorationRandom().Range(0, 3)]);
}

void GameViewController::PlayMagicLoop() { PlayNextChime(magicIndex); }

// ---- hints and markers

void GameViewController::ShowYoyoHandTip(vec3 startPos, vec3 endPos, float time, int times) {
    auto* ui = UI();
    if (!ui || !ui->handTip) return;
    ui->HideHandTip();
    Node* hand = ui->handTip.get();
    gameplay::BaseGameUIController::ReadyHand(hand, startPos);
    eng::Ref<gameplay::BaseGameUIController> layer(ui);
    tween::Move(hand, endPos, time).Eased(tween::Ease::Linear).Repeat(times, tween::RepeatMode::Mirror).Done([layer] {
        if (layer) layer->HideHandTip();
    });
}

void GameViewController::HideTip() {
    auto* ui = UI();
    if (ui && ui->handTip && ui->handTip->activeItself()) ui->HideHandTip();
}

void GameViewController::ShowArrow(CollisionTriggerTool* tool) { MarkFirstTarget(tool, true); }
void GameViewController::HideArrow(CollisionTriggerTool* tool) { MarkFirstTarget(tool, false); }

void GameViewController::OkAll() {
    for (int i = 0; i < 5; ++i) SetToolDone(Tool(i));
}

// ---- the finish

void GameViewController::OnAllToolsDone() {
    ChapterGameView::OnAllToolsDone();
    StartRoutine(StartFinishStory());
}

eng::Routine GameViewController::StartFinishStory() {
    co_await eng::Wait(1.5f);
    HideFirstBar();
    co_await eng::Wait(0.5f);
    if (!bgMusic_FinishStory.empty()) AudioManager::Instance()->PlayBgMusic(bgMusic_FinishStory, true);
    auto* finish = dynamic_cast<LevelFinishStory*>(finishStory.get());
    if (!finish || finish->node()->childCount() == 0) {
        OnGameDone();
        co_return;
    }
    finish->SetEnabled(true);
    finish->OnStoryEnd.Add(this, [this] { OnGameDone(); });
    finish->StartStory();
    PlayEffect("Sounds/lv1/freedom", 1.2f);
    PlayEffect("Sounds/lv1/magic4", 3.2f);
    PlayEffect("Sounds/lv3/wand3", 6.7f);
    co_await eng::Wait(0.4f);
    finish->node()->SetLocalScale(vec3(1));
    if (gaming) gaming->SetLocalScale(vec3(0));
}

// The bar comes back while the tool's done mark comes, then goes again; the next step follows.
eng::Routine GameViewController::BarBetweenSteps(Done next) {
    auto blocked = BlockLayer::Hold("BlockLayer2");
    ShowFirstBar();
    co_await eng::Wait(2.5f);
    HideFirstBar();
    co_await eng::Wait(0.5f);
    blocked.Release();
    if (next) next();
}

// ---- tool 0: the scroll, the fog

void GameViewController::OnToolScrollClick(UIToolCompleteCheck* tool) {
    HideHandClickTip();
    if (bSecMenu) {
        OpenScroll(tool);
        return;
    }
    StartRoutine(ScrollSlidesIn(tool));
}

void GameViewController::OpenScroll(UIToolCompleteCheck* tool) {
    framework::BasePopUp::Show<framework::BasePopUp>("MakeScrollPopup", tool ? tool->node() : nullptr);
}

eng::Routine GameViewController::ScrollSlidesIn(eng::Ref<UIToolCompleteCheck> tool) {
    if (tool) tool->SetTouchEnable(false);
    if (scrollbtn) co_await tween::LocalMoveX(scrollbtn.get(), 0, 0.5f);
    PlayEffect("Vo/31");
    bSecMenu = true;
    OpenScroll(tool.get());
    if (tool) tool->SetTouchEnable(true);
}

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
        co_await tween::Colour(fogImg.get(), eng::Color::White(), 2);
    }
    Node* fan = SceneTool("ClearFogTool");
    fan->SetLocalScale(vec3(1));
    if (auto* mist = Par(0)) mist->Stop();
    co_await tween::LocalMoveX(fan, 0, 0.5f);
    EnableDrag(fan, true);
    const vec3 fog = fogImg ? fogImg->node()->position() : vec3(0);
    ShowYoyoHandTip(fog - vec3(0, 1.5f, 0), fog + vec3(0, 1.5f, 0), 0.5f, -1);
}

void GameViewController::OnStartCleanFogTool(Node* tf) {
    if (tf) tween::LocalRotate(tf, vec3(50, 0, 0), 0.5f).Repeat(-1, tween::RepeatMode::Mirror);
}

void GameViewController::OnEndCleanFogTool(Node* tf) {
    if (!tf) return;
    tween::StopAll(tf);
    tf->SetLocalAngles(vec3(0));
}

// Each report while the fan moves over the fog: the fog thins at 0.3 a second.
void GameViewController::OnToolClearFogHover(CollisionTriggerTool* tool) {
    if (auto* ui = UI()) ui->HideHandTip();
    if (!tool || !tool->currentCollider()) return;
    if (progress && progress->background && !progress->background->node()->activeItself()) {
        progress->background->node()->Activate(true);
        progress->background->node()->SetLocalScale(vec3(1));
        if (progress->mark) progress->mark->Activate(true);
        if (progress->progress) progress->progress->fillPart = 0;
    }
    PlayWhileFree("Sounds/LV3/line");
    auto* fog = tool->currentCollider()->node()->Get<eng::ui::Image>();
    if (!fog) return;
    fog->color.a -= 0.3f * world().time().frameStep();
    if (progress && progress->progress) {
        progress->progress->fillPart = 1 - fog->color.a;
        // The marker rides along the fill's end, as the bar's own steps would move it.
        if (progress->mark)
            progress->mark->SetAnchorOffset(progress->markStartPos +
                                            eng::vec2(progress->barWidth * progress->progress->fillPart, 0));
    }
    if (fog->color.a > 0.1f) return;

    if (progress && progress->background) progress->background->node()->Activate(false);
    if (progress && progress->mark) progress->mark->Activate(false);
    tool->RemoveCurrentCollider(nullptr, true);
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
    tween::Scale(btn->node(), 1, 0.5f);
    tween::MoveX(btn->node(), -7, 0.5f);
}

// ---- tool 1: the road

void GameViewController::OnToolRoadClick(UIToolCompleteCheck* tool) {
    if (tool) tool->SetTouchEnable(false);
    HideFirstBar();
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
    eng::Armature* road = Background("road")->FindBelow<eng::Armature>();
    if (road) road->Play(++curAnimIndex);
    co_await eng::Wait(1.3f);
    if (road) road->Play(++curAnimIndex);
    if (curAnimIndex <= 4) {
        Node* next = SceneTool("roadBtn")->child(curAnimIndex / 2);
        next->SetLocalScale(vec3(1));
        ShowHandClickTip(next);
        co_return;
    }
    if (!map) co_return;
    map->SetLocalScale(vec3(3));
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
    ways->child(0)->SetLocalScale(vec3(0));
    ways->child(1)->SetLocalScale(vec3(0));
    StartRoutine(WalkWrongRoad());
}

// The walker takes the left way, the scene lurches, and a cross says it is wrong.
eng::Routine GameViewController::WalkWrongRoad() {
    Node* walker = map ? map->Find("Pos") : nullptr;
    if (!walker) co_return;
    Pulse(Background("road"), 1.5f, 0.3f);
    co_await tween::LocalMoveX(walker, -12, 0.3f);
    co_await tween::LocalMoveY(walker, 25, 0.3f);
    if (Node* wrong = map->Find("wrong")) {
        wrong->SetLocalScale(vec3(1));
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
    tween::LocalMove(road, vec3(-5, -9, 0), 0.3f).Eased(tween::Ease::Linear).Repeat(2, tween::RepeatMode::Mirror);
    co_await tween::Scale(road, 1.5f, 0.3f);
    if (auto* rig = road->FindBelow<eng::Armature>()) rig->Play("8standby");
    co_await tween::Scale(road, 1, 0.3f);
    SetToolDone(Tool(1));
    ShowFirstBar();
}

// ---- tool 2: the wall

void GameViewController::OnToolWallClick(UIToolCompleteCheck* tool) {
    PlayEffect("Vo/35");
    if (tool) tool->SetTouchEnable(false);
    HideFirstBar();
    StartRoutine(WallComes());
}

eng::Routine GameViewController::WallComes() {
    co_await SwapBackground("road", "wall");
    Node* stones = Background("stone");
    stones->Activate(true);
    for (auto* stone : stones->FindAllBelow<gameplay::SpriteDrag>())
        tween::Scale(stone->node(), 1.1f, 0.3f).Repeat(-1, tween::RepeatMode::Mirror);
}

namespace {

Node* StonePlace(gameplay::SpriteDragHoverListener* stone) {
    return stone && !stone->specifiedTargets.empty() && stone->specifiedTargets[0] ? stone->specifiedTargets[0]->node()
                                                                                   : nullptr;
}

void MarkStonePlace(gameplay::SpriteDragHoverListener* stone, bool shown) {
    if (Node* place = StonePlace(stone))
        if (Node* arrow = place->Find("Arrow")) arrow->SetLocalScale(vec3(shown ? 1.0f : 0.0f));
}

// The number after a stone's first five letters: "stone6" is 6.
int StoneNumber(const Node* stone) {
    const std::string& name = stone->name();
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

void GameViewController::OnToolStoneHover(gameplay::SpriteDragHoverListener* stone) {
    if (!stone) return;
    tween::StopAll(stone->node());
    OnStoneEnd(stone);
    if (auto* drag = stone->node()->Get<gameplay::SpriteDrag>()) drag->SetCanDrag(false);
    PlayEffect("Sounds/Lv2/puzzle");
    --stoneNum;
    StartRoutine(StonePlaced(stone));
}

// The stone slides into its gap and becomes part of the wall; its rune lights. With the last,
// the stones may be tapped.
eng::Routine GameViewController::StonePlaced(eng::Ref<gameplay::SpriteDragHoverListener> stone) {
    Node* node = stone->node();
    const std::string name = node->name();
    eng::RigSlot* slot = animWall ? animWall->Slot(name) : nullptr;
    Node* place = slot && slot->node()->childCount() > 0 ? slot->node()->child(0) : nullptr;
    if (!place) throw std::runtime_error("the wall has no slot '" + name + "' with a stone");
    tween::Move(node, place->position(), 0.3f);
    co_await tween::Rotate(node, place->angles(), 0.3f);
    if (auto* sparkle = Par(7)) {
        sparkle->node()->SetPosition(node->position());
        sparkle->Play();
    }
    PlayMagicLoop();
    slot->SetDisplayIndex(0);
    if (eng::RigSlot* rune = animWall->Slot("rune" + std::to_string(StoneNumber(node) - 3))) rune->SetDisplayIndex(0);
    node->Activate(false);
    if (stoneNum != 0) co_return;
    EnableStoneClick();
    ShowClickTipStone();
    stoneNum = 4;
}

void GameViewController::EnableStoneClick() {
    if (!animWall) return;
    for (auto* spot : animWall->node()->FindAllBelow<gameplay::SpriteTouch>(true)) spot->SetEnabled(true);
}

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
    StartRoutine(BarBetweenSteps([this] {
        if (!midStory) return;
        midStory->node()->Activate(true);
        midStory->SetEnabled(true);
        midStory->StartStory();
        AudioManager::Instance()->PlayBgMusic("BGM/36_bgm", true);
        midStory->OnStoryEnd.Add(this, [this] { OnTessaStoryEnd(); });
    }));
}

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
    tween::LocalMoveX(Background("agreement"), 0, 0.5f);
    Node* quill = SceneTool("PenTool");
    co_await tween::LocalMoveX(quill, 0, 0.5f);
    PlayEffect("Vo/45");
    EnableDrag(quill, true);
    HintDrag(quill);
}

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
    OnEndPen();
    CollisionTriggerTool* trigger = TriggerOf(quill.get());
    Node* paper = FirstTarget(trigger);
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
    co_await tween::Move(pot->node(), pot->currentCollider()->node()->position(), 0.3f);

    auto* shelves = Background("bg2")->FindBelow<eng::Armature>();
    Node* bottles = SceneTool("Bottle");
    bottles->SetLocalScale(vec3(1));
    std::vector<Node*> coming{bottles->child(0), bottles->child(1), bottles->child(2)};
    for (const char* name : {"shelf1", "shelf2", "shelf3"}) {
        eng::RigSlot* slot = shelves ? shelves->Slot(name) : nullptr;
        if (!slot) continue;
        slot->SetDisplayIndex(0);
        if (slot->node()->childCount() > 0) coming.push_back(slot->node()->child(0));
    }
    tween::Tween last;
    for (Node* part : coming) last = tween::MoveX(part, -6, 0.5f).From().Eased(tween::Ease::Linear);
    co_await last;

    for (int i = 0; i < 3; ++i) EnableDrag(bottles->child(i), true);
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
    bottle->node()->SetParent(SceneTool("temp"));
    auto blocked = BlockLayer::Hold("BlockLayer2");
    co_await tween::Move(bottle->node(), bottle->currentCollider()->node()->position(), 0.3f);

    eng::Ref<eng::Armature> rig(bottle->node()->FindBelow<eng::Armature>());
    PlayEffect("Sounds/Lv4/open");
    co_await PlayToEnd(rig.get(), "2work");
    eng::Ref<Node> node(bottle->node());
    DelayCall(0.7f, [node] {
        if (!node) return;
        PlayParticles(node.get());
        PlayEffect("Sounds/Lv1/add_water");
    });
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
    measure.z += 0.4f * world().time().frameStep();
    seal->SetLocalScale(measure);
    if (measure.z < 0.9f) return;

    if (auto* ui = UI()) ui->HideHandTip();
    tool->SetDragEnable(false);
    EnableZone(tool->node(), false);
    StartRoutine(SealBreaks(tool));
}

eng::Routine GameViewController::SealBreaks(eng::Ref<CollisionTriggerTool> wand) {
    Node* seal = wand->currentCollider() ? wand->currentCollider()->node() : nullptr;
    co_await tween::Move(wand->node(), (seal ? seal->position() : wand->node()->position()) + vec3(1.5f, 0, 0), 0.3f);
    PlayEffect("Sounds/Lv3/wand7");
    PlayEffect("Sounds/Lv3/wand3", 1.7f);
    co_await PlayToEnd(wand->node()->FindBelow<eng::Armature>(), "2work");
    if (animHole) {
        eng::Ref<eng::Armature> hole = animHole;
        animHole->Play("2work", [hole] {
            if (hole) hole->Play("4standby2");
        });
    }
    tween::MoveX(wand->node(), -7, 0.5f);
    co_await eng::Wait(1.5f);
    Node* runes = SceneTool("rune");
    runes->SetLocalScale(vec3(1));
    PlayEffect("Vo/50");
    HintDrag(runes->child(0));
}

namespace {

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
    if (outline && outline->color().a != 1) outline->SetColor({0, 0, 0, 0});
}

void GameViewController::OnToolRuneHover(CollisionTriggerTool* tool) {
    if (!tool || !tool->currentCollider()) return;
    tool->SetDragEnable(false);
    --rune;
    StartRoutine(RunePlaced(tool));
}

eng::Routine GameViewController::RunePlaced(eng::Ref<CollisionTriggerTool> piece) {
    eng::Ref<Node> target(piece->currentCollider()->node());
    tween::Move(piece->node(), target->position(), 0.3f);
    co_await tween::Scale(piece->node(), 1, 0.3f);
    if (eng::RigSlot* outline = target ? target->Get<eng::RigSlot>() : nullptr) outline->SetColor(eng::Color::White());
    if (auto* sparkle = Par(7); sparkle && target) {
        sparkle->node()->SetPosition(target->position());
        sparkle->Play();
    }
    PlayEffect("Sounds/lv1/magic_bone1");
    piece->node()->Activate(false);
    // Two runes placed within the same 0.3 s both see none left: the door opens once.
    if (rune != 0 || releasing_) co_return;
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
