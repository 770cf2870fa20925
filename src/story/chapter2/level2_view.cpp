/*
 * Runs the chapter's frame around its tool steps and gives those steps their shared helpers.
 * Describe registers the fields and handlers by name. ShowStory plays the opening, and its end
 * brings up the game, the tool music and the caller's callback; OnAllToolsDone later starts the
 * finish story, whose end reports the game done. In between, the steps use the lookups, hints,
 * sounds and background changes kept here. Much of this runs in timers and callbacks that can
 * outlast a story, a caption or the view itself, so several of them hold a Ref and test it before
 * use.
 */
#include "story/chapter2/level2_view.h"

#include "engine/rig/skeleton.h"
#include "engine/tween/node_tweens.h"
#include "engine/ui/tweens.h"
#include "framework/audio/audio_manager.h"
#include "framework/views/block_layer.h"
#include "story/chapter2/level2_tool_parts.h"
#include "story/chapters/chapter_parts.h"

namespace story::Level2 {

// The strings repeat the members' exact spelling, as in "OnClicLeftRoad". Anything that refers to
// a field or handler by its string stops matching if the string changes, so treat these names as
// fixed even when a member is renamed.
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
    // An index outside the list and an empty slot both give null, so callers test the result
    // before playing or stopping it. The size is cast to int to keep the comparison signed.
    return index >= 0 && index < static_cast<int>(pars.size()) ? pars[index].get() : nullptr;
}

// A part of the scene the steps cannot do without; a missing one ends the step that asked.
Node* GameViewController::SceneTool(const std::string& name) const {
    // The result is not null, which is why the steps use it without a test. An unset sceneTools
    // throws just as an unknown name does.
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
    // One flag serves all paths: while one sound plays, a request for another is dropped, not
    // queued. Hover handlers can therefore call this on each report.
    if (!canPlay) return;
    // Cleared before the sound is requested, so a callback that came at once would not have its
    // result overwritten.
    canPlay = false;
    // The sound may end after the view has gone, so the callback tests a Ref instead of trusting
    // `this`.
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
    // A null node shows nothing, which lets callers pass the result of a Find straight in.
    if (auto* ui = UI(); ui && at) ui->ShowHandClickTip(at->position());
}

void GameViewController::HideHandClickTip() {
    if (auto* ui = UI()) ui->HideHandClickTip();
}

namespace {

// "Arrow" of the tool's first target, shown or hidden.
void MarkFirstTarget(CollisionTriggerTool* tool, bool shown) {
    // Works by scale, so the arrow node stays active. A tool without targets, or a target without
    // an arrow, is passed over.
    if (Node* target = FirstTarget(tool))
        if (Node* arrow = target->Find("Arrow")) arrow->SetLocalScale(vec3(shown ? 1.0f : 0.0f));
}

}  // namespace

// Points from the tool to its first target. Nothing shows if the tool has no trigger part or its
// list of targets is empty.
void GameViewController::HintDrag(Node* tool) {
    Node* target = FirstTarget(TriggerOf(tool));
    if (auto* ui = UI(); ui && target) ui->ShowHandTip(tool->position(), target->position(), 0.5f);
}

// Zooms through from one background to the other: the old one grows to 1.3 and goes, and the next
// starts at 1.3 and settles at 1, so the sizes meet at the change. The names are taken by value
// because the second is read after a wait, when a caller's string could be gone.
eng::Routine GameViewController::SwapBackground(std::string from, std::string to) {
    Node* old = Background(from);
    co_await tween::Scale(old, 1.3f, 0.3f);
    old->Activate(false);
    Node* next = Background(to);
    next->Activate(true);
    // Needed before From(), which ends at the scale it finds. A background that left through this
    // routine still stands at 1.3 and would otherwise stay there.
    next->SetLocalScale(vec3(1));
    co_await tween::Scale(next, 1.3f, 0.3f).From();
}

// ---- the opening

void GameViewController::ShowStory(Done callBack) {
    PlayEffect("UI/RopeSwing");
    auto* opening = dynamic_cast<LevelStartStory*>(startStory.get());
    // Without an opening of this type there is nothing to wait for, so the caller goes on at once.
    if (!opening) {
        if (callBack) callBack();
        return;
    }
    eng::Ref<LevelStartStory> story(opening);
    // Two lines without words go on by themselves: the trick once its storm has gathered, the
    // sealed cave once its chains have closed. Those timers are the view's and keep running when
    // the child moves on by hand.
    opening->OnPlayAnimationCallBack.Add(this, [this, story](Node*, const std::string& animation) {
        // Shared by both timers below. The story may have ended and gone before they fire, hence
        // the Ref and its test.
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
        // The story can end while the caption is still typing or fading, so what is left of it is
        // removed here.
        if (text) {
            text->node()->Activate(false);
            eng::Destroy(text->node());
        }
        DelayCall(1, [this] { RequestInterstitial(world()); });
        if (!bgMusic_Tool.empty()) AudioManager::Instance()->PlayBgMusic(bgMusic_Tool, true);
        if (gaming) gaming->SetLocalScale(vec3(1));
        if (callBack) callBack();
        // Comes 0.1 s after the interstitial is requested, pointing at the first tool.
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
    // A copy of the reference lets the callbacks work without the view. Each one tests it, because
    // the story's end may have destroyed the caption first.
    caption->richText = true;
    PlayEffect("Sounds/lv2/Type");
    // Typing takes 2.5 s and the fade 0.5 s, so the caption is destroyed about 3 s after it
    // starts.
    tween::Type(caption.get(), "20 years ago", 2.5f).Eased(tween::Ease::Linear).Done([caption] {
        if (!caption) return;
        tween::Colour(caption.get(), eng::Color{0, 0, 0, 0}, 0.5f).Done([caption] {
            if (caption) eng::Destroy(caption->node());
        });
    });
}

// ---- praise and chimes

void GameViewController::OnGoodfMusic() {
    // Plays on every other call when used alone: the count is tested before it goes up, so 0
    // plays, 1 is silent and 2 plays.
    if (goodMusicIndex++ % 2 == 0) PlayEffect(goodfMusic[world().decorationRandom().Range(0, 3)]);
}

void GameViewController::OnGoodffMusic() {
    // Here the count goes up first: 1 and 2 play, 3 is silent. OnGoodfMusic shares the counter, so
    // a call to either one shifts the other's rhythm. From 0, OnGoodfMusic plays and leaves 1,
    // then this makes it 2 and plays too.
    if (++goodMusicIndex % 3 != 0) PlayEffect(goodffMusic[world().decorationRandom().Range(0, 3)]);
}

void GameViewController::PlayMagicLoop() { PlayNextChime(magicIndex); }

// ---- hints and markers

void GameViewController::ShowYoyoHandTip(vec3 startPos, vec3 endPos, float time, int times) {
    // `times` counts single runs, so 2 is there and back. With -1 the Done callback does not come,
    // and whoever asked for the hint has to hide it, as OnToolClearFogHover does.
    auto* ui = UI();
    if (!ui || !ui->handTip) return;
    // Clears an earlier hint first, since the same hand node is used again.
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
    // Leaves a hand that is already hidden alone.
    if (ui && ui->handTip && ui->handTip->activeItself()) ui->HideHandTip();
}

void GameViewController::ShowArrow(CollisionTriggerTool* tool) { MarkFirstTarget(tool, true); }
void GameViewController::HideArrow(CollisionTriggerTool* tool) { MarkFirstTarget(tool, false); }

// Marks tools 0 to 4 done in one go, without playing their steps.
void GameViewController::OkAll() {
    for (int i = 0; i < 5; ++i) SetToolDone(Tool(i));
}

// ---- the finish

void GameViewController::OnAllToolsDone() {
    ChapterGameView::OnAllToolsDone();
    StartRoutine(StartFinishStory());
}

eng::Routine GameViewController::StartFinishStory() {
    // Leaves the last tool's done mark 1.5 s on the bar, then half a second without the bar before
    // the music changes.
    co_await eng::Wait(1.5f);
    HideFirstBar();
    co_await eng::Wait(0.5f);
    if (!bgMusic_FinishStory.empty()) AudioManager::Instance()->PlayBgMusic(bgMusic_FinishStory, true);
    auto* finish = dynamic_cast<LevelFinishStory*>(finishStory.get());
    // A missing finish story, or one whose node has no children, has nothing to show, so the game
    // is reported done right away.
    if (!finish || finish->node()->childCount() == 0) {
        OnGameDone();
        co_return;
    }
    finish->SetEnabled(true);
    // Added before StartStory, so an end that comes at once is still heard.
    finish->OnStoryEnd.Add(this, [this] { OnGameDone(); });
    finish->StartStory();
    // The delays count from the story's start, so these three calls must stay next to StartStory
    // and ahead of the wait below.
    PlayEffect("Sounds/lv1/freedom", 1.2f);
    PlayEffect("Sounds/lv1/magic4", 3.2f);
    PlayEffect("Sounds/lv3/wand3", 6.7f);
    co_await eng::Wait(0.4f);
    // The story begins its dialogue 0.2 s after StartStory, so by now its first picture is up.
    // Only then does it take the screen, and the game scene hides in the same step, leaving no gap
    // between the two.
    finish->node()->SetLocalScale(vec3(1));
    if (gaming) gaming->SetLocalScale(vec3(0));
}

// The bar comes back while the tool's done mark comes, then goes again; the next step follows.
eng::Routine GameViewController::BarBetweenSteps(Done next) {
    // The block covers both waits, 3 s in all, so nothing can be tapped while the bar comes and
    // goes.
    auto blocked = BlockLayer::Hold("BlockLayer2");
    ShowFirstBar();
    co_await eng::Wait(2.5f);
    HideFirstBar();
    co_await eng::Wait(0.5f);
    // Released by hand before `next`; left to the end of the routine, the block would still be
    // held while the next step starts.
    blocked.Release();
    if (next) next();
}

}  // namespace story::Level2
