#pragma once
// Chapter 2, "Twenty Years Ago": Corvin tells how young Ondine's trick raised a storm and her
// own spell sealed her in a cave; then the child finds her, with the five tools of the first
// bar in order. The scroll opens the tracing mini-game, brings a fog to fan away and opens into
// a map; the road has three leaves to lift and a fork to choose (the wrong road shows a cross
// and a way back); the wall takes four stones and four taps, falls, and the middle story meets
// Ondine behind her seal; the potion has her promise signed, a pot set and three bottles poured,
// then a fourth filled and shaken, and the middle story's last line; the release holds a wand
// over the seal and puts five runes in place. The finish story lets Ondine out.
//
// Only the scroll opens a mini-game, which hands back with EndOfFirst; the other steps run in
// the scene. bSecMenu is true while the scroll's mini-game has been opened and not finished, so a
// tap on the tool opens it again at once.
#include <string>
#include <vector>

#include "engine/particles/particle_system.h"
#include "engine/rig/armature.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/widgets/progress_indicator.h"
#include "gameplay/drag/sprite_drag_tools.h"
#include "gameplay/drag/ui_drag.h"
#include "gameplay/input/sprite_touch.h"
#include "gameplay/paint/scribble_tools.h"
#include "gameplay/tools/collision_trigger_tool.h"
#include "gameplay/tools/tool_complete_check.h"
#include "story/chapter2/level2_stories.h"
#include "story/chapters/level_page_manager.h"

namespace story::Level2 {

class GameViewController final : public ChapterGameView {
public:
    using Done = std::function<void()>;
    static void Describe(eng::Type<GameViewController>& type);

    // Set in the scene.
    eng::Ref<eng::Node> gaming;                       // the play area
    eng::Ref<framework::ProgressIndicator> progress;  // the fog's bar, driven by hand
    std::vector<eng::Ref<eng::Particles>> pars;       // by index: see the scene
    std::string bgMusic_Tool, bgMusic_FinishStory;    // may be empty: the music stays as it is
    bool bSecMenu = false;
    eng::Ref<LevelMidStory> midStory;
    eng::Ref<eng::ui::Text> text;     // the caption "20 years ago"
    eng::Ref<eng::Node> sceneTools;   // the tools and buttons of the steps, by name
    eng::Ref<eng::ui::Image> fogImg;  // the fog, also the fan's target
    eng::Ref<eng::Node> scrollbtn;    // children "Pos" (the hand's place), "star", and the scroll's rig
    eng::Ref<eng::Node> map;          // children "Pos" (the walker), "wrong", "right"
    eng::Ref<eng::Armature> animWall;
    eng::Ref<gameplay::ScribbleTool> pen;
    eng::Ref<eng::Armature> animPot;
    eng::Ref<eng::Node> bottleP;  // the first three bottles while they wait to be poured
    eng::Ref<eng::Armature> animHole;
    bool canPlay = true;  // a repeating sound may start now
    int curAnimIndex = 0;
    int stoneNum = 4;  // stones still to place, then stones still to tap
    int bottleNum = 3;
    int clickTimes = 3;
    int rune = 5;
    int goodMusicIndex = 0;
    std::vector<std::string> goodfMusic{"Vo/f_great", "Vo/f_perfect", "Vo/f_welldone"};
    std::vector<std::string> goodffMusic{"Vo/ff_great", "Vo/ff_perfect", "Vo/ff_welldone"};
    int magicIndex = 0;

    void ShowStory(Done callBack) override;
    void EndOfFirst();
    void PlayMagicLoop();
    void OnGoodfMusic();
    void OnGoodffMusic();
    // The dragging hand swings between two world points, `times` times (-1: for ever).
    void ShowYoyoHandTip(eng::vec3 startPos, eng::vec3 endPos, float time, int times);
    void HideTip();
    void ShowArrow(gameplay::CollisionTriggerTool* tool);
    void HideArrow(gameplay::CollisionTriggerTool* tool);
    void OkAll();
    void OnAllToolsDone() override;
    eng::Routine StartFinishStory() override;

    // The scroll, the fog and the road.
    void OnToolScrollClick(gameplay::UIToolCompleteCheck* tool);
    void OnStartCleanFogTool(eng::Node* tf);
    void OnEndCleanFogTool(eng::Node* tf);
    void OnToolClearFogHover(gameplay::CollisionTriggerTool* tool);
    void OnClickScroll(eng::ui::Button* btn);
    void OnToolRoadClick(gameplay::UIToolCompleteCheck* tool);
    void OnClickLeaf(eng::ui::Button* btn);
    void OnClicLeftRoad();
    void OnClickRightRoad();
    void OnClickBackRoad();

    // The wall and the middle story.
    void OnToolWallClick(gameplay::UIToolCompleteCheck* tool);
    void OnStoneStart(gameplay::SpriteDragHoverListener* stone);
    void OnStoneEnd(gameplay::SpriteDragHoverListener* stone);
    void OnToolStoneHover(gameplay::SpriteDragHoverListener* stone);
    void EnableStoneClick();
    void ShowClickTipStone();
    void OnClickStone(gameplay::SpriteTouch* touch);
    void OnTessaStoryEnd();
    void EndOfTalks();

    // The potion.
    void OnToolPosionClick(gameplay::UIToolCompleteCheck* tool);
    void OnStartPen();
    void OnEndPen();
    void OnToolPenHover(gameplay::CollisionTriggerTool* tool);
    void OnPenComplete() {}
    void OnCompleteSign(eng::Node* t);
    void OnToolPotHover(gameplay::CollisionTriggerTool* tool);
    void OnToolBottleHover(gameplay::CollisionTriggerTool* tool);
    void OnToolBottle0Hover(gameplay::CollisionTriggerTool* tool) { OnToolBottleHover(tool); }
    void OnToolBottle1Hover(gameplay::CollisionTriggerTool* tool) { OnToolBottleHover(tool); }
    void OnToolBottle2Hover(gameplay::CollisionTriggerTool* tool) { OnToolBottleHover(tool); }
    void OnToolBottle3Hover(gameplay::CollisionTriggerTool* tool);
    void OnToolBottle3Click(gameplay::UIToolCompleteCheck* tool);

    // The release.
    void OnToolReleaseClick(gameplay::UIToolCompleteCheck* tool);
    void OnStartWand(eng::Node* tf);
    void OnEndWand(eng::Node* tf);
    void OnToolwandHover(gameplay::CollisionTriggerTool* tool);
    void OnRuneStart(gameplay::CollisionTriggerTool* tool);
    void OnRuneEnd(gameplay::CollisionTriggerTool* tool);
    void OnToolRuneHover(gameplay::CollisionTriggerTool* tool);
    void OnToolrune6Hover(gameplay::CollisionTriggerTool* tool) { OnToolRuneHover(tool); }
    void OnToolrune7Hover(gameplay::CollisionTriggerTool* tool) { OnToolRuneHover(tool); }
    void OnToolrune8Hover(gameplay::CollisionTriggerTool* tool) { OnToolRuneHover(tool); }
    void OnToolrune9Hover(gameplay::CollisionTriggerTool* tool) { OnToolRuneHover(tool); }
    void OnToolrune10Hover(gameplay::CollisionTriggerTool* tool) { OnToolRuneHover(tool); }

private:
    eng::Particles* Par(int index) const;
    eng::Node* SceneTool(const std::string& name) const;
    eng::Node* Background(const std::string& name) const;
    void OpenScroll(gameplay::UIToolCompleteCheck* tool);
    void PlayWhileFree(const std::string& path);
    void ShowFirstBar();
    void HideFirstBar();
    void ShowHandClickTip(eng::Node* at);
    void HideHandClickTip();
    void HintDrag(eng::Node* tool);
    // A background grows away and the next one pops in from the same zoom.
    eng::Routine SwapBackground(std::string from, std::string to);

    eng::Routine ScrollSlidesIn(eng::Ref<gameplay::UIToolCompleteCheck> tool);
    eng::Routine FogComes();
    eng::Routine FogCleared(eng::Ref<gameplay::CollisionTriggerTool> fan);
    eng::Routine ScrollOpens(eng::Ref<eng::ui::Button> btn);
    eng::Routine LeafLifted(eng::Ref<eng::ui::Button> leaf);
    eng::Routine WalkWrongRoad();
    eng::Routine WalkBack();
    eng::Routine WalkRightRoad();
    eng::Routine WallComes();
    eng::Routine StonePlaced(eng::Ref<gameplay::SpriteDragHoverListener> stone);
    eng::Routine WallFalls();
    eng::Routine PotionComes();
    eng::Routine Signed(eng::Ref<eng::Node> pen);
    eng::Routine PotPlaced(eng::Ref<gameplay::CollisionTriggerTool> pot);
    eng::Routine PourBottle(eng::Ref<gameplay::CollisionTriggerTool> bottle);
    eng::Routine FillLastBottle(eng::Ref<gameplay::CollisionTriggerTool> bottle);
    eng::Routine ShakeBottle(eng::Ref<gameplay::UIToolCompleteCheck> bottle);
    eng::Routine PotionDone(eng::Ref<eng::Node> bottles);
    eng::Routine HoleComes();
    eng::Routine SealBreaks(eng::Ref<gameplay::CollisionTriggerTool> wand);
    eng::Routine RunePlaced(eng::Ref<gameplay::CollisionTriggerTool> rune);
    // The bar shows while the done mark comes, then goes; the next step follows.
    eng::Routine BarBetweenSteps(Done next);

    bool releasing_ = false;  // the fifth rune has started the end of the tool
};

class LevelPageManager final : public ChapterPageManager<2, GameViewController, GameUIController> {};

}  // namespace story::Level2
