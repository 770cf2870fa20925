#pragma once
// Chapter 4, "A New Ondine": a makeover on the shore. Ondine is asked to Noor's party and fears
// that everyone will see only the old sea witch, so Tessa gives her a new look with the five
// tools of the first bar, in order: the magic necklace that lets her walk (a mini-game, then a
// wand and a bubble in the scene), a face mask, make-up, a skirt chosen on the chapter's own
// option bar, and jewellery. Each result shows on Ondine in the scene (animOndine): the
// mini-games hand back with EndOfTools1 and EndOfTool2 .. EndOfTool5, and the necklace game sets
// her slots itself. Before the first tool the scene's own bindings play the phone chat and the
// crab maze (story/chat, story/chapter4/maze.h); the maze's exit brings the bar back.
//
// The icon table `sprites` holds the eight sheets of fifteen pictures that the scene names
// (iconSheets), in this order: skirts, necklaces, eye masks, eyebrows, eye shadows, lipsticks,
// face masks and earrings; the option bar and the mini-games read fixed ranges of it.
#include <memory>
#include <string>
#include <vector>

#include "engine/particles/particle_system.h"
#include "engine/rig/armature.h"
#include "gameplay/drag/ui_drag.h"
#include "gameplay/tools/collision_trigger_tool.h"
#include "gameplay/tools/tool_complete_check.h"
#include "story/chapters/level_page_manager.h"

namespace story::Level4 {

// The slots of what the child picks for Ondine: skirt, jewels and make-up.
inline constexpr const char* kLooks[] = {"skirt1", "necklace1", "earrings1", "shadow1", "eyebrows1", "ONmouse"};

// `to` wears the looks `from` wears; a slot either lacks is left as it is.
void CopyLooks(eng::Armature* from, eng::Armature* to);

// Its tools: change, mask, make-up, clothes, necklace.
class GameViewController final : public ChapterGameView {
public:
    using Done = std::function<void()>;
    static void Describe(eng::Type<GameViewController>& type);

    // Where the pages of the icon table start.
    enum IconPage {
        kSkirts = 0,
        kNecklaces = 15,
        kEyeMasks = 30,
        kEyebrows = 45,
        kEyeShadows = 60,
        kLipsticks = 75,
        kFaceMasks = 90,
        kEarrings = 105,
    };

    // Set in the scene.
    eng::Ref<eng::Node> gaming;  // the play area
    // 0 the transformation and the maze won, 1 the wand's magic into the bubble, 2 a skirt
    // chosen, 3 make-up applied.
    std::vector<eng::Ref<eng::Particles>> pars;
    std::string bgMusic_Tool, bgMusic_FinishStory;          // may be empty: the music stays as it is
    eng::Ref<eng::Node> sceneTools;                         // "PaopaoTool" (the bubble) and "WandTool"
    eng::Ref<eng::Armature> animOndine;                     // Ondine; her parent moves and hides with her
    eng::Ref<eng::Node> tip;                                // a hand that swings to and fro (ShowYoyoTip)
    bool canPlay = true;                                    // the wand's hover sound may start
    std::vector<int> makeupIndex = std::vector<int>(3, 0);  // eyebrows, eye shadow, mouth
    int goodMusicIndex = 0;
    std::vector<std::string> goodfMusic{"Vo/f_ondine_beautiful", "Vo/f_ondine_cool", "Vo/f_ondine_amazing",
                                        "Vo/f_ondine_perfect"};

    // The page asks for the opening once the view has preloaded.
    void ShowStory(Done callBack) override;
    void PreLoadComplete() override;
    void IconOfTool4();

    // The first bar's tools, by the names the UI layer wires.
    void OnToolChangeClick(gameplay::UIToolCompleteCheck* check);
    void OnToolMaskClick(gameplay::UIToolCompleteCheck* check);
    void OnToolMakeupClick(gameplay::UIToolCompleteCheck* check);
    void OnToolClothesClick(gameplay::UIToolCompleteCheck* check);
    void OnToolNecklaceClick(gameplay::UIToolCompleteCheck* check);
    // The skirt bar's icons and its finish button.
    void OnChangeDress(eng::Node* icon);
    void OnClickFinish();

    // The mini-games' hand-backs.
    void EndOfTools1();
    void EndOfTool2();
    void EndOfTool3();
    void EndOfTool4();
    void EndOfTool5();

    // The wand and the bubble of the first tool.
    void OnToolWandHover(gameplay::CollisionTriggerTool* wand);
    void OnToolPaopaoHover(gameplay::CollisionTriggerTool* bubble);
    void ShowFirstBar();
    void ShowYoyoTip();
    void HideYoyo();

    // Praise for the steps and the mini-games (the chime is the base's PlayMagicLoop).
    void OnGoodfMusic();
    void OnGoodffMusic();

    void OnAllToolsDone() override;
    eng::Routine StartFinishStory() override;

private:
    GameUIController* UI() const;
    eng::Node* SceneTool(const std::string& name) const;
    eng::Particles* Par(int index) const;
    void PlayParticle(int index);
    void OpenPopup(const std::string& name, gameplay::UIToolCompleteCheck* check);
    void SetSlot(const char* slot, int display);
    // A look of the make-up put on her: the slot's display, a chime and a sparkle.
    void ApplyLook(const char* slot, int display);
    void PlayOndine(const std::string& animation);
    void HintDrag(eng::Node* tool);
    eng::Routine BringBubbleAndWand();
    eng::Routine ChargeBubble(eng::Ref<gameplay::CollisionTriggerTool> wand);
    eng::Routine Transform(eng::Ref<gameplay::CollisionTriggerTool> bubble);
    eng::Routine ShowMask();
    eng::Routine ShowMakeup();
    eng::Routine ShowSkirt();
    eng::Routine ShowJewellery();
    bool charged_ = false;  // the wand's work is done: later hovers count for nothing
    bool bubbled_ = false;  // the bubble is on Ondine
};

class LevelPageManager final : public ChapterPageManager<4, GameViewController, GameUIController> {};

}  // namespace story::Level4
