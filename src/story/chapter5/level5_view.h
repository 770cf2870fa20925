#pragma once
// Chapter 5, "Dinner at Noor's": a sea wind has turned Noor's house upside down, and the child
// puts it right for the dinner she has asked her friends to. Five tools of the first bar, in
// order: the living room (bin the rubbish, put the cushion back, set four tilted things
// straight, mend the lamp), the kitchen (mop the floor, mend the coffee machine, choose the
// cupboard, the floor and the wallpaper), the steak (from the fridge), the drinks and the
// dinner table. A sixth tool, the coffee machine, takes the kitchen tool's seat on the bar
// between the mopping and the choices. After the fifth an interstitial is asked for, the
// finish story plays and the chapter completes.
//
// The play area has two rooms under `bg`: "bg1", the living room (wider than the view: it pans
// and zooms), and "bg2", the kitchen with its fridge "bg2/refrigerator". The steps are told in
// three files beside this one: the living room, the kitchen, and the fridge with the last three
// tools.
#include <string>
#include <vector>

#include "engine/particles/particle_system.h"
#include "engine/rig/armature.h"
#include "gameplay/drag/sprite_drag.h"
#include "gameplay/drag/sprite_drag_tools.h"
#include "gameplay/drag/ui_drag.h"
#include "gameplay/input/sprite_touch.h"
#include "gameplay/tools/collision_trigger_tool.h"
#include "gameplay/tools/tool_complete_check.h"
#include "story/chapter5/level5_stories.h"
#include "story/chapters/level_page_manager.h"

namespace story::Level5 {

class GameUIController final : public ChapterGameUI<5> {};

class GameViewController final : public ChapterGameView {
public:
    using Done = std::function<void()>;
    enum class IconChoose { closet = 0, floor = 1, wallpaper = 2 };
    static void Describe(eng::Type<GameViewController>& type);

    // Set in the scene.
    eng::Ref<eng::Node> gaming;  // the play area: scaled away when the finish story starts
    // The bar's tools: 0 living room, 1 kitchen, 2 steak, 3 drinks, 4 dinner, 5 coffee.
    std::vector<eng::Ref<gameplay::KGUIDrag>> tools;
    // 0 rubbish binned, 1 fridge tap and a thing set straight, 2 a floor spot mopped, 3 cupboard,
    // 4 floor, 5 wallpaper picked, 6 cushion and painting, 7 the beef taken.
    std::vector<eng::Ref<eng::Particles>> pars;
    std::string bgMusic_Tool, bgMusic_FinishStory;            // may be empty: the music stays as it is
    eng::Ref<eng::Node> sceneTools;                           // holds "MopTool"
    std::vector<eng::Ref<gameplay::SpriteTouch>> rotaObject;  // painting, candle, candle, flower
    std::vector<eng::Ref<gameplay::SpriteDrag>> garbage;      // the living room's rubbish
    eng::Ref<eng::Armature> animKitchen;                      // slots "ambry1", "floor1", "wallpaper1"
    int garbageCount = 6;
    // The tilted things' upright local rotations, in rotaObject's order.
    std::vector<eng::vec3> restartRota{{0, 0, 15}, {0, 0, -107}, {0, 0, -80}, {0, 0, -41}};
    bool canPlay = true;  // the mop's wiping sound may start
    int countWater = 3;   // floor spots still to mop
    IconChoose curChoose = IconChoose::closet;
    eng::vec3 aimpos{3.76f, 1.06f, 0};  // the kitchen's place and scale zoomed on the fridge
    float scale = 2;
    int goodMusicIndex = 0;
    std::vector<std::string> goodfMusic{"Vo/f_nice",      "Vo/f_perfect",    "Vo/f_great",
                                        "Vo/f_beautiful", "Vo/f_goodchoice", "Vo/f_iloveit"};
    int magicIndex = 0;

    // The page asks for the opening story once the view has preloaded.
    void ShowStory(Done callBack) override;
    void PreLoadComplete() override;
    // The option bars' icons from the icon table.
    void IconOfTool2();

    // ---- the living room (tool 0)
    void OnToolLivingRoomClick(gameplay::UIToolCompleteCheck* tool);
    void StartCleanLivingRoom();
    void OnToolGarbageStart(eng::Node* tf);
    void OnToolGarbageEnd(eng::Node* tf);
    void OnToolGarbageHover(gameplay::SpriteDrag* tool);
    void OnToolPillowHover(gameplay::SpriteDragHoverListener* tool);
    void OnClickPating(gameplay::SpriteTouch* touch);
    void OnClickCandle1(gameplay::SpriteTouch* touch);
    void OnClickCandle2(gameplay::SpriteTouch* touch);
    void OnClickFlower(gameplay::SpriteTouch* touch);
    void OnClickToRotation(gameplay::SpriteTouch* touch, int num);
    void OnClickLight(gameplay::SpriteTouch* btn);
    void EndOfTools1();

    // ---- the kitchen (tool 1, and the coffee tool)
    void OnToolKitchenClick(gameplay::UIToolCompleteCheck* tool);
    void OnToolMopHover(gameplay::CollisionTriggerTool* tool);
    void OnToolEnd(gameplay::CollisionTriggerTool* tool);
    void OnToolCoffeClick(gameplay::UIToolCompleteCheck* tool);
    void EndOfTools2();
    void OnChangeCloset(eng::Node* go);
    void OnChangeFloor(eng::Node* go);
    void OnChangeWallpaper(eng::Node* go);
    void OnClickFinish();

    // ---- the fridge, the drinks and the dinner (tools 2 to 4)
    void OnToolSteakClick(gameplay::UIToolCompleteCheck* tool);
    void OnClickIceBox(gameplay::SpriteTouch* tool);
    void OnToolCloseDoorHover(gameplay::SpriteDragHoverListener* tool);
    void EndOfTools3();
    void OnToolDrinksClick(gameplay::UIToolCompleteCheck* tool);
    void EndOfTool4();
    void OnToolDinnerClick(gameplay::UIToolCompleteCheck* tool);
    void EndOfTools5();

    // ---- praise, chimes and what the steps share
    void OnGoodfMusic();
    void OnGoodffMusic();
    void PlayMagicLoop();
    void ShowFirstBar();
    void HideFirstBar();
    void ShowArrow(gameplay::CollisionTriggerTool* tool);
    void HideArrow(gameplay::CollisionTriggerTool* tool);
    void OkAll();

    void OnAllToolsDone() override;
    eng::Routine StartFinishStory() override;
    void OnGameDone() override { ChapterGameView::OnGameDone(); }

private:
    GameUIController* UI() const;
    gameplay::KGUIDrag* Tool(int index) const;
    // A particle system of pars, moved to a place first when one is given, played.
    void PlayPar(int index, eng::Node* at = nullptr);
    static void Play(const std::string& path, float delay = 0);
    // The tool's completion check says whether a touch starts it.
    static void SetTouchable(gameplay::KGUIDrag* tool, bool on);
    eng::Node* Room(int number) const;  // "bg1" or "bg2"
    eng::Armature* LivingRoom() const;  // the living room's rig
    void OpenPopup(const std::string& name, eng::Node* centre);
    void ShowSpriteTouch();
    void ShowClickRotaObjectTip();
    eng::Routine BinGarbage(eng::Ref<gameplay::SpriteDrag> piece);
    eng::Routine PutPillowBack(eng::Ref<gameplay::SpriteDragHoverListener> pillow);
    eng::Routine SetUpright(eng::Ref<gameplay::SpriteTouch> touch, int num);
    eng::Routine ShowLight();
    eng::Routine GoToKitchen(eng::Ref<gameplay::UIToolCompleteCheck> tool);
    void Mopped(gameplay::CollisionTriggerTool* mop, eng::RigSlot* spot);
    void OnChange(IconChoose choice, eng::Node* go);
    void OnClickClosetFinish();
    void OnClickFloorFinish();
    void OnClickWallpaperFinish();
    eng::Routine ZoomOnFridge(eng::Ref<gameplay::UIToolCompleteCheck> tool);
    eng::Routine OpenFridge(eng::Ref<gameplay::SpriteTouch> door);
    eng::Routine TakeBeef(eng::Ref<gameplay::SpriteTouch> door);
    eng::Routine BackToLivingRoom(eng::Ref<gameplay::UIToolCompleteCheck> tool);

    // Mended faults: the last two tilted things set straight together lead to the lamp once,
    // the mended lamp is tapped no more, the shut fridge door is dragged no more.
    bool lampShown_ = false;
    bool lampMended_ = false;
    bool fridgeShut_ = false;
};

class LevelPageManager final : public ChapterPageManager<5, GameViewController, GameUIController> {};

}  // namespace story::Level5
