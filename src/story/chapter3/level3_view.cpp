/*
 * Registers the chapter's scene fields and handlers, plays the opening, takes the class and test
 * tools onto their stages and runs the finish. A tool click looks at whether the stage before is
 * still active: if so, a routine zooms across and then opens the mini-game popup, otherwise the
 * popup opens at once. The EndOf methods mark entries of `tools` done, and OnAllToolsDone starts
 * the finish routine. Praise and answer sounds rotate through lists by counters kept on the view.
 * Scene references may be empty, so the lookup helpers return null and most steps go on without
 * the node.
 */
#include "story/chapter3/level3_view.h"

#include "engine/tween/node_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/tweens.h"
#include "framework/audio/audio_manager.h"
#include "framework/popups/base_popup.h"
#include "framework/views/block_layer.h"

namespace story::Level3 {

using eng::Node;
using eng::vec3;
using framework::AudioManager;
using framework::BlockLayer;
using gameplay::KGUIDrag;
using gameplay::UIToolCompleteCheck;
namespace tween = eng::tween;

// The strings are the names the registration carries, separate from the C++ identifiers. A method
// can be renamed freely, but its string must stay as long as scene data refers to it.
void GameViewController::Describe(eng::Type<GameViewController>& type) {
    type.Base<ChapterGameView>()
        .Field("gaming", &GameViewController::gaming)
        .Field("mask", &GameViewController::mask)
        .Field("tools", &GameViewController::tools)
        .Field("pars", &GameViewController::pars)
        .Field("bgMusic_Tool", &GameViewController::bgMusic_Tool)
        .Field("bgMusic_FinishStory", &GameViewController::bgMusic_FinishStory)
        .Field("sceneTools", &GameViewController::sceneTools)
        .Field("animDoor", &GameViewController::animDoor)
        .Field("stickerTemplate", &GameViewController::stickerTemplate)
        .Handler("OnToolDoorClick", &GameViewController::OnToolDoorClick)
        .Handler("OnToolClassClick", &GameViewController::OnToolClassClick)
        .Handler("OnToolSeatClick", &GameViewController::OnToolSeatClick)
        .Handler("OnToolPaintClick", &GameViewController::OnToolPaintClick)
        .Handler("OnToolTestClick", &GameViewController::OnToolTestClick)
        .Handler("OnToolBrushClick", &GameViewController::OnToolBrushClick)
        .Handler("OnChangeDoor", &GameViewController::OnChangeDoor)
        .Handler("OnChangeFrame", &GameViewController::OnChangeFrame)
        .Handler("OnChangeGlass", &GameViewController::OnChangeGlass)
        .Handler("OnChangeSticker", &GameViewController::OnChangeSticker)
        .Handler("OnClickFinish", &GameViewController::OnClickFinish)
        .Handler("OnToolStickerHoverOut", &GameViewController::OnToolStickerHoverOut)
        .Handler("OnClickPaintBoard", &GameViewController::OnClickPaintBoard)
        .Handler("OnToolPenLineHover", &GameViewController::OnToolPenLineHover)
        .Handler("OnToolPenColorHover", &GameViewController::OnToolPenColorHover)
        .Handler("OnStartPen", &GameViewController::OnStartPen)
        .Handler("OnEndPen", &GameViewController::OnEndPen)
        .Handler("OnPenLineComplete", &GameViewController::OnPenLineComplete)
        .Handler("OnPenColorComplete", &GameViewController::OnPenColorComplete)
        .Handler("EndOfTool1", &GameViewController::EndOfTool1)
        .Handler("OnGoodffMusic", &GameViewController::OnGoodffMusic)
        .Handler("OkAll", &GameViewController::OkAll);
}

// ---- helpers

GameUIController* GameViewController::UI() const {
    return LevelPageManager::Instance ? LevelPageManager::Instance->uiController.get() : nullptr;
}

// Null both for an index outside the list and for an empty entry, since the list is filled by the
// scene and its length is not fixed here. With five tools, -1 and 5 give null.
KGUIDrag* GameViewController::Tool(int index) const {
    return index >= 0 && index < static_cast<int>(tools.size()) ? tools[index].get() : nullptr;
}

eng::Particles* GameViewController::Par(int index) const {
    return index >= 0 && index < static_cast<int>(pars.size()) ? pars[index].get() : nullptr;
}

Node* GameViewController::Stage(const std::string& name) const { return gaming ? gaming->Find(name) : nullptr; }

void GameViewController::PlayEffect(const std::string& path, float delay) {
    AudioManager::Instance()->PlaySoundEffect(path, 1, delay);
}

void GameViewController::OpenPopup(const std::string& name, Node* centre) {
    framework::BasePopUp::Show<framework::BasePopUp>(name, centre);
}

// ---- the opening

void GameViewController::PreLoadComplete() {
    // The base call comes last, so both icon steps have run before anything that completion sets
    // going.
    SecondBarIconsLoad();
    IconOfTool1();
    ChapterGameView::PreLoadComplete();
}

void GameViewController::ShowStory(Done callBack) {
    PlayEffect("UI/RopeSwing");
    auto* opening = dynamic_cast<LevelStartStory*>(startStory.get());
    // Without an opening of this type the callback is called at once, so the caller is not left
    // waiting for a story that will never end.
    if (!opening) {
        if (callBack) callBack();
        return;
    }
    // The opening destroys its node when it ends, which can happen while the 9 s call below is
    // pending. The Ref then tests false, where a raw pointer would dangle.
    eng::Ref<LevelStartStory> story(opening);
    // The line animated "animation" has no words: it goes on by itself.
    opening->OnPlayAnimationCallBack.Add(this, [this, story](Node*, const std::string& animation) {
        if (animation != "animation") return;
        DelayCall(9, [story] {
            if (story) story->Skip();
        });
    });
    opening->OnStoryEnd.Add(this, [this, callBack] {
        // Put off by a second, while the music, the scales and the callback below follow at once.
        // The callback comes last, so what it starts finds the play area at full size.
        DelayCall(1, [this] { RequestInterstitial(world()); });
        if (!bgMusic_Tool.empty()) AudioManager::Instance()->PlayBgMusic(bgMusic_Tool, true);
        if (gaming) gaming->SetLocalScale(vec3(1));
        if (bg) bg->SetLocalScale(vec3(1));
        if (callBack) callBack();
    });
    // Started after both listeners are attached, so neither can miss an event of the story.
    opening->StartStory();
}

// ---- the class (tool 1) and the test (tool 4)

void GameViewController::OnToolClassClick(UIToolCompleteCheck* tool) {
    PlayEffect("Vo/70");
    // An inactive `bg` means the door stage has been left already. The first click zooms through
    // ClassStep, which switches `bg` off; a click after that goes straight to the card.
    if (!bg || !bg->activeItself()) {
        OpenPopup("MakeClassPopup", tool ? tool->node() : nullptr);
        return;
    }
    StartRoutine(ClassStep(tool));
}

// Out of the door into the classroom, then the card.
eng::Routine GameViewController::ClassStep(eng::Ref<UIToolCompleteCheck> tool) {
    // The tool takes no touch during the two 0.3 s zooms, so a second tap cannot start this step
    // twice. It is a Ref and tested again after the waits, because it may be gone by then.
    if (tool) tool->SetTouchEnable(false);
    co_await tween::Scale(bg.get(), 1.3f, 0.3f);
    bg->Activate(false);
    if (Node* room = Stage("bg2")) {
        room->Activate(true);
        // The room is activated first and then starts at 1.3, the scale at which `bg` left, and
        // settles to its own, so the two zooms join up.
        co_await tween::Scale(room, 1.3f, 0.3f).From();
    }
    OpenPopup("MakeClassPopup", tool ? tool->node() : nullptr);
    if (tool) tool->SetTouchEnable(true);
}

// Method names count tools from 1 and the list from 0: tool 2 is entry 1, and EndOfTool5 marks
// entry 4.
void GameViewController::EndOfTool2() { SetToolDone(Tool(1)); }

void GameViewController::OnToolTestClick(UIToolCompleteCheck*) {
    Node* board = Stage("bg4");
    if (!board || !board->activeItself()) {
        OpenPopup("MakeTestPopup", Tool(4) ? Tool(4)->node() : nullptr);
        return;
    }
    StartRoutine(TestStep());
}

// From the paint board to the desks, then the test.
eng::Routine GameViewController::TestStep() {
    // Needs "bg4" to exist, which OnToolTestClick has checked before starting this; `board` is
    // therefore used without a test.
    auto blocked = BlockLayer::Hold("BlockLayer2");
    PlayEffect("Vo/76");
    Node* board = Stage("bg4");
    co_await tween::Scale(board, 0.8f, 0.3f);
    board->Activate(false);
    if (Node* desks = Stage("bg5")) {
        desks->Activate(true);
        co_await tween::Scale(desks, 1.5f, 0.3f).From().Eased(tween::Ease::Linear);
    }
    // Released by hand before the popup opens; left to the end of the routine, the hold would
    // still be in place while the popup is being shown.
    blocked.Release();
    OpenPopup("MakeTestPopup", Tool(4) ? Tool(4)->node() : nullptr);
}

void GameViewController::EndOfTool5() { SetToolDone(Tool(4)); }

void GameViewController::MakeRightChooze() {
    // One counter serves right and wrong answers and is raised before use. From 0, right, wrong,
    // right gives 1, 2, 3, so entries 1, 0, 1: "Vo/77-7-1", "Vo/77-6", "Vo/77-7-1". Both lists
    // need two entries.
    ++choozeNum;
    PlayEffect(rightStr[choozeNum % 2]);
}

void GameViewController::MakeWrongChooze() {
    ++choozeNum;
    PlayEffect(wrongStr[choozeNum % 2]);
}

// ---- praise and chimes

void GameViewController::OnGoodfMusic() {
    // Raised before use, so the first praise is entry 1, "Vo/f_perfect", and entry 0 comes round
    // after five more. The list must keep at least six entries.
    ++goodMusicIndex;
    PlayEffect(goodfMusic[goodMusicIndex % 6]);
}

// Shares its counter with OnGoodfMusic but stays within the first three entries. With the counter
// at 3, this plays entry 4 % 3 = 1, where the other would play entry 4.
void GameViewController::OnGoodffMusic() {
    ++goodMusicIndex;
    PlayEffect(goodfMusic[goodMusicIndex % 3]);
}

void GameViewController::PlayMagicLoop() {
    // The index runs 0 to 9 and the sound names 1 to 10. It advances after playing, so the first
    // is "magic1", and index 9 plays "magic10" and wraps to 0.
    PlayEffect("Magic/magic" + std::to_string(magicIndex + 1));
    magicIndex = (magicIndex + 1) % 10;
}

// ---- what no tool of the chapter calls

// Chapter 4's make-up game on a tool of that name, where a scene has one; it answers chapter 4.
void GameViewController::OnToolBrushClick(UIToolCompleteCheck* tool) {
    OpenPopup("MakeMakeupPopup", tool ? tool->node() : nullptr);
}

void GameViewController::EndOfTool1() {
    PlayEffect("Vo/f_beautiful");
    SetToolDone(Tool(0));
}

void GameViewController::OkAll() {
    for (int i = 0; i < 5; ++i) SetToolDone(Tool(i));
}

void GameViewController::Shake(Node* target, Done callBack, float change, float duration) {
    shaker.Shake(target, std::move(callBack), change, duration);
}

void GameViewController::ShowStage(Node* stage, Done endCallBack, Done stayCallBack) {
    // Without a mask nothing happens at all: the stage stays and neither callback is called.
    if (mask) StartRoutine(ChangeStage(stage, std::move(endCallBack), std::move(stayCallBack)));
}

// Under the cover the old stage goes and the new one comes.
eng::Routine GameViewController::ChangeStage(eng::Ref<Node> stage, Done endCallBack, Done stayCallBack) {
    auto blocked = BlockLayer::Hold("BlockLayer2");
    Node* cover = mask->node();
    // Moved to the end of its siblings so that it draws over them; the alpha is set to 0 before
    // the fade so the cover does not appear at full strength.
    cover->SetAsLastSibling();
    cover->Activate(true);
    mask->color.a = 0;
    co_await tween::Fade(mask.get(), 1, 0.7f);
    // Stages are hidden by scale and not deactivated, so the old one stays active. A null `stage`
    // leaves no stage showing and `currentStage` empty.
    if (currentStage) currentStage->SetLocalScale(vec3(0));
    currentStage = stage;
    if (stage) stage->SetLocalScale(vec3(1));
    auto clear = tween::Fade(mask.get(), 0, 0.7f);
    // Called once the new stage is in place, before the fade-out is awaited; endCallBack waits
    // until the cover is gone.
    if (stayCallBack) stayCallBack();
    co_await clear;
    mask->node()->Activate(false);
    if (endCallBack) endCallBack();
}

// ---- the finish

void GameViewController::OnAllToolsDone() {
    ChapterGameView::OnAllToolsDone();
    StartRoutine(StartFinishStory());
}

eng::Routine GameViewController::StartFinishStory() {
    co_await eng::Wait(1.5f);
    if (auto* ui = UI()) ui->HideFirstBar();
    co_await eng::Wait(0.8f);
    if (!bgMusic_FinishStory.empty()) AudioManager::Instance()->PlayBgMusic(bgMusic_FinishStory, true);
    auto* finish = dynamic_cast<LevelFinishStory*>(finishStory.get());
    if (finish) finish->node()->SetLocalScale(vec3(1));
    co_await eng::Wait(0.5f);
    // A finish that is absent or has no children has nothing to play, so the chapter completes
    // here. Returning before the listeners are added keeps this to one completion.
    if (!finish || finish->node()->childCount() == 0) {
        OnGameDone();
        co_return;
    }
    eng::Ref<LevelFinishStory> story(finish);
    finish->SetEnabled(true);
    finish->StartStory();
    // The wand's finale has no words: it goes on by itself after its sparkles.
    finish->OnPlayAnimationCallBack.Add(this, [this, story](Node*, const std::string& animation) {
        if (animation != "60_1") return;
        PlayEffect("Sounds/LV3/wand1", 6);
        DelayCall(10, [story] {
            if (story) story->Skip();
        });
    });
    // The story ends once, however often it is skipped; the chapter completes once.
    finish->OnStoryEnd.Add(this, [this] {
        if (gameDone_) return;
        // Set before the call, so an end event raised from within OnGameDone is turned away as
        // well.
        gameDone_ = true;
        OnGameDone();
    });
}

}  // namespace story::Level3
