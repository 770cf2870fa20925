#pragma once
// Chapter 3, "School on the Shore": Tessa's first day at the school by the sea. After the
// opening story the five tools of the first bar come in order, each on its own stage of the
// play area: the classroom door to decorate (door, frame, glass, stickers from four option
// bars), the class card (a mini-game), the four children led to their seats along their roads,
// the paint board, and the test (a mini-game). After the fifth the finish story plays over the
// classroom, which stays, and the chapter completes.
//
// The stages: the door in `bg`, then the children "bg2" (the class) to "bg5" (the test) of
// `gaming`; each tool's step zooms out of the stage before and into its own. The icon table
// (`sprites`, from the view's base) feeds the four option bars and the class card's pages.
#include <string>
#include <vector>

#include "engine/particles/particle_system.h"
#include "engine/rig/armature.h"
#include "engine/scene/component.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "gameplay/drag/sprite_drag_tools.h"
#include "gameplay/drag/ui_drag.h"
#include "gameplay/paint/scribble_tools.h"
#include "gameplay/tools/collision_trigger_tool.h"
#include "gameplay/tools/tool_complete_check.h"
#include "gameplay/views/squash_shake.h"
#include "story/chapter3/level3_stories.h"
#include "story/chapters/level_page_manager.h"

namespace story::Level3 {

class GameViewController final : public ChapterGameView {
public:
    using Done = std::function<void()>;
    enum class IconChoose { Door = 0, frame = 1, glass = 2, sticker = 3 };
    static void Describe(eng::Type<GameViewController>& type);

    // Set in the scene.
    eng::Ref<eng::Node> gaming;  // the play area: the stages "bg2" .. "bg5"
    eng::Ref<eng::ui::Graphic> mask;
    std::vector<eng::Ref<gameplay::KGUIDrag>> tools;  // door, class, seats, paint, test
    // 0 door choice, 1 frame and glass choices, 2 sticker placed, 3 the finish's wand flash,
    // 4 a pen done.
    std::vector<eng::Ref<eng::Particles>> pars;
    std::string bgMusic_Tool, bgMusic_FinishStory;  // may be empty: the music stays as it is
    eng::Ref<eng::Node> sceneTools;  // "PaintBoardBtn", and the pens "PenPlace/PenLineTool" and "PenPlace/PenColorTool"
    eng::Ref<eng::Armature> animDoor;
    std::string stickerTemplate;  // the template of a placed sticker

    int countSticker = 0;
    IconChoose curChoose = IconChoose::Door;
    int roadCount = 4;
    bool canPlay = true;  // the pens' drawing sound may start
    eng::Ref<eng::Node> currentStage;
    int goodMusicIndex = 0;
    std::vector<std::string> goodfMusic{"Vo/f_nice",      "Vo/f_perfect",    "Vo/f_great",
                                        "Vo/f_beautiful", "Vo/f_goodchoice", "Vo/f_iloveit"};
    int magicIndex = 0;
    std::vector<std::string> wrongStr{"Vo/77-6", "Vo/77-6-1"};
    std::vector<std::string> rightStr{"Vo/77-7", "Vo/77-7-1"};
    int choozeNum = 0;
    gameplay::SquashShaker shaker{this};

    // The page asks for the opening story once the view has preloaded.
    void ShowStory(Done callBack) override;
    void PreLoadComplete() override;

    // ---- the frame (tools 1 and 4, praise, chimes, the finish)
    void OnToolClassClick(gameplay::UIToolCompleteCheck* tool);
    void EndOfTool2();
    void OnToolTestClick(gameplay::UIToolCompleteCheck* tool);
    void EndOfTool5();
    void MakeRightChooze();
    void MakeWrongChooze();
    void OnGoodfMusic();
    void OnGoodffMusic();
    void PlayMagicLoop();
    void OnToolBrushClick(gameplay::UIToolCompleteCheck* tool);
    void EndOfTool1();
    void OkAll();
    void OnAllToolsDone() override;
    eng::Routine StartFinishStory() override;

    // ---- the door (tool 0)
    void IconOfTool1();
    void OnToolDoorClick(gameplay::UIToolCompleteCheck* tool);
    void OnChangeDoor(eng::Node* icon);
    void OnChangeFrame(eng::Node* icon);
    void OnChangeGlass(eng::Node* icon);
    void OnChangeSticker(eng::Node* icon);
    void OnClickFinish();
    void OnClickDoorFinish();
    void OnClickFrameFinish();
    void OnClickGlassFinish();
    void OnClickStickerFinish();
    void OnToolStickerHoverOut(eng::Node* sticker);

    // ---- the seats (tool 2)
    void OnToolSeatClick(gameplay::UIToolCompleteCheck* tool);
    void FinishedRoad();
    void MovePeople();
    void EndOfTool3();

    // ---- the paint board (tool 3)
    void OnToolPaintClick(gameplay::UIToolCompleteCheck* tool);
    void OnClickPaintBoard(eng::ui::Button* btn);
    void OnToolPenLineHover(gameplay::CollisionTriggerTool* pen);
    void OnToolPenColorHover(gameplay::CollisionTriggerTool* pen);
    void OnToolPenHover(gameplay::CollisionTriggerTool* pen);
    void OnStartPen(gameplay::CollisionTriggerTool* pen);
    void OnEndPen(gameplay::CollisionTriggerTool* pen);
    void OnPenLineComplete(gameplay::ScribbleTool* pen);
    void OnPenColorComplete(gameplay::ScribbleTool* pen);
    void OnComplatePaint(gameplay::ScribbleTool* pen);

    // The stage node of `gaming` by name ("bg2" .. "bg5").
    eng::Node* Stage(const std::string& name) const;

private:
    GameUIController* UI() const;
    gameplay::KGUIDrag* Tool(int index) const;
    eng::Particles* Par(int index) const;
    void PlayEffect(const std::string& path, float delay = 0);
    void OpenPopup(const std::string& name, eng::Node* centre);
    // The door's slot set to a display and its choice animation played, then its standby.
    void ApplyDoorChoice(eng::Node* icon, const char* slot, int offset, const char* animation, int particles);
    void Shake(eng::Node* target, Done callBack, float change, float duration);
    void ShowStage(eng::Node* stage, Done endCallBack, Done stayCallBack);
    eng::Routine ChangeStage(eng::Ref<eng::Node> stage, Done endCallBack, Done stayCallBack);
    eng::Routine ClassStep(eng::Ref<gameplay::UIToolCompleteCheck> tool);
    eng::Routine TestStep();
    eng::Routine SeatStep(eng::Ref<gameplay::UIToolCompleteCheck> tool);
    eng::Routine WalkToSeats();
    eng::Routine PaintStep(eng::Ref<gameplay::UIToolCompleteCheck> tool);
    eng::Routine SetUpBoard(eng::Ref<eng::ui::Button> btn);
    eng::Routine NextPen(eng::Ref<gameplay::ScribbleTool> pen);
    eng::Routine PaintingToTheWall(eng::Ref<gameplay::ScribbleTool> pen);
    bool gameDone_ = false;  // the chapter completes once
};

class LevelPageManager final : public ChapterPageManager<3, GameViewController, GameUIController> {};

}  // namespace story::Level3
