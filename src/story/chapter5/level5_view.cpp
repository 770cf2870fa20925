// Chapter 5's frame: the fields, the opening and the finish, the icon table, praise and chimes.
// The steps of the tools are in level5_living_room.cpp, level5_kitchen.cpp and level5_dinner.cpp.
#include "story/chapter5/level5_view.h"

#include "engine/physics/collider.h"
#include "engine/rig/skeleton.h"
#include "engine/tween/node_tweens.h"
#include "framework/audio/audio_manager.h"
#include "framework/popups/base_popup.h"

namespace story::Level5 {

using eng::Node;
using eng::vec3;
using framework::AudioManager;
using gameplay::KGUIDrag;
using gameplay::UIToolCompleteCheck;
namespace tween = eng::tween;

// garbageCount and countWater must match the rubbish and the puddles in the scene: the tool steps
// count each down and move on at exactly 0.
void GameViewController::Describe(eng::Type<GameViewController>& type) {
    type.Base<ChapterGameView>()
        .Field("gaming", &GameViewController::gaming)
        .Field("tools", &GameViewController::tools)
        .Field("pars", &GameViewController::pars)
        .Field("bgMusic_Tool", &GameViewController::bgMusic_Tool)
        .Field("bgMusic_FinishStory", &GameViewController::bgMusic_FinishStory)
        .Field("sceneTools", &GameViewController::sceneTools)
        .Field("rotaObject", &GameViewController::rotaObject)
        .Field("garbage", &GameViewController::garbage)
        .Field("animKitchen", &GameViewController::animKitchen)
        .Field("garbageCount", &GameViewController::garbageCount)
        .Field("restartRota", &GameViewController::restartRota)
        .Field("countWater", &GameViewController::countWater)
        .Field("aimpos", &GameViewController::aimpos)
        .Field("scale", &GameViewController::scale)
        .Handler("OnToolLivingRoomClick", &GameViewController::OnToolLivingRoomClick)
        .Handler("OnToolGarbageStart", &GameViewController::OnToolGarbageStart)
        .Handler("OnToolGarbageEnd", &GameViewController::OnToolGarbageEnd)
        .Handler("OnToolGarbageHover", &GameViewController::OnToolGarbageHover)
        .Handler("OnToolPillowHover", &GameViewController::OnToolPillowHover)
        .Handler("OnClickPating", &GameViewController::OnClickPating)
        .Handler("OnClickCandle1", &GameViewController::OnClickCandle1)
        .Handler("OnClickCandle2", &GameViewController::OnClickCandle2)
        .Handler("OnClickFlower", &GameViewController::OnClickFlower)
        .Handler("OnClickLight", &GameViewController::OnClickLight)
        .Handler("OnToolKitchenClick", &GameViewController::OnToolKitchenClick)
        .Handler("OnToolMopHover", &GameViewController::OnToolMopHover)
        .Handler("OnToolEnd", &GameViewController::OnToolEnd)
        .Handler("OnToolCoffeClick", &GameViewController::OnToolCoffeClick)
        .Handler("OnChangeCloset", &GameViewController::OnChangeCloset)
        .Handler("OnChangeFloor", &GameViewController::OnChangeFloor)
        .Handler("OnChangeWallpaper", &GameViewController::OnChangeWallpaper)
        .Handler("OnClickFinish", &GameViewController::OnClickFinish)
        .Handler("OnToolSteakClick", &GameViewController::OnToolSteakClick)
        .Handler("OnClickIceBox", &GameViewController::OnClickIceBox)
        .Handler("OnToolCloseDoorHover", &GameViewController::OnToolCloseDoorHover)
        .Handler("OnToolDrinksClick", &GameViewController::OnToolDrinksClick)
        .Handler("OnToolDinnerClick", &GameViewController::OnToolDinnerClick)
        .Handler("ShowArrow", &GameViewController::ShowArrow)
        .Handler("HideArrow", &GameViewController::HideArrow)
        .Handler("OkAll", &GameViewController::OkAll);
}

// ---- helpers

GameUIController* GameViewController::UI() const {
    // Null without a page manager, so callers test the result before they use it.
    return LevelPageManager::Instance ? LevelPageManager::Instance->uiController.get() : nullptr;
}

// The tool steps rely on the order of the list: 0 living room, 1 kitchen, 2 steak, 3 drinks, 4
// dinner, 5 the coffee machine that borrows the kitchen's seat. An index outside the list gives
// null.
KGUIDrag* GameViewController::Tool(int index) const {
    return index >= 0 && index < static_cast<int>(tools.size()) ? tools[index].get() : nullptr;
}

void GameViewController::PlayPar(int index, Node* at) {
    if (index < 0 || index >= static_cast<int>(pars.size()) || !pars[index]) return;
    // The effect keeps this place: a later call without a node plays it wherever it was last put.
    if (at) pars[index]->node()->SetPosition(at->position());
    pars[index]->Play();
}

void GameViewController::Play(const std::string& path, float delay) {
    AudioManager::Instance()->PlaySoundEffect(path, 1, delay);
}

void GameViewController::SetTouchable(KGUIDrag* tool, bool on) {
    if (!tool) return;
    // The touch switch is a separate component on the tool's node; a tool without one is left
    // alone.
    if (auto* check = tool->node()->Get<UIToolCompleteCheck>()) check->SetTouchEnable(on);
}

// Rooms are looked up by name below bg: Room(1) is "bg1", the living room, and Room(2) is "bg2",
// the kitchen.
Node* GameViewController::Room(int number) const { return bg ? bg->Find("bg" + std::to_string(number)) : nullptr; }

eng::Armature* GameViewController::LivingRoom() const {
    Node* room = Room(1);
    return room ? room->FindBelow<eng::Armature>(true) : nullptr;
}

void GameViewController::OpenPopup(const std::string& name, Node* centre) {
    framework::BasePopUp::Show<framework::BasePopUp>(name, centre);
}

// ---- the opening

void GameViewController::ShowStory(Done callBack) {
    Play("UI/RopeSwing");
    auto* opening = dynamic_cast<LevelStoryBase*>(startStory.get());
    // Without an opening story callBack still runs, so the chapter can go on; the tool music and
    // bg's scale are then left as they are.
    if (!opening) {
        if (callBack) callBack();
        return;
    }
    // callBack comes last, once the tapping hand is hidden, the tool music asked for and bg at
    // full size. An empty music name leaves the current track alone.
    opening->OnStoryEnd.Add(this, [this, callBack] {
        if (auto* ui = UI()) ui->HideHandClickTip();
        if (!bgMusic_Tool.empty()) AudioManager::Instance()->PlayBgMusic(bgMusic_Tool, true);
        if (bg) bg->SetLocalScale(vec3(1));
        if (callBack) callBack();
    });
    Play("Sounds/LV2/walk", 0);
    Play("Sounds/LV2/walk", 2);
    // Heard before it starts, so a story that ends at once is not missed.
    opening->StartStory();
}

void GameViewController::PreLoadComplete() {
    SecondBarIconsLoad();
    IconOfTool2();
    ChapterGameView::PreLoadComplete();
}

void GameViewController::IconOfTool2() {
    auto* ui = UI();
    if (!ui) return;
    // The three option bars of the kitchen: cupboards, floors, wallpapers.
    constexpr int kFirstOfBar[] = {0, 75, 120};
    // The loop stops at the shorter of the two lists: with two entries in SecondIcons, bars 0 and
    // 1 start at 0 and 75 and the 120 goes unused.
    for (int bar = 0; bar < 3 && bar < static_cast<int>(ui->SecondIcons.size()); ++bar)
        if (ui->SecondIcons[bar]) sprites.ShowOn(ui->SecondIcons[bar]->node(), kFirstOfBar[bar]);
}

// ---- praise and chimes

void GameViewController::OnGoodffMusic() {
    // Praise sounds on every other call. Counting from 0, the first call leaves the index at 1 and
    // plays entry 0, the second is silent, the third leaves 3 and plays entry 1, and so on round
    // the list. goodfMusic must not be empty, as its size is the divisor.
    if (goodMusicIndex++ % 2 != 0) return;
    Play(goodfMusic[(goodMusicIndex / 2) % goodfMusic.size()]);
}

void GameViewController::OnGoodfMusic() {
    // This is the counter OnGoodffMusic uses, so a call to either shifts which call of the other
    // is heard. The clip is drawn at random here, and goodfMusic needs an entry for each index the
    // draw can give.
    if (goodMusicIndex++ % 2 != 0) return;
    Play(goodfMusic[world().decorationRandom().Range(0, 3)]);
}

void GameViewController::PlayMagicLoop() {
    // Clip names count from 1 and the index from 0: index 9 plays magic10, and the next call
    // starts again at magic1.
    Play("Magic/magic" + std::to_string(magicIndex + 1));
    magicIndex = (magicIndex + 1) % 10;
}

void GameViewController::ShowFirstBar() {
    if (auto* ui = UI()) ui->ShowFirstBar();
}

void GameViewController::HideFirstBar() {
    if (auto* ui = UI()) ui->HideFirstBar();
}

namespace {

// Arrows are hidden by scale 0 and their active state is not touched; an empty target or one
// without an "Arrow" is passed over.
void ScaleArrows(gameplay::CollisionTriggerTool* tool, float scale) {
    if (!tool) return;
    for (auto& target : tool->colliders)
        if (target)
            if (Node* arrow = target->node()->Find("Arrow")) arrow->SetLocalScale(vec3(scale));
}

}  // namespace

void GameViewController::ShowArrow(gameplay::CollisionTriggerTool* tool) { ScaleArrows(tool, 1); }
void GameViewController::HideArrow(gameplay::CollisionTriggerTool* tool) { ScaleArrows(tool, 0); }

void GameViewController::OkAll() {
    // Tool 5, the coffee machine, is left out: it only stands in for the kitchen tool, and the
    // kitchen step marks tool 1 as done.
    for (int i = 0; i < 5; ++i) SetToolDone(Tool(i));
}

// ---- the finish

void GameViewController::OnAllToolsDone() {
    ChapterGameView::OnAllToolsDone();
    StartRoutine(StartFinishStory());
}

eng::Routine GameViewController::StartFinishStory() {
    // The waits put 2.6 seconds between the last tool and the story: 1.5 before the interstitial
    // is requested, 0.5 after the bar is told to hide, and 0.6 once the finish has its full size.
    co_await eng::Wait(1.5f);
    RequestInterstitial(world());
    HideFirstBar();
    co_await eng::Wait(0.5f);
    if (!bgMusic_FinishStory.empty()) AudioManager::Instance()->PlayBgMusic(bgMusic_FinishStory, true);
    // The play area shrinks to nothing before the finish is scaled up, so the two are not seen
    // together.
    if (gaming) gaming->SetLocalScale(vec3(0));
    auto* finish = dynamic_cast<LevelStoryBase*>(finishStory.get());
    if (finish) finish->node()->SetLocalScale(vec3(1));
    co_await eng::Wait(0.6f);
    // OnGameDone otherwise waits for the story's end, so a missing or childless story has to call
    // it here or this routine would never finish the chapter.
    if (!finish || finish->node()->childCount() == 0) {
        OnGameDone();
        co_return;
    }
    finish->SetEnabled(true);
    finish->StartStory();
    if (finish->mainSkAnimation) finish->mainSkAnimation->pace = 1;
    finish->OnStoryEnd.Add(this, [this] { OnGameDone(); });
}

}  // namespace story::Level5
